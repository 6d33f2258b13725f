// Which inputs of the station window take input after each of its jobs, for stations a rule
// locks: a ship mode locks the switching-output pages, the write protection and a factory
// definition outside master mode lock every page. A job gives the window back by applying those
// locks again; it must open nothing they keep closed, nor reset what the pages hold. Against the
// logger simulator over loopback TCP.
#include "e2e/config_road_fixture.h"
#include "station/dxstationcopy.h"

#include <QLabel>

namespace {

// Station_Of turns each kind into record fields. The two ship kinds differ only in Betriebsart;
// Protected and Factory share the mode of Ship_1Hz and add one lock flag each, so their rows show
// which lock remains once the flag is gone.
enum class Station_Kind { Ship_1Hz, Ship_2Hz, Protected, Factory };

// Each value has its own case in Run. The test table carries it as an int, and after_each_job
// casts it back.
enum class Job {
    Identity,
    Failed_Retrieve,
    Declined_Retrieve,
    Closed_Retrieve,
    Failed_Send,
    Erase,
    Copy,
    Protection_Change,
};

struct Page_Name {
    Station_Page_Item item;
    const char* name;
};

// The order here is the order in which Closed reports pages, and the expected lists below must
// follow it because QStringList comparison is order-sensitive. Page_Schiff is absent because
// Closed probes two of its controls instead of the whole page.
constexpr Page_Name Page_Names[] = {{Page_Allgemein, "Allgemein"},
                                    {Page_Kommunikation, "Kommunikation"},
                                    {Page_Messen0140, "Messen0140"},
                                    {Page_Messen4160, "Messen4160"},
                                    {Page_OC1, "OC1"},
                                    {Page_OC2, "OC2"},
                                    {Page_DAC, "DAC"},
                                    {Page_NMEA, "NMEA"},
                                    {Page_NMEA2, "NMEA2"}};

// The ship page counts twice: its fields that the operating mode locks, and its tunnel frame,
// which the mode never locks.
const QStringList All{"Allgemein", "Kommunikation", "Messen0140", "Messen4160", "OC1",   "OC2",
                      "DAC",       "NMEA",          "NMEA2",      "Schiff",     "Tunnel"};
const QStringList Switching_Outputs{"OC1", "OC2"};
const QStringList Ship_Fields{"Schiff"};

// A station of that kind, the protected and the factory one in "Schiff 1Hz", whose on-board
// computer and wind rows pass the check, so that a send reaches the logger.
StationRecord Station_Of(Station_Kind kind, quint16 port) {
    StationRecord station = Road_Station(port, Sim_Station);
    // Only Ship_2Hz gets 3. The protected and factory kinds fall through to 2, so a copy made from
    // them is expected to keep OC1 and OC2 closed.
    station.Betriebsart = kind == Station_Kind::Ship_2Hz ? 3 : 2;
    station.Bordrechner_Aktiv = 0;
    station.Bordrechner_Redundant = 0;
    station.Funktionsart = 0;
    station.Schreibschutz = kind == Station_Kind::Protected ? 1 : 0;
    station.Werksdefinition = kind == Station_Kind::Factory ? 1 : 0;
    return station;
}

} // namespace

class Tst_Station_Locks : public QObject {
    Q_OBJECT

    std::unique_ptr<Config_Road> road;

    // Puts the record in the store before building a new window, so the window starts from it. The
    // old window goes first, so two never exist at once.
    void Show(StationRecord station) {
        road->window.reset();
        QCOMPARE(Store(station), 0);
        road->window = std::make_unique<Station_Form>();
    }
    // Names everything that takes no input at the moment, pages first and then the two ship page
    // probes. A station locked only by its ship mode gives {"OC1", "OC2"}.
    QStringList Closed() const {
        QStringList closed;
        for (const Page_Name& page : Page_Names)
            if (!road->window->form->Page_Window(page.item)->isEnabled())
                closed.append(QString::fromLatin1(page.name));
        // A Qt widget also counts as disabled when a parent is disabled. A lock on the whole ship
        // page therefore reports both "Schiff" and "Tunnel", while the operating mode alone can
        // report only "Schiff".
        if (!road->Page_Control(Page_Schiff, QStringLiteral("cbFunktionsart"))->isEnabled())
            closed.append(QStringLiteral("Schiff"));
        if (!road->Page_Control(Page_Schiff, QStringLiteral("chkTunnel"))->isEnabled())
            closed.append(QStringLiteral("Tunnel"));
        return closed;
    }
    // Drives one job through the window's own controls and checks that it took the intended path,
    // so that Closed is not compared after a job that ended differently. Answers to message boxes
    // must be lined up before the click, because the boxes appear while the click is still being
    // handled.
    void Run(Job job) {
        Msg_Box_Hook boxes;
        switch (job) {
        case Job::Identity:
            boxes.expect();
            road->Click("cmdID");
            QVERIFY2(boxes.boxes.value(0).text.startsWith(QStringLiteral("Es wurde folgende")),
                     qPrintable(boxes.boxes.value(0).text));
            break;
        case Job::Failed_Retrieve:
            QVERIFY(road->Control(QStringLiteral("refuse 22")));
            boxes.expect();
            road->Click("cmdRetrieve");
            QCOMPARE(boxes.boxes.value(0).text,
                     QStringLiteral("Die Konfiguration konnte nicht abgerufen weden.!\r\n"));
            break;
        case Job::Declined_Retrieve:
            // A record of this name has to be in the store before the click; it brings up the
            // question whether to go on, and the No ends the retrieve there.
            QCOMPARE(Store(Stored_Station(QStringLiteral("LOGGER-SIM"), 1)), 0);
            boxes.expect(Msg_Result::No);
            road->Click("cmdRetrieve");
            QVERIFY2(boxes.boxes.value(0).text.startsWith(QStringLiteral("Es existiert bereits")),
                     qPrintable(boxes.boxes.value(0).text));
            break;
        // The braces give the At_Progress object its own scope, since a switch may not jump past
        // its initialisation into a later case.
        case Job::Closed_Retrieve: {
            QVERIFY(road->Control(QStringLiteral("slow-ms 20")));
            QVERIFY(road->Control(QStringLiteral("fault slow:100000")));
            // Must exist before the retrieve is clicked and stay alive until it ends, because the
            // close click has to fall inside the running job. That click leaves the window
            // visible, and the retrieve ends with its failure text.
            const At_Progress close(*road, 1, [this] { road->Click("cmdClose"); });
            boxes.expect();
            road->Click("cmdRetrieve");
            QVERIFY(road->window->form->isVisible());
            QCOMPARE(boxes.boxes.value(0).text,
                     QStringLiteral("Die Konfiguration konnte nicht abgerufen weden.!\r\n"));
            break;
        }
        case Job::Failed_Send:
            QVERIFY(road->Control(QStringLiteral("refuse 22")));
            // Two boxes come in this order: the question, answered Yes, and then the failure text,
            // which is why index 1 is checked below.
            boxes.expect(Msg_Result::Yes);
            boxes.expect();
            road->Click("cmdSend");
            QCOMPARE(boxes.boxes.value(1).text,
                     QStringLiteral(
                         "Die Konfiguration konnte nicht erfolgreich durchgeführt werden!\r\n"));
            break;
        case Job::Erase:
            boxes.expect(Msg_Result::Yes);
            road->Click("cmdErase");
            break;
        case Job::Copy:
            // The first function opens the dialog, the second fills it in and confirms it.
            VERIFY_DIALOG(Drive_Dialog<DXSTATIONCOPY>(
                [this] { road->Click("cmdCopy"); },
                [](DXSTATIONCOPY* dialog) {
                    dialog->Control<QLineEdit>(QStringLiteral("txtZiel"))
                        ->setText(QStringLiteral("Kopie"));
                    dialog->Control<QAbstractButton>(QStringLiteral("cmdOK"))->click();
                }));
            // The window now shows the copy, so the locks read afterwards are those of "Kopie" and
            // not of the source station.
            QCOMPARE(road->window->Stations()->currentText(), QStringLiteral("Kopie"));
            break;
        case Job::Protection_Change: {
            // Read before the click, because the click changes the state. A Ship_1Hz station
            // starts unlocked, so the open padlock is clicked and Write_Protected must become 1; a
            // Protected one starts locked and must end at 0.
            const bool locked = road->window->Control(QStringLiteral("imgSchlossZu"))->isVisible();
            boxes.expect(Msg_Result::Yes);
            QTest::mouseClick(road->window->Control<QLabel>(locked
                                                                ? QStringLiteral("imgSchlossZu")
                                                                : QStringLiteral("imgSchlossAuf")),
                              Qt::LeftButton);
            QCOMPARE(Write_Protected, locked ? 0 : 1);
            break;
        }
        }
        // Both flags must be back at 0 before Closed is called, or it would see the locks of a
        // running job.
        QCOMPARE(Station_Busy, 0);
        QCOMPARE(Link_Busy, 0);
    }

private slots:
    void initTestCase() { Install_Station_Windows(); }
    void init() {
        // Built anew for each data row, so a refusal or slowdown set on the simulator does not
        // reach the next row.
        road = std::make_unique<Config_Road>();
        QVERIFY(road->ok());
    }
    void cleanup() { road.reset(); }

    // Eight jobs for each of the two ship modes, then three rows each for the protected and the
    // factory station. The last column is what Closed must return after the job.
    void after_each_job_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("job");
        QTest::addColumn<QStringList>("closed");
        const auto row = [](const char* name, Station_Kind kind, Job job,
                            const QStringList& closed) {
            QTest::newRow(name) << int(kind) << int(job) << closed;
        };
        struct Ship_Mode_Row {
            Station_Kind kind;
            const char* mode;
        };
        for (const Ship_Mode_Row ship : {Ship_Mode_Row{Station_Kind::Ship_1Hz, "Schiff 1Hz"},
                                         Ship_Mode_Row{Station_Kind::Ship_2Hz, "Schiff 2 Hz"}}) {
            const auto job_row = [&row, ship](const char* job_name, Job job,
                                              const QStringList& closed) {
                // Builds row names such as "Schiff 1Hz: copy". The temporary byte array lives
                // until the call returns, and QTest::newRow keeps its own copy of the name.
                row((QByteArray(ship.mode) + ": " + job_name).constData(), ship.kind, job, closed);
            };
            job_row("ID ?", Job::Identity, Switching_Outputs);
            job_row("failed retrieve", Job::Failed_Retrieve, Switching_Outputs);
            job_row("declined retrieve", Job::Declined_Retrieve, Switching_Outputs);
            job_row("closed retrieve", Job::Closed_Retrieve, Switching_Outputs);
            job_row("failed send", Job::Failed_Send, Switching_Outputs);
            // The defaults shown then are a standard station.
            job_row("erase", Job::Erase, Ship_Fields);
            job_row("copy", Job::Copy, Switching_Outputs);
            job_row("lock", Job::Protection_Change, All);
        }
        row("write-protected: ID ?", Station_Kind::Protected, Job::Identity, All);
        // A copy is neither protected nor a factory definition: only its mode locks it.
        row("write-protected: copy", Station_Kind::Protected, Job::Copy, Switching_Outputs);
        // Unlocking removes only the write protection; the station is still in a ship mode, so the
        // list shrinks from All to OC1 and OC2.
        row("write-protected: unlock", Station_Kind::Protected, Job::Protection_Change,
            Switching_Outputs);
        row("factory: ID ?", Station_Kind::Factory, Job::Identity, All);
        row("factory: failed send", Station_Kind::Factory, Job::Failed_Send, All);
        row("factory: copy", Station_Kind::Factory, Job::Copy, Switching_Outputs);
    }
    void after_each_job() {
        QFETCH(int, kind);
        QFETCH(int, job);
        QFETCH(QStringList, closed);
        const auto station_kind = static_cast<Station_Kind>(kind);
        Show(Station_Of(station_kind, road->sim.port()));
        const bool ship_only =
            station_kind == Station_Kind::Ship_1Hz || station_kind == Station_Kind::Ship_2Hz;
        // Checks the locks before the job too. Without this, a row whose list is the same before
        // and after could not show that the job preserved it.
        QCOMPARE(Closed(), ship_only ? Switching_Outputs : All);
        Run(static_cast<Job>(job));
        QCOMPARE(Closed(), closed);
    }

    // Giving the locks back after a job runs no operating-mode rule again: a standard station
    // keeps the tunnel settings typed on its ship page, and its ship fields stay locked.
    void a_job_keeps_what_the_pages_hold() {
        // Road_Station is used unchanged here, without the ship mode that Station_Of would set.
        StationRecord station = Road_Station(road->sim.port(), Sim_Station);
        Show(station);
        auto* tunnel =
            road->Page_Control<QAbstractButton>(Page_Schiff, QStringLiteral("chkTunnel"));
        tunnel->setChecked(true);
        Run(Job::Failed_Retrieve);
        QVERIFY(tunnel->isChecked());
        // The record in memory is checked as well as the check box, so a reset of either one fails
        // the test.
        QCOMPARE(Current_Station.Tunnel_Aktiv, 1);
        QCOMPARE(Closed(), Ship_Fields);
    }
};

QTEST_MAIN(Tst_Station_Locks)
#include "tst_station_locks.moc"
