// The identity query of the station window against the logger simulator over loopback TCP: a
// logger of any number found through address 0, a refused identity, a fault inside the query,
// a close while it runs, and input given during its closing pause or just before its answer. Each
// query pauses 2 s at its end, as the window does.
#include "logger-sim/sim_process.h"
#include "maintenance/maintenance_fixture.h"
#include "platform/debug_output.h"
#include "station/station_windows.h"
#include "station_fixture.h"
#include "support/debug_capture.h"
#include "support/dispatch_points.h"
#include "support/modal_boxes.h"
#include "support/service_hooks.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QProgressBar>

#include <stdexcept>

namespace {

constexpr const char* Action_Buttons[] = {"cmdCopy",     "cmdCFGSchreiben", "cmdErase", "cmdNew",
                                          "cmdRetrieve", "cmdSave",         "cmdSend",  "cmdID"};

// A box shown inside the query that fails with a fault.
class Faulting_Box {
public:
    QList<Msg_Box_Request> boxes;
    int faults = 0;

private:
    Scoped_Service<Msg_Box_Fn> service{Msg_Box_Service(), [this](const Msg_Box_Request& request) {
                                           if (Link_Busy == 1 && faults == 0) {
                                               ++faults;
                                               throw std::runtime_error("injected");
                                           }
                                           boxes.append(request);
                                           return Msg_Result::Ok;
                                       }};
};

} // namespace

class Tst_Station_Identity : public QObject {
    Q_OBJECT

    std::unique_ptr<Logger_Sim_Process> sim;
    std::unique_ptr<Station_Home> home;
    std::unique_ptr<Station_Form> window;
    qsizetype seen = 0;

    QList<int> Codes() {
        sim->control(QStringLiteral("status 0"));
        const QStringList lines = sim->received();
        QList<int> codes;
        for (qsizetype i = seen; i < lines.size(); ++i) {
            const QByteArray data =
                QByteArray::fromHex(lines[i].section(QStringLiteral(" data "), 1).toLatin1());
            codes.append(data.isEmpty() ? -1 : static_cast<quint8>(data.front()));
        }
        seen = lines.size();
        return codes;
    }
    void Ask() {
        QTest::mouseClick(window->Control<QAbstractButton>(QStringLiteral("cmdID")),
                          Qt::LeftButton);
    }
    // The window as before the query.
    void Usable() {
        QCOMPARE(Station_Busy, 0);
        QCOMPARE(Link_Busy, 0);
        QCOMPARE(Busy_Cursor_Flag, 0);
        QCOMPARE(Abort_Flag, 0);
        for (const char* name : Action_Buttons) {
            QVERIFY2(window->Control(QString::fromLatin1(name))->isVisible(), name);
            QVERIFY2(window->Control(QString::fromLatin1(name))->isEnabled(), name);
        }
        QVERIFY(!window->Control(QStringLiteral("pbProgress"))->isVisible());
        QVERIFY(!window->Control(QStringLiteral("lblSave"))->isVisible());
        QVERIFY(window->Control(QStringLiteral("imgSchlossAuf"))->isVisible());
    }

private slots:
    void initTestCase() { Install_Station_Windows(); }
    void init() {
        sim = std::make_unique<Logger_Sim_Process>(
            QStringList{"--tcp", "0", "--address", QString::number(Sim_Station)});
        QVERIFY2(sim->ok(), qPrintable(sim->error()));
        seen = 0;
        home = std::make_unique<Station_Home>();
        // Shown under another number: the query asks whoever answers address 0.
        StationRecord station = Loopback_Station(sim->port());
        station.Stationsnummer = 1234;
        QCOMPARE(Store(station), 0);
        home->Workplace(QStringLiteral("SIM"));
        window = std::make_unique<Station_Form>();
        Codes();
    }
    void cleanup() {
        window.reset();
        home.reset();
        sim.reset();
    }

    void a_logger_is_found_through_address_0() {
        Msg_Box_Hook boxes;
        boxes.expect();
        Ask();
        QCOMPARE(Codes(), QList<int>({24, 2, 4}));
        const QStringList lines = sim->received();
        QVERIFY2(lines.value(0).contains(QStringLiteral(" to 0000 ")), qPrintable(lines.value(0)));
        const Msg_Box_Request& box = boxes.boxes.value(0);
        QVERIFY2(box.text.startsWith(QStringLiteral(
                     "Es wurde folgende KORVEL Station gefunden:\r\nStationsnummer: 0007\r\n"
                     "Stationsname:")),
                 qPrintable(box.text));
        QVERIFY(box.text.endsWith(QStringLiteral("\r\n")));
        QCOMPARE(box.icon, Msg_Icon::Information);
        QCOMPARE(box.owner, window->form.get());
        Usable();
        QCOMPARE(Current_Station.Stationsnummer, 1234);
    }

    // In another language the three texts of the file, the first two joined without a break.
    void the_found_text_in_another_language() {
        window.reset();
        home->Language(QStringLiteral("ENGLISH"),
                       QStringLiteral("[DXSTATION]\r\nmsgText_20=Found:\r\n"
                                      "msgText_21=|_Number_\r\nmsgText_22=Name_\r\n"));
        window = std::make_unique<Station_Form>();
        Msg_Box_Hook boxes;
        boxes.expect();
        Ask();
        QVERIFY2(
            boxes.boxes.value(0).text.startsWith(QStringLiteral("Found:\r\n Number 0007\r\nName ")),
            qPrintable(boxes.boxes.value(0).text));
    }

    // No identity: the failure text, and the station block is never asked for.
    void a_refused_identity_fails_without_asking_further() {
        QCOMPARE(sim->control(QStringLiteral("refuse 2")), QStringLiteral("ok"));
        Msg_Box_Hook boxes;
        boxes.expect();
        Ask();
        QCOMPARE(Codes(), QList<int>({24, 2}));
        QCOMPARE(boxes.boxes.value(0).text,
                 QStringLiteral("Die Konfiguration konnte nicht abgerufen weden.!\r\n"));
        Usable();
    }

    // A fault in the middle of the query: its line, the failure text, and the window as before.
    void a_fault_inside_leaves_the_window_usable() {
        QCOMPARE(sim->control(QStringLiteral("critical-error 3")), QStringLiteral("ok"));
        Debug_Capture debug;
        Faulting_Box boxes;
        Ask();
        QCOMPARE(boxes.faults, 1);
        QVERIFY(!debug.lines.filter(QStringLiteral("DXSTATION_CMDID_BN_CLICKED")).isEmpty());
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes.value(0).text,
                 QStringLiteral("Die Konfiguration konnte nicht abgerufen weden.!\r\n"));
        Usable();
        QCOMPARE(Codes(), QList<int>({24}));
    }

    // Close while the query runs (here while the logger's critical error is shown) only asks it
    // to stop; the window stays without a failure text, and closes once the query is over.
    void close_during_the_query_only_asks_to_stop() {
        QCOMPARE(sim->control(QStringLiteral("critical-error 3")), QStringLiteral("ok"));
        bool stayed = false;
        int abort_flag = 0;
        QList<Msg_Box_Request> boxes;
        const Scoped_Service<Msg_Box_Fn> hook{
            Msg_Box_Service(), [&](const Msg_Box_Request& request) {
                if (Link_Busy == 1) {
                    window->form->close();
                    stayed = window->form->isVisible() && Station_Busy == 1;
                    abort_flag = Abort_Flag;
                }
                boxes.append(request);
                return Msg_Result::Ok;
            }};
        Ask();
        QVERIFY(stayed);
        QCOMPARE(abort_flag, 1);
        QCOMPARE(boxes.size(), 1); // the critical error; a stopped query reports nothing
        Usable();
        window->form->close();
        QVERIFY(!window->form->isVisible());
    }

    // The pause at the query's end dispatches nothing, so what the user does meanwhile waits in the
    // queue: here it is queued at the query's last progress step, just before the pause, or just
    // after the pause's dispatch, as the answer's box is about to show. It must reach the window
    // as it would a moment later, not be swallowed by the box, which blocks the window while it
    // shows: a Close closes the window and the answer is no longer shown; a number typed into a
    // field of the pages, which the query leaves open, is there, and the answer shows.
    void input_at_the_query_end_data() {
        QTest::addColumn<bool>("close");
        QTest::addColumn<bool>("before_box"); // queued after the pause's dispatch
        QTest::newRow("Close in the pause") << true << false;
        QTest::newRow("Close just before the box") << true << true;
        QTest::newRow("typing in the pause") << false << false;
    }
    void input_at_the_query_end() {
        QFETCH(bool, close);
        QFETCH(bool, before_box);
        auto* phone = HWND_TMALLGEMEIN->Control<QLineEdit>(QStringLiteral("txtTelefon"));
        phone->clear();
        const auto user = [&] {
            if (close) {
                Window_Click(window->Control(QStringLiteral("cmdClose")));
            } else {
                Window_Click(phone);
                for (const char key : {'0', '8', '1', '5'})
                    QTest::keyClick(window->form->windowHandle(), key);
            }
        };
        auto* progress = window->Control<QProgressBar>(QStringLiteral("pbProgress"));
        QObject queue;
        QObject::connect(progress, &QProgressBar::valueChanged, &queue, [&](int value) {
            if (value == 50 && !before_box)
                QMetaObject::invokeMethod(&queue, user, Qt::QueuedConnection);
        });
        // The pause's is the first dispatch once the link is given up at the last step.
        const After_Dispatch after_pause(
            [&] { return before_box && progress->value() == 50 && Link_Busy == 0; }, user);
        const Modal_Boxes boxes;
        Ask();
        QCOMPARE(after_pause.queued, before_box);
        QCOMPARE(Abort_Flag, 0);
        QCOMPARE(Station_Busy, 0);
        if (close) {
            QCOMPARE(boxes.texts, QStringList());
            QVERIFY(!Form_Exists(window->form.get()));
        } else {
            QCOMPARE(boxes.texts.size(), 1);
            QVERIFY2(boxes.texts[0].startsWith(
                         QStringLiteral("Es wurde folgende KORVEL Station gefunden:")),
                     qPrintable(boxes.texts[0]));
            QVERIFY(Form_Exists(window->form.get()));
            QCOMPARE(phone->text(), QStringLiteral("0815"));
        }
    }

    // The query gives every button back, but a factory definition outside master mode stays
    // locked.
    void a_factory_definition_stays_locked_after_the_query() {
        window.reset();
        StationRecord station = Loopback_Station(sim->port());
        station.Werksdefinition = 1;
        QCOMPARE(Store(station), 0);
        window = std::make_unique<Station_Form>();
        QVERIFY(!window->Control(QStringLiteral("cmdSave"))->isEnabled());
        Msg_Box_Hook boxes;
        boxes.expect();
        Ask();
        QCOMPARE(boxes.boxes.size(), 1);
        QVERIFY(window->Control(QStringLiteral("cmdSave"))->isVisible());
        QVERIFY(!window->Control(QStringLiteral("cmdSave"))->isEnabled());
        QVERIFY(!window->Control(QStringLiteral("cmdErase"))->isEnabled());
        QVERIFY(!window->form->Page_Window(Page_Allgemein)->isEnabled());
        QCOMPARE(Write_Protected, 1);
    }

    // No port chosen: the port box and nothing sent.
    void no_port_no_query() {
        HWND_TMALLGEMEIN->Control<QComboBox>(QStringLiteral("cbComPort"))->setCurrentIndex(-1);
        Msg_Box_Hook boxes;
        boxes.expect();
        Ask();
        QCOMPARE(Codes(), QList<int>());
        QCOMPARE(Station_Busy, 0);
    }
};

QTEST_MAIN(Tst_Station_Identity)
#include "tst_station_identity.moc"
