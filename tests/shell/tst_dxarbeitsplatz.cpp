// The workplace dialog offscreen with real data files and a real KORVEL.WRK: the lists and what
// they select, what OK stores and makes current, the hidden power-socket address, and closing
// without storing.
#include "shell/dxarbeitsplatz.h"

#include "forms/form_help.h"
#include "language_fixture.h"
#include "platform/program_state.h"
#include "records/modem_record.h"
#include "records/tdf_access.h"
#include "records/tst_tdf_fixture.h"
#include "shell/settings_files.h"
#include "shell/status_line.h"
#include "support/dialog_driver.h"
#include "support/env_var.h"
#include "support/service_hooks.h"
#include "support/test_files.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// What the main window's status line and ship picture are told.
struct Main_Window_Hook {
    QStringList lines;
    QList<bool> ship;

    // Both services are declared after the lists they append to, so they are destroyed first.
    // Their lambdas hold this, so the hook has to stay at the address where it was built.
    Scoped_Service<Status_Line_Fn> status_line{
        Status_Line_Service(), [this](const QString& text, Colour, Colour) { lines.append(text); }};
    Scoped_Service<Ship_Picture_Fn> ship_picture{Ship_Picture_Service(),
                                                 [this](bool visible) { ship.append(visible); }};
};

// Gives the record's memory as it stands. The same bytes serve as the content of KORVEL.WRK and
// for comparisons, so a change in any field shows.
QByteArray Bytes(const Arbeitsplatz& record) {
    return QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
}

// Builds both the starting record and the expected one. The CSV name has no control in these
// tests, so the byte comparison also proves that OK leaves such a field as it was.
Arbeitsplatz Workplace(const QString& station, const QString& modem, const QString& address) {
    Arbeitsplatz record = Arbeitsplatz_Defaults();
    Put_Text(record.Station_Name, station);
    Put_Text(record.Modem_Name, modem);
    Put_Text(record.Mean_CSV_FileName, QStringLiteral("/daten/CF.CSV"));
    Put_Text(record.PowerSocket_IP, address);
    return record;
}

// Status starts at -1, so a call that never sets it fails the check. A failed QCOMPARE leaves only
// this helper; the calling test is marked as failed but runs on.
void Store_Station(const QString& name, qint32 nummer, qint32 betriebsart) {
    StationRecord station{};
    Init_Station(station);
    Put_Text(station.Stationsname, name);
    station.Stationsnummer = nummer;
    station.Betriebsart = betriebsart;
    qint32 status = -1;
    TDF_Station(TDF_Insert, station, Key(name), status);
    QCOMPARE(status, 0);
}

// The modem key has its own length, which is passed explicitly, while the station key uses the
// default. Wahlpause differs per modem and later tells which record was loaded.
void Store_Modem(const QString& name, qint32 wahlpause) {
    ModemRecord modem{};
    Init_Modem(modem);
    Put_Text(modem.Modemname, name);
    modem.Wahlpause = wahlpause;
    qint32 status = -1;
    TDF_Modem(TDF_Insert, modem, Key(name, Modem_Key_Size), status);
    QCOMPARE(status, 0);
}

QStringList Items(const QComboBox* list) {
    QStringList items;
    for (int row = 0; row < list->count(); ++row)
        items.append(list->itemText(row));
    return items;
}

// The form has to stay the first member, because the initialisers below look up their controls in
// it. Those pointers are borrowed and end with the form. The constructor shows the dialog at once,
// so records, modes and language must be set before.
struct Dialog {
    std::unique_ptr<DXARBEITSPLATZ> form = std::make_unique<DXARBEITSPLATZ>(nullptr);
    QComboBox* stations = form->Control<QComboBox>("cbStation");
    QComboBox* modems = form->Control<QComboBox>("cbModem");
    QLineEdit* address = form->Control<QLineEdit>("ipPowerSocket");
    QLabel* address_label = form->Control<QLabel>("lblPowerSocket");

    Dialog() { form->show(); }
    void ok() { QTest::mouseClick(form->Control<QPushButton>("cmdOK"), Qt::LeftButton); }
    // The form object outlives its window here, so a closed dialog is recognised by its
    // visibility.
    bool open() const { return form->isVisible(); }
};

} // namespace

// Each test gets its own home folder, store and language. The records and modes are globals of the
// program, so init and cleanup have to put them into a known state.
class Tst_DXARBEITSPLATZ : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<Env_Var> home_env;
    std::unique_ptr<Data_Store> store;
    std::unique_ptr<Language_Fixture> language;

    QString Wrk_File() const { return home->filePath(QStringLiteral("KORVEL.WRK")); }
    QByteArray Wrk() const { return Read_File(Wrk_File()); }
    // The record as the start-up would have read it from KORVEL.WRK.
    void Start_With(const Arbeitsplatz& record) {
        // File and memory start out equal, as after a start of the program. A test that expects a
        // change can therefore check both places separately.
        QVERIFY(Write_File(Wrk_File(), Bytes(record)));
        ArbeitsplatzRecord = record;
    }
    // Current records that a reload would replace.
    static void Mark_Current() {
        Init_Station(Current_Station);
        Init_Modem(Current_Modem);
        // No record stored by init has the station number 77 or the pause 99. Finding them after a
        // test means that nothing was reloaded.
        Current_Station.Stationsnummer = 77;
        Current_Modem.Wahlpause = 99;
    }

private slots:
    void init() {
        home = std::make_unique<QTemporaryDir>();
        // KORVEL_HOME points to the new folder, so the KORVEL.WRK written by the dialog is the one
        // that Wrk() reads.
        home_env = std::make_unique<Env_Var>("KORVEL_HOME", home->path());
        store = std::make_unique<Data_Store>(false);
        QVERIFY(store->open());
        // The empty text means that no language file is written; the German captions have to
        // appear without one.
        language = std::make_unique<Language_Fixture>(QStringLiteral("DEUTSCH"), QString());
        PowerSwitch_Mode = 0;
        // The two stations differ in number and in Betriebsart. Value 1 leads to a hidden ship
        // picture, value 2 to a visible one.
        Store_Station(QStringLiteral("Nordmole"), 4711, 1);
        Store_Station(QStringLiteral("Leuchtturm Ost"), 815, 2);
        Store_Modem(QStringLiteral("Hayes"), 42);
        Store_Modem(QStringLiteral("ISDN Bord"), 7);
        Mark_Current();
    }
    // Undoes init in reverse order, so the environment variable is put back before its folder is
    // deleted. The default record keeps one test's station from showing up in the next.
    void cleanup() {
        language.reset();
        store.reset();
        home_env.reset();
        home.reset();
        PowerSwitch_Mode = 0;
        ArbeitsplatzRecord = Arbeitsplatz_Defaults();
    }

    // A stored name that differs only in case selects its entry; OK stores the list's spelling
    // and makes the station and modem current.
    void stored_names_are_found_and_made_current() {
        Start_With(Workplace(QStringLiteral("NORDMOLE"), QStringLiteral("hayes"),
                             QStringLiteral("10.1.2.3")));
        Main_Window_Hook window;
        Dialog dialog;
        // The lists are sorted by name although "Nordmole" was stored first. Later tests choose by
        // index and rely on this: station 0 is "Leuchtturm Ost", modem 1 is "ISDN Bord".
        QCOMPARE(Items(dialog.stations), QStringList({"Leuchtturm Ost", "Nordmole"}));
        QCOMPARE(Items(dialog.modems), QStringList({"Hayes", "ISDN Bord"}));
        QCOMPARE(dialog.stations->currentText(), QStringLiteral("Nordmole"));
        QCOMPARE(dialog.modems->currentText(), QStringLiteral("Hayes"));
        QVERIFY(window.lines.isEmpty()); // opening stores nothing

        dialog.ok();
        QVERIFY(!dialog.open());
        const Arbeitsplatz stored = Workplace(QStringLiteral("Nordmole"), QStringLiteral("Hayes"),
                                              QStringLiteral("10.1.2.3"));
        // The file has to hold the spelling of the list, "Nordmole" and "Hayes", and no longer the
        // "NORDMOLE" and "hayes" it started with.
        QCOMPARE(Wrk(), Bytes(stored));
        QCOMPARE(Bytes(ArbeitsplatzRecord), Bytes(stored));
        QCOMPARE(window.lines, QStringList{"Station:    Nordmole"});
        QCOMPARE(window.ship, QList<bool>{false});
        // The numbers from the stored records have replaced the marks 77 and 99, so both were
        // really loaded.
        QCOMPARE(Current_Station.Stationsnummer, 4711);
        QCOMPARE(Current_Modem.Wahlpause, 42);
    }

    // Of two stations whose names differ in case only, the stored one is selected and kept.
    void the_stored_name_in_its_own_case() {
        // Number 99 belongs to the lower-case name and 4711 to "Nordmole", so the number loaded at
        // the end shows which of the two was taken.
        Store_Station(QStringLiteral("nordmole"), 99, 1);
        Start_With(Workplace(QStringLiteral("nordmole"), QString(), QStringLiteral("10.1.2.3")));
        Main_Window_Hook window;
        Dialog dialog;
        QCOMPARE(dialog.stations->currentText(), QStringLiteral("nordmole"));
        dialog.ok();
        QCOMPARE(Current_Station.Stationsnummer, 99);
    }

    void chosen_names_are_stored() {
        Start_With(Workplace(QStringLiteral("Nordmole"), QString(), QStringLiteral("10.1.2.3")));
        Main_Window_Hook window;
        Dialog dialog;
        // A blank modem name selects nothing; the list does not fall back to its first entry.
        QCOMPARE(dialog.modems->currentIndex(), -1);
        dialog.stations->setCurrentIndex(0);
        dialog.modems->setCurrentIndex(1);
        dialog.ok();
        QCOMPARE(Wrk(), Bytes(Workplace(QStringLiteral("Leuchtturm Ost"),
                                        QStringLiteral("ISDN Bord"), QStringLiteral("10.1.2.3"))));
        QCOMPARE(window.ship, QList<bool>{true}); // a ship mode
        QCOMPARE(Current_Station.Stationsnummer, 815);
        QCOMPARE(Current_Modem.Wahlpause, 7);
    }

    // The station was erased meanwhile: nothing selected, and OK without a choice stores a blank
    // name; a modem chosen without a station is stored but not loaded.
    void station_no_longer_stored() {
        Start_With(
            Workplace(QStringLiteral("Gone"), QStringLiteral("Hayes"), QStringLiteral("10.1.2.3")));
        Main_Window_Hook window;
        Dialog dialog;
        QCOMPARE(dialog.stations->currentIndex(), -1);
        QCOMPARE(dialog.stations->currentText(), QString());
        // Moves the modem from the stored "Hayes" to "ISDN Bord", so the file shows that the
        // choice was saved even without a station.
        dialog.modems->setCurrentIndex(1);
        dialog.ok();

        QCOMPARE(Wrk(), Bytes(Workplace(QString(), QStringLiteral("ISDN Bord"),
                                        QStringLiteral("10.1.2.3"))));
        QCOMPARE(window.lines, QStringList{"Keine Station angewählt!"});
        // Neither the mark 77 nor a stored number: without a station the current record is emptied
        // instead of keeping the previous one.
        QCOMPARE(Current_Station.Stationsnummer, 0);
        QCOMPARE(Current_Modem.Wahlpause, 30); // the defaults
    }

    void power_socket_address_data() {
        QTest::addColumn<bool>("switch_mode");
        QTest::addColumn<QString>("typed"); // empty: left as shown
        QTest::addColumn<QString>("stored");

        // Hidden, the field still gives back what the opening put in it.
        QTest::newRow("without ALL3075: hidden, written back") << false << ""
                                                               << "10.1.2.3";
        QTest::newRow("with ALL3075: shown and kept") << true << ""
                                                      << "10.1.2.3";
        QTest::newRow("with ALL3075: changed") << true << "192.168.100.200"
                                               << "192.168.100.200";
    }

    void power_socket_address() {
        QFETCH(bool, switch_mode);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        // Has to be set before the dialog is built, as it decides whether the address field is
        // shown.
        PowerSwitch_Mode = switch_mode ? 1 : 0;
        Start_With(Workplace(QStringLiteral("Nordmole"), QString(), QStringLiteral(" 10.1.2.3 ")));
        Dialog dialog;
        QCOMPARE(dialog.address->isVisible(), switch_mode);
        QCOMPARE(dialog.address->isEnabled(), switch_mode);
        QCOMPARE(dialog.address_label->isVisible(), switch_mode);
        QCOMPARE(dialog.address_label->text(), QStringLiteral("ALL3075 IP"));
        QCOMPARE(dialog.address->text(), QStringLiteral("10.1.2.3"));
        if (!typed.isEmpty()) {
            // With the whole text selected, the first key typed replaces the old address instead
            // of adding to it.
            dialog.address->setFocus();
            dialog.address->selectAll();
            QTest::keyClicks(dialog.address, typed);
        }
        dialog.ok();
        QCOMPARE(Get_Text(ArbeitsplatzRecord.PowerSocket_IP).trimmed(), stored);
        QCOMPARE(Wrk().mid(622, 15), To_Cp1252(stored).leftJustified(15, ' '));
    }

    // Only OK stores: the close box, Enter and Escape store nothing.
    void closing_without_storing() {
        const Arbeitsplatz before = Workplace(QStringLiteral("Nordmole"), QStringLiteral("Hayes"),
                                              QStringLiteral("1.2.3.4"));
        Start_With(before);
        // These three flags are set so that the end of the test can prove that showing the dialog
        // clears them, even when nothing is stored.
        New_Mode = 1;
        Filling_Controls = 1;
        Modem_Busy = 1;
        Main_Window_Hook window;
        bool open_after_keys = false;
        VERIFY_DIALOG(Drive_Dialog<DXARBEITSPLATZ>(
            [] { QCOMPARE(DXARBEITSPLATZ_Show(nullptr, 1, 0), 0); },
            [&open_after_keys](DXARBEITSPLATZ* form) {
                // Chooses "Leuchtturm Ost" in place of "Nordmole", so an unwanted save would
                // change the bytes compared below.
                form->Control<QComboBox>("cbStation")->setCurrentIndex(0);
                // Either key would close an ordinary Qt dialog; here the form has to stay open.
                QTest::keyClick(form, Qt::Key_Return);
                QTest::keyClick(form, Qt::Key_Escape);
                // Has to be read before close(), which hides the form in any case, and is checked
                // after the dialog has run.
                open_after_keys = form->isVisible();
                form->close();
            }));
        QVERIFY(open_after_keys);
        QCOMPARE(Bytes(ArbeitsplatzRecord), Bytes(before));
        QCOMPARE(Wrk(), Bytes(before));
        QVERIFY(window.lines.isEmpty());
        // The marks are still there, so closing did not load the station and modem again either.
        QCOMPARE(Current_Station.Stationsnummer, 77);
        QCOMPARE(Current_Modem.Wahlpause, 99);
        QCOMPARE(New_Mode, 0);
        QCOMPARE(Filling_Controls, 0);
        QCOMPARE(Modem_Busy, 0);
    }

    void captions_and_help() {
        {
            // The block ends this dialog and its help hook before the language changes, so the
            // second dialog is built with the new language alone.
            Dialog dialog;
            QCOMPARE(dialog.form->windowTitle(), QStringLiteral("Auswahl aktuelle Station"));
            QVERIFY(dialog.form->windowFlags() & Qt::WindowCloseButtonHint);
            QCOMPARE(dialog.form->Control<QLabel>("Label1")->text(), QStringLiteral("Messanlage:"));
            QCOMPARE(dialog.form->Control<QLabel>("Label2")->text(), QStringLiteral("Modem"));
            QCOMPARE(dialog.form->Control<QPushButton>("cmdOK")->text(), QStringLiteral("OK"));

            // The hook has to exist before F1 is pressed, as it records the help call that the key
            // sets off.
            Help_Hook help;
            Help_File = QStringLiteral("/opt/korvel/KORVEL.CHM");
            QTest::keyClick(dialog.stations, Qt::Key_F1);
            QCOMPARE(help.calls.size(), 1);
            QCOMPARE(help.calls[0].file, Help_File);
            QCOMPARE(help.calls[0].context, 1000);
            // Help_File is global and not part of init or cleanup, so it is cleared by hand.
            Help_File.clear();
        }
        // A language file without the section.
        PowerSwitch_Mode = 1;
        // Nests inside the fixture made by init and gives "DEUTSCH" back at the end. It is
        // declared before the dialog and so outlives it.
        Language_Fixture english(QStringLiteral("ENGLISCH"),
                                 QStringLiteral("[BUTTONS]\r\ncmdClose=Close\r\n"));
        Dialog dialog;
        // Appears in place of a caption that the language file does not have. The button is found,
        // since it takes its text from cmdClose in [BUTTONS], and the address label does not
        // depend on the file.
        const QString marker = QStringLiteral("§§§§§§");
        QCOMPARE(dialog.form->windowTitle(), marker);
        QCOMPARE(dialog.form->Control<QLabel>("Label1")->text(), marker);
        QCOMPARE(dialog.form->Control<QLabel>("Label2")->text(), marker);
        QCOMPARE(dialog.form->Control<QPushButton>("cmdOK")->text(), QStringLiteral("Close"));
        QCOMPARE(dialog.address_label->text(), QStringLiteral("ALL3075 IP"));
    }
};

QTEST_MAIN(Tst_DXARBEITSPLATZ)
#include "tst_dxarbeitsplatz.moc"
