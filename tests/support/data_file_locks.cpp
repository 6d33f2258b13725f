/*
 * Counts the POSIX locks this process holds on a file by going through its own open descriptors,
 * and talks to copies of the test program started with a flag. Each helper class starts its copy
 * in the constructor and closes the copy's input in the destructor. In between, requests go out as
 * lines on standard input, and Read_Outcome takes numbers back from standard output. The two main
 * functions are the copies' side of this exchange and must flush every number, because the parent
 * waits for a whole line without a time limit.
 */
#include "support/data_file_locks.h"

#include "platform/data_file_names.h"
#include "platform/ttds/ttds.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#endif

int Locks_Held(const QString& path) {
#ifdef Q_OS_LINUX
    // The kernel lists a descriptor's locks in its fdinfo, each time in one go: /proc/locks comes
    // a page at a time, and other processes' locks that come and go meanwhile shift its lines.
    struct stat file {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return -1;
    // Each lock is listed under the descriptor it was taken through.
    const QString descriptors = QStringLiteral("/proc/self/fd/");
    int held = 0;
    for (const QString& fd :
         QDir(descriptors).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        struct stat open {};
        // Device and inode identify the file, so a descriptor opened through another spelling of
        // the path counts too. A descriptor that has closed since the listing, such as the one
        // that read the directory, fails the stat and is skipped.
        if (::stat(QFile::encodeName(descriptors + fd).constData(), &open) != 0 ||
            open.st_dev != file.st_dev || open.st_ino != file.st_ino)
            continue;
        QFile info(QStringLiteral("/proc/self/fdinfo/") + fd);
        if (!info.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return -1;
        // An arrow marks a request still waiting for a lock, which is not held.
        for (const QByteArray& line : info.readAll().split('\n'))
            if (line.startsWith("lock:") && line.contains(" POSIX ") && !line.contains("->"))
                ++held;
    }
    return held; // none without a descriptor
#else
    Q_UNUSED(path);
    return -1;
#endif
}

// Pads but never cuts: "Before" at length 400 gets 394 blanks, while a name longer than length
// comes back whole.
QByteArray Named_Record(const QByteArray& name, int length) {
    return name.leftJustified(length, ' ');
}

Second_Instance::Second_Instance() {
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(),
                  QStringList{QLatin1String(Second_Instance_Flag)});
}

Second_Instance::~Second_Instance() {
    // The end of input makes the copy's loop return. The kill is for a copy that has not ended
    // after a minute.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        process.kill();
}

namespace {

// A record length that each data file takes.
constexpr int Other_Workplace_Record = 400;

// The wait fails once the process has ended, which gives -1, as does a line that is not a number.
int Read_Outcome(QProcess& process) {
    while (!process.canReadLine())
        if (!process.waitForReadyRead(-1))
            return -1;
    bool number = false;
    const int outcome = process.readLine().trimmed().toInt(&number);
    return number ? outcome : -1;
}

} // namespace

int Second_Instance::Finds(const QStringList& paths, const QByteArray& name) {
    if (!process.waitForStarted(-1))
        return -1;
    // The tab separates the fields and the newline ends the request, so neither may occur in the
    // name or a path.
    process.write((QStringList{QString::fromLatin1(name)} + paths).join(u'\t').toUtf8() + '\n');
    return Read_Outcome(process);
}

// Each line, a name and the paths after it, separated by tabs, is one start and end of the
// instance.
int Second_Instance_Main(int argc, char** argv) {
    const QCoreApplication app(argc, argv);
    QFile input;
    QFile output;
    if (!input.open(stdin, QIODevice::ReadOnly) || !output.open(stdout, QIODevice::WriteOnly))
        return 2;
    for (;;) {
        const QStringList line = QString::fromUtf8(input.readLine()).remove(u'\n').split(u'\t');
        // At the end of input the line is empty and splits into a single field, which ends the
        // loop.
        if (line.size() < 2)
            return 0;
        const QByteArray name = line[0].toLatin1();
        int outcome = 0;
        for (const QString& path : line.mid(1)) {
            const qint32 file = ttds_Open(0, path, 1);
            if (file <= 0) {
                // A file that does not open ends the search and replaces an earlier 1, whereas a
                // missing record lets the other files still be tried.
                outcome = 2;
                break;
            }
            ttds_GetEqual(file, 1, name);
            if (ttds_Result(file) != Ttds_Ok)
                outcome = 1;
        }
        // Closed before the answer goes out, so the files are free again when Finds returns.
        ttds_CloseAll(0);
        output.write(QByteArray::number(outcome) + '\n');
        output.flush();
    }
}

Other_Workplace::Other_Workplace(const QString& folder) : folder(folder) {
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(),
                  QStringList{QLatin1String(Other_Workplace_Flag), folder});
}

Other_Workplace::~Other_Workplace() {
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        process.kill();
}

// Takes the first number the copy sends, so it has to be called once, before Save_And_End, which
// would otherwise read that number as its own result.
bool Other_Workplace::Holds() {
    return process.waitForStarted(-1) && Read_Outcome(process) == 0;
}

int Other_Workplace::Save_And_End(const QByteArray& name) {
    process.write(name + '\n');
    return Read_Outcome(process);
}

QStringList Other_Workplace::Data_Files() const {
    QStringList paths;
    for (const char* file : Data_File_Names)
        paths.append(QDir(folder).filePath(QLatin1String(file)));
    return paths;
}

// Says 0 once its files hold their first record, then stores the record that the next line names.
int Other_Workplace_Main(int argc, char** argv) {
    const QCoreApplication app(argc, argv);
    QFile input;
    QFile output;
    if (argc < 3 || !input.open(stdin, QIODevice::ReadOnly) ||
        !output.open(stdout, QIODevice::WriteOnly))
        return 2;
    const QDir folder(QFile::decodeName(argv[2]));
    QList<qint32> files;
    int outcome = 0;
    for (const char* name : Data_File_Names) {
        const qint32 file = ttds_Open(0, folder.filePath(QLatin1String(name)), 1);
        if (file <= 0 ||
            ttds_Insert(file, Named_Record("Before", Other_Workplace_Record)) != Ttds_Ok)
            outcome = 1;
        files.append(file);
    }
    output.write(QByteArray::number(outcome) + '\n');
    output.flush();
    // Blocks until the parent writes a name or closes the input, and the files stay open
    // meanwhile.
    const QByteArray name = input.readLine().trimmed();
    for (const qint32 file : files)
        if (ttds_Insert(file, Named_Record(name, Other_Workplace_Record)) != Ttds_Ok)
            outcome = 1;
    // Closing comes before the second number, so Save_And_End returns with the files released. The
    // outcome is not reset in between: a 1 from the first round is reported again.
    ttds_CloseAll(0);
    output.write(QByteArray::number(outcome) + '\n');
    output.flush();
    return 0;
}
