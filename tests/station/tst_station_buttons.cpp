// The station window's store buttons through the real controls and boxes: choosing, saving,
// erasing, copying and creating stations, and the padlocks.
#include "shell/port_choice.h"
#include "station/dxstationcopy.h"
#include "station/station_windows.h"
#include "station_fixture.h"
#include "support/dialog_driver.h"
#include "support/service_hooks.h"
#include "support/test_files.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString Nordmole = QStringLiteral("Nordmole");
const QString Leuchtturm = QStringLiteral("Leuchtturm");

// Copies the record's raw memory, padding included, so two records compared this way must agree in
// every byte and not only in the fields a test names.
QByteArray Bytes_Of(const StationRecord& record) {
    return QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
}

} // namespace

// Drives one Station_Form per test by its control names and reads the result back from the data
// file, so a store button is judged by what was stored as well as by what the window shows. init
// gives each test, and each row of a data-driven one, a new home with the same two stations. A
// test then calls Open, edits and clicks, and checks the file through Stored_Or_Fail or Is_Stored.
// Current_Station, New_Mode, Write_Protected and Station_Busy are globals shared with the window
// code and are checked directly.
class Tst_Station_Buttons : public QObject {
    Q_OBJECT

    std::unique_ptr<Station_Home> home;
    // Declared after home, so it is destroyed before it even when cleanup has not run.
    std::unique_ptr<Station_Form> window;

    // The workplace is set before the form is built, because the form takes its first station from
    // it; an empty name opens the window with nothing chosen. The assignment builds the new form
    // before it frees an old one, so a test that opens a second time resets window first.
    void Open(const QString& workplace = Nordmole) {
        home->Workplace(workplace);
        window = std::make_unique<Station_Form>();
    }
    // A failed check returns from this helper only: the failure is recorded, the click is left out
    // and the calling test runs on. The check is needed because a click on a disabled button would
    // simply do nothing.
    void Click(const char* name) {
        auto* button = window->Control<QAbstractButton>(QString::fromLatin1(name));
        QVERIFY2(button->isEnabled(), name);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QWidget* Control(const char* name) const { return window->Control(QString::fromLatin1(name)); }
    // Searches the page behind HWND_TMALLGEMEIN and not the form itself, so it is called only once
    // Open has built the window.
    QLineEdit* General_Edit(const char* name) const {
        return HWND_TMALLGEMEIN->Control<QLineEdit>(QString::fromLatin1(name));
    }
    // setCurrentIndex does not emit activated, the signal of a user's pick, so the selection
    // handler is called by hand. A name that is not listed gives index -1 and clears the choice.
    void Choose(const QString& name) {
        QComboBox* stations = window->Stations();
        stations->setCurrentIndex(stations->findText(name));
        window->form->DXSTATION_CBSTATION_CBN_SELCHANGE();
    }
    // Keeps the order of the box, so comparisons with it check the sorting too: init stores
    // Nordmole first, yet Leuchtturm is expected before it.
    QStringList Listed() const {
        QStringList names;
        for (int i = 0; i < window->Stations()->count(); ++i)
            names.append(window->Stations()->itemText(i));
        return names;
    }
    // A missing station is only logged here, and the record is returned as Stored left it; the
    // caller's comparison decides the test. Being static, it can also be called from the dialog
    // lambdas that capture nothing.
    static StationRecord Stored_Or_Fail(const QString& name) {
        qint32 status = -1;
        const StationRecord station = Stored(name, status);
        if (status != 0)
            qWarning("%s is not stored", qPrintable(name));
        return station;
    }
    // The status starts at -1 and any value but 0 counts as not stored, so a read error looks the
    // same as a missing record.
    static bool Is_Stored(const QString& name) {
        qint32 status = -1;
        Stored(name, status);
        return status == 0;
    }

private slots:
    void initTestCase() { Install_Station_Windows(); }
    // Qt Test runs this before each test function and each data row. The home has to exist before
    // the stations are stored, and when a comparison fails here the test itself is not run.
    void init() {
        home = std::make_unique<Station_Home>();
        StationRecord nordmole = Stored_Station(Nordmole, 4711);
        nordmole.PC_Port = 0;
        QCOMPARE(Store(nordmole), 0);
        StationRecord leuchtturm = Stored_Station(Leuchtturm, 815);
        leuchtturm.PC_Port = 0;
        QCOMPARE(Store(leuchtturm), 0);
    }
    // Runs after a failed test as well. The window goes first, while the home it was opened on
    // still exists.
    void cleanup() {
        window.reset();
        home.reset();
    }

    void save_stores_what_the_pages_show() {
        Open();
        General_Edit("txtTelefon")->setText(QStringLiteral("040 1234"));
        // No box hook is set up here, since a save of a station loaded with PC_Port 0 is meant to
        // finish without asking anything.
        Click("cmdSave");
        QCOMPARE(Get_Text(Stored_Or_Fail(Nordmole).Telefonnummer).trimmed(),
                 QStringLiteral("040 1234"));
        QCOMPARE(window->Stations()->currentText(), Nordmole);
        // The label shows only while a save runs, so it has to be hidden again by the time the
        // click returns.
        QVERIFY(!Control("lblSave")->isVisible());
        // A plain save leaves Current_Station as it was loaded.
        QCOMPARE(Get_Text(Current_Station.Telefonnummer).trimmed(), QString());
    }

    // No port chosen: the port box, and the station is stored all the same.
    void save_without_a_port_says_so_and_stores() {
        Open();
        // Index -1 clears the port after the station was loaded, which is the state that brings up
        // the box.
        HWND_TMALLGEMEIN->Control<QComboBox>(QStringLiteral("cbComPort"))->setCurrentIndex(-1);
        General_Edit("txtTelefon")->setText(QStringLiteral("99"));
        Msg_Box_Hook boxes;
        // Each expect queues the answer for one box, in the order in which they appear; the hook
        // must stand before the click that opens them.
        boxes.expect();
        Click("cmdSave");
        // value(0) yields an empty request when no box came, so a missing box fails the comparison
        // instead of reading past the end of the list.
        QCOMPARE(boxes.boxes.value(0).text,
                 QStringLiteral("Es ist kein Kommunikationsport ausgewählt!"));
        QCOMPARE(boxes.boxes.value(0).caption, QString());
        QCOMPARE(Get_Text(Stored_Or_Fail(Nordmole).Telefonnummer).trimmed(), QStringLiteral("99"));
    }

    // The port shown goes while the station is edited: a stored station falls back to its own
    // port, a new one to none, never to the port its defaults showed (COM1 here), which the user
    // never gave; with none shown Save asks and stores no port but a stored one.
    void a_port_that_goes_data() {
        QTest::addColumn<bool>("is_new");
        QTest::addColumn<bool>("pulled");
        QTest::addColumn<qint32>("stored_port");
        // A new station has no stored port to fall back on. Once 202 is gone neither COM1 nor 202
        // may be stored, hence No_Port.
        QTest::newRow("new, its port pulled") << true << true << No_Port;
        QTest::newRow("new, its port stays") << true << false << 202;
        // The record already holds 202 when the window opens, so the save keeps 202 although the
        // list shows nothing.
        QTest::newRow("stored, its port pulled") << false << true << 202;
    }
    void a_port_that_goes() {
        QFETCH(bool, is_new);
        QFETCH(bool, pulled);
        QFETCH(qint32, stored_port);

        const QString name = is_new ? QStringLiteral("Hafen") : Nordmole;
        StationRecord nordmole = Stored_Station(Nordmole, 4711);
        nordmole.PC_Port = 202;
        // Replaces the Nordmole that init stored with port 0, before the window loads it.
        QCOMPARE(Store(nordmole), 0);
        // Each variable makes one port available for as long as its object lives. They are held by
        // pointer so that one can be taken away in the middle of the test.
        auto com1 = std::make_unique<Env_Var>("KORVEL_COM1", QStringLiteral("/dev/null"));
        auto com202 = std::make_unique<Env_Var>("KORVEL_COM202", QStringLiteral("/dev/null"));
        Open();
        auto* ports = HWND_TMALLGEMEIN->Control<QComboBox>(QStringLiteral("cbComPort"));
        window->form->Port_List_Refresh();
        if (is_new) {
            Click("cmdNew");
            QCOMPARE(ports->currentIndex(), Port_List_Row(1));
            // Moving from the default COM1 to 202 tells the two apart: after the pull, a fall back
            // to the default would show COM1's row and not -1.
            ports->setCurrentIndex(Port_List_Row(202));
            window->Control<QLineEdit>(QStringLiteral("txtStationName"))->setText(name);
        }
        // Both cases meet here with 202 shown, picked by hand for the new station and loaded from
        // the record for the stored one.
        QCOMPARE(ports->currentIndex(), Port_List_Row(202));
        if (pulled)
            com202.reset();
        window->form->Port_List_Refresh();
        QCOMPARE(ports->currentIndex(), pulled ? -1 : Port_List_Row(202));

        Msg_Box_Hook boxes;
        if (pulled)
            boxes.expect();
        Click("cmdSave");
        // The count also catches a port box that appears although the port stayed.
        QCOMPARE(boxes.boxes.size(), pulled ? 1 : 0);
        if (pulled)
            QCOMPARE(boxes.boxes.front().text,
                     QStringLiteral("Es ist kein Kommunikationsport ausgewählt!"));
        QCOMPARE(Stored_Or_Fail(name).PC_Port, stored_port);
        // Both ports go before the last refresh, or it would list them again. When the port was
        // pulled com202 is already empty, and a second reset does nothing.
        com1.reset();
        com202.reset();
        window->form->Port_List_Refresh(); // the list as the other tests have it
    }

    // Enter is no command here: no control has the identifier of OK.
    void enter_saves_nothing() {
        Open();
        Click("cmdNew");
        auto* name = window->Control<QLineEdit>(QStringLiteral("txtStationName"));
        name->setText(QStringLiteral("Per Enter"));
        // The key goes first to the field being typed in and then to the form itself, so both ways
        // to a default button are covered.
        QTest::keyClick(name, Qt::Key_Return);
        QTest::keyClick(window->form.get(), Qt::Key_Return);
        // A save that succeeded would have ended new mode, so 1 shows that none took place.
        QCOMPARE(New_Mode, 1);
        QVERIFY(!Is_Stored(QStringLiteral("Per Enter")));
    }

    // The store refuses: its box, the label hidden again, the list as it was. A new station
    // stays in new mode as typed, so that the next Save stores it.
    void a_refused_save_says_so() {
        Open();
        Click("cmdNew");
        auto* name = window->Control<QLineEdit>(QStringLiteral("txtStationName"));
        name->setText(QStringLiteral("Zu viel"));
        General_Edit("txtStation")->setText(QStringLiteral("0042"));
        const QString file = Data_Directory + QStringLiteral("DX-STATION.TDF");
        Msg_Box_Hook boxes;
        boxes.expect();
        {
            // The limit equals the present file size, so a new record that makes the file grow
            // cannot be written. The block ends the limit before the second Save, which needs the
            // room.
            const File_Size_Limit full(QFileInfo(file).size());
            if (!full.ok())
                QSKIP("no file size limit here");
            Click("cmdSave");
        }
        QCOMPARE(boxes.boxes.value(0).text,
                 QStringLiteral("Datensatz konnte nicht gespeichert werden!\r\n"));
        QCOMPARE(boxes.boxes.value(0).icon, Msg_Icon::Error);
        QVERIFY(!Control("lblSave")->isVisible());
        QVERIFY(!Is_Stored(QStringLiteral("Zu viel")));
        QCOMPARE(Listed(), QStringList({Leuchtturm, Nordmole}));
        QCOMPARE(Station_Busy, 0);
        QCOMPARE(New_Mode, 1);
        QCOMPARE(name->text(), QStringLiteral("Zu viel"));

        // Nothing is typed again before this click: the name and the number 0042, stored as 42,
        // have to come from the fields the refused save left alone.
        Click("cmdSave");
        QCOMPARE(New_Mode, 0);
        QCOMPARE(Stored_Or_Fail(QStringLiteral("Zu viel")).Stationsnummer, 42);
        QCOMPARE(window->Stations()->currentText(), QStringLiteral("Zu viel"));
    }

    void save_with_nothing_chosen_stores_nothing() {
        // With no workplace name the list is filled but nothing is chosen, so Save has no station
        // to write to.
        Open(QString());
        const int listed = window->Stations()->count();
        Click("cmdSave");
        QCOMPARE(window->Stations()->count(), listed);
        QCOMPARE(window->Stations()->currentIndex(), -1);
    }

    void save_in_new_mode_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("box");
        QTest::addColumn<QString>("stored");
        // An empty stored column means that the save has to be refused. Only a name already in use
        // is answered with a box; empty and blank names are refused without one.
        QTest::newRow("empty") << QString() << false << QString();
        QTest::newRow("blanks") << QStringLiteral("   ") << false << QString();
        QTest::newRow("stored name") << QStringLiteral("Leuchtturm") << true << QString();
        // The blanks around the name are cut before it is stored, while the one inside stays: "
        // Kai Süd  " becomes "Kai Süd".
        QTest::newRow("new name") << QStringLiteral("  Kai Süd  ") << false
                                  << QStringLiteral("Kai Süd");
    }
    void save_in_new_mode() {
        QFETCH(QString, typed);
        QFETCH(bool, box);
        QFETCH(QString, stored);
        Open();
        Click("cmdNew");
        QCOMPARE(New_Mode, 1);
        QVERIFY(Control("txtStationName")->isVisible());
        QVERIFY(Control("lblNeu")->isVisible());
        QVERIFY(!Control("cbStation")->isVisible());
        auto* name = window->Control<QLineEdit>(QStringLiteral("txtStationName"));
        name->setText(typed);
        Msg_Box_Hook boxes;
        if (box)
            boxes.expect();
        Click("cmdSave");
        if (stored.isEmpty()) {
            QCOMPARE(New_Mode, 1);
            // The form's own focusWidget is asked, as it names the field even when the window is
            // not the active one on the desktop.
            QCOMPARE(window->form->focusWidget(), name); // where the keys go
            QCOMPARE(Listed(), QStringList({Leuchtturm, Nordmole}));
            if (box)
                QCOMPARE(boxes.boxes.value(0).text,
                         QStringLiteral("Eine Station mit diesem Namen existiert bereits!\r\n"));
            return;
        }
        QCOMPARE(New_Mode, 0);
        QVERIFY(Is_Stored(stored));
        QCOMPARE(window->Stations()->currentText(), stored);
        // Leaving new mode empties the name field and brings the list back in its place, so the
        // next New starts without the old name.
        QVERIFY(name->text().isEmpty());
        QVERIFY(window->Stations()->isVisible());
    }

    // The new station stays chosen as its key was stored, so the next Save changes it and not a
    // station whose name differs in letter case only.
    void a_new_station_stays_chosen_as_stored_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("differs in case") << QStringLiteral("alpha") << QStringLiteral("alpha");
        // The first letter has no place in the code page and is stored as "?". The list therefore
        // holds "?eba Ost", and a search for the typed text would not find the new station.
        QTest::newRow("outside the code page")
            << QStringLiteral("Łeba Ost") << QStringLiteral("?eba Ost");
    }
    void a_new_station_stays_chosen_as_stored() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        // Alpha is stored before the window opens, so the list already holds the near twin when
        // the new name is added.
        StationRecord alpha = Stored_Station(QStringLiteral("Alpha"), 12);
        alpha.PC_Port = 0;
        QCOMPARE(Store(alpha), 0);
        Open();
        Click("cmdNew");
        window->Control<QLineEdit>(QStringLiteral("txtStationName"))->setText(typed);
        General_Edit("txtStation")->setText(QStringLiteral("0099"));
        Click("cmdSave");
        QCOMPARE(window->Stations()->currentText(), stored);
        // The first save created the station with 99. This second one has to change the same
        // record to 98; had the choice slipped to Alpha, its 12 would be lost.
        General_Edit("txtStation")->setText(QStringLiteral("0098"));
        Click("cmdSave");
        QCOMPARE(Stored_Or_Fail(stored).Stationsnummer, 98);
        QCOMPARE(Stored_Or_Fail(QStringLiteral("Alpha")).Stationsnummer, 12);
    }

    // An empty refusal means that no second box may follow the question. Answers travel as int and
    // are turned back into Msg_Result in the test. Master mode lifts the factory lock, so the same
    // station is refused with master 0 and erased with master 1.
    void erase_data() {
        QTest::addColumn<int>("protection"); // 0 none, 1 protected, 2 factory
        QTest::addColumn<int>("master");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<bool>("erased");
        const int yes = int(Msg_Result::Yes);
        QTest::newRow("No") << 0 << 0 << int(Msg_Result::No) << QString() << false;
        QTest::newRow("Yes") << 0 << 0 << yes << QString() << true;
        QTest::newRow("protected")
            << 1 << 0 << yes
            << QStringLiteral(
                   "Die Station ist schreibgeschützt! Sie kann nicht gelöscht werden!\r\n")
            << false;
        QTest::newRow("factory")
            << 2 << 0 << yes
            << QStringLiteral(
                   "Die Station ist eine Werksdefinition! Sie kann nicht gelöscht werden!\r\n")
            << false;
        QTest::newRow("factory in master mode") << 2 << 1 << yes << QString() << true;
    }
    void erase() {
        QFETCH(int, protection);
        QFETCH(int, master);
        QFETCH(int, answer);
        QFETCH(QString, refusal);
        QFETCH(bool, erased);
        StationRecord station = Stored_Or_Fail(Nordmole);
        // At most one flag is set: protection 1 gives only the write lock, 2 only the factory
        // lock, 0 neither.
        station.Schreibschutz = protection == 1;
        station.Werksdefinition = protection == 2;
        QCOMPARE(Store(station), 0);
        // Set before Open, because the window decides which buttons to lock while it loads the
        // station.
        Master_Mode = master;
        Open();
        if (protection == 2 && master == 0) {
            // Refused before it can be pressed: the button is disabled for the factory lock.
            QVERIFY(!Control("cmdErase")->isEnabled());
            // Enabled by hand to reach the refusal inside the handler, which is a second barrier
            // behind the disabled button; Click would otherwise stop at its own check.
            Control("cmdErase")->setEnabled(true);
        } else if (protection == 1) {
            Control("cmdErase")->setEnabled(true);
        }
        Msg_Box_Hook boxes;
        // The question comes first even for a locked station, and the refusal only after Yes, so
        // the answers are queued in that order.
        boxes.expect(Msg_Result(answer));
        if (!refusal.isEmpty())
            boxes.expect();
        Click("cmdErase");
        QCOMPARE(boxes.boxes.value(0).text,
                 QStringLiteral("Wollen Sie die Station wirklich löschen?\r\n"));
        QCOMPARE(boxes.boxes.value(0).default_button, Msg_Result::Yes);
        if (!refusal.isEmpty())
            QCOMPARE(boxes.boxes.value(1).text, refusal);
        QCOMPARE(Is_Stored(Nordmole), !erased);
        if (erased) {
            QCOMPARE(Listed(), QStringList({Leuchtturm}));
            QCOMPARE(window->Stations()->currentIndex(), -1);
            // An erased station must not live on in memory either, where a later save could write
            // it back.
            QCOMPARE(Get_Text(Current_Station.Stationsname).trimmed(), QString());
        }
        QCOMPARE(Station_Busy, 0);
    }

    // A name still listed but gone from the data file: nothing deleted, the list without it.
    void erase_of_a_station_gone_from_the_file() {
        Open();
        StationRecord gone{};
        qint32 status = -1;
        // The record is fetched and deleted through TDF_Station behind the window's back, so the
        // list still offers a name that the file no longer has.
        TDF_Station(TDF_GetEqual, gone, Key(Nordmole), status);
        TDF_Station(TDF_Delete, gone, Key(Nordmole), status);
        Msg_Box_Hook boxes;
        boxes.expect(Msg_Result::Yes);
        Click("cmdErase");
        QCOMPARE(Listed(), QStringList({Leuchtturm}));
        // When the lookup fails the deletion must not fall on another record, so the remaining
        // station is checked as well.
        QVERIFY(Is_Stored(Leuchtturm));
    }

    void erase_in_new_mode_leaves_it_without_a_question() {
        Open();
        Click("cmdNew");
        // In new mode there is no stored station to erase: the button drops the new one, leaves
        // nothing chosen and touches no record, so no answer is queued.
        Click("cmdErase");
        QCOMPARE(New_Mode, 0);
        QCOMPARE(window->Stations()->currentIndex(), -1);
        QCOMPARE(Listed(), QStringList({Leuchtturm, Nordmole}));
    }

    void new_twice_shows_the_stored_station_again() {
        Open();
        General_Edit("txtTelefon")->setText(QStringLiteral("unsaved"));
        Click("cmdNew");
        QCOMPARE(Current_Station.Stationsnummer, 0);
        // The second New works as a cancel. It loads the station from the file again, so the
        // number goes from 0 back to 4711 and the unsaved telephone text is gone.
        Click("cmdNew");
        QCOMPARE(New_Mode, 0);
        QCOMPARE(Current_Station.Stationsnummer, 4711);
        QCOMPARE(General_Edit("txtStation")->text(), QStringLiteral("4711"));
        QCOMPARE(General_Edit("txtTelefon")->text(), QString());
    }

    // The store buttons' boxes end in a line break in every language; the copy refusal's
    // language text comes with the stop icon.
    void boxes_in_another_language() {
        // The texts are put in place before the window opens. They carry no line break of their
        // own in the value, so the one in the boxes has to be added by the window.
        home->Language(QStringLiteral("ENGLISH"),
                       QStringLiteral("[DXSTATION]\r\nmsgText_2=Really erase?\r\n"
                                      "msgText_3=Only stored ones\r\n"));
        Open();
        Msg_Box_Hook boxes;
        // No keeps Nordmole stored; the second answer is for the refusal that Copy gives in new
        // mode.
        boxes.expect(Msg_Result::No);
        boxes.expect();
        Click("cmdErase");
        Click("cmdNew");
        Click("cmdCopy");
        QCOMPARE(boxes.boxes.value(0).text, QStringLiteral("Really erase?\r\n"));
        QCOMPARE(boxes.boxes.value(1).text, QStringLiteral("Only stored ones\r\n"));
        QCOMPARE(boxes.boxes.value(1).icon, Msg_Icon::Error);
        QVERIFY(Is_Stored(Nordmole));
    }

    void copy_in_new_mode_is_refused() {
        Open();
        Click("cmdNew");
        Msg_Box_Hook boxes;
        boxes.expect();
        // Has to be in place before the click, since the refusal must come instead of the dialog
        // and not after it.
        const Dialog_Refused<DXSTATIONCOPY> no_dialog;
        Click("cmdCopy");
        QCOMPARE(boxes.boxes.value(0).text,
                 QStringLiteral("Es können nur gespeicherte Stationen kopiert werden!\r\n"));
        // The built-in text comes with the warning icon, unlike a text from the language file,
        // which comes with the error icon.
        QCOMPARE(boxes.boxes.value(0).icon, Msg_Icon::Warning);
    }

    // Cancel keeps the pages as they were, unsaved edits included.
    void copy_cancelled_keeps_the_edits() {
        Open();
        General_Edit("txtTelefon")->setText(QStringLiteral("unsaved"));
        // The first function clicks Copy, which does not return while the modal dialog is open;
        // the second runs inside that time and here ends it with Cancel.
        VERIFY_DIALOG(Drive_Dialog<DXSTATIONCOPY>(
            [this] { Click("cmdCopy"); },
            [](DXSTATIONCOPY* dialog) {
                QCOMPARE(dialog->Control<QLabel>(QStringLiteral("lblQuelle"))->text(),
                         QStringLiteral("Nordmole"));
                QCOMPARE(dialog->Control<QLineEdit>(QStringLiteral("txtZiel"))->text(),
                         QStringLiteral("Kopie Nordmole"));
                dialog->Control<QAbstractButton>(QStringLiteral("cmdCancel"))->click();
            }));
        QCOMPARE(General_Edit("txtTelefon")->text(), QStringLiteral("unsaved"));
        QCOMPARE(Listed(), QStringList({Leuchtturm, Nordmole}));
    }

    // The proposal keeps 32 characters.
    void a_long_name_is_proposed_cut() {
        const QString long_name = QStringLiteral("Station am Nordkai Mole 12345678");
        QCOMPARE(long_name.size(), 32);
        QCOMPARE(Store(Stored_Station(long_name, 5)), 0);
        Open(long_name);
        VERIFY_DIALOG(Drive_Dialog<DXSTATIONCOPY>(
            [this] { Click("cmdCopy"); },
            [&long_name](DXSTATIONCOPY* dialog) {
                // "Kopie " takes 6 of the 32 characters and leaves 26 for the name, so the
                // proposal ends in "Mole 12".
                QCOMPARE(dialog->Control<QLineEdit>(QStringLiteral("txtZiel"))->text(),
                         QStringLiteral("Kopie ") + long_name.left(26));
                dialog->Control<QAbstractButton>(QStringLiteral("cmdCancel"))->click();
            }));
    }

    // A copy of a protected factory definition is neither; every other byte is the source's.
    void copy_clears_both_flags() {
        StationRecord source = Stored_Or_Fail(Nordmole);
        source.Schreibschutz = 1;
        source.Werksdefinition = 1;
        // Fills the whole customer block with a recognisable byte, so that a copy built from
        // defaults would not pass.
        std::memset(&source.Kunde_Block, 'k', sizeof source.Kunde_Block);
        QCOMPARE(Store(source), 0);
        Master_Mode = 1;
        Open();
        VERIFY_DIALOG(Drive_Dialog<DXSTATIONCOPY>(
            [this] { Click("cmdCopy"); },
            [](DXSTATIONCOPY* dialog) {
                dialog->Control<QLineEdit>(QStringLiteral("txtZiel"))
                    ->setText(QStringLiteral("  Nord Kopie  "));
                dialog->Control<QAbstractButton>(QStringLiteral("cmdOK"))->click();
            }));
        const StationRecord copy = Stored_Or_Fail(QStringLiteral("Nord Kopie"));
        QCOMPARE(copy.Schreibschutz, 0);
        QCOMPARE(copy.Werksdefinition, 0);
        // After the copy Current_Station is the new station, so the bytes compare the file with
        // memory. The 'k' checked below ties both to the source.
        StationRecord expected = Current_Station;
        QCOMPARE(Get_Text(expected.Stationsname).trimmed(), QStringLiteral("Nord Kopie"));
        COMPARE_BYTES(Bytes_Of(copy), Bytes_Of(expected));
        QCOMPARE(copy.Kunde_Block.Auftrag[0], 'k');
        QCOMPARE(window->Stations()->currentText(), QStringLiteral("Nord Kopie"));
        QCOMPARE(Write_Protected, 0);
    }

    // COM3 to COM6 have no handshake list: Save and Copy keep what the shown station holds there,
    // 1 and 0 alike, and a new station has the defaults' 0 whatever was shown before it.
    void the_unlisted_handshakes_are_kept() {
        StationRecord source = Stored_Or_Fail(Nordmole);
        // Six values for COM1 to COM6: the last four, 1, 0, 0 and 1, are those without a list, and
        // both values occur among them.
        const QList<qint32> held{1, 0, 1, 0, 0, 1};
        std::copy(held.begin(), held.end(), source.COM_Handshake);
        QCOMPARE(Store(source), 0);
        Open();
        Click("cmdSave");
        QCOMPARE(Handshakes(Stored_Or_Fail(Nordmole)), held);
        VERIFY_DIALOG(Drive_Dialog<DXSTATIONCOPY>(
            [this] { Click("cmdCopy"); },
            [](DXSTATIONCOPY* dialog) {
                // OK without typing takes the proposed name, "Kopie Nordmole".
                dialog->Control<QAbstractButton>(QStringLiteral("cmdOK"))->click();
            }));
        QCOMPARE(Handshakes(Stored_Or_Fail(QStringLiteral("Kopie Nordmole"))), held);

        Click("cmdNew");
        window->Control<QLineEdit>(QStringLiteral("txtStationName"))
            ->setText(QStringLiteral("Neu"));
        Click("cmdSave");
        // The station shown before New held the mixed values, so six zeros prove that nothing was
        // carried over from it.
        QCOMPARE(Handshakes(Stored_Or_Fail(QStringLiteral("Neu"))), QList<qint32>(6, 0));
    }

    void copy_over_a_stored_name_asks() {
        Open();
        Msg_Box_Hook boxes;
        // One answer for each of the two clicks on OK: No keeps the dialog open and Leuchtturm at
        // 815, then Yes overwrites it with Nordmole's 4711.
        boxes.expect(Msg_Result::No);
        boxes.expect(Msg_Result::Yes);
        VERIFY_DIALOG(Drive_Dialog<DXSTATIONCOPY>(
            [this] { Click("cmdCopy"); },
            [](DXSTATIONCOPY* dialog) {
                dialog->Control<QLineEdit>(QStringLiteral("txtZiel"))->setText(Leuchtturm);
                auto* ok = dialog->Control<QAbstractButton>(QStringLiteral("cmdOK"));
                ok->click();
                QVERIFY(dialog->isVisible());
                QCOMPARE(Stored_Or_Fail(Leuchtturm).Stationsnummer, 815);
                ok->click();
            }));
        QCOMPARE(boxes.boxes.value(0).text,
                 QStringLiteral("Wollen Sie den vorhandenen Datensatz überschreiben?\r\n"));
        QCOMPARE(boxes.boxes.value(0).default_button, Msg_Result::Yes);
        QCOMPARE(Stored_Or_Fail(Leuchtturm).Stationsnummer, 4711);
        QCOMPARE(window->Stations()->currentText(), Leuchtturm);
    }

    // A copy named like its source in another case is a station of its own: it stays chosen, and
    // the next Save leaves the protected source alone.
    void a_copy_differing_in_case_stays_chosen() {
        StationRecord source = Stored_Or_Fail(Nordmole);
        source.Schreibschutz = 1;
        QCOMPARE(Store(source), 0);
        Open();
        VERIFY_DIALOG(Drive_Dialog<DXSTATIONCOPY>(
            [this] { Click("cmdCopy"); },
            [](DXSTATIONCOPY* dialog) {
                dialog->Control<QLineEdit>(QStringLiteral("txtZiel"))
                    ->setText(QStringLiteral("nordmole"));
                // No box is expected: "nordmole" does not count as the stored name "Nordmole", so
                // nothing is asked about overwriting.
                dialog->Control<QAbstractButton>(QStringLiteral("cmdOK"))->click();
            }));
        QCOMPARE(window->Stations()->currentText(), QStringLiteral("nordmole"));
        General_Edit("txtTelefon")->setText(QStringLiteral("040 1234"));
        // The copy is chosen and unlocked, so the telephone number has to reach it alone. The
        // source must still have its lock and an empty number.
        Click("cmdSave");
        const StationRecord kept = Stored_Or_Fail(Nordmole);
        QCOMPARE(kept.Schreibschutz, 1);
        QCOMPARE(Get_Text(kept.Telefonnummer).trimmed(), QString());
        QCOMPARE(Get_Text(Stored_Or_Fail(QStringLiteral("nordmole")).Telefonnummer).trimmed(),
                 QStringLiteral("040 1234"));
    }

    // A store that refuses the copy: the box, the dialog stays, Current_Station is kept.
    void copy_into_a_full_data_file_says_so() {
        Open();
        StationRecord read{};
        QVERIFY(Read_Data_DXSTATION(read)); // the analog outputs come back as the page reads them
        // Taken after the page read above, so that the byte comparison at the end measures only
        // what the refused copy did.
        const StationRecord before = Current_Station;
        const QString file = Data_Directory + QStringLiteral("DX-STATION.TDF");
        QVERIFY(QFileInfo::exists(file));
        Msg_Box_Hook boxes;
        boxes.expect();
        VERIFY_DIALOG(Drive_Dialog<DXSTATIONCOPY>(
            [this] { Click("cmdCopy"); },
            [&file](DXSTATIONCOPY* dialog) {
                // The limit covers just the click on OK and ends with this function. QSKIP leaves
                // only this function, not the whole test.
                const File_Size_Limit full(QFileInfo(file).size());
                if (!full.ok())
                    QSKIP("no file size limit here");
                dialog->Control<QAbstractButton>(QStringLiteral("cmdOK"))->click();
                QVERIFY(dialog->isVisible());
            }));
        QCOMPARE(boxes.boxes.value(0).text,
                 QStringLiteral("Datensatz konnte nicht gespeichert werden!\r\n"));
        QVERIFY(!Is_Stored(QStringLiteral("Kopie Nordmole")));
        COMPARE_BYTES(Bytes_Of(Current_Station), Bytes_Of(before));
    }

    void a_choice_while_filling_is_ignored() {
        Open();
        // Set by hand to put the window in the state it has while it fills its own controls, when
        // a change of selection is not the user's.
        Filling_Controls = 1;
        Choose(Leuchtturm);
        Filling_Controls = 0;
        QCOMPARE(Current_Station.Stationsnummer, 4711);
        // The list already stands on Leuchtturm from the ignored choice, so the index does not
        // change now; it is the direct call of the handler that loads 815.
        Choose(Leuchtturm);
        QCOMPARE(Current_Station.Stationsnummer, 815);
    }

    void a_station_gone_from_the_file_shows_the_defaults() {
        Open();
        StationRecord gone{};
        qint32 status = -1;
        TDF_Station(TDF_GetEqual, gone, Key(Leuchtturm), status);
        TDF_Station(TDF_Delete, gone, Key(Leuchtturm), status);
        Choose(Leuchtturm);
        QCOMPARE(Current_Station.Stationsnummer, 0);
        // The number field shows four digits, so the default 0 reads "0000".
        QCOMPARE(General_Edit("txtStation")->text(), QStringLiteral("0000"));
    }

    // Locking asks, shows the closed lock and locks the pages and the logger buttons; the lock
    // reaches the file with the next save, and the edits made before it are kept.
    void lock_then_save_keeps_the_edits_and_the_lock() {
        Open();
        General_Edit("txtTelefon")->setText(QStringLiteral("first edit"));
        Click("cmdSave");
        // This second edit is only on the page while the first is already in the file. A lock that
        // loaded the station again would lose this one.
        General_Edit("txtHost")->setText(QStringLiteral("second.edit"));
        Msg_Box_Hook boxes;
        boxes.expect(Msg_Result::Yes);
        QTest::mouseClick(window->Control<QLabel>(QStringLiteral("imgSchlossAuf")), Qt::LeftButton);
        QCOMPARE(boxes.boxes.value(0).text,
                 QStringLiteral("Wollen Sie die Konfiguration mit einem Schreibschutz versehen?"));
        QCOMPARE(boxes.boxes.value(0).default_button, Msg_Result::Yes);
        QCOMPARE(Write_Protected, 1);
        QVERIFY(Control("imgSchlossZu")->isVisible());
        QVERIFY(!Control("imgSchlossAuf")->isVisible());
        for (const char* name : {"cmdCFGSchreiben", "cmdSend", "cmdRetrieve", "cmdErase"})
            QVERIFY2(!Control(name)->isEnabled(), name);
        QVERIFY(!window->form->Page_Window(Page_Allgemein)->isEnabled());
        // Save and the page tabs stay usable under the user's lock: without Save the lock could
        // never reach the file, where it is still 0 at this point.
        QVERIFY(Control("cmdSave")->isEnabled());
        QVERIFY(Control("tabStation")->isEnabled());
        QCOMPARE(Stored_Or_Fail(Nordmole).Schreibschutz, 0);
        QCOMPARE(General_Edit("txtHost")->text(), QStringLiteral("second.edit"));

        Click("cmdSave");
        const StationRecord stored = Stored_Or_Fail(Nordmole);
        QCOMPARE(stored.Schreibschutz, 1);
        QCOMPARE(Get_Text(stored.PC_Host).trimmed(), QStringLiteral("second.edit"));
        QCOMPARE(Get_Text(stored.Telefonnummer).trimmed(), QStringLiteral("first edit"));

        // The old window goes before the new one is built, so the lock seen next comes from the
        // file.
        window.reset();
        Open();
        QVERIFY(Control("imgSchlossZu")->isVisible());
        QCOMPARE(Write_Protected, 1);
    }

    void unlock_answered_no_changes_nothing() {
        StationRecord locked = Stored_Or_Fail(Nordmole);
        locked.Schreibschutz = 1;
        QCOMPARE(Store(locked), 0);
        Open();
        Msg_Box_Hook boxes;
        boxes.expect(Msg_Result::No);
        QTest::mouseClick(window->Control<QLabel>(QStringLiteral("imgSchlossZu")), Qt::LeftButton);
        QCOMPARE(Write_Protected, 1);
        QVERIFY(Control("imgSchlossZu")->isVisible());
        // Queued only now, after the first box has taken its No; the same click with Yes then
        // lifts the lock and enables Erase.
        boxes.expect(Msg_Result::Yes);
        QTest::mouseClick(window->Control<QLabel>(QStringLiteral("imgSchlossZu")), Qt::LeftButton);
        QCOMPARE(Write_Protected, 0);
        QVERIFY(Control("imgSchlossAuf")->isVisible());
        QVERIFY(Control("cmdErase")->isEnabled());
    }

    // Outside master mode a factory definition stays locked, also after New twice.
    void a_factory_definition_stays_locked() {
        StationRecord factory = Stored_Or_Fail(Nordmole);
        factory.Werksdefinition = 1;
        QCOMPARE(Store(factory), 0);
        Open();
        // Used before and after New. A check that fails leaves only this function, so the test
        // goes on with the failure recorded. The factory lock differs from the user's: it blocks
        // Save but leaves sending open, and it shows the open padlock, disabled.
        const auto locked = [this] {
            QCOMPARE(Write_Protected, 1);
            QVERIFY(!Control("cmdSave")->isEnabled());
            QVERIFY(!Control("cmdRetrieve")->isEnabled());
            QVERIFY(!Control("cmdErase")->isEnabled());
            QVERIFY(Control("cmdSend")->isEnabled());
            QVERIFY(Control("cmdCFGSchreiben")->isEnabled());
            QVERIFY(!Control("imgSchlossAuf")->isEnabled());
            QVERIFY(Control("imgSchlossAuf")->isVisible());
            auto* check = window->Control<QAbstractButton>(QStringLiteral("chkWerksdefinition"));
            QVERIFY(check->isChecked());
            QVERIFY(!check->isEnabled());
        };
        locked();
        Click("cmdNew");
        // A new station is not the factory's, so Save is free until the second New brings the
        // definition back with its locks.
        QVERIFY(Control("cmdSave")->isEnabled());
        Click("cmdNew");
        locked();
    }
};

// Supplies main with a QApplication, which the real widgets need.
QTEST_MAIN(Tst_Station_Buttons)
#include "tst_station_buttons.moc"
