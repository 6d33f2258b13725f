#include "platform/chosen_file.h"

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

Chosen_End End_Of(const QString& path) {
    Chosen_End end;
    end.name = QFile::encodeName(Link_End(path));
    end.there = ::lstat(end.name.constData(), &end.status) == 0;
    return end;
}

QByteArray Folder_Of(const QByteArray& name) {
    return QFile::encodeName(QFileInfo(QFile::decodeName(name)).path());
}

bool Folder_To_Disk(const QByteArray& name) {
    const int folder = ::open(Folder_Of(name).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

// The file judged, opened for writing as it is (nothing cut), as the check of whether the user
// may write it and the handle it is written through in place; -1 otherwise.
int Open_Old(const Chosen_End& end) {
    const int handle = ::open(end.name.constData(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (handle < 0)
        return -1;
    struct stat now {};
    if (::fstat(handle, &now) != 0 || !S_ISREG(now.st_mode) || now.st_dev != end.status.st_dev ||
        now.st_ino != end.status.st_ino) {
        ::close(handle);
        return -1;
    }
    return handle;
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

// The folder keeps the user from making a file or dropping a name there, not the disk.
bool Folder_Refused(int error) {
    return error == EACCES || error == EPERM;
}

// The file made beside goes again; errno stays what made it go.
void Drop_Name(const QByteArray& made) {
    const int error = errno;
    ::unlink(made.constData());
    errno = error;
}

void Drop_Made(int handle, const QByteArray& made) {
    const int error = errno;
    ::close(handle);
    errno = error;
    Drop_Name(made);
}

// A new file in the folder of end, under a name of its own, that has all the old file has before
// its first byte; its handle, or -1 with errno set: EPERM where it could not have all of it.
int Make_Like(const Chosen_End& end, int old, QByteArray& made) {
    made = Folder_Of(end.name) + "/.korvel-XXXXXX";
    const int handle = ::mkostemp(made.data(), O_CLOEXEC);
    if (handle < 0 || Carry_File_Attributes(old, handle))
        return handle;
    errno = EPERM;
    Drop_Made(handle, made);
    return -1;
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
    struct stat opened {};
    if (::fstat(handle, &judged) != 0 ||
        !file.open(mode | QIODevice::Append | QIODevice::ExistingOnly))
        return false;
    if (::fstat(file.handle(), &opened) == 0 && opened.st_dev == judged.st_dev &&
        opened.st_ino == judged.st_ino)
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

// Where the folder may make no new file or give it the name, or the new one cannot be like the
// old: the old one is written in place.
bool Goes_In_Place(int error) {
    return Folder_Refused(error) || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

int Exchange(const QByteArray& one, const QByteArray& other) {
    return ::renameat2(AT_FDCWD, one.constData(), AT_FDCWD, other.constData(), RENAME_EXCHANGE);
}

// The new file takes the name while the old one waits under the new one's, so that it can come
// back where the new one cannot be opened; the old one goes only once it is.
bool Open_Replaced(QFile& file, QIODevice::OpenMode mode, const Chosen_End& end, int made,
                   const QByteArray& beside) {
    const bool opened = Open_Same(file, mode, made);
    if (opened || Exchange(beside, end.name) == 0)
        ::unlink(beside.constData());
    ::close(made);
    return opened;
}

// Opens file as a new file under the name of end, empty, or as end itself cut where no new file
// can take its place; false when neither may be, and the file as it was.
bool Replace_Now(QFile& file, QIODevice::OpenMode mode, const Chosen_End& end) {
    const Old_File old(end);
    if (old.handle() < 0)
        return false;
    QByteArray beside;
    const int made = Make_Like(end, old.handle(), beside);
    if (made >= 0) {
        if (Exchange(beside, end.name) == 0)
            return Open_Replaced(file, mode, end, made, beside);
        Drop_Made(made, beside);
    }
    return Goes_In_Place(errno) && Open_In_Place(file, mode, old.handle());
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
    ::unlink(end.name.constData());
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

bool Save_Over(const QString& chosen, const Chosen_End& end, const QByteArray& bytes) {
    Old_File old(end);
    if (old.handle() < 0)
        return false;
    QByteArray made;
    const int handle = Make_Like(end, old.handle(), made);
    if (handle >= 0) {
        if (!Write_All(handle, bytes) || !To_Disk(handle, chosen, end.name, With_Folder::No)) {
            Drop_Made(handle, made);
            return false;
        }
        if (::close(handle) != 0) {
            Drop_Name(made);
            return false;
        }
        if (::rename(made.constData(), end.name.constData()) == 0)
            return Folder_To_Disk(end.name);
        Drop_Name(made);
    }
    return Goes_In_Place(errno) && Save_In_Place(chosen, end, old, bytes);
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
    const Chosen_End end = End_Of(file.fileName());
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
    const Chosen_End end = End_Of(path);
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
