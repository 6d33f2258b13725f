// The started program whose workplace station was stored without a port, its host a listening
// loopback socket: every menu item that talks to the logger tells that the port does not open,
// and neither connects to the host nor leaves anything open.
#include "e2e_fixture.h"
#include "live/dxonoff.h"
#include "shell/main_menu.h"
#include "support/service_hooks.h"

#include <QDateTimeEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace {

constexpr qint32 No_Port = -1;

const QString Port_Error =
    QStringLiteral("Die angwählte Schnittstelle kann nicht göffnet werden.\r\n"
                   "Sie ist entweder nicht vorhanden, oder bereits durch "
                   "eine \r\nandere Anwendung geöffnet!\r\n");

// Where the station's host and port point: counts every connection that reaches it.
class Listening_Host {
public:
    Listening_Host() { listening = server.listen(QHostAddress::LocalHost); }

    bool ok() const { return listening; }
    quint16 port() const { return server.serverPort(); }

    // Connections taken since the last call, those still waiting to be accepted included.
    int Accepted() {
        int count = 0;
        do {
            while (QTcpSocket* peer = server.nextPendingConnection()) {
                ++count;
                peer->abort();
                delete peer;
            }
        } while (server.waitForNewConnection(0));
        return count;
    }

private:
    QTcpServer server;
    bool listening = false;
};

void Ask_Mean_Values(Form* window) {
    window->Control<QDateTimeEdit>("dtpStartDate")->setDate(QDate(2024, 1, 1));
    window->Control<QDateTimeEdit>("dtpEndDate")->setDate(QDate(2024, 1, 1));
}

struct Row {
    const char* name;
    int item;
    const char* action = nullptr; // the button that starts the job; nullptr: the window does
    bool asks = false;            // a question, answered Yes, before the job
    void (*prepare)(Form*) = nullptr;
};

constexpr Row Rows[] = {
    {"factory reset", 6012, "cmdReset", true},
    {"clear memory", 6014, "cmdClear_CF", true},
    {"reboot", 6013, "cmdReboot"},
    {"terminate", 6020, "cmdReset", true},
    {"clock", 6026, "cmdSet_Clock"},
    {"critical error", 6015},
    {"instant values", 6001},
    {"raw values", 6003},
    {"mean values", 6004, "cmdRequest", false, &Ask_Mean_Values},
    {"last mean value", 6005},
    {"power on / off test", 6007},
};

} // namespace

class Tst_Station_Without_Port : public QObject {
    Q_OBJECT

    struct Program : Installed_Program {
        Start_Home start;
        DXSTART* window = nullptr;
    };
    std::unique_ptr<Program> program;
    Listening_Host host;

private slots:
    void initTestCase() {
        QVERIFY(host.ok());
        program = std::make_unique<Program>();
        // The on/off test is an item of the power-switch mode.
        program->window = program->start.Start(QStringLiteral("NOSS ALL3075"));
        QVERIFY(Form_Exists(program->window));
        StationRecord station = Loopback_Station(host.port());
        station.PC_Port = No_Port;
        qint32 status = -1;
        TDF_Station(TDF_Insert, station, To_Cp1252(QStringLiteral("SIM")).leftJustified(32, ' '),
                    status);
        QCOMPARE(status, 0);
        Put_Text(ArbeitsplatzRecord.Station_Name, QStringLiteral("SIM"));
        // No socket to switch: the on/off test goes on to the logger at once.
        Put_Text(ArbeitsplatzRecord.PowerSocket_IP, QString());
        GetSetArbeitsplatz(1);
        QCOMPARE(Current_Station.PC_Port, No_Port);
        QCOMPARE(Current_Station.PC_SNAP_Port, host.port());
        Master_Mode = 1;
        Show_MasterMode_Menu(); // the firmware stop is a master-mode item
    }
    void cleanup() { program->start.boxes.start_over(); }
    void cleanupTestCase() {
        program.reset();
        Master_Mode = 0;
    }

    void opens_nothing_and_tells_the_port_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(Rows)); ++i)
            QTest::newRow(Rows[i].name) << i;
    }
    void opens_nothing_and_tells_the_port() {
        QFETCH(int, row);
        const Row& r = Rows[row];
        const QScopedValueRollback quick_start(ONOFF_Waits.Start_Wait_MSec, 0);
        File_Dialog_Hook files;
        files.answers.enqueue(program->start.File(QStringLiteral("MW.CSV")));
        Msg_Box_Hook& boxes = program->start.boxes;
        if (r.asks)
            boxes.expect(Msg_Result::Yes);
        boxes.expect(); // the port error
        const int expected = r.asks ? 2 : 1;
        const qint32 last = Last_Connection(host.port());
        host.Accepted();

        QAction* item = Main_Menu_Item(r.item);
        QVERIFY(item && item->isEnabled());
        VERIFY_DIALOG(Drive_Dialog([item] { item->trigger(); },
                                   [&](Form* window) {
                                       if (r.prepare)
                                           r.prepare(window);
                                       if (r.action)
                                           window->Control<QPushButton>(r.action)->click();
                                       QTRY_VERIFY(boxes.boxes.size() == expected &&
                                                   Link_Busy == 0);
                                   }));
        QCOMPARE(host.Accepted(), 0);
        QVERIFY(Connections_Closed_Since(last));
        QCOMPARE(boxes.boxes.size(), expected);
        const Msg_Box_Request& box = boxes.boxes.back();
        QCOMPARE(box.text, Port_Error);
        QCOMPARE(box.icon, Msg_Icon::Error);
        QVERIFY(Flags_Cleared());
    }
};

QTEST_MAIN(Tst_Station_Without_Port)
#include "tst_station_without_port.moc"
