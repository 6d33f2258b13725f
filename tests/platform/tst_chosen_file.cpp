// A chosen file written by a user who may write the file but not make one beside it: in a folder
// closed to him, or a sticky one where the file is another's. The tests run as root, so each
// writing runs in a child process that has become an unprivileged user.
#include "platform/chosen_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_LINUX
constexpr int Cannot_Drop = 77; // the child's word that it could not become the user

QByteArray Bytes_Of(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

struct Unprivileged {
    uid_t user = 65534;
    gid_t group = 65534;
};

Unprivileged Nobody() {
    Unprivileged who;
    if (const passwd* entry = ::getpwnam("nobody")) {
        who.user = entry->pw_uid;
        who.group = entry->pw_gid;
    }
    return who;
}

// Runs write in a child that is the user alone; its exit code, or Cannot_Drop.
int Run_As(const Unprivileged& who, const QString& folder, const std::function<bool()>& write) {
    const pid_t child = ::fork();
    if (child < 0)
        return Cannot_Drop;
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(who.group) != 0 || ::setuid(who.user) != 0 ||
            ::getuid() == 0 || ::access(QFile::encodeName(folder).constData(), X_OK) != 0)
            ::_exit(Cannot_Drop);
        ::_exit(write() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
#endif

} // namespace

class Tst_Chosen_File : public QObject {
    Q_OBJECT

private slots:
    // The file is written in place where nothing else holds its bytes; a file with another name
    // in the folder is refused and both names keep their bytes.
    void a_folder_that_makes_no_files_data() {
        QTest::addColumn<bool>("sticky");
        QTest::addColumn<bool>("hard_link");
        QTest::addColumn<bool>("whole");
        for (const bool whole : {false, true}) {
            const char* road = whole ? "whole file" : "lines";
            QTest::addRow("%s, closed folder", road) << false << false << whole;
            QTest::addRow("%s, closed folder, a second name", road) << false << true << whole;
            QTest::addRow("%s, sticky folder, a group's file", road) << true << false << whole;
            QTest::addRow("%s, sticky folder, a second name", road) << true << true << whole;
        }
    }
    void a_folder_that_makes_no_files() {
#ifndef Q_OS_LINUX
        QSKIP("users and modes are made here as on Linux");
#else
        QFETCH(bool, sticky);
        QFETCH(bool, hard_link);
        QFETCH(bool, whole);
        if (::geteuid() != 0)
            QSKIP("only root becomes another user here");
        const Unprivileged who = Nobody();
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.filePath(QStringLiteral("folder"));
        const QString path = folder + QStringLiteral("/messung.csv");
        const QString other = folder + QStringLiteral("/zweiter.csv");
        const QByteArray old("the old lines\r\n");
        QVERIFY(QDir().mkdir(folder));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
        }
        if (hard_link)
            QCOMPARE(
                ::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()),
                0);
        // Root's file, written by the user through its group; the folder his to pass only, or
        // open to all but sticky, so that he may make files there but not drop root's.
        QCOMPARE(::chown(QFile::encodeName(path).constData(), 0, who.group), 0);
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0660), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), sticky ? 01777 : 0555), 0);
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        struct stat before {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);

        const QByteArray written("new lines\r\n");
        const int result = Run_As(who, folder, [&] {
            if (whole)
                return Save_Chosen_File(path, written);
            QFile file(path);
            const bool made = Open_Chosen_File(file) && file.write(written) == written.size() &&
                              Sync_Chosen_File(file);
            file.close();
            return made;
        });
        if (result == Cannot_Drop)
            QSKIP("this machine lets the test become no unprivileged user that reaches its folder");
        QCOMPARE(result, hard_link ? 1 : 0);

        struct stat after {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_uid, uid_t(0));
        QCOMPARE(Bytes_Of(path), hard_link ? old : written);
        if (hard_link)
            QCOMPARE(Bytes_Of(other), old);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), hard_link ? 2 : 1);
#endif
    }
};

QTEST_GUILESS_MAIN(Tst_Chosen_File)
#include "tst_chosen_file.moc"
