/*
 * Builds the raw value of a POSIX access list, and reads and changes a file's extended attributes
 * and flags through Linux system calls. The functions that change a file answer 0 or the errno,
 * while those that read show failure in the value itself. Add_File_Flags and Drop_File_Flags share
 * one read, change and write back, and Flags_Folder tries the first on a probe file to find a file
 * system that keeps the flags.
 */
#include "support/file_attributes_fixture.h"

#include <QFile>
#include <QList>
#include <QtEndian>

#include <QDir>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

QByteArray Access_List(std::initializer_list<Access_Entry> entries) {
    QByteArray list;
    // Little-endian on any machine. The argument's type sets how many bytes are written, so a
    // plain int must be cast to the field's width.
    const auto put = [&list](auto value) {
        const auto little = qToLittleEndian(value);
        list.append(reinterpret_cast<const char*>(&little), sizeof little);
    };
    put(quint32(2)); // the version the kernel reads
    // Each entry takes 8 bytes, 2 of kind, 2 of bits and 4 of id, after the 4 of the version:
    // three entries make 28. They are written in the order given, not sorted.
    for (const Access_Entry& entry : entries) {
        put(quint16(entry.kind));
        put(entry.bits);
        put(entry.id);
    }
    return list;
}

#ifdef Q_OS_LINUX
int Set_Attribute(const QString& path, const char* name, const QByteArray& value) {
    // The flag 0 creates the attribute or replaces its old value.
    return ::setxattr(QFile::encodeName(path).constData(), name, value.constData(),
                      size_t(value.size()), 0) == 0
               ? 0
               : errno;
}

File_Attributes Attributes_Of(const QString& path) {
    const QByteArray file = QFile::encodeName(path);
    const File_Attributes unreadable{{"(unreadable)", {}}};
    // A list of names longer than this fails the call and so counts as unreadable.
    QByteArray names(4096, '\0');
    const ssize_t listed = ::listxattr(file.constData(), names.data(), size_t(names.size()));
    // A file system without extended attributes gives an empty map, not a failure.
    if (listed < 0)
        return errno == ENOTSUP ? File_Attributes() : unreadable;
    names.resize(listed);
    File_Attributes attributes;
    // Each name ends in a zero byte, so the split leaves an empty piece after the last one.
    for (const QByteArray& name : names.split('\0')) {
        if (name.isEmpty())
            continue;
        // 65536 bytes is the most Linux allows for one value.
        QByteArray value(65536, '\0');
        const ssize_t got =
            ::getxattr(file.constData(), name.constData(), value.data(), size_t(value.size()));
        if (got < 0)
            return unreadable;
        value.resize(got);
        attributes.emplace(name, value);
    }
    return attributes;
}
#endif

#ifdef Q_OS_LINUX
namespace {

// Runs change on the flags of the file; 0, or the errno.
template <typename Change> int Change_File_Flags(const QString& path, Change change) {
    // Reading rights are enough to open for the flag calls, and O_NONBLOCK keeps the open from
    // waiting on a pipe.
    const int handle =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        return errno;
    int flags = 0;
    int error = 0;
    if (::ioctl(handle, FS_IOC_GETFLAGS, &flags) != 0) {
        error = errno;
    } else {
        // The write replaces the whole set, so change gets the present flags and must return those
        // to keep as well.
        flags = change(flags);
        if (::ioctl(handle, FS_IOC_SETFLAGS, &flags) != 0)
            error = errno;
    }
    ::close(handle);
    return error;
}

} // namespace

int File_Flags_Of(const QString& path) {
    const int handle =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        return -1;
    // 0 is a good answer, a file without flags; only -1 means failure.
    int flags = 0;
    const bool read = ::ioctl(handle, FS_IOC_GETFLAGS, &flags) == 0;
    ::close(handle);
    return read ? flags : -1;
}

int Add_File_Flags(const QString& path, int flags) {
    return Change_File_Flags(path, [flags](int now) { return now | flags; });
}

int Drop_File_Flags(const QString& path, int flags) {
    return Change_File_Flags(path, [flags](int now) { return now & ~flags; });
}

Flags_Folder::Flags_Folder() {
    for (const QString& parent : {QDir::tempPath(), QStringLiteral("/var/tmp")}) {
        auto candidate = std::make_unique<QTemporaryDir>(parent + QStringLiteral("/korvel-XXXXXX"));
        const QString probe = candidate->filePath(QStringLiteral("probe"));
        QFile file(probe);
        // Both flags are asked for at once, so a file system that refuses either is passed over;
        // its folder goes with candidate.
        if (candidate->isValid() && file.open(QIODevice::WriteOnly) &&
            Add_File_Flags(probe, FS_NODUMP_FL | FS_SYNC_FL) == 0) {
            // The caller gets an empty folder.
            file.remove();
            dir = std::move(candidate);
            return;
        }
    }
    reason = QStringLiteral("neither the temporary folder nor /var/tmp keeps the flags nodump "
                            "and sync");
}
#else
Flags_Folder::Flags_Folder() : reason(QStringLiteral("file flags are Linux's")) {}
#endif
