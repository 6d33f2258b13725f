#include "platform/chosen_file.h"

#include "platform/paths.h"

#include <QFileInfo>

#ifdef Q_OS_WIN
#include <QSaveFile>

#include <filesystem>
#include <io.h>
#include <system_error>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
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

// A file its owner keeps from being written stays his, as when it was opened in place.
bool May_Write(const Chosen_End& end) {
    return ::faccessat(AT_FDCWD, end.name.constData(), W_OK, AT_EACCESS) == 0;
}

// The old file's owner and group where the user may give them, then its permission bits. A file
// that could not take the group opens none of them to the group it has instead. A disk without
// owners or modes keeps its own, which the new file's first mode made private.
void Take_Permissions(int handle, const struct stat& old) {
    mode_t mode = old.st_mode & 0777;
    if (::fchown(handle, old.st_uid, old.st_gid) != 0 &&
        ::fchown(handle, uid_t(-1), old.st_gid) != 0) {
        struct stat now {};
        if (::fstat(handle, &now) != 0 || now.st_gid != old.st_gid)
            mode &= ~mode_t(0070);
    }
    ::fchmod(handle, mode);
}

// A new file in the folder of end, under a name of its own, with end's permissions before any
// byte; its handle, or -1 with errno set.
int Make_Beside(const Chosen_End& end, QByteArray& made) {
    made = Folder_Of(end.name) + "/.korvel-XXXXXX";
    const int handle = ::mkostemp(made.data(), O_CLOEXEC);
    if (handle >= 0)
        Take_Permissions(handle, end.status);
    return handle;
}

// The file judged, opened in place and cut, only while it has no other name; -1 otherwise.
int Open_In_Place(const Chosen_End& end) {
    const int handle = ::open(end.name.constData(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (handle < 0)
        return -1;
    struct stat now {};
    if (::fstat(handle, &now) != 0 || !S_ISREG(now.st_mode) || now.st_nlink != 1 ||
        now.st_dev != end.status.st_dev || now.st_ino != end.status.st_ino ||
        ::ftruncate(handle, 0) != 0) {
        ::close(handle);
        return -1;
    }
    return handle;
}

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

// The handle of a new file under the name of end, empty, or of end itself cut where the folder
// allows nothing else; -1 when neither may be.
int Replace_Now(const Chosen_End& end) {
    if (!May_Write(end))
        return -1;
    QByteArray made;
    const int handle = Make_Beside(end, made);
    if (handle >= 0) {
        if (::rename(made.constData(), end.name.constData()) == 0)
            return handle;
        Drop_Made(handle, made);
    }
    return Folder_Refused(errno) ? Open_In_Place(end) : -1;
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

bool Save_Over(const QString& chosen, const Chosen_End& end, const QByteArray& bytes) {
    if (!May_Write(end))
        return false;
    QByteArray made;
    const int handle = Make_Beside(end, made);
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
    if (!Folder_Refused(errno))
        return false;
    const int in_place = Open_In_Place(end);
    return in_place >= 0 && Write_And_Close(in_place, bytes, chosen, end.name);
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
    int handle = -1;
    if (!end.there)
        handle = Make_New(end);
    else if (S_ISREG(end.status.st_mode))
        handle = Replace_Now(end);
    else
        return file.open(mode); // a device or pipe, which holds no bytes of its own
    if (handle < 0)
        return false;
    // Opened again by its name, which the file keeps, as the very file made or judged.
    struct stat made {};
    struct stat opened {};
    const bool same = file.open(mode | QIODevice::ExistingOnly) && ::fstat(handle, &made) == 0 &&
                      ::fstat(file.handle(), &opened) == 0 && made.st_dev == opened.st_dev &&
                      made.st_ino == opened.st_ino;
    ::close(handle);
    if (!same)
        file.close();
    return same;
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
