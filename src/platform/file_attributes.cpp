#include "platform/file_attributes.h"

#include <QtGlobal>

#ifndef Q_OS_WIN
#include <QByteArray>
#include <QList>

#include <cerrno>
#include <map>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/xattr.h>
#include <unistd.h>

#ifdef Q_OS_LINUX
#include <linux/fs.h>
#endif

namespace {

using Attributes = std::map<QByteArray, QByteArray>;

// Asks read for the bytes it answers, growing buf while they do not fit.
template <typename Read> bool Read_Sized(QByteArray& buf, Read read) {
    for (;;) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0)
            return false;
        buf.resize(qsizetype(size));
        const ssize_t got = size == 0 ? 0 : read(buf.data(), size_t(size));
        if (got >= 0) {
            buf.resize(qsizetype(got));
            return true;
        }
        if (errno != ERANGE) // grown since it was measured: again
            return false;
    }
}

// Every extended attribute of the open file, by name; a file system that keeps none gives none.
bool Read_Attributes(int handle, Attributes& attributes) {
    attributes.clear();
    QByteArray names;
    if (!Read_Sized(names,
                    [handle](char* buf, size_t size) { return ::flistxattr(handle, buf, size); }))
        return errno == ENOTSUP;
    for (const QByteArray& name : names.split('\0')) {
        if (name.isEmpty())
            continue;
        QByteArray value;
        if (!Read_Sized(value, [handle, &name](char* buf, size_t size) {
                return ::fgetxattr(handle, name.constData(), buf, size);
            }))
            return false;
        attributes.emplace(name, value);
    }
    return true;
}

bool Same_Owner(const struct stat& one, const struct stat& other) {
    return one.st_uid == other.st_uid && one.st_gid == other.st_gid;
}

mode_t Mode_Bits(const struct stat& status) {
    return status.st_mode & 07777;
}

// Owner first, as it clears the set-id bits, then the attributes, which only the owner sets, and
// the mode last, which sets the access list's mask as the old file has it.
bool Give_Attributes(int to, const struct stat& old, const Attributes& wanted) {
    struct stat now {};
    if (::fstat(to, &now) != 0 ||
        (!Same_Owner(now, old) && ::fchown(to, old.st_uid, old.st_gid) != 0))
        return false;
    Attributes own;
    if (!Read_Attributes(to, own))
        return false;
    for (const auto& [name, value] : own)
        if (!wanted.contains(name) && ::fremovexattr(to, name.constData()) != 0)
            return false;
    for (const auto& [name, value] : wanted) {
        const auto there = own.find(name);
        if ((there == own.end() || there->second != value) &&
            ::fsetxattr(to, name.constData(), value.constData(), size_t(value.size()), 0) != 0)
            return false;
    }
    return ::fstat(to, &now) == 0 &&
           (Mode_Bits(now) == Mode_Bits(old) || ::fchmod(to, Mode_Bits(old)) == 0);
}

#ifdef Q_OS_LINUX
// The file flags a user sets on a file (chattr): the rest are the file system's own (extents,
// inline data, encryption), or a folder's, or keep the file from being written at all (immutable,
// append-only), which is refused before anything is carried.
constexpr int Carried_Flags = FS_SECRM_FL | FS_UNRM_FL | FS_COMPR_FL | FS_SYNC_FL | FS_NODUMP_FL |
                              FS_NOATIME_FL | FS_NOCOMP_FL | FS_JOURNAL_DATA_FL | FS_NOTAIL_FL |
                              FS_NOCOW_FL | FS_DAX_FL | FS_PROJINHERIT_FL;

// A file system that keeps no flags answers as for a file that has none.
bool Read_Flags(int handle, int& flags) {
    flags = 0;
    if (::ioctl(handle, FS_IOC_GETFLAGS, &flags) == 0)
        return true;
    return errno == ENOTTY || errno == EOPNOTSUPP || errno == EINVAL;
}

bool Give_Flags(int to, int wanted) {
    int now = 0;
    if (!Read_Flags(to, now))
        return false;
    const int flags = (now & ~Carried_Flags) | (wanted & Carried_Flags);
    return flags == now || ::ioctl(to, FS_IOC_SETFLAGS, &flags) == 0;
}

bool Same_Flags(int one, int other) {
    return (one & Carried_Flags) == (other & Carried_Flags);
}
#else
bool Read_Flags(int, int& flags) {
    flags = 0;
    return true;
}
bool Give_Flags(int, int) {
    return true;
}
bool Same_Flags(int, int) {
    return true;
}
#endif

} // namespace

bool Carry_File_Attributes(int from, int to) {
    struct stat old {};
    Attributes wanted;
    int flags = 0;
    // The flags last: the owner sets them, and the new file is not its owner's before.
    if (::fstat(from, &old) != 0 || !Read_Attributes(from, wanted) || !Read_Flags(from, flags) ||
        !Give_Attributes(to, old, wanted) || !Give_Flags(to, flags))
        return false;
    // A file system may take what it does not keep: only what reads back counts.
    struct stat now {};
    Attributes given;
    int given_flags = 0;
    return ::fstat(to, &now) == 0 && Same_Owner(now, old) && Mode_Bits(now) == Mode_Bits(old) &&
           Read_Attributes(to, given) && given == wanted && Read_Flags(to, given_flags) &&
           Same_Flags(given_flags, flags);
}

#endif
