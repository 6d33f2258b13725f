// The USB-stick reader offscreen on stick folders lettered through KORVEL_DRIVES: a configuration
// built as the station window writes it and mean-value files with exchanged halves and sums. The
// road through the menu, the refusals, the runs that must not empty the stick, and Close while
// the conversion runs.
#include "datafiles/datafiles_windows.h"
#include "datafiles/dxreadusbstick.h"
#include "datafiles/dxusblw.h"
#include "kmh_fixture.h"
#include "platform/blanks.h"
#include "platform/chosen_file.h"
#include "records/tst_tdf_fixture.h"
#include "shell/language_fixture.h"
#include "shell/menu_commands.h"
#include "shell/settings_files.h"
#include "shell/status_history.h"
#include "stick_fixture.h"
#include "support/data_file_locks.h"
#include "support/debug_capture.h"
#include "support/dialog_driver.h"
#include "support/env_var.h"
#include "support/fat_mount.h"
#include "support/records_fixture.h"
#include "support/service_hooks.h"
#include "support/test_files.h"

#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

#include <map>

namespace {

// Ends a run in which all was read, whether the question after it was answered Yes or No: the
// tests that answer No and keep the stick expect it too.
const QString Done = QStringLiteral("Fertig!");
// First line of the window's text after a run that did not get everything. The cause follows on a
// line of its own, except when the sensor file cannot be read: then this sentence stands alone.
// After it the question about emptying is not asked.
const QString Incomplete =
    QStringLiteral("Der USB Stick wurde nicht vollständig ausgelesen und wird nicht gelöscht!");
// The box that decides over the stick's data. Tests compare it whole, with its \r\n line ends,
// while texts shown in the window itself are compared with plain \n.
const QString Question = QStringLiteral(
    "Der USB Stick wurde ausgelesen.\r\n\r\nSoll der USB Stick gelöscht werden? \r\nAlle Daten auf "
    "dem USB Stick sind dann verloren!\r\n(Das Löschen wird empfohlen!)\r\n");
const QString Checksum_Box = QStringLiteral("Checksummenfehler!\r\n");
// This prompt and the next differ in German only. With a language file both steps show the one
// text under msgText_1, as another_language checks.
const QString Insert_Prompt = QStringLiteral("Bitte setzen Sie den USB Stick mit den KORVEL Daten "
                                             "in den PC ein!\nKlicken Sie dann auf 'OK'");
const QString Drive_Prompt = QStringLiteral("Bitte wählen sie das Laufwerk aus, unter dem der USB "
                                            "Stick eingeblendet ist!\nKlicken Sie dann auf 'OK'");

// Gives the time stamp of a mean-value record. The digits are taken as UTC, so the PC's time zone
// plays no part: Seconds(2026, 2, 1, 10, 10) has to come out in the CSV as 01.02.2026 and
// 10:10:00.
quint32 Seconds(int year, int month, int day, int hour, int minute) {
    return quint32(
        QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC).toSecsSinceEpoch());
}

// Every file under the stick's root with its bytes.
std::map<QString, QByteArray> Snapshot(const QString& root) {
    // Two snapshots are equal only if the same names exist with the same bytes, so one comparison
    // shows a file removed, added or changed. The tests take one before a run and compare it with
    // the stick afterwards.
    std::map<QString, QByteArray> files;
    // Folders are listed as well as files: a KORVEL folder that stays behind empty must differ
    // from one that was removed. Hidden entries count too.
    QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Keys are relative to the root, such as KORVEL/messung.csv, so an expected map can be
        // written without the test folder's path. A folder has no bytes and gets a fixed mark
        // instead.
        files[QDir(root).relativeFilePath(path)] =
            QFileInfo(path).isDir() ? QByteArray("(folder)") : Read_File(path);
    }
    return files;
}

QString Info(const DXREADUSBSTICK& form) {
    return form.Control<QPlainTextEdit>(QStringLiteral("txtInfo"))->toPlainText();
}

// click() runs the button's handler before it returns, so a test can check the outcome on the next
// line. It does nothing on a disabled button but does work on a hidden one; that a button can be
// seen has to be checked with Shown.
void Click(const DXREADUSBSTICK& form, const char* button) {
    form.Control<QPushButton>(QLatin1String(button))->click();
}

// True only for a control the user could really use: visible, which needs the window itself to be
// shown, and enabled.
bool Shown(const DXREADUSBSTICK& form, const char* name) {
    const QWidget* control = form.Control(QLatin1String(name));
    return control->isVisible() && control->isEnabled();
}

// Runs the statements on a data file of the test's store beside the store's own connection.
bool Change_Data_File(const char* file, std::initializer_list<const char*> statements) {
    bool done = false;
    {
        // A connection of its own name leaves the store's connection alone. The inner block is
        // needed because removeDatabase may only be called once no QSqlDatabase object or query
        // uses the connection any more; base dies at its closing brace.
        QSqlDatabase base =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("change"));
        // The name is appended without a separator, so Data_Directory has to be empty or end in
        // one.
        base.setDatabaseName(Data_Directory + QLatin1String(file));
        done = base.open();
        // Stops at the first failure: once done is false, the statements left are skipped and the
        // function returns false. A failed open skips them all.
        for (const char* statement : statements)
            done = done && QSqlQuery(base).exec(QLatin1String(statement));
        base.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("change"));
    return done;
}

// The reader shown, its timer run, and OK pressed to the drive choice.
void To_Drive_Choice(DXREADUSBSTICK& form) {
    // The step from 0 to 1 comes from the window's timer and has to be waited for; the step to 2
    // follows from the click at once. Stick_Step is a global, so it must not still be 1 from an
    // earlier window, or the wait would end before this window's timer has run. A check that fails
    // here leaves this function only, and the caller goes on in a test already marked as failed.
    form.show();
    QTRY_COMPARE(Stick_Step, 1);
    Click(form, "cmdOK");
    QCOMPARE(Stick_Step, 2);
}

// One reading of the stick as the user gives it: the reader shown, OK to its drive choice and OK
// to read. The file dialog answers csv, or cancels where none is given; each box takes the next
// answer (none: its default), and any other box fails the test.
struct Stick_Reading {
    // The hooks stand before the form on purpose: members are built in this order and destroyed in
    // the reverse one, so both hooks are in place for the whole life of the window.
    File_Dialog_Hook dialog;
    Msg_Box_Hook boxes;
    DXREADUSBSTICK form{nullptr};

    // An empty csv queues no answer, which the file dialog takes as Cancel. Answers are used up in
    // the order given; a test that needs a second file name or further boxes adds them to dialog
    // and boxes before it calls Read.
    explicit Stick_Reading(const QString& csv = {},
                           std::initializer_list<std::optional<Msg_Result>> answers = {}) {
        if (!csv.isEmpty())
            dialog.answers.enqueue(csv);
        for (const std::optional<Msg_Result>& answer : answers)
            boxes.expect(answer);
    }

    // The whole run happens inside the second click, file dialog and boxes included, so on return
    // the window already shows its result. The form belongs to this object: the reference is good
    // only as long as the Stick_Reading lives.
    DXREADUSBSTICK& Read() {
        To_Drive_Choice(form);
        Click(form, "cmdOK");
        return form;
    }
};

} // namespace

// Each test works on a folder, store, language and drive letter of its own, set up in init, so a
// stick emptied or a data file broken on purpose does not reach the next test. The globals that
// the reader shares with the program outlive a test and are therefore set anew in init.
class Tst_DXREADUSBSTICK : public QObject {
    Q_OBJECT

    std::unique_ptr<Work_Folder> folder;
    // Held by pointer so that a test can end one of these early and put its own in the place, as
    // the FAT test does with drives and another_language with language.
    std::unique_ptr<Data_Store> store;
    std::unique_ptr<Env_Var> drives;
    std::unique_ptr<Language_Fixture> language;
    QString stick;  // the drive's root
    QString korvel; // its logger folder

    // Puts the configuration and the mean-value files into the folder korvel names at that moment,
    // so a test that moves the stick has to set korvel first. Names are relative to that folder
    // and may go through a subfolder, as SUB/B.KMH does. The map hands the files over sorted by
    // name, not in the order listed.
    void Write_Stick(const QByteArray& config, const std::map<QString, QByteArray>& kmh) {
        QVERIFY(Write_File(korvel + QStringLiteral("/korvel.cfg"), config));
        for (const auto& [name, bytes] : kmh)
            QVERIFY(Write_File(korvel + QLatin1Char('/') + name, bytes));
    }

private slots:
    void initTestCase() {
        Cfg_Start_Up();
        Install_Datafiles_Windows();
    }

    void init() {
        // The order counts: the stick's path comes from the folder, the drive mapping from the
        // stick's path, and the sensor record at the end needs the open store.
        folder = std::make_unique<Work_Folder>();
        store = std::make_unique<Data_Store>(false);
        QVERIFY(store->open());
        language = std::make_unique<Language_Fixture>(QStringLiteral("DEUTSCH"), QString());
        stick = folder->file(QStringLiteral("stick"));
        korvel = stick + QStringLiteral("/KORVEL");
        QVERIFY(QDir().mkpath(korvel));
        // Letters the stick's root as E:. The value is the letter, an equals sign and the folder;
        // the KORVEL folder is looked for below it.
        drives = std::make_unique<Env_Var>("KORVEL_DRIVES", "E=" + stick);
        CSV_Options = {0, 0};
        ArbeitsplatzRecord = Arbeitsplatz_Defaults();
        Stick_Step = 0;
        USB_Drive.clear();
        // The first channel gets one decimal place, which the CSV lines depend on: 12.54 is
        // written as 12.5. Without this record the same value becomes 13, as
        // a_missing_sensor_has_no_decimals shows.
        SensorRecord t1 = Sensor_Of_Channel(0);
        t1.Dezimalstellen = 1;
        QCOMPARE(Insert_Sensor(t1), 0);
    }
    void cleanup() {
        // Taken down in the reverse order of init, the folder last because the store's files and
        // the stick lie in it. Where a test has already ended the store itself, reset on the empty
        // pointer does nothing.
        drives.reset();
        language.reset();
        store.reset();
        folder.reset();
    }

    void through_the_menu() {
        // The station is known before the stick is read, with a PC port of 7. The run has to take
        // the station's data from the stick and yet keep this port; both are checked at the end.
        StationRecord stored = Make_Station(QStringLiteral("NAME"), 1);
        stored.PC_Port = 7;
        QCOMPARE(Insert_Station(stored), 0);
        const quint32 ten = Seconds(2026, 2, 1, 10, 10);
        // Midnight belongs to the day that ends: 2 February 00:00 has to appear in the CSV as
        // 01.02.2026 with the time 24:00:00.
        const quint32 midnight = Seconds(2026, 2, 2, 0, 0);
        // Three records in two files, with the extension in both spellings. The one in b2.KMH
        // carries the status 0x41: its values 3 and 4 must not reach the CSV, where 99999912
        // stands in both columns, and the status has to appear in the history.
        Write_Stick(Config_Bytes(),
                    {{QStringLiteral("b2.KMH"), KMH_Bytes(ten + 600, {3, 4}, 0x41)},
                     {QStringLiteral("A1.kmh"),
                      KMH_Bytes(ten, {12.54, 0.25}, 0) + KMH_Bytes(midnight, {-1, 2.5}, 0)}});
        // A folder beside KORVEL. Emptying the stick may touch the logger's folder only, so this
        // one has to be there afterwards.
        QVERIFY(QDir().mkpath(korvel + QStringLiteral("/../OTHER")));
        File_Dialog_Hook dialog;
        const QString csv = folder->file(QStringLiteral("OUT.CSV"));
        dialog.answers.enqueue(csv);
        Msg_Box_Hook boxes;
        boxes.expect(Msg_Result::Yes);

        QVERIFY(Has_Menu_Command(6006));
        // The first function opens the window through its menu command, the second works it while
        // it is open. Files and records are checked after the window has closed.
        VERIFY_DIALOG(Drive_Dialog<DXREADUSBSTICK>(
            [] { DXSTART_WM_COMMAND(6006); },
            [&](DXREADUSBSTICK* form) {
                QCOMPARE(form->windowTitle(), QStringLiteral("USB Stick  auslesen"));
                QTRY_COMPARE(Stick_Step, 1);
                QCOMPARE(Info(*form), Insert_Prompt);
                QVERIFY(Shown(*form, "cmdOK") && Shown(*form, "cmdCancel"));
                QVERIFY(!form->Control(QStringLiteral("cbWechsellaufwerk"))->isVisible());
                Click(*form, "cmdOK");
                QCOMPARE(Info(*form), Drive_Prompt);
                QVERIFY(Shown(*form, "cbWechsellaufwerk") && Shown(*form, "cmdRefresh"));
                QCOMPARE(
                    form->Control<QComboBox>(QStringLiteral("cbWechsellaufwerk"))->currentText(),
                    QStringLiteral("E:"));
                // This click runs the entire reading, with the file dialog and the question
                // answered by the hooks, so step 3 and the final text can be checked without
                // waiting.
                Click(*form, "cmdOK");
                QCOMPARE(Stick_Step, 3);
                QCOMPARE(Info(*form), Done);
                QCOMPARE(form->Control<QLabel>(QStringLiteral("lblCSVDatei"))->text(), csv);
                QVERIFY(form->Control(QStringLiteral("lblCSVDatei"))->isVisible());
                QVERIFY(!form->Control(QStringLiteral("cmdOK"))->isVisible());
                QCOMPARE(boxes.boxes.size(), 1);
                QCOMPARE(boxes.boxes[0].text, Question);
                QCOMPARE(boxes.boxes[0].buttons, Msg_Buttons::Yes_No);
                // With No as the default, a bare Enter leaves the stick as it is.
                QCOMPARE(boxes.boxes[0].default_button, Msg_Result::No);
                QCOMPARE(boxes.boxes[0].icon, Msg_Icon::Question);
                QCOMPARE(boxes.boxes[0].caption, QStringLiteral("KORVEL_Cmd"));
                QCOMPARE(boxes.boxes[0].owner, form);
                Click(*form, "cmdClose");
            }));

        QCOMPARE(USB_Drive, QStringLiteral("E:"));
        QCOMPARE(dialog.requests.size(), 1);
        QCOMPARE(dialog.requests[0].title, QStringLiteral("KORVEL Data"));
        // The name offered while the workplace record holds none. Once a file has been chosen its
        // name is kept in that record, and cancel_writes_nothing checks that the stored name is
        // offered instead.
        QCOMPARE(dialog.requests[0].file_name, QStringLiteral("CF.CSV"));
        QCOMPARE(dialog.requests[0].filters, QStringList{"KORVEL files (*.CSV)"});
        QCOMPARE(Trim_Blanks(Get_Text(ArbeitsplatzRecord.Mean_CSV_FileName)), csv);
        // With one decimal 12.54 becomes 12.5; 0.25 loses the zero before its point. The lines of
        // A1 come before the line of b2, although the midnight record of A1 is later than the one
        // from 10:20.
        COMPARE_BYTES(Read_File(csv),
                      QByteArray("NAME    0042\r\n"
                                 "\"Datum\",\"Zeit\",\"T1\",\"RH\"\r\n"
                                 "\"01.02.2026\",\"10:10:00\",12.5,.25\r\n"
                                 "\"01.02.2026\",\"24:00:00\",-1,2.5\r\n"
                                 "\"01.02.2026\",\"10:20:00\",99999912,99999912\r\n"));
        // Emptied: the logger's folder gone, the rest of the stick kept.
        QVERIFY(!QFileInfo::exists(korvel));
        QVERIFY(QFileInfo::exists(stick + QStringLiteral("/OTHER")));

        // Stored with the PC link settings it had, and made the workplace station.
        StationRecord found{};
        // Starts at a value that is no success, so a call that left the status untouched could not
        // pass for one that found the station.
        qint32 status = -1;
        TDF_Station(TDF_GetEqual, found, Record_Key(QStringLiteral("NAME")), status);
        QCOMPARE(status, 0);
        // The port is the one stored before the run, the station number the one from the stick's
        // configuration. That both stand in one record shows that the old record was merged and
        // not just replaced.
        QCOMPARE(found.PC_Port, 7);
        QCOMPARE(found.Stationsnummer, 42);
        QCOMPARE(Record_Bytes(Current_Station), Record_Bytes(found));
        // The name field is fixed at 64 bytes and filled up with blanks, so it is compared at full
        // width and not as a string with an end mark.
        QCOMPARE(QByteArray(ArbeitsplatzRecord.Station_Name, 64),
                 QByteArray("NAME").leftJustified(64));
        QVERIFY(Read_File(folder->file(QStringLiteral("KORVEL.WRK"))).contains("NAME"));

        // One history entry, the first of its run.
        const QByteArray history = Read_File(QStringLiteral("DX.DAT"));
        // The size is checked before the copy below reads from these bytes. Twenty bytes are one
        // entry: of the three records on the stick only the one in b2.KMH had a status other than
        // 0.
        QCOMPARE(history.size(), 20);
        StatusHistoryRecord entry;
        std::memcpy(&entry, history.constData(), sizeof entry);
        QCOMPARE(entry.Status, 0x41);
        QCOMPARE(entry.Stationsnummer, 42);
        QCOMPARE(entry.Erster_Eintrag, 1);
    }

    void refusals_data() {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QString>("text");
        // Whether OK and Cancel are offered again after the refusal. Where they are not, the test
        // does not press them.
        QTest::addColumn<bool>("ok_again");
        const QByteArray config = Config_Bytes();
        const QString invalid = QStringLiteral("Der USB Stick enthält ungültige Daten!\n"
                                               "Er kann nicht ausgelesen werden!");
        // One byte too few and one byte too many around the full length of 33804. Both are refused
        // for their length alone, with the text for invalid data.
        QTest::newRow("33803 bytes") << config.left(33803) << invalid << true;
        QTest::newRow("33805 bytes") << config + '\0' << invalid << true;
        // One byte raised by one and the length left right: the file gets past the check of its
        // size and fails at the checksum, which has a text of its own.
        QByteArray bad_sum = config;
        bad_sum[0x210] = char(bad_sum[0x210] + 1);
        QTest::newRow("bad sum") << bad_sum
                                 << QStringLiteral("Die Konfiguration enthält eine ungültige "
                                                   "Checksumme!\nSie kann nicht genutzt werden!")
                                 << false;
    }
    void refusals() {
        QFETCH(QByteArray, config);
        QFETCH(QString, text);
        QFETCH(bool, ok_again);
        Write_Stick(config, {{QStringLiteral("A.KMH"), KMH_Bytes(0, {1, 2}, 0)}});
        // Taken before the reading starts. A refused configuration must change nothing on the
        // stick, and its station must not get into the store.
        const auto before = Snapshot(stick);
        Stick_Reading reading;
        DXREADUSBSTICK& form = reading.Read();
        QCOMPARE(Info(form), text);
        QCOMPARE(Shown(form, "cmdOK"), ok_again);
        QCOMPARE(Shown(form, "cmdCancel"), ok_again);
        QVERIFY(!Stored_Station(QStringLiteral("NAME")));
        QVERIFY(before == Snapshot(stick));
        // Cancel does nothing now; OK closes.
        if (ok_again) {
            Click(form, "cmdCancel");
            // The form is a member of reading and its C++ object lives on after the window has
            // closed, so the test asks Form_Exists, and not the object, whether OK closed it.
            QVERIFY(Form_Exists(&form));
            Click(form, "cmdOK");
            QVERIFY(!Form_Exists(&form));
        }
    }

    void not_found_data() {
        QTest::addColumn<QString>("drives");
        QTest::addColumn<QString>("text");
        QTest::newRow("no KORVEL folder")
            << QStringLiteral("E=%1/empty")
            << QStringLiteral(
                   "Es wurden keine gültigen Daten im Laufwerk: E: (USB Stick) gefunden!");
        // With no drive mapped there is no letter to name, which leaves two blanks in a row in the
        // expected text.
        QTest::newRow("no drive") << QString()
                                  << QStringLiteral("Es wurden keine gültigen Daten im Laufwerk:  "
                                                    "(USB Stick) gefunden!");
    }
    void not_found() {
        QFETCH(QString, drives);
        QFETCH(QString, text);
        QVERIFY(QDir().mkpath(folder->file(QStringLiteral("empty"))));
        // Takes the place of the mapping from init for this test, and is declared before the
        // reading so that it holds as long as the window lives. The empty row has no %1 to fill,
        // and QString::arg would warn about it.
        Env_Var mapped("KORVEL_DRIVES", drives.isEmpty() ? drives : drives.arg(folder->path()));
        Stick_Reading reading;
        DXREADUSBSTICK& form = reading.Read();
        QCOMPARE(Info(form), text);
        QVERIFY(Shown(form, "cmdOK"));
        QVERIFY(!Shown(form, "cmdCancel"));
        Click(form, "cmdOK");
        QVERIFY(!Form_Exists(&form));
    }

    void incomplete_data() {
        // The kind selects the damage done in incomplete, boxes is the number of checksum boxes
        // the run may show, and report a text that the window has to contain besides its first
        // sentence. One box stands for the run, not for each bad record: the row with three bad
        // records expects a single box too.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<QString>("report");
        QTest::newRow("bad record")
            << "bad record" << 1 << QStringLiteral("Datensätze mit Checksummenfehler: 1");
        // Two records of four columns read as three of two, and bytes left over.
        QTest::newRow("other column count")
            << "other columns" << 1 << QStringLiteral("Datensätze mit Checksummenfehler: 3");
        QTest::newRow("cut short")
            << "cut short" << 0 << QStringLiteral("Unvollständige Dateien: A.KMH");
        QTest::newRow("full disk")
            << "full disk" << 0 << QStringLiteral("Die CSV-Datei konnte nicht geschrieben werden!");
        QTest::newRow("station refused")
            << "station refused" << 0
            << QStringLiteral("Die Station konnte nicht gespeichert werden!");
        QTest::newRow("flush to the disk fails")
            << "flush fails" << 0
            << QStringLiteral("Die CSV-Datei konnte nicht geschrieben werden!");
        // The sensors' decimals unknown: the lines as with the defaults, and nothing more said.
        QTest::newRow("sensor file unreadable") << "sensor unreadable" << 0 << QString();
    }
    void incomplete() {
        QFETCH(QString, kind);
        QFETCH(int, boxes);
        QFETCH(QString, report);
        const quint32 t = Seconds(2026, 2, 1, 10, 10);
        QByteArray kmh = KMH_Bytes(t, {1, 2}, 0) + KMH_Bytes(t + 600, {3, 4}, 0);
        QByteArray bad = KMH_Bytes(t + 300, {5, 6}, 0);
        // Flips one bit and leaves the checksum as it was, so just this record fails. It is placed
        // between two good ones to show that the reading goes on after it.
        bad[8] = char(bad[8] ^ 1);
        if (kind == QStringLiteral("bad record"))
            kmh = KMH_Bytes(t, {1, 2}, 0) + bad + KMH_Bytes(t + 600, {3, 4}, 0);
        // The configuration describes two columns, T1 and RH, while these records hold four. The
        // reader cuts the file by the configuration's record length and finds no valid sum at any
        // of the places it tries.
        if (kind == QStringLiteral("other columns"))
            kmh = KMH_Bytes(t, {1, 2, 3, 4}, 0) + KMH_Bytes(t + 600, {1, 2, 3, 4}, 0);
        // Five bytes after two whole records are a record that was begun and not finished. There
        // is no sum to check, so no box comes; the window names the file instead.
        if (kind == QStringLiteral("cut short"))
            kmh += QByteArray(5, '\x7');
        Write_Stick(Config_Bytes(), {{QStringLiteral("A.KMH"), kmh}});
        QString csv = folder->file(QStringLiteral("OUT.CSV"));
        if (kind == QStringLiteral("full disk")) {
            // Linux offers this device, on which each write fails as on a full disk. Where it does
            // not exist the row is skipped.
            if (!QFileInfo::exists(QStringLiteral("/dev/full")))
                QSKIP("no /dev/full here");
            csv = QStringLiteral("/dev/full");
        }
        // No station is stored yet, so the reader has to insert one, and the trigger makes just
        // that fail while the data file can still be read.
        if (kind == QStringLiteral("station refused"))
            QVERIFY(Change_Data_File("DX-STATION.TDF",
                                     {"CREATE TRIGGER refuse BEFORE INSERT ON dx_station BEGIN "
                                      "SELECT RAISE(ABORT, 'refused'); END"}));
        // With the table renamed, looking up a sensor is an error, not a search without a result.
        // That difference decides the outcome: here the run counts as incomplete, while a sensor
        // that is merely missing leaves it complete.
        if (kind == QStringLiteral("sensor unreadable"))
            QVERIFY(Change_Data_File("DX-SENSOR.TDF", {"ALTER TABLE dx_sensor RENAME TO gone"}));
        // Optional, so that the flush is replaced in one row only; the other rows keep the usual
        // service. It goes with the end of the test.
        std::optional<Scoped_Service<Sync_Chosen_File_Hook_Fn>> flush;
        if (kind == QStringLiteral("flush fails"))
            flush.emplace(Sync_Chosen_File_Hook(), [](const QString&) { return false; });
        const auto before = Snapshot(stick);
        Stick_Reading reading(csv);
        reading.boxes.expect(boxes);

        DXREADUSBSTICK& form = reading.Read();
        // An empty report means that the window may say nothing beyond the one sentence, so the
        // text is compared whole.
        if (report.isEmpty())
            QCOMPARE(Info(form), Incomplete);
        else
            QVERIFY2(Info(form).startsWith(Incomplete + u'\n') && Info(form).contains(report),
                     qPrintable(Info(form)));
        QCOMPARE(reading.boxes.boxes.size(), boxes);
        for (const Msg_Box_Request& box : reading.boxes.boxes) {
            QCOMPARE(box.text, Checksum_Box);
            QCOMPARE(box.icon, Msg_Icon::Error);
            QCOMPARE(box.owner, &form);
        }
        QVERIFY(before == Snapshot(stick));
        // Two header lines and the two good records: the damaged one is left out of the CSV and
        // the one after it is still written.
        if (kind == QStringLiteral("bad record"))
            QCOMPARE(Read_File(csv).count("\r\n"), 4);
        // Both runs wrote each line and still count as incomplete. The missing flush or the unread
        // sensors are enough to keep the stick from being emptied.
        if (kind == QStringLiteral("flush fails") || kind == QStringLiteral("sensor unreadable"))
            COMPARE_BYTES(Read_File(csv), QByteArray("NAME    0042\r\n"
                                                     "\"Datum\",\"Zeit\",\"T1\",\"RH\"\r\n"
                                                     "\"01.02.2026\",\"10:10:00\",1,2\r\n"
                                                     "\"01.02.2026\",\"10:20:00\",3,4\r\n"));
    }

    // A sensor that is not in the file, and cannot be added, gives its channel no decimals and
    // the run stays complete.
    void a_missing_sensor_has_no_decimals() {
        // Deleting the rows makes the sensor unknown, and the trigger keeps the reader from adding
        // it. The table itself still answers, unlike in the row of incomplete that renames it.
        QVERIFY(Change_Data_File("DX-SENSOR.TDF",
                                 {"DELETE FROM dx_sensor",
                                  "CREATE TRIGGER refuse BEFORE INSERT ON dx_sensor BEGIN SELECT "
                                  "RAISE(ABORT, 'refused'); END"}));
        Write_Stick(Config_Bytes(), {{QStringLiteral("A.KMH"),
                                      KMH_Bytes(Seconds(2026, 2, 1, 10, 10), {12.54, 0.25}, 0)}});
        const QString csv = folder->file(QStringLiteral("OUT.CSV"));
        Stick_Reading reading(csv, {Msg_Result::No});
        DXREADUSBSTICK& form = reading.Read();
        QCOMPARE(Info(form), Done);
        // No decimals turn 12.54 into 13, where the sensor record from init would have given 12.5.
        QVERIFY(Read_File(csv).endsWith("\"01.02.2026\",\"10:10:00\",13,.25\r\n"));
    }

    // The CSV file saved in the stick's own folder: on the disk, every line, before the question,
    // while the stick is whole; Yes then empties the folder of all else and leaves it with the CSV.
    void a_csv_on_the_stick_stays() {
        const quint32 t = Seconds(2026, 2, 1, 10, 10);
        Write_Stick(Config_Bytes(), {{QStringLiteral("A.KMH"), KMH_Bytes(t, {12.54, 2}, 0)},
                                     {QStringLiteral("B.KMH"), KMH_Bytes(t + 600, {3, 4}, 0)}});
        const auto whole = Snapshot(stick);
        const QString csv = korvel + QStringLiteral("/messung.csv");
        Stick_Reading reading(csv, {Msg_Result::Yes});
        QStringList flushed;
        // Starts at -1 so that the 0 expected later proves two things: the flush was called, and
        // no box had been shown by then.
        qsizetype boxes_then = -1;
        std::map<QString, QByteArray> stick_then;
        // Records the state at the moment of the flush: the path, the boxes shown so far and the
        // whole stick. It returns true, so the run goes on as after a flush that worked.
        const Scoped_Service<Sync_Chosen_File_Hook_Fn> flush(
            Sync_Chosen_File_Hook(), [&](const QString& path) {
                flushed.append(path);
                boxes_then = reading.boxes.boxes.size();
                stick_then = Snapshot(stick);
                return true;
            });
        Debug_Capture debug;
        DXREADUSBSTICK& form = reading.Read();
        QCOMPARE(Info(form), Done);
        QCOMPARE(reading.boxes.boxes.size(), 1);
        QCOMPARE(reading.boxes.boxes[0].text, Question);

        const QByteArray lines("NAME    0042\r\n"
                               "\"Datum\",\"Zeit\",\"T1\",\"RH\"\r\n"
                               "\"01.02.2026\",\"10:10:00\",12.5,2\r\n"
                               "\"01.02.2026\",\"10:20:00\",3,4\r\n");
        QCOMPARE(flushed, QStringList{csv});
        QCOMPARE(boxes_then, 0);
        // At the flush the stick must hold all it held before plus the finished CSV. A line still
        // missing, or a file already deleted, would show here.
        auto expected = whole;
        expected[QStringLiteral("KORVEL/messung.csv")] = lines;
        QVERIFY(stick_then == expected);
        // After Yes the configuration and both mean-value files are gone. The folder stays because
        // the CSV is in it.
        QCOMPARE(Snapshot(stick),
                 (std::map<QString, QByteArray>{{QStringLiteral("KORVEL"), "(folder)"},
                                                {QStringLiteral("KORVEL/messung.csv"), lines}}));
        // A folder kept for the CSV is an expected end and must leave no fault line, unlike the
        // folder kept for a subfolder in a_subfolder_stays.
        QVERIFY(debug.lines.filter(QStringLiteral("procedure: DX_Lese_CF")).isEmpty());
    }

    // A FAT stick through FUSE gives a file another inode under each spelling of its folder, a
    // link to the folder included: the CSV chosen in the folder as the file dialog lists it, or
    // through a link to it, stays whole when Yes empties the folder as the logger spells it, and
    // the mean-value files go.
    void a_csv_on_a_fat_stick_in_other_letters_data() {
        QTest::addColumn<QString>("chosen"); // %1 the stick, %2 the home folder
        QTest::addColumn<QString>("link");   // made in the home folder to the stick's korvel
        QTest::newRow("the folder in small letters") << "%1/korvel/lesen.csv" << QString();
        QTest::newRow("a link to the folder") << "%2/stick/lesen.csv"
                                              << "stick";
        // The way back is taken from the folder the link leads to, so it ends in the stick's root.
        // Shortening the path as mere text would cancel the link against the two dots and look for
        // korvel in the home folder.
        QTest::newRow("a link and a way back through it") << "%2/zum_stick/../korvel/lesen.csv"
                                                          << "zum_stick";
    }
    void a_csv_on_a_fat_stick_in_other_letters() {
        QFETCH(QString, chosen);
        QFETCH(QString, link);
        // Needs a real FAT file system; where none can be mounted the test is skipped with the
        // reason.
        const Fat_Mount disk;
        if (disk.path().isEmpty())
            QSKIP(qPrintable(disk.why_not()));
        // The two members are set to the mounted disk, so that Write_Stick and the drive mapping
        // below work on it and no longer on the folder made in init.
        stick = disk.path();
        korvel = stick + QStringLiteral("/KORVEL");
        QVERIFY(QDir().mkpath(korvel));
        // The old mapping has to end before the new one begins. Assigning alone would build the
        // new object first and destroy the old one after it.
        drives.reset();
        drives = std::make_unique<Env_Var>("KORVEL_DRIVES", "E=" + stick);
        const quint32 t = Seconds(2026, 2, 1, 10, 10);
        Write_Stick(Config_Bytes(), {{QStringLiteral("A.KMH"), KMH_Bytes(t, {12.54, 2}, 0)}});
        const QString home = folder->file(QStringLiteral("home"));
        QVERIFY(QDir().mkpath(home));
        if (!link.isEmpty())
            QVERIFY(QFile::link(stick + QStringLiteral("/korvel"), home + u'/' + link));
        // Replaced by name, since QString::arg fills the lowest number it finds: in a row with
        // only %2 it would put the stick's path where the home folder belongs.
        const QString csv = QString(chosen)
                                .replace(QStringLiteral("%1"), stick)
                                .replace(QStringLiteral("%2"), home);
        {
            // In a block of its own, so that the window and the hooks are gone before the stick is
            // looked at.
            Stick_Reading reading(csv, {Msg_Result::Yes});
            QCOMPARE(Info(reading.Read()), Done);
        }
        const QByteArray lines("NAME    0042\r\n"
                               "\"Datum\",\"Zeit\",\"T1\",\"RH\"\r\n"
                               "\"01.02.2026\",\"10:10:00\",12.5,2\r\n");
        QCOMPARE(Snapshot(stick),
                 (std::map<QString, QByteArray>{{QStringLiteral("KORVEL"), "(folder)"},
                                                {QStringLiteral("KORVEL/lesen.csv"), lines}}));
    }

    // A file the run reads, typed as its CSV, is refused with the door's box naming it, and the
    // dialog asks again: the stick keeps every file whole, and the run goes on with the next
    // answer. In its own letters, in others and through a link to its folder.
    void the_sticks_own_files_are_no_csv_data() {
        QTest::addColumn<QString>("chosen"); // %1 the stick's KORVEL folder, %2 the home folder
        QTest::addColumn<bool>("link");      // %2/stick a link to %1
        QTest::newRow("a mean-value file") << "%1/K0002.KMH" << false;
        // In small letters the name need not exist as a file where the file system tells letters
        // apart. It has to be refused all the same.
        QTest::newRow("a mean-value file in small letters") << "%1/k0002.kmh" << false;
        QTest::newRow("the configuration") << "%1/korvel.cfg" << false;
        QTest::newRow("through a link to the folder") << "%2/stick/K0002.KMH" << true;
    }
    void the_sticks_own_files_are_no_csv() {
        QFETCH(QString, chosen);
        QFETCH(bool, link);
        const quint32 t = Seconds(2026, 2, 1, 10, 10);
        Write_Stick(Config_Bytes(), {{QStringLiteral("K0001.KMH"), KMH_Bytes(t, {1, 2}, 0)},
                                     {QStringLiteral("K0002.KMH"), KMH_Bytes(t + 600, {3, 4}, 0)}});
        const QString home = folder->file(QStringLiteral("home"));
        QVERIFY(QDir().mkpath(home));
        if (link)
            QVERIFY(QFile::link(korvel, home + QStringLiteral("/stick")));
        const QString typed = QString(chosen)
                                  .replace(QStringLiteral("%1"), korvel)
                                  .replace(QStringLiteral("%2"), home);
        const QString csv = folder->file(QStringLiteral("OUT.CSV"));
        const auto whole = Snapshot(stick);
        Stick_Reading reading(typed);
        // The dialog gives the stick's own file first and this name the second time. Were the
        // first one accepted, the second answer would never be asked for; the two requests checked
        // below rule that out.
        reading.dialog.answers.enqueue(csv);
        reading.boxes.expect();               // the door's
        reading.boxes.expect(Msg_Result::No); // empty the stick?

        DXREADUSBSTICK& form = reading.Read();
        QCOMPARE(Info(form), Done);
        QCOMPARE(reading.dialog.requests.size(), 2);
        QCOMPARE(reading.boxes.boxes.size(), 2);
        const Msg_Box_Request& door = reading.boxes.boxes[0];
        // The box shows the path as it was typed, through the link and in the letters chosen, not
        // the path of the file it leads to.
        QCOMPARE(door.text, QStringLiteral("Die Datei\r\n") + typed +
                                QStringLiteral("\r\nist eine Datendatei des Programms und kann "
                                               "hier nicht verwendet werden!\r\n"));
        QCOMPARE(door.icon, Msg_Icon::Error);
        QCOMPARE(door.owner, &form);
        QCOMPARE(reading.boxes.boxes[1].text, Question);
        QVERIFY(whole == Snapshot(stick));
        // Two header lines and one line from each mean-value file: the refused name cost the run
        // none of its data, K0002.KMH included.
        QCOMPARE(Read_File(csv).count("\r\n"), 4);
    }

    void no_mean_values() {
        Write_Stick(Config_Bytes(), {});
        const auto before = Snapshot(stick);
        // Neither an answer for the file dialog nor a CSV is expected: without mean values there
        // is nothing to write. The station is still taken over and the question still asked.
        Stick_Reading reading({}, {Msg_Result::No});
        QCOMPARE(Info(reading.Read()), Done);
        QCOMPARE(reading.boxes.boxes.size(), 1);
        QCOMPARE(reading.boxes.boxes[0].text, Question);
        QVERIFY(reading.dialog.requests.isEmpty());
        QVERIFY(!QFileInfo::exists(QStringLiteral("CF.CSV")));
        QVERIFY(Stored_Station(QStringLiteral("NAME")));
        QVERIFY(before == Snapshot(stick));
    }

    // Cancel in the file dialog ends the run before the CSV file: the file under the stored name
    // keeps its bytes, the stick keeps its files and is not offered for emptying (any box fails),
    // and the station taken over before the dialog stays.
    void cancel_writes_nothing() {
        const quint32 t = Seconds(2026, 2, 1, 10, 10);
        Write_Stick(Config_Bytes(), {{QStringLiteral("A.KMH"), KMH_Bytes(t, {1, 2}, 0)}});
        const QString stored = folder->file(QStringLiteral("messung.csv"));
        // An old file of sixty records, far longer than the one record on this stick would give. A
        // file emptied, shortened or written over in part would differ from these bytes.
        QByteArray kept("NAME    0042\r\n\"Datum\",\"Zeit\",\"T1\",\"RH\"\r\n");
        for (int minute = 0; minute < 60; ++minute)
            kept += QStringLiteral("\"01.01.2026\",\"10:%1:00\",1.5,.25\r\n")
                        .arg(minute, 2, 10, QLatin1Char('0'))
                        .toLatin1();
        QVERIFY(Write_File(stored, kept));
        Put_Text(ArbeitsplatzRecord.Mean_CSV_FileName, stored);
        GetSetArbeitsplatz(1);
        const auto before = Snapshot(stick);
        Stick_Reading reading; // no answer: cancelled

        DXREADUSBSTICK& form = reading.Read();
        QCOMPARE(reading.dialog.requests.size(), 1);
        QCOMPARE(reading.dialog.requests[0].file_name, stored);
        // The cancelled dialog counts as an incomplete run, with the user's break as its cause, so
        // the question about emptying does not follow.
        QCOMPARE(Info(form), Incomplete + QStringLiteral("\nAbbruch durch Anwender!"));
        QVERIFY(!form.Control(QStringLiteral("lblCSVDatei"))->isVisible());
        COMPARE_BYTES(Read_File(stored), kept);
        QVERIFY(!QFileInfo::exists(QStringLiteral("CF.CSV")));
        QVERIFY(before == Snapshot(stick));
        QVERIFY(Stored_Station(QStringLiteral("NAME")));
        QCOMPARE(Trim_Blanks(Get_Text(ArbeitsplatzRecord.Mean_CSV_FileName)), stored);
    }

    // A chosen name that the workplace record would give back as another, with a letter outside
    // its code page, takes this run's lines and is not stored.
    void a_name_the_workplace_cannot_hold() {
        Write_Stick(Config_Bytes(),
                    {{QStringLiteral("A.KMH"), KMH_Bytes(Seconds(2026, 2, 1, 10, 10), {1, 2}, 0)}});
        const QString csv = folder->file(QStringLiteral("OUT_\u0142.CSV"));
        Stick_Reading reading(csv, {Msg_Result::No});
        DXREADUSBSTICK& form = reading.Read();
        QCOMPARE(Info(form), Done);
        QVERIFY(Read_File(csv).startsWith("NAME    0042\r\n"));
        // Still blank, as the defaults set in init left it: the name served this run and was not
        // put into the record.
        QCOMPARE(Trim_Blanks(Get_Text(ArbeitsplatzRecord.Mean_CSV_FileName)), QString());
    }

    // Yes empties the one folder: its files go, a subfolder stays and so does the folder, with
    // the fault line; nothing is removed below it.
    void a_subfolder_stays() {
        Write_Stick(Config_Bytes(), {{QStringLiteral("A.KMH"), KMH_Bytes(0, {1, 2}, 0)},
                                     {QStringLiteral("SUB/B.KMH"), KMH_Bytes(0, {1, 2}, 0)}});
        Stick_Reading reading(folder->file(QStringLiteral("OUT.CSV")), {Msg_Result::Yes});
        Debug_Capture debug;
        DXREADUSBSTICK& form = reading.Read();
        QCOMPARE(Info(form), Done);
        // Only the files directly in KORVEL are gone, the configuration and A.KMH. The file of the
        // same kind in SUB keeps its bytes.
        QCOMPARE(Snapshot(stick),
                 (std::map<QString, QByteArray>{
                     {QStringLiteral("KORVEL"), "(folder)"},
                     {QStringLiteral("KORVEL/SUB"), "(folder)"},
                     {QStringLiteral("KORVEL/SUB/B.KMH"), KMH_Bytes(0, {1, 2}, 0)}}));
        QCOMPARE(debug.lines.filter(QStringLiteral("procedure: DX_Lese_CF")).size(), 1);
    }

    // A drive whose logger folder holds the program's data files: a mean-value file that leads to
    // one is not read, and Yes empties nothing; the box names the data file each time.
    void a_drive_that_holds_the_data_files() {
        // The store from init ends first, then one is opened whose data files lie in the stick's
        // logger folder. The process id in the mutex name keeps two test processes apart. The
        // sensor has to be stored again, since the first one went into the other store.
        store.reset();
        Data_Store here(
            false, korvel,
            QStringLiteral("TTDS_Mutex_stick_%1").arg(QCoreApplication::applicationPid()));
        QVERIFY(here.open());
        SensorRecord t1 = Sensor_Of_Channel(0);
        t1.Dezimalstellen = 1;
        QCOMPARE(Insert_Sensor(t1), 0);
        const QString sensors = korvel + QStringLiteral("/DX-SENSOR.TDF");
        Write_Stick(Config_Bytes(), {{QStringLiteral("A.KMH"), KMH_Bytes(0, {1, 2}, 0)}});
        QVERIFY(QFile::link(sensors, korvel + QStringLiteral("/B.KMH")));
        // First with the link, then without it. The first run stays incomplete because of the
        // unread B.KMH and never gets to the question; the second reads everything, is told Yes,
        // and is stopped only when the emptying meets a data file.
        for (const bool linked : {true, false}) {
            if (!linked)
                QVERIFY(QFile::remove(korvel + QStringLiteral("/B.KMH")));
            // Names only: reading the files would end the locks on the data files among them.
            const QStringList before = QDir(korvel).entryList(QDir::Files | QDir::System);
            Stick_Reading reading(folder->file(QStringLiteral("OUT.CSV")));
            // The order matters: without the link the question comes first and the refusal second.
            // With it the refusal is the only box, hence index 0 or 1 below.
            if (!linked)
                reading.boxes.expect(Msg_Result::Yes); // empty the stick?
            reading.boxes.expect();                    // the door's
            DXREADUSBSTICK& form = reading.Read();
            const Msg_Box_Request& door = reading.boxes.boxes.value(linked ? 0 : 1);
            const QString named = linked ? korvel + QStringLiteral("/B.KMH")
                                         : korvel + QStringLiteral("/DX-MODEM.TDF");
            QVERIFY2(door.text.startsWith(QStringLiteral("Die Datei\r\n") + named + u'\r'),
                     qPrintable(door.text));
            QCOMPARE(door.owner, &form);
            if (linked)
                QVERIFY2(Info(form).contains(QStringLiteral("Nicht lesbare Dateien: B.KMH")),
                         qPrintable(Info(form)));
            else
                QCOMPARE(Info(form), Done);
            // The same names as before, so even A.KMH and the configuration stay after Yes: the
            // emptying does not remove some files and then stop at the data file.
            QCOMPARE(QDir(korvel).entryList(QDir::Files | QDir::System), before);
            // The program must still hold its locks. On POSIX systems closing a file ends the
            // process's record locks on it, even if it was opened a second time just to be read,
            // so this also shows that the run kept its hands off the sensor file.
            QVERIFY(Locks_Held(sensors) != 0);
        }
    }

    // Another language: both prompts under the one key, the not-found text with " !", the
    // header labels of the mean-value window and the question of the language file.
    void another_language() {
        language.reset();
        // In these texts a bar stands for a line break and the underscore at the end for a blank:
        // Insert|OK is shown on two lines, and the not-found text becomes "No data on drive: F:
        // !". Texts the file does not give, such as the final one, stay German.
        language = std::make_unique<Language_Fixture>(
            QStringLiteral("ENGLISH"),
            QStringLiteral("[DXREADUSBSTICK]\r\nTitle=Read stick\r\nLabel2=Drives:\r\n"
                           "msgText_1=Insert|OK\r\nmsgText_2=No data on drive:_\r\n"
                           "msgText_7=Empty it?\r\n[DXMITTELWERT]\r\nmsgText_5=Date\r\n"
                           "msgText_6=Time\r\n[BUTTONS]\r\ncmdOK=Go\r\n"));
        Write_Stick(Config_Bytes(), {{QStringLiteral("A.KMH"), KMH_Bytes(0, {1, 2}, 0)}});
        const QString csv = folder->file(QStringLiteral("OUT.CSV"));
        File_Dialog_Hook dialog;
        dialog.answers.enqueue(csv);
        Msg_Box_Hook boxes;
        boxes.expect(Msg_Result::No);
        {
            DXREADUSBSTICK form(nullptr);
            QCOMPARE(form.windowTitle(), QStringLiteral("Read stick"));
            QCOMPARE(form.Control<QLabel>(QStringLiteral("Label2"))->text(),
                     QStringLiteral("Drives:"));
            QCOMPARE(form.Control<QPushButton>(QStringLiteral("cmdOK"))->text(),
                     QStringLiteral("Go"));
            form.show();
            QTRY_COMPARE(Stick_Step, 1);
            QCOMPARE(Info(form), QStringLiteral("Insert\nOK"));
            Click(form, "cmdOK");
            QCOMPARE(Info(form), QStringLiteral("Insert\nOK"));
            Click(form, "cmdOK");
            QCOMPARE(Info(form), Done);
        }
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].text, QStringLiteral("Empty it?"));
        QVERIFY(Read_File(csv).contains("\"Date\",\"Time\",\"T1\",\"RH\"\r\n"));

        // The first window left its own step behind. Back at 0, the wait in To_Drive_Choice is for
        // the timer of the second window.
        Stick_Step = 0;
        // The test folder itself has no KORVEL folder directly in it; the one of the stick lies a
        // level deeper and must not be found.
        Env_Var empty("KORVEL_DRIVES", "F=" + folder->path());
        Stick_Reading reading;
        QCOMPARE(Info(reading.Read()), QStringLiteral("No data on drive: F: !"));
    }

    void many_files_and_close() {
        const quint32 t = Seconds(2026, 2, 1, 0, 10);
        std::map<QString, QByteArray> files;
        // File i holds one record, i minutes after 00:10, with i as its first value. The last one,
        // 449 minutes on, falls at 07:39. The numbers in the names are padded to three digits, so
        // sorting by name is also sorting by time.
        for (int i = 0; i < 450; ++i)
            files[QStringLiteral("M%1.KMH").arg(i, 3, 10, QLatin1Char('0'))] =
                KMH_Bytes(t + 60 * quint32(i), {double(i), 0}, 0);
        Write_Stick(Config_Bytes(), files);
        const QString csv = folder->file(QStringLiteral("OUT.CSV"));
        {
            Stick_Reading reading(csv, {Msg_Result::No});
            DXREADUSBSTICK& form = reading.Read();
            QCOMPARE(Info(form), Done);
            const QList<QByteArray> lines = Read_File(csv).split('\n');
            // Two header lines and 450 records end in 452 line breaks, and splitting at them
            // leaves an empty piece after the last, 453 in all. The last record is therefore at
            // index 451, with its \r still there.
            QCOMPARE(lines.size(), 453);
            QCOMPARE(lines[451], QByteArray("\"01.02.2026\",\"07:39:00\",449,0\r"));
        }

        // Close during the conversion: it stops after that record, asks nothing, and the window
        // goes once the conversion has returned.
        const auto before = Snapshot(stick);
        File_Dialog_Hook dialog;
        dialog.answers.enqueue(csv);
        Msg_Box_Hook boxes;
        VERIFY_DIALOG(Drive_Dialog<DXREADUSBSTICK>([] { DXREADUSBSTICK_Show(nullptr, 1, 0); },
                                                   [&](DXREADUSBSTICK* form) {
                                                       QTRY_COMPARE(Stick_Step, 1);
                                                       Click(*form, "cmdOK");
                                                       // Queued before OK is pressed, so it runs as soon as
                                                       // the conversion lets events through and presses
                                                       // Close in the middle of the run. The form as
                                                       // context drops the call if the window should be
                                                       // gone by then.
                                                       QTimer::singleShot(0, form, [form] {
                                                           Click(*form, "cmdClose");
                                                       });
                                                       Click(*form, "cmdOK");
                                                       QVERIFY(!Form_Exists(form));
                                                   }));
        QVERIFY(before == Snapshot(stick));
        // Two header lines and a single record. The CSV of the first run, with its 452 lines, was
        // replaced, and the conversion ended after the record during which Close was pressed.
        QCOMPARE(Read_File(csv).count("\r\n"), 3);
    }
};

QTEST_MAIN(Tst_DXREADUSBSTICK)
#include "tst_dxreadusbstick.moc"
