// The drive table from KORVEL_DRIVES or the removable mounts, and paths with drive letters.
#include "platform/drives.h"

#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Writes the drives as letter=root pairs in list order, so one string compare checks letters,
// roots, order and count together. An empty list gives an empty text.
QString Table_Text(const QList<Drive>& drives) {
    QStringList items;
    for (const Drive& drive : drives)
        items.append(drive.letter + QLatin1Char('=') + drive.root);
    return items.join(QLatin1Char(';'));
}

} // namespace

// KORVEL_DRIVES belongs to the whole process, so init() and cleanup() save and restore it around
// each test and each data row.
class Tst_Drives : public QObject {
    Q_OBJECT
    QByteArray saved;
    // qgetenv() returns an empty array both for an unset variable and for one set to nothing; this
    // flag keeps the two apart for cleanup().
    bool was_set = false;

private slots:
    void init() {
        was_set = qEnvironmentVariableIsSet("KORVEL_DRIVES");
        saved = qgetenv("KORVEL_DRIVES");
    }
    void cleanup() {
        if (was_set)
            qputenv("KORVEL_DRIVES", saved);
        else
            qunsetenv("KORVEL_DRIVES");
    }

    void table_from_the_variable_data() {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("table");
        QTest::newRow("two") << "E=/mnt/a;F=/mnt/b"
                             << "E=/mnt/a;F=/mnt/b";
        // The table is sorted by letter, not by place in the variable, and only the letter is
        // raised to upper case: g=/g becomes G=/g.
        QTest::newRow("letter order, upper case") << "g=/g;E=/e"
                                                  << "E=/e;G=/g";
        QTest::newRow("blanks and empty entries") << " E=/a b ; ;F=/c;"
                                                  << "E=/a b;F=/c";
        // In turn: no equals sign, no letter, two letters, a digit, no root, a letter outside A to
        // Z. Only the last entry is well formed, and the bad ones before it don't stop the
        // reading.
        QTest::newRow("malformed skipped") << "E/a;=/x;EE=/x;1=/x;F=;Ä=/x;G=/g"
                                           << "G=/g";
        QTest::newRow("first of a letter wins") << "E=/a;e=/b"
                                                << "E=/a";
        QTest::newRow("set but empty") << ""
                                       << "";
    }
    void table_from_the_variable() {
        QFETCH(QString, variable);
        QFETCH(QString, table);
        qputenv("KORVEL_DRIVES", variable.toUtf8());
        QCOMPARE(Table_Text(Drive_Table()), table);
    }

    // The mounts depend on the machine, so only the rules are checked. With no mounts the loop has
    // nothing to check and the test passes.
    void removable_mounts_are_lettered_from_d_in_root_order() {
        qunsetenv("KORVEL_DRIVES");
        const QList<Drive> drives = Drive_Table();
        for (qsizetype i = 0; i < drives.size(); ++i) {
            QCOMPARE(drives[i].letter, QChar(static_cast<char16_t>(u'D' + i)));
            QVERIFY(QDir(drives[i].root).exists());
            // The strict comparison also rules out the same root listed twice.
            if (i > 0)
                QVERIFY(drives[i - 1].root < drives[i].root);
        }
    }

    void native_path_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("native"); // @ = the temporary folder
        QTest::newRow("mapped") << "E:\\KORVEL\\Station.CFG"
                                << "@/Stick/KORVEL/Station.CFG";
        QTest::newRow("other case") << "e:\\korvel\\STATION.cfg"
                                    << "@/Stick/KORVEL/Station.CFG";
        // The existing folder takes its spelling from the disk, while the last name, which matches
        // nothing there, stays as written.
        QTest::newRow("new file keeps its name") << "E:\\korvel\\New.Cfg"
                                                 << "@/Stick/KORVEL/New.Cfg";
        QTest::newRow("root folder") << "E:\\"
                                     << "@/Stick/";
        QTest::newRow("letter alone") << "E:"
                                      << "@/Stick";
        QTest::newRow("no backslash after letter") << "E:korvel"
                                                   << "@/Stick/KORVEL";
        // F is mapped to a root that already ends in a slash; joining must not double it.
        QTest::newRow("root with slash") << "F:\\korvel"
                                         << "@/Stick/KORVEL";
        QTest::newRow("unmapped letter") << "C:\\Temp\\x.txt"
                                         << "C:/Temp/x.txt";
        QTest::newRow("no letter") << "@\\stick\\korvel\\station.cfg"
                                   << "@/Stick/KORVEL/Station.CFG";
        QTest::newRow("relative") << "sub\\x.txt"
                                  << "sub/x.txt";
    }
    void native_path() {
#ifdef Q_OS_WIN
        QSKIP("paths stay as written");
#endif
        QFETCH(QString, path);
        QFETCH(QString, native);
        QTemporaryDir dir;
        QVERIFY(Write_File(dir.filePath(QStringLiteral("Stick/KORVEL/Station.CFG")), {}));
        qputenv("KORVEL_DRIVES", QStringLiteral("E=%1/Stick;F=%1/Stick/").arg(dir.path()).toUtf8());
        // The rows are built before the temporary folder exists, so its path can only be put in
        // here.
        path.replace(QLatin1Char('@'), dir.path());
        native.replace(QLatin1Char('@'), dir.path());
        QCOMPARE(Native_Path(path), native);
    }
};

QTEST_GUILESS_MAIN(Tst_Drives)
#include "tst_drives.moc"
