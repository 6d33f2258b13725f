#include "platform/chosen_file.h"

#include <QFileInfo>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// Whether the name leads to bytes of their own, which a new file must not take from whoever
// else names them.
bool Holds_Bytes(const QString& path) {
    std::error_code error;
    const std::filesystem::file_type type =
        std::filesystem::symlink_status(QFileInfo(path).filesystemFilePath(), error).type();
    return type == std::filesystem::file_type::regular ||
           type == std::filesystem::file_type::symlink;
}

bool Exists_Unfollowed(const QString& path) {
    std::error_code error;
    return std::filesystem::exists(
        std::filesystem::symlink_status(QFileInfo(path).filesystemFilePath(), error));
}

#ifdef Q_OS_UNIX
bool Sync_Folder_Of(const QString& path) {
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY);
    if (folder < 0)
        return false;
    const bool synced = ::fsync(folder) == 0;
    ::close(folder);
    return synced;
}
#endif

} // namespace

bool Open_Chosen_File(QFile& file, QIODevice::OpenMode mode) {
    const QString path = file.fileName();
    mode.setFlag(QIODevice::Truncate, false);
    // A file its owner keeps from being written stays his, as when it was opened in place.
    if (Holds_Bytes(path) && QFileInfo::exists(path) && !QFileInfo(path).isWritable())
        return false;
    if (Holds_Bytes(path) && !QFile::remove(path))
        return false;
    if (Exists_Unfollowed(path))
        return file.open(mode); // a device or pipe
    return file.open(mode | QIODevice::NewOnly);
}

bool Sync_Chosen_File(QFile& file) {
    if (!file.isOpen() || !file.flush())
        return false;
    if (const Sync_Chosen_File_Hook_Fn hook = Sync_Chosen_File_Hook().get())
        return hook(file.fileName());
#ifdef Q_OS_UNIX
    // A device or pipe keeps nothing to put on the disk.
    const bool synced = ::fsync(file.handle()) == 0 || errno == EINVAL;
    return synced && Sync_Folder_Of(file.fileName());
#else
    return true;
#endif
}

Service<Sync_Chosen_File_Hook_Fn>& Sync_Chosen_File_Hook() {
    static Service<Sync_Chosen_File_Hook_Fn> service;
    return service;
}
