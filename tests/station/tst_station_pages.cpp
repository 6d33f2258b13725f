// The page registry as the page libraries use it: registered pages made and filled with the
// window, their show and read slices and the block procedures run at their steps, and tab
// changes storing the block of the page left and showing the block of the page entered.
#include "forms/tab_strip.h"
#include "station/station_windows.h"
#include "station_fixture.h"
#include "support/service_hooks.h"

#include <cstring>

namespace {

QStringList Calls;

QWidget* Make_Page(QWidget* parent, qint32, qint32) {
    Calls.append(QStringLiteral("make"));
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("Registered_Page"));
    page->hide();
    return page;
}

// The page stands for its controls: what it shows and what a read takes from it.
qint32 Shown_Baud = -1;
qint32 Typed_Baud = 3;

const Station_Page_Fill Fake_Pages[] = {
    {Page_Kommunikation,
     {.show = &Make_Page,
      .fill_lists = [] { Calls.append(QStringLiteral("fill ports")); },
      .show_slice =
          [](const StationRecord& record) {
              Calls.append(QStringLiteral("show ports"));
              Shown_Baud = record.COM_Baud[0];
          },
      .read_slice =
          [](StationRecord& record) {
              Calls.append(QStringLiteral("read ports"));
              record.COM_Baud[0] = Typed_Baud;
          }}},
    {Page_Messen0140,
     {.show_slice = [](const StationRecord&) { Calls.append(QStringLiteral("rows 1-40")); }}},
    {Page_Messen4160,
     {.fill_lists = [] { Calls.append(QStringLiteral("fill wind")); },
      .show_slice = [](const StationRecord&) { Calls.append(QStringLiteral("rows 41-60")); },
      .show_after_tables =
          [](const StationRecord& record) {
              Calls.append(QStringLiteral("wind %1").arg(record.Wind1_Aktiv));
          },
      .read_slice = [](StationRecord& record) { record.Wind2_Aktiv = 7; }}},
    {Page_DAC,
     {.show = &Make_Page, .fill_lists = [] { Calls.append(QStringLiteral("fill dac")); }}},
};

const Station_Entries Fake_Entries{
    .Show_Temp_OC12 = [] { Calls.append(QStringLiteral("Show_Temp_OC12")); },
    .Read_Temp_OC12 =
        [](OC_Settings& block) {
            Calls.append(QStringLiteral("Read_Temp_OC12"));
            std::memset(&block, 'o', sizeof block);
        },
    .Show_Temp_DAC = [] { Calls.append(QStringLiteral("Show_Temp_DAC")); },
    .Read_Temp_DAC =
        [](DAC_Settings& block) {
            Calls.append(QStringLiteral("Read_Temp_DAC"));
            std::memset(&block, 'd', sizeof block);
        },
    .Show_Temp_NMEA = [] { Calls.append(QStringLiteral("Show_Temp_NMEA")); },
    .Read_Temp_NMEA =
        [](NMEA_Settings& block) {
            Calls.append(QStringLiteral("Read_Temp_NMEA"));
            std::memset(&block, 'n', sizeof block);
            Current_Station.Schiffstyp = 9; // the ship page writes its fields in place
        },
    .Set_Betriebsart =
        [](qint32 ship, qint32 variant) {
            Calls.append(QStringLiteral("Set_Betriebsart %1 %2").arg(ship).arg(variant));
        },
    .Set_Port_Usage =
        [](qint32 on, qint32 interface) {
            Calls.append(QStringLiteral("Set_Port_Usage %1 %2").arg(on).arg(interface));
        },
    .Fill_cbKanalSensor = [] { Calls.append(QStringLiteral("Fill_cbKanalSensor")); },
    .Fill_cbWindKanal = [] { Calls.append(QStringLiteral("Fill_cbWindKanal")); },
};

void Choose_Tab(Station_Form& window, int item) {
    auto* tabs = window.Control<Tab_Strip>(QStringLiteral("tabStation"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(item).center());
}

} // namespace

class Tst_Station_Pages : public QObject {
    Q_OBJECT

    std::unique_ptr<Station_Home> home;

private slots:
    void initTestCase() {
        Install_Station_Windows();
        Register_Station_Pages(Fake_Pages, Fake_Entries);
    }
    void init() {
        home = std::make_unique<Station_Home>();
        Calls.clear();
    }
    void cleanup() { home.reset(); }

    // Made in tab order, their lists filled once in tab order, then the sensor lists.
    void registered_pages_are_made_and_filled() {
        Station_Form window;
        QCOMPARE(Calls.mid(0, 6), QStringList({"make", "make", "fill ports", "fill wind",
                                               "fill dac", "Fill_cbKanalSensor"}));
        QCOMPARE(window.form->Page_Window(Page_Kommunikation)->objectName(),
                 QStringLiteral("Registered_Page"));
        QCOMPARE(window.form->Page_Window(Page_OC1)->objectName(),
                 QStringLiteral("FORM_KORVEL_CMD_TMOC1_CLASS"));
        QCOMPARE(window.form->Page_Window(Page_DAC)->parentWidget(), window.form.get());
    }

    // The slices and procedures run at their steps of the show.
    void the_show_runs_each_slice_at_its_step() {
        Station_Form window;
        StationRecord station = Stored_Station(QStringLiteral("Schiff"), 9);
        station.Betriebsart = 2;
        station.Sensorvariante = 3;
        station.COM_Baud[0] = 6;
        station.Wind1_Aktiv = 1;
        station.DAC_Settings.DAC_Aktiv = 1;
        station.DAC_Settings.DAC_Schnittstelle = 1;
        Current_Station = station;
        Calls.clear();
        Show_Data_DXSTATION(station);
        QCOMPARE(Calls, QStringList({"Set_Betriebsart 1 1", "show ports", "rows 1-40", "rows 41-60",
                                     "Fill_cbWindKanal", "wind 1", "Show_Temp_OC12",
                                     "Show_Temp_DAC", "Show_Temp_NMEA", "Set_Port_Usage 1 1"}));
        QCOMPARE(Shown_Baud, 6);
        QCOMPARE(station.Sensorvariante, 1);
    }

    // Each block comes from its page into the record and into Current_Station; the ship fields
    // after the NMEA page wrote them.
    void the_read_takes_each_block_from_its_page() {
        Station_Form window;
        Calls.clear();
        StationRecord record{};
        QVERIFY(Read_Data_DXSTATION(record));
        QCOMPARE(Calls,
                 QStringList({"read ports", "Read_Temp_OC12", "Read_Temp_DAC", "Read_Temp_NMEA"}));
        QCOMPARE(record.COM_Baud[0], Typed_Baud);
        QCOMPARE(record.Wind2_Aktiv, 7);
        QCOMPARE(record.OC_Settings.Reserve[0], 'o');
        QCOMPARE(reinterpret_cast<const char*>(&Current_Station.DAC_Settings)[5], 'd');
        QCOMPARE(reinterpret_cast<const char*>(&record.NMEA_Settings)[9], 'n');
        QCOMPARE(record.Schiffstyp, 9);
    }

    // The six cases of a tab change, and the help context of the page entered.
    void a_tab_change_stores_then_shows_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("context");
        QTest::newRow("2 to 3") << 2 << 3 << QStringList() << 1103;
        QTest::newRow("4 to 5") << 4 << 5 << QStringList({"Read_Temp_OC12", "Show_Temp_OC12"})
                                << 1105;
        QTest::newRow("7 to 9") << 7 << 9 << QStringList({"Read_Temp_NMEA", "Show_Temp_NMEA"})
                                << 1108;
        QTest::newRow("9 to 0") << 9 << 0 << QStringList({"Read_Temp_NMEA"}) << 1100;
        QTest::newRow("0 to 9") << 0 << 9 << QStringList({"Show_Temp_NMEA"}) << 1108;
        QTest::newRow("6 to 7") << 6 << 7 << QStringList({"Read_Temp_DAC", "Show_Temp_NMEA"})
                                << 1107;
        QTest::newRow("7 to 8") << 7 << 8 << QStringList({"Read_Temp_NMEA", "Show_Temp_NMEA"})
                                << 1107;
    }
    void a_tab_change_stores_then_shows() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, calls);
        QFETCH(int, context);
        Station_Form window;
        if (from != 0)
            Choose_Tab(window, from);
        std::memset(&Current_Station.OC_Settings, 0, sizeof Current_Station.OC_Settings);
        Calls.clear();
        Choose_Tab(window, to);
        QCOMPARE(Calls, calls);
        QCOMPARE(Station_Help_Context, context);
        QCOMPARE(Station_Page, to);
        if (calls.contains(QStringLiteral("Read_Temp_OC12")))
            QCOMPARE(Current_Station.OC_Settings.Reserve[0], 'o');
        Help_Hook help;
        QTest::keyClick(window.form.get(), Qt::Key_F1);
        QCOMPARE(help.calls.value(0).context, context);
    }
};

QTEST_MAIN(Tst_Station_Pages)
#include "tst_station_pages.moc"
