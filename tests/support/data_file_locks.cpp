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

Second_Instance::Second_Instance(const QStringList& paths) {
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(),
                  QStringList{QLatin1String(Second_Instance_Flag)} + paths);
}

Second_Instance::~Second_Instance() {
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        process.kill();
}

int Second_Instance::Finds(const QByteArray& name) {
    if (!process.waitForStarted(60000))
        return -1;
    process.write(name + '\n');
    while (!process.canReadLine())
        if (!process.waitForReadyRead(60000))
            return -1;
    bool number = false;
    const int outcome = process.readLine().trimmed().toInt(&number);
    return number ? outcome : -1;
}

// Each name on its input line is one start and end of the instance.
int Second_Instance_Main(int argc, char** argv) {
    const QCoreApplication app(argc, argv);
    const QStringList paths = QCoreApplication::arguments().mid(2);
    QFile input;
    QFile output;
    if (!input.open(stdin, QIODevice::ReadOnly) || !output.open(stdout, QIODevice::WriteOnly))
        return 2;
    for (;;) {
        const QByteArray name = input.readLine().trimmed();
        if (name.isEmpty())
            return 0;
        int outcome = 0;
        for (const QString& path : paths) {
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
        output.write(QByteArray::number(outcome) + '\n');
        output.flush();
    }
}
