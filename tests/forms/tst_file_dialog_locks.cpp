// The file dialog lists a folder without opening its files, and a data file picked in it is
// refused before anything opens it. SQLite's locks are POSIX locks, which the kernel drops for the
// whole process as soon as any descriptor of the file closes: a dialog that read a data file the
// program holds open would leave it unlocked, and another process that opened and closed it would
// take its log away, with every later write of ours in it.
#include "forms/widget_services.h"
#include "platform/chosen_path.h"
#include "platform/services.h"
#include "platform/ttds/ttds.h"
#include "support/data_file_locks.h"
#include "support/dialog_driver.h"
#include "support/service_hooks.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

namespace {

constexpr int Record_Size = 340;

// What File_Dialog gives when the user picks the one file that its filter shows in the folder,
// once the list shows it with its icon, and cancels the dialog that comes again after the box;
// the problem instead where the dialog failed.
QString Pick_The_Data_File(const QString& folder) {
    QString chosen;
    const File_Dialog_Fn dialog = File_Dialog_Service().get();
    int asked = 0;
    const Scoped_Service<File_Dialog_Fn> once(File_Dialog_Service(),
                                              [&](const File_Dialog_Request& request) {
                                                  return ++asked == 1 ? dialog(request) : QString();
                                              });
    const Dialog_Run run = Drive_Dialog<QFileDialog>(
        [&folder, &chosen] {
            File_Dialog_Request request;
            request.folder = folder;
            request.filters = {QStringLiteral("Daten (*.TDF)")};
            chosen = File_Dialog(request);
        },
        [](QFileDialog* dialog) {
#ifndef Q_OS_WIN
            // A desktop's own dialog would read the files it lists: never shown here.
            QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
#endif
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
    if (asked != 2)
        return QStringLiteral("asked %1 times").arg(asked);
    return run.problem.isEmpty() ? chosen : run.problem;
}

} // namespace

class Tst_File_Dialog_Locks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Install_Widget_Services(); }
    void cleanup() { ttds_CloseAll(0); }

    void data_file_keeps_its_locks_while_the_dialog_lists_and_refuses_it() {
#ifndef Q_OS_LINUX
        QSKIP("The kernel's list of POSIX locks is read from /proc");
#else
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("DX-SENSOR.TDF"));
        const qint32 file = ttds_Open(0, path, 1);
        QVERIFY(file > 0);
        QCOMPARE(ttds_Insert(file, Named_Record("Before", Record_Size)), Ttds_Ok);
        const int locks = Locks_Held(path);
        QVERIFY(locks > 0);

        Msg_Box_Hook boxes;
        boxes.expect();
        QCOMPARE(Pick_The_Data_File(folder.path()), QString());
        QVERIFY(boxes.boxes.value(0).text.contains(path));
        QCOMPARE(Locks_Held(path), locks);

        Second_Instance second;
        QCOMPARE(second.Finds({path}, "Before"), 0);
        QVERIFY(QFile::exists(path + QStringLiteral("-wal")));
        QCOMPARE(ttds_Insert(file, Named_Record("After", Record_Size)), Ttds_Ok);
        QCOMPARE(second.Finds({path}, "After"), 0);
#endif
    }
};

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], Second_Instance_Flag) == 0)
        return Second_Instance_Main(argc, argv);
    QApplication app(argc, argv);
    Tst_File_Dialog_Locks test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_file_dialog_locks.moc"
