#include "platform/named_mutex.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QThread>

#include <map>
#include <memory>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#endif

namespace {

struct Mutex_Entry {
    std::unique_ptr<QLockFile> lock;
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

// Mirrors QLockFile's own test for a stale lock, so that we know beforehand whether a
// successful lock took over from a dead owner.
bool Process_Runs(qint64 pid, const QString& appname) {
#ifdef Q_OS_WIN
    Q_UNUSED(appname);
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (!process)
        return GetLastError() == ERROR_ACCESS_DENIED;
    const bool runs = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return runs;
#else
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        return false;
#ifdef Q_OS_LINUX
    // A zombie has no executable any more; a reused pid runs another program.
    QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    if (exe.isEmpty())
        return false;
    if (exe.endsWith(QStringLiteral(" (deleted)")))
        exe.chop(10);
    if (!appname.isEmpty()) {
        QFileInfo app(appname);
        if (app.isSymLink())
            app.setFile(app.symLinkTarget());
        if (QFileInfo(exe).fileName() != app.fileName())
            return false;
    }
#else
    Q_UNUSED(appname);
#endif
    return true;
#endif
}

bool Owner_Is_Dead(const QLockFile& lock) {
    qint64 pid = 0;
    QString host;
    QString appname;
    if (!lock.getLockInfo(&pid, &host, &appname))
        return false;
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return false;
    if (pid == QCoreApplication::applicationPid())
        return false;
    return !Process_Runs(pid, appname);
}

} // namespace

Mutex_Handle Create_Named_Mutex(const QString& name) {
    if (name.isEmpty())
        return 0;
    const QFileInfo folder(QDir::tempPath());
    if (!folder.isDir() || !folder.isWritable())
        return 0;
    Mutex_Entry entry;
    entry.lock = std::make_unique<QLockFile>(Lock_File_Name(name));
    entry.lock->setStaleLockTime(0); // a live owner keeps the lock however long it holds it
    const Mutex_Handle handle = ++next_handle;
    Table().emplace(handle, std::move(entry));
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
        // QLockFile removes a dead owner's file silently; look at it first.
        const bool abandoned = Owner_Is_Dead(*entry.lock);
        if (entry.lock->tryLock(0)) {
            entry.count = 1;
            return abandoned ? Mutex_Wait::Abandoned : Mutex_Wait::Obtained;
        }
        if (entry.lock->error() != QLockFile::LockFailedError)
            return Mutex_Wait::Failed;
        if (deadline.hasExpired())
            return Mutex_Wait::Timed_Out;
        // Short steps: a released lock is noticed soon, as with the OS's own mutex.
        const qint64 left = deadline.isForever() ? 10 : qMin<qint64>(10, deadline.remainingTime());
        QThread::msleep(static_cast<unsigned long>(left));
    }
}

void Release_Named_Mutex(Mutex_Handle handle) {
    const auto it = Table().find(handle);
    if (it == Table().end() || it->second.count == 0)
        return;
    if (--it->second.count == 0)
        it->second.lock->unlock();
}

void Close_Named_Mutex(Mutex_Handle handle) {
    const auto it = Table().find(handle);
    if (it == Table().end())
        return;
    if (it->second.count > 0)
        it->second.lock->unlock();
    Table().erase(it);
}
