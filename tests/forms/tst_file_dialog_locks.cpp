// The file dialog lists a folder without opening its files. SQLite's locks are POSIX locks, which
// the kernel drops for the whole process as soon as any descriptor of the file closes: a dialog
// that read a data file the program holds open would leave it unlocked, and another process that
// opened and closed it would take its log away, with every later write of ours in it.
#include "forms/widget_services.h"
#include "platform/services.h"
#include "platform/ttds/ttds.h"
#include "support/dialog_driver.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#endif

namespace {

constexpr char Reader_Flag[] = "--has-record";
constexpr int Key_Width = 32;
constexpr int Record_Size = 340;

QByteArray Sensor_Record(const QByteArray& name) {
    return name.leftJustified(Key_Width, ' ') + QByteArray(Record_Size - Key_Width, 'r');
}

// A second program on the same file: opens it, looks for the record and closes it again.
// 0 when the record is there, 1 when not, 2 when the file would not open.
int Has_Record(const QString& path, const QByteArray& name) {
    const qint32 file = ttds_Open(0, path, 1);
    if (file <= 0)
        return 2;
    ttds_GetEqual(file, 1, name.leftJustified(Key_Width, ' '));
    const bool found = ttds_Result(file) == Ttds_Ok;
    ttds_CloseAll(0);
    return found ? 0 : 1;
}

int Other_Process_Finds(const QString& path, const QByteArray& name) {
    QProcess reader;
    reader.setProcessChannelMode(QProcess::ForwardedChannels);
    reader.start(QCoreApplication::applicationFilePath(),
                 {QLatin1String(Reader_Flag), path, QString::fromLatin1(name)});
    if (!reader.waitForFinished(60000) || reader.exitStatus() != QProcess::NormalExit)
        return -1;
    return reader.exitCode();
}

#ifdef Q_OS_LINUX
// The POSIX locks this process holds on the file, as the kernel lists them ("1: POSIX ADVISORY
// READ <pid> <major>:<minor>:<inode> <start> <end>"; a waiting lock has "->" in the second place).
int Locks_Held(const QString& path) {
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
}
#endif

// What the open dialog gives when the user picks the one file that its filter shows in the folder,
// once the list shows it with its icon; the problem instead where the dialog failed.
QString Pick_The_Data_File(const QString& folder) {
    QString chosen;
    const Dialog_Run run = Drive_Dialog<QFileDialog>(
        [&folder, &chosen] {
            File_Dialog_Request request;
            request.folder = folder;
            request.filters = {QStringLiteral("Daten (*.TDF)")};
            chosen = File_Dialog(request);
        },
        [](QFileDialog* dialog) {
            const auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            const QModelIndex root = list->rootIndex();
            QTRY_COMPARE(list->model()->rowCount(root), 1);
            const QModelIndex entry = list->model()->index(0, 0, root);
            QVERIFY(!entry.data(Qt::DecorationRole).value<QIcon>().isNull());
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                ->setText(entry.data().toString());
            QPushButton* open =
                dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open);
            QTRY_VERIFY(open->isEnabled());
            open->click();
        });
    return run.problem.isEmpty() ? chosen : run.problem;
}

} // namespace

class Tst_File_Dialog_Locks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Install_Widget_Services(); }
    void cleanup() { ttds_CloseAll(0); }

    void data_file_keeps_its_locks_while_the_dialog_lists_it() {
#ifndef Q_OS_LINUX
        QSKIP("The kernel's list of POSIX locks is read from /proc");
#else
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("DX-SENSOR.TDF"));
        const qint32 file = ttds_Open(0, path, 1);
        QVERIFY(file > 0);
        QCOMPARE(ttds_Insert(file, Sensor_Record("Before")), Ttds_Ok);
        const int locks = Locks_Held(path);
        QVERIFY(locks > 0);

        QCOMPARE(Pick_The_Data_File(folder.path()), path);
        QCOMPARE(Locks_Held(path), locks);

        QCOMPARE(Other_Process_Finds(path, "Before"), 0);
        QVERIFY(QFile::exists(path + QStringLiteral("-wal")));
        QCOMPARE(ttds_Insert(file, Sensor_Record("After")), Ttds_Ok);
        QCOMPARE(Other_Process_Finds(path, "After"), 0);
#endif
    }
};

int main(int argc, char** argv) {
    if (argc == 4 && qstrcmp(argv[1], Reader_Flag) == 0) {
        const QCoreApplication app(argc, argv);
        return Has_Record(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]));
    }
    QApplication app(argc, argv);
    Tst_File_Dialog_Locks test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_file_dialog_locks.moc"
