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
#include <unistd.h>
#endif

// The mutex is an operating-system lock on a file in the temporary folder that each handle keeps
// open. The system drops the lock of a process that dies, so a dead owner never blocks anyone;
// a mark that the owner sets while it holds the lock and clears when it releases tells the next
// owner that the mutex was abandoned. Nothing is synced to disk: the lock lives in the kernel,
// and a record call takes it every time.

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
        switch (Try_Lock(*entry.file)) {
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
    if (it->second.count > 0)
        Give_Up(*it->second.file);
    Table().erase(it);
}
