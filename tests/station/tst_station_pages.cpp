// The window's ten pages as it makes them: each the real page with its lists filled once, the
// show and the read reaching every page at its step, and tab changes storing the block of the
// page left and showing the block of the page entered.
#include "forms/control_host.h"
#include "forms/tab_strip.h"
#include "station/station_windows.h"
#include "station_fixture.h"
#include "support/service_hooks.h"

#include <QAbstractButton>

namespace {

const char* const Page_Forms[Station_Page_Count] = {
    "TMALLGEMEIN", "TMKOMMUNIKATION", "TMMESSEN0140", "TMMESSEN4160", "TMOC1",
    "TMOC2",       "TMDAC",           "TMNMEA",       "TMNMEA2",      "TMSCHIFF"};

const Control_Host* Page_Host(Station_Form& window, Station_Page_Item item) {
    return dynamic_cast<const Control_Host*>(window.form->Page_Window(item));
}

template <class T = QWidget>
T* In(Station_Form& window, Station_Page_Item item, const char* name, int index = 0) {
    return Page_Host(window, item)->Control<T>(QString::fromLatin1(name), index);
}

void Choose_Tab(Station_Form& window, int item) {
    auto* tabs = window.Control<Tab_Strip>(QStringLiteral("tabStation"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(item).center());
}

// A station in a ship mode whose every page has a value of its own to show.
StationRecord Ship_Station() {
    StationRecord station = Stored_Station(QStringLiteral("Schiff"), 9);
    station.Betriebsart = 2;
    station.Sensorvariante = 3;
    station.COM_Baud[0] = 6;
    station.Wind1_Aktiv = 1;
    station.DAC_Settings.DAC_Aktiv = 1;
    station.DAC_Settings.DAC_Schnittstelle = 1;
    station.DAC_Settings.DAC_Kanal[2] = 4;
    station.NMEA_Settings.MWV_TrueWind = 1;
    station.Schiffstyp = 3;
    return station;
}

} // namespace

class Tst_Station_Pages : public QObject {
    Q_OBJECT

    std::unique_ptr<Station_Home> home;

private slots:
    void initTestCase() { Install_Station_Windows(); }
    void init() { home = std::make_unique<Station_Home>(); }
    void cleanup() { home.reset(); }

    // Every tab item is its page, a child of the window, with the lists it fills once.
    void the_pages_are_made_and_filled() {
        Station_Form window;
        for (int item = 0; item < Station_Page_Count; ++item) {
            const Control_Host* page = Page_Host(window, Station_Page_Item(item));
            QVERIFY(page);
            QCOMPARE(page->Def().form, Page_Forms[item]);
            QCOMPARE(window.form->Page_Window(Station_Page_Item(item))->parentWidget(),
                     window.form.get());
        }
        QVERIFY(In<QComboBox>(window, Page_Allgemein, "cbBetriebsart")->count() > 0);
        QVERIFY(In<QComboBox>(window, Page_Kommunikation, "cbBaud", 5)->count() > 0);
        QVERIFY(In<QComboBox>(window, Page_Messen0140, "cbSensor", 0)->count() > 0);
        QVERIFY(In<QComboBox>(window, Page_Messen4160, "cbBerechnungsartWR1")->count() > 0);
        QVERIFY(In<QComboBox>(window, Page_DAC, "cbDatenart", 7)->count() > 0);
        QVERIFY(In<QComboBox>(window, Page_NMEA, "cbWiederholrate", 6)->count() > 0);
        QVERIFY(In<QComboBox>(window, Page_NMEA2, "cbWiederholrate")->count() > 0);
    }

    // The show reaches each page at its step: the mode rule, the ports, the channel rows and the
    // wind pairs, the three blocks, and the port rule last.
    void the_show_reaches_every_page() {
        Station_Form window;
        StationRecord station = Ship_Station();
        Current_Station = station;
        Show_Data_DXSTATION(station);
        QCOMPARE(station.Sensorvariante, 1);
        QVERIFY(!window.form->Page_Window(Page_OC1)->isEnabled());
        QVERIFY(In(window, Page_Schiff, "chkDS")->isEnabled());
        QCOMPARE(In<QComboBox>(window, Page_Kommunikation, "cbBaud", 0)->currentIndex(), 6);
        QVERIFY(In<QAbstractButton>(window, Page_Messen4160, "chkWGleiDu1")->isChecked());
        QCOMPARE(In<QComboBox>(window, Page_DAC, "cbSensor", 2)->currentIndex(), 4);
        QVERIFY(In<QAbstractButton>(window, Page_NMEA, "chkTrueWind")->isChecked());
        QCOMPARE(In<QComboBox>(window, Page_Schiff, "cbSchiffstyp")->currentIndex(), 3);
        // The outputs on the COM6 interface hold COM6.
        QVERIFY(!In(window, Page_Kommunikation, "cbProtokoll", 5)->isEnabled());
        QVERIFY(In(window, Page_Kommunikation, "cbProtokoll", 2)->isEnabled());
    }

    // Each block comes from its page into the record and into Current_Station; the ship fields
    // through Current_Station, where the ship page writes them.
    void the_read_takes_each_page() {
        Station_Form window;
        StationRecord station = Ship_Station();
        Current_Station = station;
        Show_Data_DXSTATION(station);
        Current_Station = station;
        In<QComboBox>(window, Page_Kommunikation, "cbBaud", 1)->setCurrentIndex(4);
        In<QAbstractButton>(window, Page_Messen4160, "chkWGleiDu2")->setChecked(true);
        In<QComboBox>(window, Page_DAC, "cbSensor", 3)->setCurrentIndex(5);
        In<QAbstractButton>(window, Page_NMEA, "chkTrueWind")->setChecked(false);
        In<QComboBox>(window, Page_Schiff, "cbSchiffstyp")->setCurrentIndex(5);
        StationRecord record{};
        QVERIFY(Read_Data_DXSTATION(record));
        QCOMPARE(record.COM_Baud[1], 4);
        QCOMPARE(record.Wind2_Aktiv, 1);
        QCOMPARE(record.DAC_Settings.DAC_Kanal[3], 5);
        QCOMPARE(Current_Station.DAC_Settings.DAC_Kanal[3], 5);
        QCOMPARE(record.NMEA_Settings.MWV_TrueWind, 0);
        QCOMPARE(Current_Station.NMEA_Settings.MWV_TrueWind, 0);
        QCOMPARE(record.Schiffstyp, 5);
    }

    // The cases of a tab change, and the help context of the page entered: the page left
    // stores its block in Current_Station, the page entered shows Current_Station's.
    void a_tab_change_stores_then_shows_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("context");
        QTest::newRow("2 to 3") << 2 << 3 << 1103;
        QTest::newRow("4 to 5") << 4 << 5 << 1105;
        QTest::newRow("7 to 9") << 7 << 9 << 1108;
        QTest::newRow("9 to 0") << 9 << 0 << 1100;
        QTest::newRow("0 to 9") << 0 << 9 << 1108;
        QTest::newRow("6 to 7") << 6 << 7 << 1107;
        QTest::newRow("7 to 8") << 7 << 8 << 1107;
    }
    void a_tab_change_stores_then_shows() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, context);
        Station_Form window;
        if (from != 0)
            Choose_Tab(window, from);
        // A value typed on the page left, and one of Current_Station for the page entered.
        In<QAbstractButton>(window, Page_OC1, "chkProzess", 1)->setChecked(true);
        In<QComboBox>(window, Page_DAC, "cbSensor", 0)->setCurrentIndex(7);
        In<QAbstractButton>(window, Page_NMEA, "chkTrueWind")->setChecked(true);
        Current_Station.OC_Settings.OC2.Zyklus_Aktiv = 1;
        Current_Station.NMEA_Settings.MWV_Einheit = 1;
        Choose_Tab(window, to);
        const bool oc_left = from == Page_OC1 || from == Page_OC2;
        const bool dac_left = from == Page_DAC;
        const bool nmea_left = from == Page_NMEA || from == Page_NMEA2 || from == Page_Schiff;
        QCOMPARE(Current_Station.OC_Settings.OC2.Prozess_Aktiv, oc_left ? 1 : 0);
        QCOMPARE(Current_Station.DAC_Settings.DAC_Kanal[0], dac_left ? 7 : 0);
        QCOMPARE(Current_Station.NMEA_Settings.MWV_TrueWind, nmea_left ? 1 : 0);
        const bool oc_entered = to == Page_OC1 || to == Page_OC2;
        const bool nmea_entered = to == Page_NMEA || to == Page_NMEA2 || to == Page_Schiff;
        QCOMPARE(In<QAbstractButton>(window, Page_OC1, "chkZyklus", 1)->isChecked(),
                 oc_entered && !oc_left);
        QCOMPARE(In<QComboBox>(window, Page_NMEA, "cbAusgabeeinheit")->currentIndex() == 1,
                 nmea_entered && !nmea_left);
        QCOMPARE(Station_Help_Context, context);
        QCOMPARE(Station_Page, to);
        Help_Hook help;
        QTest::keyClick(window.form.get(), Qt::Key_F1);
        QCOMPARE(help.calls.value(0).context, context);
    }
};

QTEST_MAIN(Tst_Station_Pages)
#include "tst_station_pages.moc"
