// The definition export offscreen against real data files (and the test server): which records
// the file holds, byte for byte, the ticks by mouse, Space and "Alle / Keine", and the boxes.
#include "datafiles/dxexport.h"

#include "datafiles/tick_list.h"
#include "platform/tst_sqlite_files.h"
#include "records/tst_tdf_fixture.h"
#include "shell/language_fixture.h"
#include "shell/menu_commands.h"
#include "support/records_fixture.h"
#include "support/service_hooks.h"
#include "support/test_files.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

const QString Done = QStringLiteral("Der Export wurde erfolgreich durchgeführt!");
// The closing line break belongs to the text: the boxes are compared as a whole.
const QString Failed = QStringLiteral("Der Export konnte nicht durchgeführt werden!\r\n");

QListWidget* List(const DXEXPORT& form) {
    return form.Control<QListWidget>(QStringLiteral("lstExport"));
}

// Returns the names as displayed, which can differ from the stored key: " ALPHA" is listed as
// ALPHA.
QStringList Names(const DXEXPORT& form) {
    QStringList names;
    for (int row = 0; row < List(form)->count(); ++row)
        names.append(List(form)->item(row)->text());
    return names;
}

// "x" for a ticked item, "-" for one not ticked.
QString Ticks(const DXEXPORT& form) {
    QString ticks;
    for (int row = 0; row < List(form)->count(); ++row)
        ticks += Tick_Value(List(form)->item(row)) != 0 ? u'x' : u'-';
    return ticks;
}

// A point on the item: in its check box column or on its text.
QPoint Box_Point(const DXEXPORT& form, int row) {
    // visualItemRect gives viewport coordinates, so the points from here and from Text_Point are
    // meant for List(form)->viewport(), not for the list or the form.
    const QRect place = List(form)->visualItemRect(List(form)->item(row));
    // 8 pixels from the left edge lie in the check box column; the 40 of Text_Point lie past it.
    return {place.left() + 8, place.center().y()};
}

QPoint Text_Point(const DXEXPORT& form, int row) {
    const QRect place = List(form)->visualItemRect(List(form)->item(row));
    return {place.left() + 40, place.center().y()};
}

void Click(const DXEXPORT& form, const char* button) {
    QTest::mouseClick(form.Control<QPushButton>(QLatin1String(button)), Qt::LeftButton);
}

// The save dialog that answers with path and, as a platform dialog may, leaves the process in
// the chosen file's folder.
class Save_Dialog {
public:
    // The answer to the next request, set by the test before it clicks "Export". Left empty, it
    // acts as a cancelled dialog.
    QString path;
    // Requests are kept in order and not cleared, so first() still means the first export after a
    // second one has run.
    QList<File_Dialog_Request> requests;

private:
    // The handler reaches path and requests through this. Being declared after them, it is
    // constructed last and destroyed first, so it does not outlive what it uses.
    Scoped_Service<File_Dialog_Fn> service{File_Dialog_Service(),
                                           [this](const File_Dialog_Request& request) {
                                               requests.append(request);
                                               // Moves the process into the chosen folder, which
                                               // lets stations() check that the export moves it
                                               // back. If the folder does not exist, setCurrent
                                               // fails and the working folder stays.
                                               if (!path.isEmpty())
                                                   QDir::setCurrent(QFileInfo(path).absolutePath());
                                               return path;
                                           }};
};

} // namespace

// Drives DXEXPORT through its controls. A case opens a data store, inserts definitions, builds the
// form, ticks items and clicks "Export", with the file dialog and the message boxes answered by
// hooks. Exchange_Mode and the records have to be in place before the form is built: the checks
// right after construction already expect the title and the names to match them.
class Tst_DXEXPORT : public QObject {
    Q_OBJECT

    std::unique_ptr<Work_Folder> folder;

private slots:
    void init() {
        folder = std::make_unique<Work_Folder>();
        // Exchange_Mode is a global that sensors() and captions_and_help() leave at 0. Setting it
        // before each case makes stations the default, whatever ran before.
        Exchange_Mode = 1;
    }
    // Runs after the test function has returned, so the form and the store are gone before the
    // folder they worked in.
    void cleanup() { folder.reset(); }

    // Backends() supplies the rows with the server flag that stations() fetches, so the same steps
    // run on local files and on the test server.
    void stations_data() { Backends(); }
    void stations() {
        QFETCH(bool, server);
        Data_Store store(server);
        OPEN_STORE(store);
        Language_Fixture language(QStringLiteral("DEUTSCH"), QString());
        // A leading blank sorts first and is part of the key the export reads with.
        QCOMPARE(Insert_Station(Make_Station(QStringLiteral("GAMMA"), 3)), 0);
        QCOMPARE(Insert_Station(Make_Station(QStringLiteral(" ALPHA"), 1)), 0);
        QCOMPARE(Insert_Station(Make_Station(QStringLiteral("BETA"), 2)), 0);

        DXEXPORT form(nullptr);
        QCOMPARE(form.windowTitle(), QStringLiteral("Export Station"));
        // The records went in as GAMMA, ALPHA, BETA, so this order shows that the list is sorted,
        // and the missing blank that the display is trimmed.
        QCOMPARE(Names(form), (QStringList{"ALPHA", "BETA", "GAMMA"}));
        QCOMPARE(Ticks(form), QStringLiteral("---"));
        // No item is current at the start, so opening the window selects nothing on the user's
        // behalf.
        QCOMPARE(List(form)->currentRow(), -1);

        Save_Dialog dialog;
        const QString subfolder = folder->file(QStringLiteral("sub"));
        QVERIFY(QDir().mkpath(subfolder));
        // The blank at the end is deliberate: the file is read back below without it, so the
        // export has to trim the dialog's answer.
        dialog.path = subfolder + QStringLiteral("/STATION.STA ");
        // Taken before the dialog moves the process to the subfolder. It serves twice, as the
        // folder to return to and as the folder the dialog is to start in.
        const QString before = QDir::currentPath();
        Click(form, "cmdAll");
        QCOMPARE(Ticks(form), QStringLiteral("xxx"));
        Msg_Box_Hook boxes;
        // The box is announced before the click because the click runs the whole export, and the
        // box comes up inside it.
        boxes.expect();
        Click(form, "cmdExport");
        QCOMPARE(QDir::currentPath(), before);
        QCOMPARE(dialog.requests.size(), 1);
        // A reference into the request list. The second export below appends to that list and may
        // move its elements, so the reference is not used after that.
        const File_Dialog_Request& request = dialog.requests.first();
        QVERIFY(request.save);
        QCOMPARE(request.title, QStringLiteral("Station export file"));
        QCOMPARE(request.file_name, QStringLiteral("STATION.STA"));
        QCOMPARE(request.filters, QStringList{"Station export files (*.STA)"});
        QCOMPARE(request.default_suffix, QStringLiteral("STA"));
        QCOMPARE(request.folder, before);

        const QByteArray file = Read_File(subfolder + QStringLiteral("/STATION.STA"));
        // The records follow one another without header or separator: three stations of 17832
        // bytes make 53496.
        QCOMPARE(file.size(), 3 * 17832);
        // The file follows the order of the list. The first record is looked up with its leading
        // blank, since the trimmed name is not its key.
        COMPARE_BYTES(file, Record_Bytes(Stored_Station(QStringLiteral(" ALPHA"))) +
                                Record_Bytes(Stored_Station(QStringLiteral("BETA"))) +
                                Record_Bytes(Stored_Station(QStringLiteral("GAMMA"))));
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].text, Done);
        QCOMPARE(boxes.boxes[0].icon, Msg_Icon::Information);
        QCOMPARE(boxes.boxes[0].owner, &form);
        // A finished export leaves the ticks alone; the second export below relies on that.
        QCOMPARE(Ticks(form), QStringLiteral("xxx"));

        // Deleted meanwhile (another workplace): left out, the third directly behind the first.
        Delete_Station(QStringLiteral("BETA"));
        boxes.expect();
        // The form still lists BETA with its tick. The new file is shorter than the first, 35664
        // bytes against 53496, so nothing of the old content may remain behind it.
        Click(form, "cmdExport");
        COMPARE_BYTES(Read_File(subfolder + QStringLiteral("/STATION.STA")),
                      Record_Bytes(Stored_Station(QStringLiteral(" ALPHA"))) +
                          Record_Bytes(Stored_Station(QStringLiteral("GAMMA"))));
    }

    void sensors() {
        Data_Store store(false);
        OPEN_STORE(store);
        // Overrides the station mode set in init(), and has to come before the form is built.
        Exchange_Mode = 0;
        Language_Fixture language(QStringLiteral("DEUTSCH"), QString());
        QCOMPARE(Insert_Sensor(Make_Sensor(QStringLiteral("WIND"), 1)), 0);
        // DRUCK is made with the additional argument 1 that the import tests use for factory
        // definitions. It is listed and exported like the others.
        QCOMPARE(Insert_Sensor(Make_Sensor(QStringLiteral("DRUCK"), 2, 1)), 0);
        QCOMPARE(Insert_Sensor(Make_Sensor(QStringLiteral("TEMP"), 3)), 0);
        DXEXPORT form(nullptr);
        QCOMPARE(form.windowTitle(), QStringLiteral("Export Sensor"));
        QCOMPARE(Names(form), (QStringList{"DRUCK", "TEMP", "WIND"}));

        Save_Dialog dialog;
        dialog.path = folder->file(QStringLiteral("SENSOR.SEN"));
        // Rows 0 and 2 of the sorted list are DRUCK and WIND. TEMP between them stays out, so the
        // file must close up over a gap.
        QTest::mouseClick(List(form)->viewport(), Qt::LeftButton, {}, Box_Point(form, 0));
        QTest::mouseClick(List(form)->viewport(), Qt::LeftButton, {}, Box_Point(form, 2));
        Msg_Box_Hook boxes;
        boxes.expect();
        Click(form, "cmdExport");
        QCOMPARE(dialog.requests.first().title, QStringLiteral("Sensor export file"));
        QCOMPARE(dialog.requests.first().file_name, QStringLiteral("SENSOR.SEN"));
        QCOMPARE(dialog.requests.first().default_suffix, QStringLiteral("SEN"));
        const QByteArray file = Read_File(dialog.path);
        // Two sensors of 340 bytes each, 680 in all.
        QCOMPARE(file.size(), 2 * 340);
        COMPARE_BYTES(file, Record_Bytes(Stored_Sensor(QStringLiteral("DRUCK"))) +
                                Record_Bytes(Stored_Sensor(QStringLiteral("WIND"))));

        // Nothing ticked: the old file gives way to an empty one.
        Click(form, "cmdAll");
        // Two clicks bring back x-x by way of -x-. A button that ticked or cleared the whole list
        // could not end there.
        Click(form, "cmdAll");
        QCOMPARE(Ticks(form), QStringLiteral("x-x"));
        QTest::mouseClick(List(form)->viewport(), Qt::LeftButton, {}, Box_Point(form, 0));
        QTest::mouseClick(List(form)->viewport(), Qt::LeftButton, {}, Box_Point(form, 2));
        QCOMPARE(Ticks(form), QStringLiteral("---"));
        // An export without ticks still counts as done: it asks for a file, writes it with no
        // bytes and reports success.
        boxes.expect();
        Click(form, "cmdExport");
        COMPARE_BYTES(Read_File(dialog.path), QByteArray());
        QCOMPARE(boxes.boxes.last().text, Done);

        // A cancelled dialog writes nothing.
        QVERIFY(Write_File(dialog.path, "old"));
        // An empty path is the cancelled dialog. "old" was written just before, so even emptying
        // the file would be noticed.
        dialog.path.clear();
        Click(form, "cmdExport");
        COMPARE_BYTES(Read_File(folder->file(QStringLiteral("SENSOR.SEN"))), QByteArray("old"));
    }

    void failure_keeps_the_old_file() {
        Data_Store store(false);
        OPEN_STORE(store);
        // The language file has the section but no entry in it, so the error text expected below
        // is the built-in German one.
        Language_Fixture language(QStringLiteral("ENGLISH"), QStringLiteral("[DXEXPORT]\n"));
        QCOMPARE(Insert_Station(Make_Station(QStringLiteral("ALPHA"), 1)), 0);
        DXEXPORT form(nullptr);
        Click(form, "cmdAll");
        Save_Dialog dialog;
        Msg_Box_Hook boxes;

        // A folder that does not exist: the error box in German, no success box.
        dialog.path = folder->file(QStringLiteral("missing/STATION.STA"));
        boxes.expect();
        Click(form, "cmdExport");
        // One box in all: the failure must not be followed by the success message.
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].text, Failed);
        QCOMPARE(boxes.boxes[0].icon, Msg_Icon::Error);
        QVERIFY(!QFile::exists(dialog.path));

        // A full disk: the old file stays as it was.
        const QString path = folder->file(QStringLiteral("STATION.STA"));
        // The old file has to be in place before the limit is set, since its survival is what the
        // case is about.
        QVERIFY(Write_File(path, "old"));
        // 1000 bytes are less than one station record of 17832, so the write must fail partway.
        File_Size_Limit limit(1000);
        if (!limit.ok())
            QSKIP("no file size limit on this platform");
        dialog.path = path;
        boxes.expect();
        Click(form, "cmdExport");
        QCOMPARE(boxes.boxes.last().text, Failed);
        // Holds only if the export leaves the target alone until the new content has been written
        // completely.
        COMPARE_BYTES(Read_File(path), QByteArray("old"));
    }

    // A definition the data store fails to read, not one that is gone: no success box, and the
    // old file stays as it was.
    void a_read_failure_fails_the_export_data() { Backends(); }
    void a_read_failure_fails_the_export() {
        QFETCH(bool, server);
        Data_Store store(server);
        OPEN_STORE(store);
        Language_Fixture language(QStringLiteral("DEUTSCH"), QString());
        QCOMPARE(Insert_Station(Make_Station(QStringLiteral("ALPHA"), 1)), 0);
        DXEXPORT form(nullptr);
        Click(form, "cmdAll");
        Save_Dialog dialog;
        dialog.path = folder->file(QStringLiteral("STATION.STA"));
        QVERIFY(Write_File(dialog.path, "old"));

        // The table is renamed after the form has read its names, so ALPHA is still listed and
        // ticked and the failure comes with the read during the export. On the server %1 becomes
        // the schema name and a dot, in the local file it stays empty.
        const QString rename = QStringLiteral("ALTER TABLE %1dx_station RENAME TO gone");
        if (server)
            QVERIFY2(store.schema->run(rename.arg(store.schema->name + QLatin1Char('.'))),
                     qPrintable(store.schema->error));
        else
            QVERIFY(Sqlite_Exec(Path(QLatin1String(Station_Data_File)), {rename.arg(QString())}));
        Msg_Box_Hook boxes;
        boxes.expect();
        Click(form, "cmdExport");
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].text, Failed);
        QCOMPARE(boxes.boxes[0].icon, Msg_Icon::Error);
        // A failed read must not pass for a deleted station: skipping the record, as in
        // stations(), would replace the old file with an empty one.
        COMPARE_BYTES(Read_File(dialog.path), QByteArray("old"));
    }

    void ticks() {
        Data_Store store(false);
        OPEN_STORE(store);
        Language_Fixture language(QStringLiteral("DEUTSCH"), QString());
        for (const char* name : {"A", "B", "C"})
            QCOMPARE(Insert_Station(Make_Station(QLatin1String(name), 1)), 0);
        DXEXPORT form(nullptr);
        form.show();
        // The focus and key checks further down need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Mouse events go to the viewport, where the items are drawn; the Space key goes to the
        // list itself.
        QWidget* viewport = List(form)->viewport();

        // On the text: selects, no tick.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, Text_Point(form, 1));
        QCOMPARE(Ticks(form), QStringLiteral("---"));
        QCOMPARE(List(form)->currentRow(), 1);
        // In the box column: toggles; with a modifier or another button: only selects.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, Box_Point(form, 1));
        QCOMPARE(Ticks(form), QStringLiteral("-x-"));
        // Row 0 is not ticked at this point, so a toggle by either of these two clicks would
        // change the first sign.
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, Box_Point(form, 0));
        QTest::mouseClick(viewport, Qt::RightButton, {}, Box_Point(form, 0));
        QCOMPARE(Ticks(form), QStringLiteral("-x-"));

        // A double-click as the platform delivers it (press, release, press, double-click,
        // release) toggles once; so does the test library's (its double-click has no press).
        QTest::mouseClick(viewport, Qt::LeftButton, {}, Box_Point(form, 2));
        QTest::mousePress(viewport, Qt::LeftButton, {}, Box_Point(form, 2));
        // Built by hand so that it can follow a press directly. It carries the viewport position
        // and the global one, with the left button as both the cause and the button held down.
        QMouseEvent double_click(QEvent::MouseButtonDblClick, Box_Point(form, 2),
                                 viewport->mapToGlobal(Box_Point(form, 2)), Qt::LeftButton,
                                 Qt::LeftButton, Qt::NoModifier);
        // sendEvent handles the event before it returns, so the release below comes after the
        // double-click.
        QApplication::sendEvent(viewport, &double_click);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, Box_Point(form, 2));
        QCOMPARE(Ticks(form), QStringLiteral("-xx"));
        QTest::mouseClick(viewport, Qt::LeftButton, {}, Box_Point(form, 0));
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, Box_Point(form, 0));
        QCOMPARE(Ticks(form), QStringLiteral("xxx"));

        // Space toggles the current item only.
        List(form)->setFocus();
        // The double-click before left row 0 current, so the key takes back its tick and leaves
        // the other two.
        QTest::keyClick(List(form), Qt::Key_Space);
        QCOMPARE(Ticks(form), QStringLiteral("-xx"));

        // "Alle / Keine" inverts item by item and leaves the last one current; the focus stays.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, Box_Point(form, 2));
        QCOMPARE(Ticks(form), QStringLiteral("-x-"));
        QWidget* focus = QApplication::focusWidget();
        // click() triggers the button without a mouse press, so the focus cannot move merely
        // because the mouse came down on the button.
        form.Control<QPushButton>("cmdAll")->click();
        QCOMPARE(Ticks(form), QStringLiteral("x-x"));
        QCOMPARE(List(form)->currentRow(), 2);
        QCOMPARE(QApplication::focusWidget(), focus);
    }

    // An empty list: "Export" opens no dialog and writes nothing.
    void empty_list() {
        Data_Store store(false);
        OPEN_STORE(store);
        Language_Fixture language(QStringLiteral("DEUTSCH"), QString());
        DXEXPORT form(nullptr);
        Save_Dialog dialog;
        // A valid answer is ready, so a dialog opened by mistake would lead to a file, and both
        // checks below would notice.
        dialog.path = folder->file(QStringLiteral("X.STA"));
        Click(form, "cmdExport");
        QVERIFY(dialog.requests.isEmpty());
        QVERIFY(!QFile::exists(dialog.path));
    }

    void captions_and_help() {
        Data_Store store(false);
        OPEN_STORE(store);
        // Both titles and two buttons are given, but no text for cmdClose, which makes the case of
        // a missing button caption.
        Language_Fixture language(QStringLiteral("ENGLISH"),
                                  QStringLiteral("[DXEXPORT]\nTitle_STAT=Station export\n"
                                                 "Title_SEN=Sensor export\n[BUTTONS]\n"
                                                 "cmdExport=Export!\ncmdAll=All / none\n"));
        for (const qint32 mode : {1, 0}) {
            Exchange_Mode = mode;
            DXEXPORT form(nullptr);
            QCOMPARE(form.windowTitle(), mode == 1 ? QStringLiteral("Station export")
                                                   : QStringLiteral("Sensor export"));
            QCOMPARE(form.Control<QPushButton>("cmdAll")->text(), QStringLiteral("All / none"));
            // A button without an entry shows this filler text, whereas a message without one
            // falls back to German, as failure_keeps_the_old_file() expects.
            QCOMPARE(form.Control<QPushButton>("cmdClose")->text(), QStringLiteral("§§§§§§"));
            QVERIFY(!(form.windowFlags() & Qt::WindowCloseButtonHint));
            // A new hook for each mode, so the number of help calls starts at zero in both passes.
            Help_Hook help;
            form.show();
            QTest::keyClick(&form, Qt::Key_F1);
            QCOMPARE(help.calls.size(), 1);
            // The help page depends on the mode: 2510 for stations, 2530 for sensors.
            QCOMPARE(help.calls[0].context, mode == 1 ? 2510 : 2530);
            // No close command: only "Schließen" closes it.
            form.close();
            // close() asks the window as the system would. Staying visible shows that the form
            // refused the request.
            QVERIFY(form.isVisible());
        }
    }
};

// The form consists of widgets, so a full QApplication is needed here.
QTEST_MAIN(Tst_DXEXPORT)
#include "tst_dxexport.moc"
