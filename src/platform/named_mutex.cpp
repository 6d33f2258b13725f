#include "platform/named_mutex.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <map>
#include <memory>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// The mutex is an operating-system lock on a file in the temporary folder that each handle keeps
// open. The system drops the lock of a process that dies, so a dead owner never blocks anyone;
// a mark that the owner sets while it holds the lock and clears when it releases tells the next
// owner that the mutex was abandoned. Nothing is synced to disk: the lock lives in the kernel,
// and a record call takes it every time.
//
// A handle that closes while it holds the lock, or can take it at once, removes the file unless
// it tells of an abandoned owner, so that nothing stays behind once the last handle has gone. A
// handle still open keeps the removed file: a lock on it no longer counts, so whoever takes the
// lock checks that the name still leads to the file it locked, and otherwise opens the name
// again. Only a holder removes, and only the file it holds, so there is never more than one.

namespace {

struct Mutex_Entry {
    std::unique_ptr<QFile> file;
    int count = 0; // waits not yet released; > 0 while owned
};

std::map<Mutex_Handle, Mutex_Entry>& Table() {
    static std::map<Mutex_Handle, Mutex_Entry> table;
    return table;
}

Mutex_Handle next_handle = 0;

QString Lock_File_Name(const QString& name) {
    QString file = name;
    for (QChar& c : file) {
        const bool plain = (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('-') ||
                           c == QLatin1Char('_') || c == QLatin1Char('.');
        if (!plain)
            c = QLatin1Char('_');
    }
    return QDir::tempPath() + QLatin1Char('/') + file + QStringLiteral(".lock");
}

enum class Try { Locked, Busy, Error };

#ifdef Q_OS_WIN
// A byte far behind the owner's id, so that the lock never stands in the way of reading it.
OVERLAPPED Lock_Place() {
    OVERLAPPED place{};
    place.Offset = 0x40000000;
    return place;
}

Try Try_Lock(QFile& file) {
    const auto os = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    OVERLAPPED place = Lock_Place();
    if (LockFileEx(os, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &place))
        return Try::Locked;
    return GetLastError() == ERROR_LOCK_VIOLATION ? Try::Busy : Try::Error;
}

void Unlock(QFile& file) {
    const auto os = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    OVERLAPPED place = Lock_Place();
    UnlockFileEx(os, 0, 1, 0, &place);
}
#else
Try Try_Lock(QFile& file) {
    if (::flock(file.handle(), LOCK_EX | LOCK_NB) == 0)
        return Try::Locked;
    return errno == EWOULDBLOCK || errno == EINTR ? Try::Busy : Try::Error;
}

void Unlock(QFile& file) {
    ::flock(file.handle(), LOCK_UN);
}
#endif

// The owner's mark: one byte, rewritten in place, so that each call takes a few cheap system
// calls.
#ifdef Q_OS_WIN
char Read_Mark(QFile& file) {
    char mark = 0;
    file.seek(0);
    file.read(&mark, 1);
    return mark;
}

void Write_Mark(QFile& file, char mark) {
    file.seek(0);
    file.write(&mark, 1);
}
#else
char Read_Mark(QFile& file) {
    char mark = 0;
    return ::pread(file.handle(), &mark, 1, 0) == 1 ? mark : 0;
}

void Write_Mark(QFile& file, char mark) {
    [[maybe_unused]] const auto written = ::pwrite(file.handle(), &mark, 1, 0);
}
#endif

// Called with the lock held: true when the previous owner ended without releasing.
bool Take_Over(QFile& file) {
    const bool abandoned = Read_Mark(file) == '1';
    Write_Mark(file, '1');
    return abandoned;
}

void Give_Up(QFile& file) {
    Write_Mark(file, '0');
    Unlock(file);
}

#ifdef Q_OS_WIN
// An open file cannot be removed there, so the file stays and its name always leads to it.
bool Still_Named(const QFile&) {
    return true;
}

void Remove_Held(QFile&) {}
#else
// Whether the file's name still leads to the open file, which a holder may have removed.
bool Still_Named(const QFile& file) {
    struct stat open_file {};
    struct stat named {};
    return ::fstat(file.handle(), &open_file) == 0 &&
           ::stat(QFile::encodeName(file.fileName()).constData(), &named) == 0 &&
           open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
}

// Called with the lock held and the mark cleared.
void Remove_Held(QFile& file) {
    if (Still_Named(file))
        ::unlink(QFile::encodeName(file.fileName()).constData());
}
#endif

// Takes the lock on the file the name leads to, opening the name again when a holder removed the
// file this handle had open.
Try Lock_Named(std::unique_ptr<QFile>& file) {
    for (;;) {
        const Try result = Try_Lock(*file);
        if (result != Try::Locked || Still_Named(*file))
            return result;
        Unlock(*file);
        auto again = std::make_unique<QFile>(file->fileName());
        if (!again->open(QIODevice::ReadWrite | QIODevice::Unbuffered))
            return Try::Error;
        file = std::move(again);
    }
}

} // namespace

Mutex_Handle Create_Named_Mutex(const QString& name) {
    if (name.isEmpty())
        return 0;
    auto file = std::make_unique<QFile>(Lock_File_Name(name));
    if (!file->open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return 0;
    const Mutex_Handle handle = ++next_handle;
    Table().emplace(handle, Mutex_Entry{std::move(file), 0});
    return handle;
}

Mutex_Wait Wait_Named_Mutex(Mutex_Handle handle, int milliseconds) {
    const auto it = Table().find(handle);
    if (it == Table().end())
        return Mutex_Wait::Failed;
    Mutex_Entry& entry = it->second;
    if (entry.count > 0) {
        ++entry.count;
        return Mutex_Wait::Obtained;
    }
    const QDeadlineTimer deadline =
        milliseconds < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(milliseconds);
    for (;;) {
        switch (Lock_Named(entry.file)) {
        case Try::Locked:
            entry.count = 1;
            return Take_Over(*entry.file) ? Mutex_Wait::Abandoned : Mutex_Wait::Obtained;
        case Try::Error:
            return Mutex_Wait::Failed;
        case Try::Busy:
            break;
        }
        if (deadline.hasExpired())
            return Mutex_Wait::Timed_Out;
        // Short steps: a released lock is noticed soon, as with the OS's own mutex.
        const qint64 left = deadline.isForever() ? 10 : qMin<qint64>(10, deadline.remainingTime());
        QThread::msleep(static_cast<unsigned long>(qMax<qint64>(left, 0)));
    }
}

void Release_Named_Mutex(Mutex_Handle handle) {
    const auto it = Table().find(handle);
    if (it == Table().end() || it->second.count == 0)
        return;
    if (--it->second.count == 0)
        Give_Up(*it->second.file);
}

void Close_Named_Mutex(Mutex_Handle handle) {
    const auto it = Table().find(handle);
    if (it == Table().end())
        return;
    QFile& file = *it->second.file;
    if (it->second.count > 0) {
        Write_Mark(file, '0');
        Remove_Held(file);
        Unlock(file);
    } else if (Try_Lock(file) == Try::Locked) {
        // A mark left by an owner that died stays for the next owner to read.
        if (Read_Mark(file) != '1')
            Remove_Held(file);
        Unlock(file);
    }
    Table().erase(it);
}
