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

// What the name itself is, a symbolic link not followed.
std::filesystem::file_type Name_Type(const QString& path) {
    std::error_code error;
    return std::filesystem::symlink_status(QFileInfo(path).filesystemFilePath(), error).type();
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
    using Type = std::filesystem::file_type;
    const QString path = file.fileName();
    mode.setFlag(QIODevice::Truncate, false);
    switch (Name_Type(path)) {
    case Type::not_found:
    case Type::none:
        break;
    case Type::regular:
    case Type::symlink:
        // A file its owner keeps from being written stays his, as when it was opened in place.
        if (QFileInfo::exists(path) && !QFileInfo(path).isWritable())
            return false;
        // Its bytes may be another name's too: only the name goes.
        if (!QFile::remove(path))
            return false;
        break;
    default:
        return file.open(mode); // a device or pipe, which holds no bytes of its own
    }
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
