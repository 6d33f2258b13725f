// The file search of the USB-stick reader, in a real folder.
#include "shell/file_list.h"

#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Runs Get_File_List against a temporary folder that initTestCase fills once and the tests then
// only read. Pattern and drive tests go through Found, which turns the list and its count into
// sorted names. The drive tests reach the same folder through KORVEL_DRIVES, so they depend on
// initTestCase having set it.
class Tst_File_List : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    QStringList Found(const QString& pattern) {
        QStringList names{QStringLiteral("slot 0")};
        // Starts at a wrong value, so a search that leaves count unset is caught even when nothing
        // matches.
        qint32 count = 99;
        Get_File_List(pattern, names, count);
        if (names.value(0) != QLatin1String("slot 0"))
            return {QStringLiteral("slot 0 changed")};
        // Results start at index 1. mid() stops at the end of the list, so a count of 5 with three
        // names after slot 0 gives size 3 and is reported.
        QStringList found = names.mid(1, count);
        if (found.size() != count)
            return {QStringLiteral("count beyond the names")};
        found.sort(Qt::CaseInsensitive);
        return found;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        // The hidden file, the folder sub.txt and the link dead.txt, whose target does not exist,
        // all end in .txt but stand in no expected list: the search has to leave them out.
        for (const char* name :
             {"a.txt", "B.TXT", ".hidden.txt", "x[1].txt", "two words.txt", "noext", "other.dat"}) {
            QVERIFY(Write_File(dir.filePath(QLatin1String(name)), {}));
        }
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub.txt")));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone")), dir.filePath("dead.txt")));
        qputenv("KORVEL_DRIVES", ("E=" + dir.path()).toUtf8());
    }

    void patterns_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("names");

        const QStringList all = {"a.txt",     "B.TXT",         "noext",
                                 "other.dat", "two words.txt", "x[1].txt"};
        QTest::newRow("*.txt, either case")
            << "/*.txt" << QStringList{"a.txt", "B.TXT", "two words.txt", "x[1].txt"};
        QTest::newRow("? is one character") << "/?.TXT" << QStringList{"a.txt", "B.TXT"};
        QTest::newRow("*.* takes names without a dot") << "/*.*" << all;
        QTest::newRow("a folder ending in a separator") << "/" << all;
        QTest::newRow("a bracket is a character") << "/x[1].txt" << QStringList{"x[1].txt"};
        QTest::newRow("a blank is a character") << "/two words.txt" << QStringList{"two words.txt"};
        QTest::newRow("nothing matches") << "/*.kmh" << QStringList{};
        QTest::newRow("no such folder") << "/none/*.txt" << QStringList{};
    }

    void patterns() {
        QFETCH(QString, pattern);
        QTEST(Found(dir.path() + pattern), "names");
    }

    void drive_letters_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("count");

        QTest::newRow("E:\\*.DAT") << "E:\\*.DAT" << 1;
        QTest::newRow("e:\\*.txt") << "e:\\*.txt" << 4;
        QTest::newRow("E: alone") << "E:" << 6;
    }

    void drive_letters() {
        QFETCH(QString, pattern);
        QTEST(int(Found(pattern).size()), "count");
    }

    void nul_in_the_pattern() {
        QStringList names{QStringLiteral("slot 0")};
        qint32 count = 5;
        // Were the NUL dropped, the pattern would read /a*.txt and find a.txt. Instead count goes
        // from 5 to 0 and slot 0 stays.
        Get_File_List(dir.path() + QStringLiteral("/a") + QChar(u'\0') + QStringLiteral("*.txt"),
                      names, count);
        QCOMPARE(count, 0);
        QCOMPARE(names, QStringList{QStringLiteral("slot 0")});
    }
};

QTEST_GUILESS_MAIN(Tst_File_List)
#include "tst_file_list.moc"
