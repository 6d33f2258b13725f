#include "platform/chosen_file.h"

#include "platform/debug_output.h"
#include "platform/file_attributes.h"
#include "platform/paths.h"

#include <QFileInfo>

#ifdef Q_OS_WIN
#include <QSaveFile>

#include <filesystem>
#include <io.h>
#include <system_error>
#else
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#endif

namespace {

bool Hooked_Sync(const QString& path, bool& synced) {
    const Sync_Chosen_File_Hook_Fn hook = Sync_Chosen_File_Hook().get();
    if (hook)
        synced = hook(path);
    return bool(hook);
}

#ifdef Q_OS_WIN

bool Regular_Or_Link(const QString& path) {
    using Type = std::filesystem::file_type;
    std::error_code error;
    const Type type =
        std::filesystem::symlink_status(QFileInfo(path).filesystemFilePath(), error).type();
    return type == Type::regular || type == Type::symlink;
}

// The folder's entry is the file system's own business here: the file's data is what must reach
// the disk.
bool File_To_Disk(QFile& file) {
    return ::_commit(file.handle()) == 0;
}

#else

// The file the chosen name leads to: where its symbolic links end, and what is there.
struct Chosen_End {
    QByteArray name;
    bool there = false;
    struct stat status {};
};

Chosen_End File_Chosen_By(const QString& path) {
    Chosen_End end;
    end.name = QFile::encodeName(Link_End(path));
    end.there = ::lstat(end.name.constData(), &end.status) == 0;
    return end;
}

QByteArray Folder_Holding(const QByteArray& name) {
    return QFile::encodeName(QFileInfo(QFile::decodeName(name)).path());
}

bool Folder_To_Disk(const QByteArray& name) {
    const int folder = ::open(Folder_Holding(name).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    const bool synced = ::fsync(folder) == 0;
    ::close(folder);
    return synced;
}

enum class With_Folder { No, Yes };

// The file's bytes on the disk, and the folder that holds end's name where asked; a test's hook,
// told the name chosen, answers in their place. A device or pipe keeps nothing to put there.
bool To_Disk(int handle, const QString& chosen, const QByteArray& end, With_Folder folder) {
    bool synced = false;
    if (Hooked_Sync(chosen, synced))
        return synced;
    if (::fsync(handle) != 0 && errno != EINVAL)
        return false;
    return folder == With_Folder::No || Folder_To_Disk(end);
}

// Whether the file open as handle is the regular file judged: the one check, wherever a file is
// opened by a name that could have come to lead elsewhere since.
bool Is_Judged(int handle, const struct stat& judged) {
    struct stat now {};
    return ::fstat(handle, &now) == 0 && S_ISREG(now.st_mode) && now.st_dev == judged.st_dev &&
           now.st_ino == judged.st_ino;
}

// The file judged, opened for writing as it is (nothing cut), as the check of whether the user
// may write it and the handle it is written through in place; -1 otherwise.
int Open_Old(const Chosen_End& end) {
    const int handle = ::open(end.name.constData(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (handle < 0 || Is_Judged(handle, end.status))
        return handle;
    ::close(handle);
    return -1;
}

class Old_File {
public:
    explicit Old_File(const Chosen_End& end) : handle_(Open_Old(end)) {}
    ~Old_File() {
        if (handle_ >= 0)
            ::close(handle_);
    }
    Old_File(const Old_File&) = delete;
    Old_File& operator=(const Old_File&) = delete;

    int handle() const { return handle_; }
    int release() { return std::exchange(handle_, -1); }

private:
    int handle_;
};

// How a file that is there gets written, decided once where it is known.
enum class Way { Replaced, In_Place, Refused };

// After the folder refused a new file or its taking the name: where that is the folder's rule for
// this user, or a file system's that cannot exchange names, the old file is written in place; a
// full or broken disk refuses it.
Way Way_After_Folder(int error) {
    const bool in_place = error == EACCES || error == EPERM || error == EINVAL || error == ENOSYS ||
                          error == EOPNOTSUPP;
    return in_place ? Way::In_Place : Way::Refused;
}

// A name that must go again; where it cannot, what stays behind under it is told.
void Drop_Name(const QByteArray& name, const QString& what) {
    if (::unlink(name.constData()) != 0 && errno != ENOENT)
        Debug_Output(QStringLiteral("Chosen file: ") + what + QStringLiteral(" stays in ") +
                     QFile::decodeName(name));
}

QString Unfinished() {
    return QStringLiteral("an unfinished file");
}

QString Old_Bytes_Of(const Chosen_End& end) {
    return QStringLiteral("the old bytes of ") + QFile::decodeName(end.name);
}

// The new file made beside the chosen one, under a name of its own.
struct Made {
    int handle = -1;
    QByteArray name;

    // Closed, and the name goes.
    void Drop() {
        ::close(std::exchange(handle, -1));
        Drop_Name(name, Unfinished());
    }
};

// A new file in the folder of end that has all the old file has before its first byte: Replaced
// with made set, or In_Place where it could not have all of it or the folder makes none for this
// user.
Way Make_Like(const Chosen_End& end, int old, Made& made) {
    made.name = Folder_Holding(end.name) + "/.korvel-XXXXXX";
    made.handle = ::mkostemp(made.name.data(), O_CLOEXEC);
    if (made.handle < 0)
        return Way_After_Folder(errno);
    if (Carry_File_Attributes(old, made.handle))
        return Way::Replaced;
    made.Drop();
    return Way::In_Place;
}

// Whether the old file, open as handle, may be written in place: no other name holds its bytes.
bool Alone(int handle) {
    struct stat now {};
    return ::fstat(handle, &now) == 0 && now.st_nlink == 1;
}

// Opens file by its name, at the end of what is there and cutting nothing, and keeps it open only
// when that is the file open as handle.
bool Open_Same(QFile& file, QIODevice::OpenMode mode, int handle) {
    struct stat judged {};
    if (::fstat(handle, &judged) != 0 ||
        !file.open(mode | QIODevice::Append | QIODevice::ExistingOnly))
        return false;
    if (Is_Judged(file.handle(), judged))
        return true;
    file.close();
    return false;
}

// The old file opened as file and cut, only while no other name holds its bytes.
bool Open_In_Place(QFile& file, QIODevice::OpenMode mode, int old) {
    if (!Open_Same(file, mode, old))
        return false;
    if (Alone(file.handle()) && ::ftruncate(file.handle(), 0) == 0 && file.seek(0))
        return true;
    file.close();
    return false;
}

int Exchange(const QByteArray& one, const QByteArray& other) {
    return ::renameat2(AT_FDCWD, one.constData(), AT_FDCWD, other.constData(), RENAME_EXCHANGE);
}

bool Copy_All(int from, int to) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got == 0;
        for (ssize_t done = 0; done < got;) {
            const ssize_t wrote = ::write(to, buffer + done, size_t(got - done));
            if (wrote < 0 && errno == EINTR)
                continue;
            if (wrote <= 0)
                return false;
            done += wrote;
        }
    }
}

// Where the folder no longer lets the old file take its name back, its bytes go into the new file
// that holds the name now (like it in all else), so that the name reads as before; the hidden name
// then goes. Whatever stays under it is told.
void Copy_Back(const Chosen_End& end, Made& made) {
    const int old = ::open(made.name.constData(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    const bool copied = old >= 0 && Is_Judged(old, end.status) &&
                        ::ftruncate(made.handle, 0) == 0 &&
                        ::lseek(made.handle, 0, SEEK_SET) == 0 && Copy_All(old, made.handle) &&
                        ::fsync(made.handle) == 0;
    if (old >= 0)
        ::close(old);
    if (copied)
        Drop_Name(made.name, QStringLiteral("a copy of ") + Old_Bytes_Of(end));
    else
        Debug_Output(QStringLiteral("Chosen file: ") + Old_Bytes_Of(end) +
                     QStringLiteral(" stay in ") + QFile::decodeName(made.name));
}

// The new file, under the name, could not be opened: the old one takes the name back.
void Exchange_Back(const Chosen_End& end, Made& made) {
    if (Exchange(made.name, end.name) == 0)
        Drop_Name(made.name, Unfinished());
    else
        Copy_Back(end, made);
}

// The new file takes the name while the old one waits under the new one's, so that it can come
// back where the new one cannot be opened; the old one goes only once it is.
Way Open_Replaced(QFile& file, QIODevice::OpenMode mode, const Chosen_End& end, Made& made) {
    if (Exchange(made.name, end.name) != 0) {
        const Way way = Way_After_Folder(errno);
        made.Drop();
        return way;
    }
    const bool opened = Open_Same(file, mode, made.handle);
    if (opened)
        Drop_Name(made.name, Old_Bytes_Of(end));
    else
        Exchange_Back(end, made);
    ::close(std::exchange(made.handle, -1));
    return opened ? Way::Replaced : Way::Refused;
}

// Opens file as a new file under the name of end, empty, or as end itself cut where no new file
// can take its place; false when neither may be, and the file as it was.
bool Replace_Now(QFile& file, QIODevice::OpenMode mode, const Chosen_End& end) {
    const Old_File old(end);
    if (old.handle() < 0)
        return false;
    Made made;
    Way way = Make_Like(end, old.handle(), made);
    if (way == Way::Replaced)
        way = Open_Replaced(file, mode, end, made);
    return way == Way::Replaced ||
           (way == Way::In_Place && Open_In_Place(file, mode, old.handle()));
}

bool Write_All(int handle, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote =
            ::write(handle, bytes.constData() + done, size_t(bytes.size() - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += wrote;
    }
    return true;
}

bool Write_And_Close(int handle, const QByteArray& bytes, const QString& chosen,
                     const QByteArray& end) {
    const bool written = Write_All(handle, bytes) && To_Disk(handle, chosen, end, With_Folder::Yes);
    return ::close(handle) == 0 && written;
}

int Make_New(const Chosen_End& end) {
    return ::open(end.name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
}

// A file the name does not lead to yet: made where its links end, and gone again when it could
// not be written whole.
bool Save_New(const QString& chosen, const Chosen_End& end, const QByteArray& bytes) {
    const int handle = Make_New(end);
    if (handle < 0)
        return false;
    if (Write_And_Close(handle, bytes, chosen, end.name))
        return true;
    Drop_Name(end.name, Unfinished());
    return false;
}

// The room for size bytes taken before the first is written, where the file system can; a full
// disk then refuses here, the old bytes whole.
bool Reserve(int handle, qsizetype size) {
    return size == 0 || ::fallocate(handle, FALLOC_FL_KEEP_SIZE, 0, off_t(size)) == 0 ||
           errno == EOPNOTSUPP || errno == ENOSYS;
}

// Over the old bytes from the start, cut to the new length only at the end.
bool Save_In_Place(const QString& chosen, const Chosen_End& end, Old_File& old,
                   const QByteArray& bytes) {
    if (!Alone(old.handle()) || !Reserve(old.handle(), bytes.size()))
        return false;
    const int handle = old.release();
    const bool written = Write_All(handle, bytes) &&
                         ::ftruncate(handle, off_t(bytes.size())) == 0 &&
                         To_Disk(handle, chosen, end.name, With_Folder::No);
    return ::close(handle) == 0 && written;
}

// The new file made beside, written whole and on the disk, takes the name.
Way Save_Replaced(const QString& chosen, const Chosen_End& end, Made& made,
                  const QByteArray& bytes) {
    if (!Write_All(made.handle, bytes) ||
        !To_Disk(made.handle, chosen, end.name, With_Folder::No)) {
        made.Drop();
        return Way::Refused;
    }
    if (::close(std::exchange(made.handle, -1)) != 0) {
        Drop_Name(made.name, Unfinished());
        return Way::Refused;
    }
    if (::rename(made.name.constData(), end.name.constData()) == 0)
        return Folder_To_Disk(end.name) ? Way::Replaced : Way::Refused;
    const Way way = Way_After_Folder(errno);
    Drop_Name(made.name, Unfinished());
    return way;
}

bool Save_Over(const QString& chosen, const Chosen_End& end, const QByteArray& bytes) {
    Old_File old(end);
    if (old.handle() < 0)
        return false;
    Made made;
    Way way = Make_Like(end, old.handle(), made);
    if (way == Way::Replaced)
        way = Save_Replaced(chosen, end, made, bytes);
    return way == Way::Replaced || (way == Way::In_Place && Save_In_Place(chosen, end, old, bytes));
}

#endif

} // namespace

#ifdef Q_OS_WIN

bool Open_Chosen_File(QFile& file, QIODevice::OpenMode mode) {
    const QString path = file.fileName();
    mode.setFlag(QIODevice::Truncate, false);
    if (Regular_Or_Link(path)) {
        if (QFileInfo::exists(path) && !QFileInfo(path).isWritable())
            return false;
        // Its bytes may be another name's too: only the name goes.
        if (!QFile::remove(path))
            return false;
        return file.open(mode | QIODevice::NewOnly);
    }
    return file.open(mode);
}

bool Save_Chosen_File(const QString& path, const QByteArray& bytes) {
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

#else

bool Open_Chosen_File(QFile& file, QIODevice::OpenMode mode) {
    mode.setFlag(QIODevice::Truncate, false);
    const Chosen_End end = File_Chosen_By(file.fileName());
    if (end.there && S_ISREG(end.status.st_mode))
        return Replace_Now(file, mode, end);
    if (end.there)
        return file.open(mode); // a device or pipe, which holds no bytes of its own
    const int made = Make_New(end);
    if (made < 0)
        return false;
    const bool opened = Open_Same(file, mode, made);
    ::close(made);
    return opened;
}

bool Save_Chosen_File(const QString& path, const QByteArray& bytes) {
    const Chosen_End end = File_Chosen_By(path);
    if (!end.there)
        return Save_New(path, end, bytes);
    if (S_ISREG(end.status.st_mode))
        return Save_Over(path, end, bytes);
    QFile device(path);
    return Open_Chosen_File(device) && device.write(bytes) == bytes.size() && device.flush();
}

#endif

bool Sync_Chosen_File(QFile& file) {
    if (!file.isOpen() || !file.flush())
        return false;
#ifdef Q_OS_WIN
    bool synced = false;
    if (Hooked_Sync(file.fileName(), synced))
        return synced;
    return File_To_Disk(file);
#else
    return To_Disk(file.handle(), file.fileName(), QFile::encodeName(Link_End(file.fileName())),
                   With_Folder::Yes);
#endif
}

Service<Sync_Chosen_File_Hook_Fn>& Sync_Chosen_File_Hook() {
    static Service<Sync_Chosen_File_Hook_Fn> service;
    return service;
}
