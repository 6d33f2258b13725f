// A chosen file written by a user who may write the file but not make one beside it: in a folder
// closed to him, or a sticky one where the file is another's; or who may make one but not give it
// to the file's owner; and on a full disk. The tests run as root, so each writing runs in a child
// process that has become an unprivileged user. A file with file flags keeps them, or is refused
// where they keep it from being written; and a new file that cannot be opened once it has the name
// gives the name back its old bytes even where the folder then shuts.
#include "platform/chosen_file.h"
#include "platform/file_attributes.h"
#include "support/debug_capture.h"
#include "support/file_attributes_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <map>
#include <poll.h>
#include <pwd.h>
#include <sys/eventfd.h>
#include <sys/fanotify.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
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

constexpr int Kept_Flags = FS_NODUMP_FL | FS_SYNC_FL; // chattr +d +S

ino_t Inode_Of(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// Answers each opening of a file in a folder, which the kernel asks of it before the open: lets
// all through but the second of a file other than old (the first made it), before which the
// folder is made immutable where it shuts, so that no name there can change any more.
class Second_Open_Refused {
public:
    Second_Open_Refused(const QString& folder, ino_t old, bool shuts)
        : folder_(folder), old_(old), shuts_(shuts) {
        watch_ = ::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY | O_CLOEXEC);
        stop_ = ::eventfd(0, EFD_CLOEXEC);
        if (watch_ < 0 || stop_ < 0 ||
            ::fanotify_mark(watch_, FAN_MARK_ADD, FAN_OPEN_PERM | FAN_EVENT_ON_CHILD, AT_FDCWD,
                            QFile::encodeName(folder).constData()) != 0)
            return;
        watching_ = true;
        answers_ = std::thread([this] { Answer(); });
    }
    ~Second_Open_Refused() {
        if (watching_) {
            const quint64 one = 1;
            (void)!::write(stop_, &one, sizeof one);
            answers_.join();
        }
        for (const int handle : {watch_, stop_})
            if (handle >= 0)
                ::close(handle);
        Drop_File_Flags(folder_, FS_IMMUTABLE_FL);
    }
    Second_Open_Refused(const Second_Open_Refused&) = delete;
    Second_Open_Refused& operator=(const Second_Open_Refused&) = delete;

    bool watching() const { return watching_; }
    // Whether the folder was made immutable as an open was refused.
    bool shut() const { return shut_; }

private:
    void Answer() {
        std::map<ino_t, int> opened;
        alignas(fanotify_event_metadata) char buffer[4096];
        for (;;) {
            pollfd waits[2] = {{watch_, POLLIN, 0}, {stop_, POLLIN, 0}};
            if (::poll(waits, 2, -1) < 0 || (waits[1].revents & POLLIN))
                return;
            const ssize_t got = ::read(watch_, buffer, sizeof buffer);
            auto* event = reinterpret_cast<fanotify_event_metadata*>(buffer);
            for (ssize_t left = got; FAN_EVENT_OK(event, left);
                 event = FAN_EVENT_NEXT(event, left)) {
                fanotify_response response{event->fd, FAN_ALLOW};
                struct stat status {};
                if (event->fd >= 0 && ::fstat(event->fd, &status) == 0 && S_ISREG(status.st_mode) &&
                    status.st_ino != old_ && ++opened[status.st_ino] == 2) {
                    shut_ = shuts_ && Add_File_Flags(folder_, FS_IMMUTABLE_FL) == 0;
                    response.response = FAN_DENY;
                }
                (void)!::write(watch_, &response, sizeof response);
                if (event->fd >= 0)
                    ::close(event->fd);
            }
        }
    }

    QString folder_;
    ino_t old_;
    bool shuts_;
    int watch_ = -1;
    int stop_ = -1;
    bool watching_ = false;
    std::atomic<bool> shut_ = false;
    std::thread answers_;
};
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

    // A file with the flags nodump and sync keeps them, written by root or by the user who owns
    // it; one its flags keep from being written is refused whole, as it was.
    void a_file_keeps_its_flags_data() {
        QTest::addColumn<bool>("whole");
        QTest::addColumn<bool>("owner"); // written by its owner, not root
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("written");
        for (const bool whole : {false, true}) {
            const char* road = whole ? "whole file" : "lines";
            QTest::addRow("%s, nodump and sync, by root", road)
                << whole << false << Kept_Flags << true;
            QTest::addRow("%s, nodump and sync, by its owner", road)
                << whole << true << Kept_Flags << true;
            QTest::addRow("%s, immutable", road) << whole << false << int(FS_IMMUTABLE_FL) << false;
            QTest::addRow("%s, append-only", road) << whole << false << int(FS_APPEND_FL) << false;
        }
    }
    void a_file_keeps_its_flags() {
#ifndef Q_OS_LINUX
        QSKIP("file flags are Linux's");
#else
        QFETCH(bool, whole);
        QFETCH(bool, owner);
        QFETCH(int, flags);
        QFETCH(bool, written);
        const Flags_Folder flagged;
        if (flagged.path().isEmpty())
            QSKIP(qPrintable(flagged.why_not()));
        const bool root = ::geteuid() == 0;
        const Unprivileged who = Nobody();
        const QString folder = flagged.path() + QStringLiteral("/folder");
        const QString path = folder + QStringLiteral("/messung.csv");
        const QByteArray old("the old lines\r\n");
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(Folder_With_Old_File::Write_Old(path, old));
        if (owner && root) {
            for (const QString& mine : {folder, path})
                QCOMPARE(::chown(QFile::encodeName(mine).constData(), who.user, who.group), 0);
            QCOMPARE(::chmod(QFile::encodeName(flagged.path()).constData(), 0755), 0);
        }
        const int error = Add_File_Flags(path, flags);
        if (error == EPERM && !root)
            QSKIP("only root makes a file immutable or append-only");
        QCOMPARE(error, 0);
        Kept before = Kept_Of(path);
        const int flags_before = File_Flags_Of(path);

        const QByteArray bytes("new lines\r\n");
        const auto write = [&] { return Write_Chosen(path, bytes, whole); };
        const int result = owner && root ? Run_As(who, folder, write) : write() ? 0 : 1;
        const int flags_after = File_Flags_Of(path);
        Drop_File_Flags(path, FS_IMMUTABLE_FL | FS_APPEND_FL); // so that the folder can go
        if (result == Cannot_Drop)
            QSKIP("this machine lets the test become no unprivileged user that reaches its folder");
        QCOMPARE(result, written ? 0 : 1);
        QCOMPARE(flags_after, flags_before);
        QCOMPARE(Bytes_Of(path), written ? bytes : old);
        Kept after = Kept_Of(path);
        if (written)
            before.inode = after.inode; // replaced, or written in place
        QVERIFY2(after == before,
                 qPrintable(Told(after) + QStringLiteral(" | was ") + Told(before)));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
#endif
    }

    // A new file whose file system keeps not all the old file's flags is not like it: the old one
    // is then written in place.
    void a_flag_the_new_file_cannot_have_data() {
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("carried");
        QTest::addRow("nodump, which tmpfs keeps") << int(FS_NODUMP_FL) << true;
        QTest::addRow("nodump and sync, which tmpfs keeps not") << Kept_Flags << false;
    }
    void a_flag_the_new_file_cannot_have() {
#ifndef Q_OS_LINUX
        QSKIP("file flags are Linux's");
#else
        QFETCH(int, flags);
        QFETCH(bool, carried);
        if (::geteuid() != 0)
            QSKIP("only root mounts a disk here");
        const Flags_Folder flagged;
        if (flagged.path().isEmpty())
            QSKIP(qPrintable(flagged.why_not()));
        const Small_Disk disk("64k");
        if (disk.path().isEmpty())
            QSKIP("this machine lets the test mount no file system of its own");
        const QString from = flagged.path() + QStringLiteral("/old.csv");
        const QString to = disk.path() + QStringLiteral("/new.csv");
        QVERIFY(Folder_With_Old_File::Write_Old(from, "old"));
        QVERIFY(Folder_With_Old_File::Write_Old(to, {}));
        QCOMPARE(Add_File_Flags(from, flags), 0);
        const int old = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
        const int made = ::open(QFile::encodeName(to).constData(), O_RDWR | O_CLOEXEC);
        const bool given = old >= 0 && made >= 0 && Carry_File_Attributes(old, made);
        for (const int handle : {old, made})
            if (handle >= 0)
                ::close(handle);
        QCOMPARE(given, carried);
        if (carried)
            QCOMPARE(File_Flags_Of(to) & Kept_Flags, flags);
#endif
    }

    // The new file has the name but cannot be opened under it: the old one takes the name back,
    // or where the folder shuts before it can, the name reads its old bytes again; any name left
    // behind is told where it is.
    void the_old_file_comes_back_data() {
        QTest::addColumn<bool>("shuts");
        QTest::addRow("the folder stays open") << false;
        QTest::addRow("the folder shuts") << true;
    }
    void the_old_file_comes_back() {
#ifndef Q_OS_LINUX
        QSKIP("the kernel is asked here as on Linux");
#else
        QFETCH(bool, shuts);
        if (::geteuid() != 0)
            QSKIP("only root watches the opening of files here");
        const Folder_With_Old_File at;
        QVERIFY(at.made);
        const Debug_Capture debug;
        bool opened = false;
        bool shut = false;
        {
            const Second_Open_Refused refused(at.folder, Inode_Of(at.path), shuts);
            if (!refused.watching())
                QSKIP("this machine lets the test watch no opening of a file");
            QFile file(at.path);
            opened = Open_Chosen_File(file);
            shut = refused.shut();
        }
        if (shut != shuts)
            QSKIP("the temporary folder's file system keeps no folder from changing (immutable)");
        QVERIFY(!opened);
        QCOMPARE(Bytes_Of(at.path), at.old);
        const QStringList left = QDir(at.folder).entryList(QDir::Files | QDir::Hidden);
        if (!shuts)
            QCOMPARE(left, QStringList{QStringLiteral("messung.csv")});
        for (const QString& name : left)
            if (name != QStringLiteral("messung.csv"))
                QVERIFY2(debug.lines.filter(at.folder + QLatin1Char('/') + name).size() == 1,
                         qPrintable(name + QStringLiteral(" untold: ") +
                                    debug.lines.join(QLatin1Char('|'))));
#endif
    }
};

QTEST_GUILESS_MAIN(Tst_Chosen_File)
#include "tst_chosen_file.moc"
