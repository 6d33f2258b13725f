// The definition import offscreen against real data files (and the test server): what is
// inserted, asked, refused and overwritten, the refusal of foreign files before anything is
// stored, the log, and Close during a running import.
#include "datafiles/dximport.h"

#include "datafiles/dxexport.h"
#include "platform/program_state.h"
#include "records/tst_tdf_fixture.h"
#include "shell/language_fixture.h"
#include "shell/menu_commands.h"
#include "support/debug_capture.h"
#include "support/dialog_driver.h"
#include "support/dispatch_points.h"
#include "support/records_fixture.h"
#include "support/service_hooks.h"
#include "support/test_files.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

const QString Question = QStringLiteral(
    "Ein Sensor mit diesem Namen ist bereits vorhanden.\r\nWollen Sie den Sensor überschreiben?");
const QString Refusal = QStringLiteral(
    "Werkseinstellung!\r\nDer bereits vorhandene Sensor kann nicht überschrieben werden!");

// Empty parts are skipped, so the line break after the last entry adds no line. The names keep the
// blanks they are padded with, and the expected lines have to contain them too.
QStringList Log_Lines(const DXIMPORT& form) {
    return form.Control<QPlainTextEdit>(QStringLiteral("txtLog"))
        ->toPlainText()
        .split(u'\n', Qt::SkipEmptyParts);
}

void Click(const DXIMPORT& form, const char* button) {
    QTest::mouseClick(form.Control<QPushButton>(QLatin1String(button)), Qt::LeftButton);
}

// Each box with the log's last line at the moment it showed, answered by the strict hook below.
class Boxes_With_Log {
public:
    // Takes the form by reference, so it has to be created after the form and go before it.
    explicit Boxes_With_Log(const DXIMPORT& form) : form(form) {}
    QStringList last_lines;
    // Declared ahead of answer and service because members are built in this order: the hook puts
    // itself into the service before answer reads it.
    Msg_Box_Hook hook;

private:
    const DXIMPORT& form;
    // Takes the hook's function out of the service before the wrapper below goes in. Read after
    // that, it would be the wrapper itself, which would then call itself without end.
    Msg_Box_Fn answer = Msg_Box_Service().get();
    Scoped_Service<Msg_Box_Fn> service{Msg_Box_Service(), [this](const Msg_Box_Request& request) {
                                           const QStringList lines = Log_Lines(form);
                                           // An empty log still adds an entry, so last_lines and
                                           // the hook's boxes stay in step.
                                           last_lines.append(lines.isEmpty() ? QString()
                                                                             : lines.last());
                                           return answer(request);
                                       }};
};

// The sensor store before every case: EXISTING normal, FACTORY a factory definition.
void Store_Sensors() {
    // The numbers 1 and 2 differ from the 4 and 5 in Three_Sensors(), so the stored bytes tell
    // whether a record was overwritten.
    QCOMPARE(Insert_Sensor(Make_Sensor(QStringLiteral("EXISTING"), 1)), 0);
    QCOMPARE(Insert_Sensor(Make_Sensor(QStringLiteral("FACTORY"), 2, 1)), 0);
}

// The file of the three-sensor case: a new one, then the two stored ones changed.
QByteArray Three_Sensors() {
    // FACTORY comes without the factory argument here. If it does replace the stored one, the
    // definition is an ordinary one from then on.
    return Record_Bytes(Make_Sensor(QStringLiteral("NEW"), 3)) +
           Record_Bytes(Make_Sensor(QStringLiteral("EXISTING"), 4)) +
           Record_Bytes(Make_Sensor(QStringLiteral("FACTORY"), 5));
}

// A snapshot of the three names the cases use. A sensor that is not stored adds no bytes, so a NEW
// that slipped in makes the result longer.
QByteArray Sensor_Store() {
    return Record_Bytes(Stored_Sensor(QStringLiteral("EXISTING"))) +
           Record_Bytes(Stored_Sensor(QStringLiteral("FACTORY"))) +
           Record_Bytes(Stored_Sensor(QStringLiteral("NEW")));
}

} // namespace

// Runs DXIMPORT on files built from records. The constructor itself opens the file dialog, so the
// answer has to be queued before the form is made, and the Import click then runs the whole import
// before it returns. The cases compare stored records byte for byte with what was imported or with
// a copy taken before, and read the order of events from the log and the boxes.
class Tst_DXIMPORT : public QObject {
    Q_OBJECT

    std::unique_ptr<Work_Folder> folder;

    QString Write_Import(const QByteArray& bytes) {
        // The name is the same for sensors and stations: Exchange_Mode decides how the bytes are
        // read, not the extension. A second call within a case would replace the first file.
        const QString path = folder->file(QStringLiteral("IMPORT.SEN"));
        if (!Write_File(path, bytes))
            return {};
        return path;
    }

private slots:
    void init() {
        folder = std::make_unique<Work_Folder>();
        // Sensors are the default here. Cases about stations set 1 themselves, before they build
        // the form.
        Exchange_Mode = 0;
    }
    void cleanup() { folder.reset(); }

    void three_sensors_data() {
        // The two flags are combined in full because the check box has an effect on local files
        // only; the last row proves that for the server.
        QTest::addColumn<bool>("server");
        QTest::addColumn<bool>("unchecked");
        QTest::newRow("local") << false << false;
        QTest::newRow("local, without questions") << false << true;
        QTest::newRow("server") << true << false;
        QTest::newRow("server, box ticked: asks all the same") << true << true;
    }

    void three_sensors() {
        QFETCH(bool, server);
        QFETCH(bool, unchecked);
        Data_Store store(server);
        OPEN_STORE(store);
        Language_Fixture language(QStringLiteral("DEUTSCH"), QString());
        Store_Sensors();
        const QByteArray existing = Record_Bytes(Stored_Sensor(QStringLiteral("EXISTING")));
        // Taken before the import, to show later that the refusal left the factory definition
        // untouched.
        const QByteArray factory = Record_Bytes(Stored_Sensor(QStringLiteral("FACTORY")));

        File_Dialog_Hook dialog;
        dialog.answers.enqueue(Write_Import(Three_Sensors()));
        DXIMPORT form(nullptr);
        QCOMPARE(form.windowTitle(), QStringLiteral("Import Sensor"));
        // One request already, before any click: building the form is what asks for the file.
        QCOMPARE(dialog.requests.size(), 1);
        QCOMPARE(dialog.requests[0].title, QStringLiteral("Sensor import file"));
        QCOMPARE(dialog.requests[0].filters, QStringList{"Sensor import files (*.SEN)"});
        QVERIFY(!dialog.requests[0].save);
        QCOMPARE(form.Control<QLabel>("lblFileName")->text(), Import_FileName);
        // isHidden() and not isVisible(): the form is not shown in this case, so isVisible() would
        // be false for its children whatever their own state.
        QVERIFY(form.Control("lblDatensaetze")->isHidden());
        form.Control<QCheckBox>("chkSicherheit")->setChecked(unchecked);

        Boxes_With_Log boxes(form);
        // On the server the questions come whatever the check box says, so the box changes the
        // expected course only when the store is local.
        if (!unchecked || server) {
            boxes.hook.expect(); // the question, answered with its default
            boxes.hook.expect(); // the refusal
        }
        // Returns when the last record is done, so everything below looks at the final state.
        Click(form, "cmdImport");
        // The button stays off after the run, so the same form cannot import its file a second
        // time.
        QVERIFY(!form.Control("cmdImport")->isEnabled());
        QVERIFY(!form.Control("lblDatensaetze")->isHidden());
        // In file order, and FACTORY is among them: the log names the records that were read, not
        // those that were stored.
        QCOMPARE(Log_Lines(form), (QStringList{"NEW                             ",
                                               "EXISTING                        ",
                                               "FACTORY                         "}));

        QCOMPARE(Record_Bytes(Stored_Sensor(QStringLiteral("NEW"))),
                 Record_Bytes(Make_Sensor(QStringLiteral("NEW"), 3)));
        if (!unchecked || server) {
            QCOMPARE(boxes.hook.boxes.size(), 2);
            QCOMPARE(boxes.hook.boxes[0].text, Question);
            QCOMPARE(boxes.hook.boxes[0].buttons, Msg_Buttons::Yes_No);
            QCOMPARE(boxes.hook.boxes[0].icon, Msg_Icon::Question);
            QCOMPARE(boxes.hook.boxes[0].default_button, Msg_Result::Yes);
            QCOMPARE(boxes.hook.boxes[0].owner, &form);
            QCOMPARE(boxes.hook.boxes[1].text, Refusal);
            QCOMPARE(boxes.hook.boxes[1].icon, Msg_Icon::Error);
            // At each box the log already ended with the name in question, so a record is logged
            // before it is asked about or refused.
            QCOMPARE(boxes.last_lines, (QStringList{"EXISTING                        ",
                                                    "FACTORY                         "}));
            // Yes was the default: overwritten; the factory definition stays.
            QCOMPARE(Record_Bytes(Stored_Sensor(QStringLiteral("EXISTING"))),
                     Record_Bytes(Make_Sensor(QStringLiteral("EXISTING"), 4)));
            // Compared with the copy taken before, since the imported record would carry the
            // number 5 and no factory flag.
            QCOMPARE(Record_Bytes(Stored_Sensor(QStringLiteral("FACTORY"))), factory);
        } else {
            // Without a question, the factory definition too, its flag now the imported one's.
            QVERIFY(boxes.hook.boxes.isEmpty());
            QCOMPARE(Record_Bytes(Stored_Sensor(QStringLiteral("EXISTING"))),
                     Record_Bytes(Make_Sensor(QStringLiteral("EXISTING"), 4)));
            // Make_Sensor without the third argument is the imported record, so the stored factory
            // flag is replaced along with the rest.
            QCOMPARE(Record_Bytes(Stored_Sensor(QStringLiteral("FACTORY"))),
                     Record_Bytes(Make_Sensor(QStringLiteral("FACTORY"), 5)));
        }
        Q_UNUSED(existing);
    }

    // No keeps the stored one; a new factory record is inserted as it is; a name twice is asked
    // about the second time.
    void answers_and_repeats() {
        Data_Store store(false);
        OPEN_STORE(store);
        Language_Fixture language(QStringLiteral("DEUTSCH"), QString());
        Store_Sensors();
        const QByteArray existing = Record_Bytes(Stored_Sensor(QStringLiteral("EXISTING")));
        File_Dialog_Hook dialog;
        // Four records but two boxes: NEWFACTORY and the first TWICE meet no stored name. The
        // second TWICE meets the one this same import has just inserted.
        dialog.answers.enqueue(
            Write_Import(Record_Bytes(Make_Sensor(QStringLiteral("EXISTING"), 4)) +
                         Record_Bytes(Make_Sensor(QStringLiteral("NEWFACTORY"), 1, 1)) +
                         Record_Bytes(Make_Sensor(QStringLiteral("TWICE"), 1)) +
                         Record_Bytes(Make_Sensor(QStringLiteral("TWICE"), 2))));
        DXIMPORT form(nullptr);
        form.show();
        form.close(); // no close command: only "Schließen" closes it
        QVERIFY(form.isVisible());
        Boxes_With_Log boxes(form);
        // The answers are used in the order given, No for EXISTING and Yes for the second TWICE.
        boxes.hook.expect(Msg_Result::No);
        boxes.hook.expect(Msg_Result::Yes);
        Click(form, "cmdImport");
        QCOMPARE(boxes.last_lines, (QStringList{"EXISTING                        ",
                                                "TWICE                           "}));
        QCOMPARE(Record_Bytes(Stored_Sensor(QStringLiteral("EXISTING"))), existing);
        // The factory flag blocks overwriting a stored definition; it does not block inserting a
        // new one, and it is stored with the record.
        QCOMPARE(Record_Bytes(Stored_Sensor(QStringLiteral("NEWFACTORY"))),
                 Record_Bytes(Make_Sensor(QStringLiteral("NEWFACTORY"), 1, 1)));
        // The number 2 is that of the second record: the later one wins when the answer is Yes.
        QCOMPARE(Record_Bytes(Stored_Sensor(QStringLiteral("TWICE"))),
                 Record_Bytes(Make_Sensor(QStringLiteral("TWICE"), 2)));
    }

    // Refused before anything is stored: the store stays record for record.
    void refused_files_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("file");
        // The number the box names, counted from 1. It is the first record that fails, not the
        // number of bad ones.
        QTest::addColumn<int>("first_bad");

        const QByteArray sensor = Record_Bytes(Make_Sensor(QStringLiteral("NEW"), 3));
        QByteArray stations;
        // 85 is chosen for its length: 85 * 17832 is 1515720, exactly 4458 * 340. The file divides
        // evenly into sensor records, so a check of the length alone would accept it and the
        // content has to be looked at.
        for (int i = 0; i < 85; ++i)
            stations += Record_Bytes(Make_Station(QStringLiteral("S%1").arg(i), i));
        // 341 bytes are one whole sensor and one byte over. That byte begins record 2, which is
        // the bad one.
        QTest::newRow("341-byte sensor file") << 0 << sensor + 'x' << 2;
        QTest::newRow("85 stations as sensors") << 0 << stations << 2;
        // Two whole stations and 5 bytes of a third, so record 3 is named although the first two
        // are in order.
        QTest::newRow("station file cut short") << 1 << stations.first(17832 * 2 + 5) << 3;
        // A file without a record is refused as well and not taken for an import of nothing; the
        // missing record 1 is named.
        QTest::newRow("empty file") << 0 << QByteArray() << 1;
        // The length is right, 2 * 340 bytes. What fails is the empty name, without which a
        // definition has no key.
        QTest::newRow("blank name in record 2")
            << 0 << sensor + Record_Bytes(Make_Sensor({}, 1)) << 2;
    }

    void refused_files() {
        QFETCH(int, mode);
        QFETCH(QByteArray, file);
        QFETCH(int, first_bad);
        Exchange_Mode = mode;
        Data_Store store(false);
        OPEN_STORE(store);
        Language_Fixture language(QStringLiteral("DEUTSCH"), QString());
        Store_Sensors();
        // S1 is also in the station files, there with the number 1. With 99 stored, an import that
        // began before the check was complete would show.
        QCOMPARE(Insert_Station(Make_Station(QStringLiteral("S1"), 99)), 0);
        const QByteArray sensors = Sensor_Store();
        const QByteArray station = Record_Bytes(Stored_Station(QStringLiteral("S1")));

        File_Dialog_Hook dialog;
        dialog.answers.enqueue(Write_Import(file));
        DXIMPORT form(nullptr);
        Msg_Box_Hook boxes;
        // A single box is announced, the refusal; a question about S1 would be one too many.
        boxes.expect();
        Click(form, "cmdImport");
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].text,
                 QStringLiteral("Die Datei ist keine gültige Exportdatei!\r\nDatensatz: %1")
                     .arg(first_bad));
        QCOMPARE(boxes.boxes[0].icon, Msg_Icon::Error);
        // The empty log shows that the whole file is checked before the first record is processed.
        QVERIFY(Log_Lines(form).isEmpty());
        QCOMPARE(Sensor_Store(), sensors);
        QCOMPARE(Record_Bytes(Stored_Station(QStringLiteral("S1"))), station);
        // The names S0 to S84 are those in the test files. S1 is the exception, as it was stored
        // beforehand.
        for (int i = 0; i < 85; ++i)
            QVERIFY(!Stored_Station(QStringLiteral("S%1").arg(i)) || i == 1);
    }

    void unreadable_file() {
        Data_Store store(false);
        OPEN_STORE(store);
        // In the language file an underscore stands for a blank and a bar for a line break, as the
        // expected text below shows. The closing line break is not in the entry.
        Language_Fixture language(QStringLiteral("ENGLISH"),
                                  QStringLiteral("[DXIMPORT]\nmsgText_5=Cannot_read|it\n"));
        File_Dialog_Hook dialog;
        // The path is handed out but no file is written there. The form opens all the same, and
        // the failure shows at the Import click.
        dialog.answers.enqueue(folder->file(QStringLiteral("GONE.SEN")));
        DXIMPORT form(nullptr);
        Msg_Box_Hook boxes;
        boxes.expect();
        Click(form, "cmdImport");
        QCOMPARE(boxes.boxes[0].text, QStringLiteral("Cannot read\r\nit\r\n"));
        QCOMPARE(boxes.boxes[0].icon, Msg_Icon::Error);
    }

    // A full disk: every definition that could not be stored is counted in one box after the
    // loop, so that a partial import never looks complete.
    void store_failures() {
        Exchange_Mode = 1;
        Data_Store store(false);
        OPEN_STORE(store);
        Language_Fixture language(QStringLiteral("DEUTSCH"), QString());
        File_Dialog_Hook dialog;
        dialog.answers.enqueue(Write_Import(Record_Bytes(Make_Station(QStringLiteral("A"), 1)) +
                                            Record_Bytes(Make_Station(QStringLiteral("B"), 2))));
        DXIMPORT form(nullptr);
        // The size of the data file once the store is open. As a limit it still lets the file be
        // read but not grow, so an insert that needs more room fails.
        const qint64 size = QFileInfo(Data_Directory + QStringLiteral("DX-STATION.TDF")).size();
        // Guards the setup: for a missing file QFileInfo reports 0, and the limit would then mean
        // something else.
        QVERIFY(size > 0);
        Msg_Box_Hook boxes;
        Debug_Capture trace; // the data store's own lines
        {
            // The inner block ends the limit right after the import, so the checks and the
            // clean-up run without it.
            File_Size_Limit limit(size);
            if (!limit.ok())
                QSKIP("no file size limit on this platform");
            boxes.expect();
            Click(form, "cmdImport");
        }
        QCOMPARE(boxes.boxes.size(), 1);
        // Both stations fail, yet there is one box with the number 2, not one for each record.
        QCOMPARE(boxes.boxes[0].text, QStringLiteral("Nicht alle Definitionen konnten gespeichert "
                                                     "werden!\r\nNicht gespeichert: 2"));
        QCOMPARE(boxes.boxes[0].icon, Msg_Icon::Error);
        QVERIFY(!Stored_Station(QStringLiteral("A")));
    }

    // Close while the import runs, given at a dispatch: after a record's log line, or just before
    // the question about the existing definition. The record under way is finished, a question
    // that comes after the Close is not asked and keeps the stored definition, no further record
    // is read, the window closes, and nothing the import held stays held.
    void close_during_import_data() {
        // EXISTING takes two dispatches, one after its log line and one before its question; N0
        // and N1 take one each. That gives the points 1 to 4 of the rows below.
        QTest::addColumn<int>("close_at"); // the dispatch the Close is given at
        QTest::addColumn<int>("records_read");
        QTest::addColumn<bool>("asked"); // the question about the existing definition
        QTest::newRow("first, after its log line") << 1 << 1 << false;
        QTest::newRow("first, just before its question") << 2 << 1 << false;
        QTest::newRow("second") << 3 << 2 << true;
        QTest::newRow("last") << 4 << 3 << true;
    }
    void close_during_import() {
        QFETCH(int, close_at);
        QFETCH(int, records_read);
        QFETCH(bool, asked);
        Data_Store store(false);
        OPEN_STORE(store);
        Language_Fixture language(QStringLiteral("DEUTSCH"), QString());
        Store_Sensors();
        // EXISTING is in the store and comes first, so the question belongs to the first record.
        // N0 and N1 are new and need none.
        const QStringList names{"EXISTING", "N0", "N1"};
        QList<QByteArray> records;
        for (int i = 0; i < names.size(); ++i)
            records.append(Record_Bytes(Make_Sensor(names[i], 4 + i)));
        const QByteArray existing = Record_Bytes(Stored_Sensor(names[0]));
        // Guards the case: if the stored and the imported record were equal, "kept" and
        // "overwritten" could not be told apart below.
        QVERIFY(existing != records[0]);
        File_Dialog_Hook dialog;
        dialog.answers.enqueue(Write_Import(records.join()));
        Msg_Box_Hook boxes;
        // A box is announced only where the Close comes after the question. In the first two rows
        // no answer is prepared, since none may be asked for.
        if (asked)
            boxes.expect(Msg_Result::Yes);
        VERIFY_DIALOG(Drive_Dialog<DXIMPORT>([] { QCOMPARE(DXIMPORT_Show(nullptr, 1, 0), 0); },
                                             [close_at, records_read](DXIMPORT* form) {
                                                 // Set up before the Import click because the Close
                                                 // has to arrive from inside it, at the chosen
                                                 // dispatch.
                                                 const Dispatch_Points at(close_at, [form] {
                                                     Click(*form, "cmdClose");
                                                 });
                                                 Click(*form, "cmdImport");
                                                 // Without this check a run with fewer dispatches
                                                 // than close_at would simply finish and not test the
                                                 // Close at all.
                                                 QVERIFY(at.given);
                                                 // One log line per record read: with the Close at
                                                 // dispatch 3, EXISTING and N0 are logged and N1 is
                                                 // not.
                                                 QCOMPARE(Log_Lines(*form).size(), records_read);
                                                 QVERIFY(!Form_Exists(form));
                                                 QVERIFY(!form->isVisible());
                                             }));
        QCOMPARE(boxes.boxes.size(), asked ? 1 : 0);
        if (asked)
            QCOMPARE(boxes.boxes[0].text, Question);
        // Not being asked counts as No: the stored definition stays.
        QCOMPARE(Record_Bytes(Stored_Sensor(names[0])), asked ? records[0] : existing);
        // The record under way at the Close is still stored. With records_read 2, N0 is in the
        // store, while N1 is missing and gives empty bytes.
        for (int i = 1; i < names.size(); ++i)
            QCOMPARE(Record_Bytes(Stored_Sensor(names[i])),
                     i < records_read ? records[i] : QByteArray());
        // These three are global and outlive the form, so a value left behind by a closed import
        // would carry over to whatever runs next.
        QCOMPARE(Abort_Flag, 0);
        QCOMPARE(Link_Busy, 0);
        QCOMPARE(DXIMPORT_Busy, 0);
    }

    // A cancelled dialog: the window never shows.
    void cancelled_dialog() {
        Data_Store store(false);
        OPEN_STORE(store);
        Language_Fixture language(QStringLiteral("DEUTSCH"), QString());
        // A value from an earlier import. Finding it empty afterwards shows that cancelling clears
        // it and does not merely leave it alone.
        Import_FileName = QStringLiteral("old");
        // No answer is queued, which is how the cancelled dialog is played.
        File_Dialog_Hook dialog;
        Dialog_Refused<DXIMPORT> refused;
        // The same result as in close_during_import(), so the caller cannot tell a cancelled
        // dialog from an import by it.
        QCOMPARE(DXIMPORT_Show(nullptr, 1, 0), 0);
        QCOMPARE(dialog.requests.size(), 1);
        QVERIFY(Import_FileName.isEmpty());
    }

    // Exported and imported into empty data files: the same records, byte for byte.
    void round_trip_data() { Backends(); }
    void round_trip() {
        QFETCH(bool, server);
        Exchange_Mode = 1;
        const QString path = folder->file(QStringLiteral("ALL.STA"));
        // Declared outside the block because it has to outlive the first store.
        QByteArray before;
        {
            // The block closes the first store, with its form and hooks, before a second one is
            // opened for the import.
            Data_Store store(server);
            OPEN_STORE(store);
            Language_Fixture language(QStringLiteral("DEUTSCH"), QString());
            StationRecord odd = Make_Station(QStringLiteral("ODD"), 7, 1);
            // Overwrites the sensor names of all channels with zero bytes. Such bytes have to come
            // through the file and the store without turning into blanks.
            std::memset(odd.Kanal_Sensor, 0, sizeof odd.Kanal_Sensor);
            for (const StationRecord& station : {Make_Station(QStringLiteral(" LEAD"), 1),
                                                 Make_Station(QStringLiteral("ZETA"), 2), odd})
                QCOMPARE(Insert_Station(station), 0);
            // Read back from the store and not taken from the records made above, so the
            // comparison is between what was stored before the export and after the import.
            before = Record_Bytes(Stored_Station(QStringLiteral(" LEAD"))) +
                     Record_Bytes(Stored_Station(QStringLiteral("ODD"))) +
                     Record_Bytes(Stored_Station(QStringLiteral("ZETA")));
            DXEXPORT form(nullptr);
            File_Dialog_Hook dialog;
            dialog.answers.enqueue(path);
            // The form has just been built and nothing is ticked, so inverting the ticks selects
            // all three stations.
            form.Control<QPushButton>("cmdAll")->click();
            Msg_Box_Hook boxes;
            boxes.expect();
            form.Control<QPushButton>("cmdExport")->click();
        }
        Data_Store store(server);
        OPEN_STORE(store);
        Language_Fixture language(QStringLiteral("DEUTSCH"), QString());
        File_Dialog_Hook dialog;
        dialog.answers.enqueue(path);
        DXIMPORT form(nullptr);
        QCOMPARE(form.windowTitle(), QStringLiteral("Import Station"));
        // No box is announced: the second store holds none of these names, so there is nothing to
        // ask about.
        Click(form, "cmdImport");
        // The leading blank of " LEAD" is part of the key. Had the export or the import trimmed
        // it, this lookup would find nothing.
        COMPARE_BYTES(Record_Bytes(Stored_Station(QStringLiteral(" LEAD"))) +
                          Record_Bytes(Stored_Station(QStringLiteral("ODD"))) +
                          Record_Bytes(Stored_Station(QStringLiteral("ZETA"))),
                      before);
    }
};

// A full QApplication, because the cases work on real widgets and dialogs.
QTEST_MAIN(Tst_DXIMPORT)
#include "tst_dximport.moc"
