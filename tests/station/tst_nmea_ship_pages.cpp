// The NMEA and ship pages in the station window, and the operating-mode rule that ties the ship
// page and the switching-output pages to the station's mode.
#include "forms/tab_strip.h"
#include "records/record_lists.h"
#include "station/pages/tmkommunikation.h"
#include "station/pages/tmmessen0140.h"
#include "station/pages/tmnmea.h"
#include "station/pages/tmnmea2.h"
#include "station/pages/tmoc1.h"
#include "station/pages/tmoc2.h"
#include "station/pages/tmschiff.h"
#include "station/station_channels.h"
#include "station/station_windows.h"
#include "station_fixture.h"
#include "support/service_hooks.h"
#include "support/test_files.h"
#include "user_choice.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include <cstring>

namespace {

const QString Nordmole = QStringLiteral("Nordmole");
const QString Leuchtturm = QStringLiteral("Leuchtturm");
// One spelling serves as the sensor file's key, as the sensor of channel 5 in the station and as
// the text expected in the channel list, so the three must stay equal.
const QString Speed_Sensor = QStringLiteral("WG m/s");

// Takes the object's whole memory, reserve bytes included, so a comparison also catches changes in
// fields no test names. The QByteArray holds its own copy, so a temporary such as the result of
// Read() may be passed.
template <class T> QByteArray Bytes_Of(const T& block) {
    return QByteArray(reinterpret_cast<const char*>(&block), sizeof block);
}

// The 23 ship fields, in record order.
QByteArray Ship_Bytes(const StationRecord& station) {
    // Cuts a half-open range out of the record, from the first offset up to but not including the
    // end. Two such ranges are joined so that the reserve between them stays out of the
    // comparison; with every field cleared, the result is 23 * 4 = 92 zero bytes.
    const auto bytes = [&station](std::size_t first, std::size_t end) {
        return QByteArray(reinterpret_cast<const char*>(&station) + first, qsizetype(end - first));
    };
    return bytes(offsetof(StationRecord, Bordrechner_Redundant),
                 offsetof(StationRecord, Reserve_01EC)) +
           bytes(offsetof(StationRecord, Tunnel_Aktiv), offsetof(StationRecord, OC_Settings));
}

// Sets all 23 fields to nonzero values, so that a cleared one shows. The seed moves just two of
// them: seed 1 gives Bordrechner_COM 2 and Heading_Kanal 41, seed 2 gives 3 and 42. The remainder
// keeps the port within 1 to 5.
void Set_Ship_Fields(StationRecord& station, qint32 seed) {
    station.Bordrechner_Redundant = 1;
    station.Bordrechner_COM = 1 + seed % 5;
    station.Rechner2_COM = 2;
    station.Heading_Kanal = 40 + seed;
    station.Speed_Kanal = 41;
    station.Course_Kanal = 42;
    station.Bordrechner_Aktiv = 1;
    station.Tunnel_Aktiv = 1;
    station.Tunnel_Redundant = 1;
    station.Tunnel_Hauptrechner_COM = 3;
    station.Tunnel_Rechner2_COM = 4;
    station.Tunnel_Port_COM = 5;
    station.Funktionsart = 1;
    // The eight wind channels differ from one another, so two fields swapped between page and
    // record are noticed. STB_WR_Kanal 13 comes back as an expected value in
    // the_funktionsart_rule.
    station.PT_WR_Kanal = 11;
    station.PT_WG_Kanal = 12;
    station.STB_WR_Kanal = 13;
    station.STB_WG_Kanal = 14;
    station.TrueWind_WR_Kanal = 15;
    station.TrueWind_WG_Kanal = 16;
    station.PTSTB_WR_Kanal = 17;
    station.PTSTB_WG_Kanal = 18;
    station.Wind_Correction = 1;
    station.Schiffstyp = 6;
}

// Every sentence with values its lists hold; the computed fields as the read makes them.
NMEA_Settings Full_NMEA(qint32 seed) {
    // Zeroed before Init_NMEA, so that a field set neither there nor below holds no garbage when
    // the block is compared byte by byte.
    NMEA_Settings nmea{};
    Init_NMEA(nmea);
    nmea.NMEA_Aktiv = 1;
    nmea.MWV_Aktiv = 1;
    // The port arrays count from 0: element 0 is COM1 and element 4 is COM5.
    nmea.MWV_COM[0] = 1;
    nmea.MWV_COM[4] = 1;
    nmea.MWV_Rate = 1;
    nmea.MWV_TrueWind = 1;
    nmea.MWV_WR_Kanal = 3;
    nmea.MWV_Format = 2;
    nmea.MWV_WG_Kanal = 5; // its sensor measures in m/s
    // A computed field, not one the user enters: channel 5 uses Kanal_Sensor[4], which
    // Ship_Station fills with the m/s sensor that init() puts into the file. It must be 1 here for
    // the block to come back unchanged; without that sensor the save writes 0.
    nmea.MWV_WG_ms = 1;
    nmea.MWV_Einheit = 1;
    nmea.MWD_COM[2] = 1;
    nmea.MWD_WR_Kanal = 7;
    nmea.MWD_Format = 1;
    nmea.MWD_WG_Kanal = 8;
    nmea.MTA_Aktiv = 1;
    nmea.MTA_COM[1] = 1;
    // The one seeded NMEA value: seed 2 gives channel 22, by which
    // a_second_ship_station_shows_its_own_fields tells the two stations apart.
    nmea.MTA_Kanal = 20 + seed;
    nmea.MHU_Kanal[0] = 21;
    nmea.MHU_Kanal[1] = 22;
    nmea.MHU_Kanal[2] = 23;
    nmea.MHU_Rate = 1;
    nmea.MMB_Aktiv = 1;
    nmea.MMB_COM[3] = 1;
    nmea.MMB_Format = 3;
    nmea.MMB_Kanal = 24;
    nmea.MTW_Kanal[0] = 25;
    nmea.MTW_Kanal[1] = 26;
    nmea.CL31_Aktiv = 1;
    nmea.CL31_COM[2] = 1;
    nmea.CL31_Format = 2;
    nmea.CL31_Kanal[0] = 58;
    nmea.CL31_Kanal[1] = 59;
    nmea.CL31_Kanal[2] = 60;
    nmea.TXT_Aktiv = 1;
    nmea.TXT_COM[0] = 1;
    nmea.TXT_COM[2] = 1;
    nmea.TXT_Rate = 1;
    for (int i = 0; i < TXT_Inputs; ++i)
        nmea.TXT_Kanal[i] = 30 + i;
    return nmea;
}

// A ship station whose ports COM1 to COM5 all speak NMEA.
StationRecord Ship_Station(const QString& name, qint32 seed = 0) {
    // The result is only a record in memory; a test that needs it in the file calls Store itself.
    // Tests for a standard mode overwrite Betriebsart afterwards and so start with ship fields
    // that the mode does not allow.
    StationRecord station = Stored_Station(name, 4711);
    station.Betriebsart = 2;
    for (int k = 0; k < 5; ++k)
        station.COM_Protokoll[k] = 1;
    station.NMEA_Settings = Full_NMEA(seed);
    Set_Ship_Fields(station, seed);
    // Sensor names count from 0, so element 4 belongs to channel 5, the one MWV_WG_Kanal names.
    Put_Text(station.Kanal_Sensor[4], Speed_Sensor);
    return station;
}

// Controls that share a name are told apart by index. In the port boxes of the first NMEA page,
// sentence row s and port k, both from 0, meet at 5 * s + k, so row 1 and COM3 give 7.
QAbstractButton* Box(const Page* page, const char* name, int index = 0) {
    return page->Control<QAbstractButton>(QString::fromLatin1(name), index);
}
QComboBox* List(const Page* page, const char* name, int index = 0) {
    return page->Control<QComboBox>(QString::fromLatin1(name), index);
}

} // namespace

// Most tests send a record through the pages and compare what comes back: Show fills the controls,
// clicks and choices change them, and Read collects them into a new record. Current_Station is
// shared with the window's code, which stores into it and shows from it on tab changes, so tests
// also look at it or change it directly.
class Tst_NMEA_Ship_Pages : public QObject {
    Q_OBJECT

    std::unique_ptr<Station_Home> home;
    // Declared after home, so it is destroyed first even if cleanup() has not run.
    std::unique_ptr<Station_Form> window;

    // The assignment builds the new window before it destroys the old one. Tests that reopen
    // therefore call window.reset() first, or two windows would exist for a moment and the old one
    // would still be there while the new one loads.
    void Open() { window = std::make_unique<Station_Form>(); }
    // Show_Data_DXSTATION takes a record it may change, for instance when the mode rule clears
    // ship fields. It gets a copy, so the caller's station stays intact as the value to compare
    // with, and the changed copy becomes Current_Station.
    void Show(const StationRecord& station) {
        Current_Station = station;
        StationRecord shown = station;
        Show_Data_DXSTATION(shown);
        Current_Station = shown;
    }
    // Starts from a zeroed record, so the result holds nothing left over from an earlier read. The
    // QtTest check macros return without a value and cannot be used in a function that returns a
    // record, hence qFatal, which ends the whole test program when the read is refused.
    StationRecord Read() {
        StationRecord record{};
        if (!Read_Data_DXSTATION(record))
            qFatal("the read stopped");
        return record;
    }
    // A real mouse click in the middle of the tab, so the window's own store and show code runs as
    // it does for a user. A failed check here leaves only this helper; the calling test is marked
    // as failed but runs on.
    void Choose_Tab(int item) {
        auto* tabs = window->Control<Tab_Strip>(QStringLiteral("tabStation"));
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(item).center());
        QCOMPARE(tabs->currentIndex(), item);
    }
    void Click(const Page* page, const char* name, int index = 0) {
        QAbstractButton* button = Box(page, name, index);
        // A disabled button ignores the click, and the test would then go on as if it had been
        // pressed.
        QVERIFY2(button->isEnabled(), name);
        QTest::mouseClick(button, Qt::LeftButton);
    }

private slots:
    void initTestCase() { Install_Station_Windows(); }
    // The speed sensor in the sensor file, so that the window loads it with the library.
    void init() {
        // The order counts: the files first, then the sensor record, and the window last, since it
        // loads the sensor library when it opens.
        home = std::make_unique<Station_Home>();
        SensorRecord speed{};
        Put_Text(speed.Sensorname, Speed_Sensor);
        speed.Windeinheit = 1;
        // Starts at a value that is not success, so a call that never sets the status fails the
        // check.
        qint32 status = -1;
        TDF_Sensor(TDF_Insert, speed, Key(Speed_Sensor, Sensor_Key_Size), status);
        QCOMPARE(status, 0);
        Open();
    }
    // The reverse of init(): the window goes while the station home it was opened in still exists.
    void cleanup() {
        window.reset();
        home.reset();
    }

    void a_ship_station_comes_back_data() {
        QTest::addColumn<int>("funktionsart");
        QTest::newRow("two sensors") << 1;
        QTest::newRow("one sensor") << 0;
    }
    void a_ship_station_comes_back() {
        QFETCH(int, funktionsart);
        StationRecord station = Ship_Station(Nordmole);
        station.Funktionsart = funktionsart;
        Show(station);
        // List 1 is the channel of MWV_WG_Kanal. Its entry is the channel number with three
        // spaces, 6 characters, and then the sensor name padded to 32.
        QCOMPARE(List(TMNMEA_Handle, "cbNMEAKanal", 1)->currentText(),
                 QStringLiteral("S05   ") + Speed_Sensor.leftJustified(32));
        const StationRecord read = Read();
        COMPARE_BYTES(Bytes_Of(read.NMEA_Settings), Bytes_Of(station.NMEA_Settings));
        StationRecord expected = station;
        // With one sensor the STB and PTSTB channels are read as 0, while PT and TrueWind keep 11,
        // 12, 15 and 16.
        if (funktionsart == 0)
            expected.STB_WR_Kanal = expected.STB_WG_Kanal = expected.PTSTB_WR_Kanal =
                expected.PTSTB_WG_Kanal = 0;
        COMPARE_BYTES(Ship_Bytes(read), Ship_Bytes(expected));
        // Read twice without a change: the same.
        COMPARE_BYTES(Bytes_Of(Read().NMEA_Settings), Bytes_Of(read.NMEA_Settings));
    }

    // The port boxes follow the serial-ports page as it is when the pages are shown.
    void a_port_that_is_not_nmea() {
        StationRecord station = Ship_Station(Nordmole);
        // Together with the MWD, CL31 and TXT flags from Full_NMEA, all eight sentences now have
        // COM3 set, so each 0 in the read below proves that a flag was dropped.
        station.NMEA_Settings.MWV_COM[2] = station.NMEA_Settings.MHU_COM[2] = 1;
        station.NMEA_Settings.MMB_COM[2] = station.NMEA_Settings.MTW_COM[2] = 1;
        station.NMEA_Settings.MTA_COM[2] = 1;
        station.COM_Protokoll[2] = 0;
        Show(station);
        for (int s = 0; s < NMEA_Sentence_Rows; ++s) {
            // Index 5 * s + 2 is COM3 in row s. The neighbour at 5 * s + 1 is COM2, which still
            // speaks NMEA and must stay usable.
            QVERIFY(!Box(TMNMEA_Handle, "chkCOM", 5 * s + 2)->isEnabled());
            QVERIFY(!Box(TMNMEA_Handle, "chkCOM", 5 * s + 2)->isChecked());
            QVERIFY(Box(TMNMEA_Handle, "chkCOM", 5 * s + 1)->isEnabled());
        }
        QVERIFY(!Box(TMNMEA2_Handle, "chkCOM", 2)->isEnabled());
        const StationRecord read = Read();
        // Byte offsets of the eight COM3 flags inside NMEA_Settings. They are written out by hand,
        // so a change to the layout of that block must be carried over here; the compiler will not
        // notice.
        for (std::size_t offset : {0x10, 0x44, 0x70, 0x94, 0xC0, 0xE4, 0x10C, 0x138}) {
            qint32 flag = -1;
            std::memcpy(&flag, reinterpret_cast<const char*>(&read.NMEA_Settings) + offset, 4);
            QCOMPARE(flag, 0);
        }
        // COM1 still speaks NMEA, so its flag must survive: the read drops flags by port, not for
        // the whole sentence.
        QCOMPARE(read.NMEA_Settings.MWV_COM[0], 1);

        // A protocol changed on its page counts from the next showing on.
        Choose_Tab(Page_Kommunikation);
        User_Chooses(Port_Combo("cbProtokoll", 2), 1);
        QVERIFY(!Box(TMNMEA_Handle, "chkCOM", 2)->isEnabled());
        Choose_Tab(Page_NMEA);
        QVERIFY(Box(TMNMEA_Handle, "chkCOM", 2)->isEnabled());
        QVERIFY(Box(TMNMEA2_Handle, "chkCOM", 2)->isEnabled());
    }

    // Leaving a page of a block stores it, entering one shows the block; help by tab.
    void tab_changes_store_and_show() {
        Show(Ship_Station(Nordmole));
        Choose_Tab(Page_NMEA);
        QCOMPARE(Station_Help_Context, 1107);
        // Box 3 belongs to MHU, which Full_NMEA does not switch on. Setting it changes only the
        // control; Current_Station learns of it when the tab is left.
        Box(TMNMEA_Handle, "Protokoll", 3)->setChecked(true);
        Choose_Tab(Page_Schiff);
        QCOMPARE(Station_Help_Context, 1108);
        QCOMPARE(Current_Station.NMEA_Settings.MHU_Aktiv, 1);
        QVERIFY(Box(TMNMEA_Handle, "Protokoll", 3)->isChecked());
        Box(TMSCHIFF_Handle, "chkTunnel")->setChecked(false);
        Choose_Tab(Page_Allgemein);
        QCOMPARE(Current_Station.Tunnel_Aktiv, 0);
        // Changed in the record behind the pages' backs, so the new texts can appear only if
        // entering the tab shows Current_Station again.
        Current_Station.Schiffstyp = 4;
        Current_Station.NMEA_Settings.MTA_Rate = 0;
        Choose_Tab(Page_Schiff);
        QCOMPARE(List(TMSCHIFF_Handle, "cbSchiffstyp")->currentText(),
                 QStringLiteral("PV without Mast"));
        // The ship tab was entered, yet the NMEA page shows the new rate too: the pages of the
        // block are refreshed together.
        QCOMPARE(List(TMNMEA_Handle, "cbWiederholrate", 2)->currentText(), QStringLiteral("1 Hz"));
        Choose_Tab(Page_NMEA2);
        QCOMPARE(Station_Help_Context, 1107);
    }

    void a_second_ship_station_shows_its_own_fields() {
        StationRecord a = Ship_Station(Nordmole, 1);
        StationRecord b = Ship_Station(Leuchtturm, 2);
        // MTW on and MWV off is the opposite of what station a is given for MWV, so a box left
        // over from the first station would be caught.
        b.NMEA_Settings.MTW_Aktiv = 1;
        b.NMEA_Settings.MWV_Aktiv = 0;
        QCOMPARE(Store(a), 0);
        QCOMPARE(Store(b), 0);
        window.reset();
        home->Workplace(Nordmole);
        Open();
        // The list index equals the channel number, as entry 0 means no channel. Seed 1 gives 40 +
        // 1 = 41, and seed 2 below gives 42.
        QCOMPARE(List(TMSCHIFF_Handle, "cbSchiffKanal")->currentIndex(), 41);
        QComboBox* stations = window->Stations();
        stations->setCurrentIndex(stations->findText(Leuchtturm));
        // Called directly after the index is set, so that the chosen station is loaded as after a
        // choice by the user.
        window->form->DXSTATION_CBSTATION_CBN_SELCHANGE();
        QCOMPARE(List(TMSCHIFF_Handle, "cbSchiffKanal")->currentIndex(), 42);
        QCOMPARE(List(TMSCHIFF_Handle, "cbBordrechnerCOM")->currentIndex(), 3);
        QCOMPARE(List(TMNMEA_Handle, "cbNMEAKanal", 4)->currentIndex(), 22);
        QVERIFY(Box(TMNMEA_Handle, "Protokoll", 5)->isChecked());
        QVERIFY(!Box(TMNMEA_Handle, "Protokoll", 0)->isChecked());
        const StationRecord read = Read();
        COMPARE_BYTES(Ship_Bytes(read), Ship_Bytes(b));
        COMPARE_BYTES(Bytes_Of(read.NMEA_Settings), Bytes_Of(b.NMEA_Settings));
    }

    // From a standard mode to a ship mode and back, through the general page.
    void the_operating_mode_rule() {
        StationRecord station = Ship_Station(Nordmole);
        station.Betriebsart = 0;
        // One value in each switching output, to see them kept in a standard mode and reset in a
        // ship mode.
        station.OC_Settings.OC1.Prozess_Aktiv = 1;
        station.OC_Settings.OC2.Start_Zeit.MM = 33;
        Show(station);
        // Elements count from 0, so 0 is S01 and 6 is S07. The colour is read through the label's
        // own background role, since that is the palette entry it paints with.
        const auto colour = [](int element) {
            QLabel* label = Channel_Rows.at(std::size_t(element)).kanal;
            return label->palette().color(label->backgroundRole());
        };
        const auto all_colours = [&colour](QColor s01_s07, QColor others) {
            for (int element : {0, 6})
                QCOMPARE(colour(element), s01_s07);
            for (int element : {1, 2, 3, 7, 8, 9})
                QCOMPARE(colour(element), others);
        };
        const QColor light(128, 255, 128);
        // Standard: ship fields cleared, the ship page locked but its tunnel frame.
        QVERIFY(TMOC1_Handle->isEnabled() && TMOC2_Handle->isEnabled());
        // isHidden() asks for the label's own state. isVisible() would be false for everything on
        // a page whose tab is not in front, whatever the rule did.
        QVERIFY(TMOC1_Handle->Control(QStringLiteral("lblInfo"))->isHidden());
        QVERIFY(!TMSCHIFF_Handle->Control(QStringLiteral("lblInfo"))->isHidden());
        QVERIFY(!List(TMSCHIFF_Handle, "cbSchiffWind", 0)->isEnabled());
        QVERIFY(!Box(TMSCHIFF_Handle, "FRAME1.chkBordrechner")->isEnabled());
        QVERIFY(Box(TMSCHIFF_Handle, "FRAME2.chkBordrechner")->isEnabled());
        QVERIFY(List(TMSCHIFF_Handle, cbTunnelCOM[2])->isEnabled());
        QVERIFY(window->Control(QStringLiteral("imgSchiff"))->isHidden());
        all_colours(light, light);
        // The tunnel frame stays usable in a standard mode, but its stored fields are cleared with
        // the rest.
        QCOMPARE(Ship_Bytes(Read()), QByteArray(23 * 4, '\0'));
        QCOMPARE(Current_Station.OC_Settings.OC2.Start_Zeit.MM, 33);

        // Ship: the switching outputs reset and locked, the ship page open.
        User_Chooses(HWND_TMALLGEMEIN->Control<QComboBox>(QStringLiteral("cbBetriebsart")), 2);
        QVERIFY(!TMOC1_Handle->isEnabled() && !TMOC2_Handle->isEnabled());
        QVERIFY(!TMOC2_Handle->Control(QStringLiteral("lblInfo"))->isHidden());
        QVERIFY(TMSCHIFF_Handle->Control(QStringLiteral("lblInfo"))->isHidden());
        QVERIFY(!window->Control(QStringLiteral("imgSchiff"))->isHidden());
        QVERIFY(List(TMSCHIFF_Handle, "cbSchiffWind", 0)->isEnabled());
        QVERIFY(Box(TMSCHIFF_Handle, "chkDS")->isEnabled());
        QCOMPARE(TMOC1_Handle->Control<QLineEdit>(QStringLiteral("txtMM"), 5)->text(),
                 QStringLiteral("00"));
        QVERIFY(!Box(TMOC1_Handle, "chkProzess")->isChecked());
        all_colours(light, light);
        // The sensor variant changes the colours in a ship mode: S01 and S07 turn pale and the
        // others dark green. The second click must bring back the common colour.
        Click(HWND_TMALLGEMEIN, "chkVariante");
        all_colours(QColor(223, 255, 223), QColor(0, 128, 0));
        Click(HWND_TMALLGEMEIN, "chkVariante");
        all_colours(light, light);

        // Back to standard: the switching outputs usable with their values.
        Box(TMOC1_Handle, "chkZyklus", 1)->setChecked(true);
        // Set in the ship mode so that the return to a standard mode has something to clear.
        Box(TMSCHIFF_Handle, "chkDS")->setChecked(true);
        User_Chooses(HWND_TMALLGEMEIN->Control<QComboBox>(QStringLiteral("cbBetriebsart")), 1);
        QVERIFY(TMOC1_Handle->isEnabled());
        // The box was ticked from code while its page was locked, so this shows that going back to
        // a standard mode unlocks the page without resetting it again.
        QVERIFY(Box(TMOC1_Handle, "chkZyklus", 1)->isChecked());
        QVERIFY(!Box(TMSCHIFF_Handle, "chkDS")->isChecked());
        QVERIFY(!Box(TMSCHIFF_Handle, "chkDS")->isEnabled());
    }

    // Protection keeps everything the rule would reset, through show, tab changes and read; the
    // picture, the infos and the labels still show the station's own mode.
    void a_protected_station_keeps_its_fields_data() {
        QTest::addColumn<bool>("factory");
        QTest::addColumn<qint32>("mode");
        QTest::newRow("protected, standard") << false << 0;
        QTest::newRow("protected, ship") << false << 3;
        QTest::newRow("factory, standard") << true << 1;
        QTest::newRow("factory, ship") << true << 2;
    }
    void a_protected_station_keeps_its_fields() {
        QFETCH(bool, factory);
        QFETCH(qint32, mode);
        // The rule last ran for a station of the other kind.
        StationRecord other = Ship_Station(Leuchtturm);
        // Modes from 2 on are ship modes. A ship case is preceded by a standard station and the
        // other way round, so locks, pictures or labels left over from the previous station would
        // fail the checks.
        other.Betriebsart = mode >= 2 ? 0 : 2;
        other.Sensorvariante = 1;
        Show(other);
        StationRecord station = Ship_Station(Nordmole);
        station.Betriebsart = mode;
        station.Sensorvariante = 1;
        (factory ? station.Werksdefinition : station.Schreibschutz) = 1;
        station.OC_Settings.OC1.Fehler_Aktiv = 1;
        for (OC_Ausgang* output : {&station.OC_Settings.OC1, &station.OC_Settings.OC2})
            for (OC_Bereich& row : output->Bereich) {
                // Both limits are exact in binary and short in decimal, so the way through the
                // text fields cannot change a byte.
                row.Bereich_Min = -5.5;
                row.Bereich_Max = 7.25;
            }
        // The comparison covers the reserve as well, and the read starts from a zeroed record.
        std::memset(station.OC_Settings.Reserve, 0, sizeof station.OC_Settings.Reserve);
        Show(station);
        const bool ship = mode >= 2;
        QCOMPARE(window->Control(QStringLiteral("imgSchiff"))->isHidden(), !ship);
        QCOMPARE(TMOC1_Handle->Control(QStringLiteral("lblInfo"))->isHidden(), !ship);
        QCOMPARE(TMOC2_Handle->Control(QStringLiteral("lblInfo"))->isHidden(), !ship);
        QCOMPARE(TMSCHIFF_Handle->Control(QStringLiteral("lblInfo"))->isHidden(), ship);
        QLabel* s02 = Channel_Rows.at(1).kanal;
        QCOMPARE(s02->palette().color(s02->backgroundRole()),
                 ship ? QColor(0, 128, 0) : QColor(128, 255, 128));
        QVERIFY(!TMOC1_Handle->isEnabled() && !TMOC2_Handle->isEnabled());
        // Leaving a tab stores its page, so the round puts every one of these blocks through a
        // store. Page_Allgemein comes last so that the ship page is left too.
        for (int tab : {Page_OC1, Page_OC2, Page_NMEA, Page_Schiff, Page_Allgemein})
            Choose_Tab(tab);
        const StationRecord read = Read();
        COMPARE_BYTES(Bytes_Of(read.OC_Settings), Bytes_Of(station.OC_Settings));
        COMPARE_BYTES(Ship_Bytes(read), Ship_Bytes(station));
    }

    void the_funktionsart_rule_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("rows_shown");
        QTest::addColumn<int>("stb_channel");
        QTest::newRow("2 to 1") << 1 << 0 << false << 0;
        // The station carries STB channel 13, but showing it with one sensor drops the value.
        // Switching to two sensors brings the rows back empty, hence 0; only a station that had
        // two sensors throughout keeps 13.
        QTest::newRow("1 to 2") << 0 << 1 << true << 0;
        QTest::newRow("2 to 2") << 1 << 1 << true << 13;
    }
    void the_funktionsart_rule() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, rows_shown);
        QFETCH(int, stb_channel);
        StationRecord station = Ship_Station(Nordmole);
        station.Funktionsart = from;
        Show(station);
        Choose_Tab(Page_Schiff);
        User_Chooses(List(TMSCHIFF_Handle, "cbFunktionsart"), to);
        // isVisible() works here because the ship tab was brought to the front first.
        for (int i = 2; i <= 5; ++i)
            QCOMPARE(List(TMSCHIFF_Handle, "cbSchiffWind", i)->isVisible(), rows_shown);
        QCOMPARE(TMSCHIFF_Handle->Control(QStringLiteral("Label7"), 0)->isVisible(), rows_shown);
        QVERIFY(TMSCHIFF_Handle->Control(QStringLiteral("Label7"), 1)->isVisible());
        QCOMPARE(List(TMSCHIFF_Handle, "cbSchiffWind", 2)->currentIndex(), stb_channel);
        QCOMPARE(List(TMSCHIFF_Handle, "cbSchiffWind", 0)->currentIndex(), 11);
        QCOMPARE(Read().STB_WR_Kanal, stb_channel);
    }

    void the_erase_buttons_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("question");
        const QString nmea = QStringLiteral(
            "Wollen Sie wirklich alle NMEA_Einstellungen auf beiden NMEA Seiten löschen?");
        const QString ship = QStringLiteral(
            "Wollen Sie wirklich alle Schiffseinstellungen auf dieser Seite löschen?");
        // The page constants are cast because the column is declared as int and QFETCH needs
        // exactly that type.
        QTest::newRow("NMEA 2, Yes") << int(Page_NMEA2) << true << nmea;
        QTest::newRow("NMEA 1, No") << int(Page_NMEA) << false << nmea;
        QTest::newRow("ship, Yes") << int(Page_Schiff) << true << ship;
        QTest::newRow("ship, No") << int(Page_Schiff) << false << ship;
    }
    void the_erase_buttons() {
        QFETCH(int, page);
        QFETCH(bool, yes);
        QFETCH(QString, question);
        const StationRecord station = Ship_Station(Nordmole);
        Show(station);
        Choose_Tab(page);
        Msg_Box_Hook boxes;
        boxes.expect(yes ? Msg_Result::Yes : Msg_Result::No);
        // The button is looked up on the page that belongs to the tab, so one test serves both
        // NMEA pages and the ship page.
        Click(static_cast<const Page*>(window->form->Page_Window(Station_Page_Item(page))),
              "cmdErasePage");
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes.first().text, question);
        QCOMPARE(boxes.boxes.first().buttons, Msg_Buttons::Yes_No);
        QCOMPARE(boxes.boxes.first().icon, Msg_Icon::Question);
        // No is preset, so pressing Enter without reading does not erase anything.
        QCOMPARE(boxes.boxes.first().default_button, Msg_Result::No);
        const StationRecord read = Read();
        // The question speaks of both NMEA pages, so Yes on the second one must empty the whole
        // block, first page included. Each erase leaves the other block as it was.
        const bool nmea_cleared = yes && page != Page_Schiff;
        const bool ship_cleared = yes && page == Page_Schiff;
        COMPARE_BYTES(Bytes_Of(read.NMEA_Settings),
                      nmea_cleared ? QByteArray(512, '\0') : Bytes_Of(station.NMEA_Settings));
        COMPARE_BYTES(Ship_Bytes(read),
                      ship_cleared ? QByteArray(23 * 4, '\0') : Ship_Bytes(station));
        if (nmea_cleared) {
            QVERIFY(!Box(TMNMEA_Handle, "Protokoll", 0)->isChecked());
            // The sentence had unit 1; the cleared 0 shows as kt.
            QCOMPARE(List(TMNMEA_Handle, "cbAusgabeeinheit")->currentText(), QStringLiteral("kt"));
        }
        if (ship_cleared) {
            QCOMPARE(List(TMSCHIFF_Handle, "cbFunktionsart")->currentText(),
                     QStringLiteral("1   Sensor"));
            QCOMPARE(List(TMSCHIFF_Handle, cbTunnelCOM[1])->currentText(), QStringLiteral("---"));
            // The rows of two sensors stay until the pages are shown again.
            QVERIFY(List(TMSCHIFF_Handle, "cbSchiffWind", 3)->isVisible());
        }
    }

    // What the rule reset on loading stays reset when its pages are entered again.
    void a_loaded_station_keeps_the_reset() {
        StationRecord standard = Ship_Station(Nordmole);
        standard.Betriebsart = 0;
        standard.PC_Port = 0;
        StationRecord ship = Ship_Station(Leuchtturm);
        ship.PC_Port = 0;
        ship.OC_Settings.OC1.Prozess_Aktiv = 1;
        QCOMPARE(Store(standard), 0);
        QCOMPARE(Store(ship), 0);
        window.reset();
        home->Workplace(Nordmole);
        Open();
        // Entering the tab shows Current_Station again. Had the reset reached only the controls
        // and not the record, the tunnel box would be ticked once more here.
        Choose_Tab(Page_Schiff);
        QVERIFY(!Box(TMSCHIFF_Handle, "chkTunnel")->isChecked());
        QCOMPARE(Ship_Bytes(Read()), QByteArray(23 * 4, '\0'));
        QComboBox* stations = window->Stations();
        stations->setCurrentIndex(stations->findText(Leuchtturm));
        window->form->DXSTATION_CBSTATION_CBN_SELCHANGE();
        Choose_Tab(Page_OC1);
        QVERIFY(!Box(TMOC1_Handle, "chkProzess")->isChecked());
        QCOMPARE(Read().OC_Settings.OC1.Prozess_Aktiv, 0);
    }

    // A sensor deleted from the file no longer measures in m/s once the window has loaded the
    // library anew, though the list still holds its record past the count.
    void a_deleted_speed_sensor_no_longer_counts() {
        StationRecord station = Ship_Station(Nordmole);
        station.PC_Port = 0;
        QCOMPARE(Store(station), 0);
        // The window must be gone before the sensor is deleted, so that the one opened below has
        // to load the library from the changed file.
        window.reset();
        SensorRecord gone{};
        qint32 status = -1;
        TDF_Sensor(TDF_GetEqual, gone, Key(Speed_Sensor, Sensor_Key_Size), status);
        TDF_Sensor(TDF_Delete, gone, Key(Speed_Sensor, Sensor_Key_Size), status);
        QCOMPARE(status, 0);
        home->Workplace(Nordmole);
        Open();
        QCOMPARE(All_Sensors_Count, 0);
        QTest::mouseClick(window->Control<QAbstractButton>(QStringLiteral("cmdSave")),
                          Qt::LeftButton);
        const StationRecord stored = Stored(Nordmole, status);
        QCOMPARE(status, 0);
        // The channel stays as entered while the computed flag drops from the stored 1 to 0: the
        // save works it out from the sensors now loaded and does not carry over the old value.
        QCOMPARE(stored.NMEA_Settings.MWV_WG_Kanal, 5);
        QCOMPARE(stored.NMEA_Settings.MWV_WG_ms, 0);
    }

    // A standard station switched to a ship mode and saved: the file holds the reset block.
    void switched_to_a_ship_mode_and_saved() {
        StationRecord station = Stored_Station(Nordmole, 4711);
        station.PC_Port = 0;
        // One value in each output that the switch to a ship mode has to remove; otherwise an
        // untouched block could pass for a reset one.
        station.OC_Settings.OC1.Zyklus_Aktiv = 1;
        station.OC_Settings.OC2.Bereich[0].Bereich_Kanal = 3;
        QCOMPARE(Store(station), 0);
        window.reset();
        home->Workplace(Nordmole);
        Open();
        User_Chooses(HWND_TMALLGEMEIN->Control<QComboBox>(QStringLiteral("cbBetriebsart")), 2);
        QTest::mouseClick(window->Control<QAbstractButton>(QStringLiteral("cmdSave")),
                          Qt::LeftButton);
        qint32 status = -1;
        const StationRecord stored = Stored(Nordmole, status);
        QCOMPARE(status, 0);
        QCOMPARE(stored.Betriebsart, 2);
        // Init_OC alone does not give the bytes in the file: the save leaves the reserve at zero
        // and writes the limits -999.99 and 9999.99 into every row, so both are added to the
        // expected block.
        OC_Settings reset{};
        Init_OC(reset);
        std::memset(reset.Reserve, 0, sizeof reset.Reserve);
        for (OC_Ausgang* output : {&reset.OC1, &reset.OC2})
            for (OC_Bereich& row : output->Bereich) {
                row.Bereich_Min = -999.99;
                row.Bereich_Max = 9999.99;
            }
        COMPARE_BYTES(Bytes_Of(stored.OC_Settings), Bytes_Of(reset));
    }
};

QTEST_MAIN(Tst_NMEA_Ship_Pages)
#include "tst_nmea_ship_pages.moc"
