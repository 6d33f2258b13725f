// File and folder tests on a stick folder named through KORVEL_DRIVES, the drive letters, and a
// chosen file made new under its name.
#include "platform/chosen_file.h"
#include "platform/file_helpers.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace {

// A file that can't be opened gives "(none)", so a missing file doesn't pass for an empty one in a
// comparison.
QByteArray Bytes_Of(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

} // namespace

// The stick tree is built once in initTestCase() and only looked at afterwards. init() maps E to
// it before each row, and usb_drives() replaces that mapping for its own rows. The chosen file
// tests write in temporary folders of their own, so they can't disturb the counts expected of the
// tree.
class Tst_File_Helpers : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QByteArray saved;
    bool was_set = false;

    // Opening for writing creates an empty file, which is enough where only names and kinds
    // matter. QFile makes no folders, so the folder has to be there first.
    bool touch(const QString& name) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::WriteOnly);
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        const QDir root(dir.path());
        // mkpath() makes the parents too: NESTED comes into being with INNER and holds nothing
        // else, which the row "contents, only a folder" relies on.
        for (const char* folder : {"stick/KORVEL", "stick/EMPTY", "stick/.HIDDEN_DIR",
                                   "stick/ONLY_HIDDEN", "stick/NESTED/INNER", "stick/SYS"})
            QVERIFY(root.mkpath(QString::fromLatin1(folder)));
        for (const char* file :
             {"stick/README", "stick/KORVEL/STATION.CFG", "stick/KORVEL/Sensor.cfg",
              "stick/KORVEL/.hidden.cfg", "stick/KORVEL/[A].DAT", "stick/.HIDDEN_DIR/inside.txt",
              "stick/ONLY_HIDDEN/.x"})
            QVERIFY(touch(QString::fromLatin1(file)));
#ifdef Q_OS_UNIX
        // Neither file nor folder: a pipe and a link to nothing.
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("stick/SYS/pipe.cfg")).constData(), 0600),
                 0);
        // stick/gone is never created, so the link stays dead.
        QVERIFY(QFile::link(dir.filePath("stick/gone"), dir.filePath("stick/SYS/dead.cfg")));
#endif
    }
    void init() {
        was_set = qEnvironmentVariableIsSet("KORVEL_DRIVES");
        saved = qgetenv("KORVEL_DRIVES");
        qputenv("KORVEL_DRIVES", ("E=" + dir.filePath("stick")).toUtf8());
    }
    void cleanup() {
        if (was_set)
            qputenv("KORVEL_DRIVES", saved);
        else
            qunsetenv("KORVEL_DRIVES");
    }

    void existence_data() {
        QTest::addColumn<QString>("path"); // @ = the temporary folder
        QTest::addColumn<int>("file");
        // Dir_Exists() answers 1 for files as well. The pair 0, 1 therefore means that only a
        // folder matches, and 0 in this column that neither a file nor a folder does.
        QTest::addColumn<int>("folder");
        QTest::newRow("folder") << "E:\\KORVEL" << 0 << 1;
        QTest::newRow("folder, other case") << "e:\\korvel" << 0 << 1;
        QTest::newRow("file") << "E:\\KORVEL\\STATION.CFG" << 1 << 1;
        QTest::newRow("file, other case") << "E:\\korvel\\station.cfg" << 1 << 1;
        QTest::newRow("missing file") << "E:\\KORVEL\\STATION.BAK" << 0 << 0;
        QTest::newRow("hidden file") << "E:\\KORVEL\\.hidden.cfg" << 0 << 0;
        QTest::newRow("hidden folder") << "E:\\.HIDDEN_DIR" << 0 << 0;
        // Being hidden counts for the last name only; a hidden folder on the way doesn't hide what
        // is in it.
        QTest::newRow("file in hidden folder") << "E:\\.HIDDEN_DIR\\inside.txt" << 1 << 1;
        QTest::newRow("star") << "E:\\KORVEL\\*.CFG" << 1 << 1;
        // Both STATION.CFG and Sensor.cfg match, yet 1 is expected: the answer is a yes or no, not
        // a count.
        QTest::newRow("star and question, other case") << "E:\\korvel\\s*.c?g" << 1 << 1;
        QTest::newRow("question") << "E:\\KORVEL\\SENS?R.CFG" << 1 << 1;
        QTest::newRow("star matches nothing") << "E:\\KORVEL\\*.TXT" << 0 << 0;
        QTest::newRow("question needs a character") << "E:\\KORVEL\\STATION.CFG?" << 0 << 0;
        QTest::newRow("pattern is whole name") << "E:\\KORVEL\\STATION.CF" << 0 << 0;
        QTest::newRow("brackets are plain") << "E:\\KORVEL\\[a].dat" << 1 << 1;
        // Read as a set, [S]* would find STATION.CFG and Sensor.cfg. Read as plain characters it
        // needs a name that begins with "[S]", and there is none.
        QTest::newRow("brackets are no set") << "E:\\KORVEL\\[S]*" << 0 << 0;
        QTest::newRow("only a folder matches") << "E:\\KOR*" << 0 << 1;
        // README is the only file directly in the stick folder and has no dot, so the 1 for files
        // shows that *.* takes in names without one.
        QTest::newRow("star dot star, name without dot") << "E:\\*.*" << 1 << 1;
        QTest::newRow("wildcard in the folder part") << "E:\\*\\STATION.CFG" << 0 << 0;
        QTest::newRow("missing folder") << "E:\\MISSING\\*.CFG" << 0 << 0;
        // A path ending in a backslash asks for what is in the folder, not for the folder itself.
        // That is why EMPTY gives 0, 0 with the backslash and 0, 1 without it.
        QTest::newRow("contents") << "E:\\KORVEL\\" << 1 << 1;
        QTest::newRow("contents of the drive") << "E:" << 1 << 1;
        QTest::newRow("contents, only a folder") << "E:\\NESTED\\" << 0 << 1;
        QTest::newRow("contents, empty folder") << "E:\\EMPTY\\" << 0 << 0;
        QTest::newRow("empty folder itself") << "E:\\EMPTY" << 0 << 1;
        QTest::newRow("contents, only hidden") << "E:\\ONLY_HIDDEN\\" << 0 << 0;
#ifdef Q_OS_UNIX
        QTest::newRow("pipe and dead link") << "E:\\SYS\\*" << 0 << 0;
#endif
        QTest::newRow("unmapped letter") << "Z:\\KORVEL" << 0 << 0;
        QTest::newRow("empty path") << "" << 0 << 0;
        QTest::newRow("no letter") << "@/stick/korvel/STATION.cfg" << 1 << 1;
        QTest::newRow("no letter, contents") << "@/stick/korvel/" << 1 << 1;
    }
    void existence() {
        QFETCH(QString, path);
        QFETCH(int, file);
        QFETCH(int, folder);
        path.replace(QLatin1Char('@'), dir.path());
        QCOMPARE(File_Exists(path), file);
        QCOMPARE(Dir_Exists(path), folder);
    }

    void usb_drives_data() {
        QTest::addColumn<QString>("drives");
        QTest::addColumn<QString>("letters");
        QTest::newRow("alphabetical") << "G=/g;E=/e"
                                      << "EG";
        // The entry without an equals sign is dropped and the rest are sorted and raised: z, bad,
        // a becomes AZ.
        QTest::newRow("lower case, malformed left out") << "z=/z;bad;a=/a"
                                                        << "AZ";
        QTest::newRow("none") << ""
                              << "";
    }
    void usb_drives() {
        QFETCH(QString, drives);
        QFETCH(QString, letters);
        qputenv("KORVEL_DRIVES", drives.toUtf8());
        QCOMPARE(Get_USB_Drives(), letters);
    }

    // What the chosen name was before: a file it shares its bytes with keeps them under every
    // other name; a symbolic link stays one and its end holds only what is written now, as the
    // name does otherwise. Line by line and as a whole file alike.
    void a_chosen_file_is_made_new_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("made");
        QTest::addColumn<bool>("whole");
        // Each case runs twice, once through Open_Chosen_File() and Sync_Chosen_File() and once
        // through Save_Chosen_File(), and must end the same way.
        for (const bool whole : {false, true}) {
            const char* road = whole ? "whole" : "lines";
            QTest::addRow("%s, nothing", road) << "nothing" << true << whole;
            QTest::addRow("%s, a file", road) << "file" << true << whole;
            QTest::addRow("%s, a hard link", road) << "hard link" << true << whole;
            QTest::addRow("%s, a symbolic link", road) << "symbolic link" << true << whole;
            QTest::addRow("%s, a link to nothing", road) << "dead link" << true << whole;
            QTest::addRow("%s, a folder", road) << "folder" << false << whole;
            QTest::addRow("%s, a missing folder", road) << "missing folder" << false << whole;
            QTest::addRow("%s, a device", road) << "device" << true << whole;
        }
    }
    void a_chosen_file_is_made_new() {
#ifndef Q_OS_UNIX
        QSKIP("links and devices are made here as on Linux");
#else
        QFETCH(QString, before);
        QFETCH(bool, made);
        QFETCH(bool, whole);
        const QTemporaryDir here;
        QString path = here.filePath(QStringLiteral("messung.csv"));
        const QString other = here.filePath(QStringLiteral("other.tdf"));
        // Nothing creates this file directly. It can only appear when a write goes through the
        // dead link, which is what the check on it further down looks for.
        const QString gone = here.filePath(QStringLiteral("gone"));
        const QByteArray kept("the other's bytes");
        {
            QFile file(other);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(kept) == kept.size());
        }
        // Encoded once for link() and mknod(), which take bytes. The missing folder case changes
        // path afterwards but uses neither call.
        const QByteArray name = QFile::encodeName(path);
        if (before == QStringLiteral("file"))
            QVERIFY(QFile::copy(other, path));
        if (before == QStringLiteral("hard link"))
            QCOMPARE(::link(QFile::encodeName(other).constData(), name.constData()), 0);
        // The target is relative and so is resolved from the folder of the link, which leads to
        // the other file.
        if (before == QStringLiteral("symbolic link"))
            QVERIFY(QFile::link(QStringLiteral("other.tdf"), path));
        if (before == QStringLiteral("dead link"))
            QVERIFY(QFile::link(gone, path));
        if (before == QStringLiteral("folder"))
            QVERIFY(QDir().mkdir(path));
        if (before == QStringLiteral("missing folder"))
            path = here.filePath(QStringLiteral("no/messung.csv"));
        // A device has no bytes of its own: it is written as it is, never removed.
        if (before == QStringLiteral("device") &&
            ::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
            QSKIP("no device can be made here");

        if (whole) {
            QCOMPARE(Save_Chosen_File(path, "new"), made);
        } else {
            QFile file(path);
            QCOMPARE(Open_Chosen_File(file), made);
            if (made) {
                // However the file is made, the caller's QFile must still carry the chosen name
                // after opening.
                QCOMPARE(file.fileName(), path);
                QCOMPARE(file.write("new"), 3);
                QVERIFY(Sync_Chosen_File(file));
                // Closed before the checks, so that no bytes are left in the buffer of QFile when
                // the file is read back.
                file.close();
            }
        }
        // "hard link" ends in "link" too but is left out: that name must end as a plain file of
        // its own. Only the symbolic and the dead link have to stay links.
        const bool linked = before.endsWith(QStringLiteral("link")) && before != "hard link";
        // Only through the symbolic link does the write reach the other file. In the hard link
        // case its old bytes must survive although both names shared them.
        QCOMPARE(Bytes_Of(other), before == QStringLiteral("symbolic link") ? "new" : kept);
        QCOMPARE(QFileInfo::exists(gone), before == QStringLiteral("dead link"));
        struct stat status {};
        // lstat() looks at the name itself. stat() would follow a link and report its target, so
        // S_ISLNK could not hold.
        const bool there = ::lstat(QFile::encodeName(path).constData(), &status) == 0;
        if (before == QStringLiteral("device")) {
            QVERIFY(there && S_ISCHR(status.st_mode));
        } else if (before == QStringLiteral("folder")) {
            QVERIFY(there && S_ISDIR(status.st_mode));
        } else if (linked) {
            QVERIFY(there && S_ISLNK(status.st_mode));
            QCOMPARE(Bytes_Of(path), QByteArray("new"));
        } else if (made) {
            // A link count of 1 shows that the name no longer shares its file. Had the hard link
            // been written in place, the count would still be 2.
            QVERIFY(there && S_ISREG(status.st_mode) && status.st_nlink == 1);
            QCOMPARE(Bytes_Of(path), QByteArray("new"));
        } else {
            // This is the missing folder case: the save fails and leaves nothing under the name.
            QVERIFY(!there);
        }
        // Nothing made on the way stays beside it.
        QCOMPARE(
            QDir(here.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                .filter(QStringLiteral(".korvel"))
                .size(),
            0);
#endif
    }

    // The flush asked of a file not open fails, and one a test stands in for answers as it says.
    void a_chosen_file_is_synced() {
        const QTemporaryDir here;
        QFile file(here.filePath(QStringLiteral("a.csv")));
        QVERIFY(!Sync_Chosen_File(file));
        QVERIFY(Open_Chosen_File(file));
        QVERIFY(Sync_Chosen_File(file));
        QStringList asked;
        // The lambda holds asked by reference, so asked is declared first and outlives this
        // object.
        const Scoped_Service<Sync_Chosen_File_Hook_Fn> failing(Sync_Chosen_File_Hook(),
                                                               [&asked](const QString& path) {
                                                                   asked.append(path);
                                                                   return false;
                                                               });
        QVERIFY(!Sync_Chosen_File(file));
        QCOMPARE(asked, QStringList{file.fileName()});
    }
};

QTEST_GUILESS_MAIN(Tst_File_Helpers)
#include "tst_file_helpers.moc"
