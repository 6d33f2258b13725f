// A chosen file written by a user who may write the file but not make one beside it: in a folder
// closed to him, or a sticky one where the file is another's; or who may make one but not give it
// to the file's owner; and on a full disk. The tests run as root, so each writing runs in a child
// process that has become an unprivileged user.
#include "platform/chosen_file.h"
#include "support/file_attributes_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <grp.h>
#include <pwd.h>
#include <sys/mount.h>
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

// The file written as lines or whole, as the roads write it.
bool Write_Chosen(const QString& path, const QByteArray& bytes, bool whole) {
    if (whole)
        return Save_Chosen_File(path, bytes);
    QFile file(path);
    const bool made =
        Open_Chosen_File(file) && file.write(bytes) == bytes.size() && Sync_Chosen_File(file);
    file.close();
    return made;
}

// What others rely on in a file besides its bytes.
struct Kept {
    ino_t inode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    File_Attributes attributes;
    bool operator==(const Kept&) const = default;
};

Kept Kept_Of(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {status.st_ino, status.st_uid, status.st_gid, status.st_mode, Attributes_Of(path)};
}

QString Told(const Kept& kept) {
    QStringList attributes;
    for (const auto& [name, value] : kept.attributes)
        attributes.append(QString::fromLatin1(name + '=' + value.toHex()));
    return QStringLiteral("inode %1, %2:%3, mode %4, %5")
        .arg(kept.inode)
        .arg(kept.owner)
        .arg(kept.group)
        .arg(kept.mode, 0, 8)
        .arg(attributes.join(QLatin1Char(' ')));
}

// A small file system of its own, gone with this.
class Small_Disk {
public:
    explicit Small_Disk(const char* size) {
        const QByteArray options = QByteArray("size=") + size + ",mode=0755";
        if (dir.isValid() && ::mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs", 0,
                                     options.constData()) == 0)
            mounted = true;
    }
    ~Small_Disk() {
        if (mounted)
            ::umount2(QFile::encodeName(dir.path()).constData(), MNT_DETACH);
    }
    Small_Disk(const Small_Disk&) = delete;
    Small_Disk& operator=(const Small_Disk&) = delete;

    QString path() const { return mounted ? dir.path() : QString(); }

private:
    QTemporaryDir dir;
    bool mounted = false;
};

// Fills the disk of folder with a file until it takes no more.
bool Fill(const QString& folder) {
    QFile filler(folder + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(1024, 'f');
    while (filler.write(block) == block.size()) {
    }
    return filler.size() > 0;
}
#endif

// A folder of its own holding messung.csv with old lines, and the name a second link to it takes.
struct Folder_With_Old_File {
    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("folder"));
    QString path = folder + QStringLiteral("/messung.csv");
    QString other = folder + QStringLiteral("/zweiter.csv");
    QByteArray old{"the old lines\r\n"};
    bool made = dir.isValid() && QDir().mkdir(folder) && Write_Old(path, old);

    static bool Write_Old(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
};

// What a write the user was refused or given leaves: where the file has a second name, both keep
// the old bytes; else the name holds the new ones. No other file stays behind.
void Names_Hold(const Folder_With_Old_File& at, const QByteArray& written, bool hard_link) {
    QCOMPARE(Bytes_Of(at.path), hard_link ? at.old : written);
    if (hard_link)
        QCOMPARE(Bytes_Of(at.other), at.old);
    QCOMPARE(QDir(at.folder).entryList(QDir::Files | QDir::Hidden).size(), hard_link ? 2 : 1);
}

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
        const Folder_With_Old_File at;
        QVERIFY(at.made);
        const QTemporaryDir& dir = at.dir;
        const QString& folder = at.folder;
        const QString& path = at.path;
        const QString& other = at.other;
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
        Names_Hold(at, written, hard_link);
#endif
    }

    // A file the user may write but whose new file could not be given back to its owner: written
    // in place with its owner, mode and access list where it has one name, refused with every
    // name as it was where it has two. The folder is open to all, so a new file could be made
    // and take the name.
    void a_file_shared_with_the_user_data() {
        QTest::addColumn<bool>("listed"); // shared by an access list, or through its group
        QTest::addColumn<bool>("hard_link");
        QTest::addColumn<bool>("whole");
        for (const bool whole : {false, true})
            for (const bool hard_link : {false, true})
                for (const bool listed : {true, false})
                    QTest::addRow("%s, %s%s", whole ? "whole file" : "lines",
                                  listed ? "a colleague's file shared by its access list"
                                         : "0464, written by its group",
                                  hard_link ? ", a second name" : "")
                        << listed << hard_link << whole;
    }
    void a_file_shared_with_the_user() {
#ifndef Q_OS_LINUX
        QSKIP("users, modes and access lists are made here as on Linux");
#else
        QFETCH(bool, listed);
        QFETCH(bool, hard_link);
        QFETCH(bool, whole);
        if (::geteuid() != 0)
            QSKIP("only root becomes another user here");
        constexpr uid_t colleague = 1234;
        Unprivileged who = Nobody();
        if (!listed)
            who.group = 50; // the file's group, not the colleague's
        const Folder_With_Old_File at;
        QVERIFY(at.made);
        const QTemporaryDir& dir = at.dir;
        const QString& folder = at.folder;
        const QString& path = at.path;
        const QString& other = at.other;
        const QByteArray name = QFile::encodeName(path);
        QCOMPARE(::chown(name.constData(), colleague, listed ? colleague : 50), 0);
        QCOMPARE(::chmod(name.constData(), listed ? 0600 : 0464), 0);
        if (listed) {
            const int error = Set_Attribute(path, "system.posix_acl_access",
                                            Access_List({{Access_Entry::Owner, 6},
                                                         {Access_Entry::User, 6, who.user},
                                                         {Access_Entry::Group, 0},
                                                         {Access_Entry::Mask, 6},
                                                         {Access_Entry::Other, 0}}));
            if (error == ENOTSUP)
                QSKIP("the file system of the temporary folder keeps no access lists");
            QCOMPARE(error, 0);
        }
        if (hard_link)
            QCOMPARE(::link(name.constData(), QFile::encodeName(other).constData()), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        const Kept before = Kept_Of(path);

        const QByteArray written("new lines\r\n");
        const int result = Run_As(who, folder, [&] { return Write_Chosen(path, written, whole); });
        if (result == Cannot_Drop)
            QSKIP("this machine lets the test become no unprivileged user that reaches its folder");
        QCOMPARE(result, hard_link ? 1 : 0);

        const Kept after = Kept_Of(path);
        QVERIFY2(after == before,
                 qPrintable(Told(after) + QStringLiteral(" | was ") + Told(before)));
        Names_Hold(at, written, hard_link);
#endif
    }

    // A whole file that must be written in place on a disk too full for it keeps its old bytes.
    void a_full_disk_keeps_the_old_bytes() {
#ifndef Q_OS_LINUX
        QSKIP("a disk of its own is mounted here as on Linux");
#else
        if (::geteuid() != 0)
            QSKIP("only root mounts a disk here");
        const Small_Disk disk("256k");
        if (disk.path().isEmpty())
            QSKIP("this machine lets the test mount no file system of its own");
        const Unprivileged who = Nobody();
        const QString folder = disk.path() + QStringLiteral("/folder");
        const QString path = folder + QStringLiteral("/korvel.cfg");
        const QByteArray old(16 * 1024, 'o');
        QVERIFY(QDir().mkdir(folder));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
        }
        QCOMPARE(::chown(QFile::encodeName(path).constData(), 0, who.group), 0);
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0660), 0);
        QVERIFY(Fill(folder));
        // Closed to the user, so that the file is written in place.
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0555), 0);

        const int result = Run_As(who, folder, [&] {
            return !Save_Chosen_File(path, QByteArray(old.size() + 8 * 1024, 'n'));
        });
        if (result == Cannot_Drop)
            QSKIP("this machine lets the test become no unprivileged user that reaches its folder");
        QCOMPARE(result, 0);
        QCOMPARE(Bytes_Of(path), old);
#endif
    }
};

QTEST_GUILESS_MAIN(Tst_Chosen_File)
#include "tst_chosen_file.moc"
