#include "support/data_file_locks.h"

#include "platform/ttds/ttds.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#endif

int Locks_Held(const QString& path) {
#ifdef Q_OS_LINUX
    // "1: POSIX ADVISORY READ <pid> <major>:<minor>:<inode> <start> <end>"; a waiting lock has
    // "->" in the second place.
    struct stat status {};
    QFile locks(QStringLiteral("/proc/locks"));
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 ||
        !locks.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid());
    const QByteArray inode = QByteArray::number(quint64(status.st_ino));
    int held = 0;
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 6 && fields[1] == "POSIX" && fields[4] == pid &&
            fields[5].split(':').value(2) == inode)
            ++held;
    }
    return held;
#else
    Q_UNUSED(path);
    return -1;
#endif
}

QByteArray Named_Record(const QByteArray& name, int length) {
    return name.leftJustified(length, ' ');
}

int Second_Instance_Finds(const QStringList& paths, const QByteArray& name) {
    QProcess instance;
    instance.setProcessChannelMode(QProcess::ForwardedChannels);
    instance.start(QCoreApplication::applicationFilePath(),
                   QStringList{QLatin1String(Second_Instance_Flag), QString::fromLatin1(name)} +
                       paths);
    if (!instance.waitForFinished(60000) || instance.exitStatus() != QProcess::NormalExit)
        return -1;
    return instance.exitCode();
}

int Second_Instance_Main(int argc, char** argv) {
    const QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3)
        return 2;
    const QByteArray name = arguments[2].toLatin1();
    int outcome = 0;
    for (const QString& path : arguments.mid(3)) {
        const qint32 file = ttds_Open(0, path, 1);
        if (file <= 0) {
            outcome = 2;
            break;
        }
        ttds_GetEqual(file, 1, name);
        if (ttds_Result(file) != Ttds_Ok)
            outcome = 1;
    }
    ttds_CloseAll(0);
    return outcome;
}
