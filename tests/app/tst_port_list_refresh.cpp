// Every port list that a window refills when the PC's ports change, driven offscreen with ports
// that KORVEL_COM<n> names and the window's own check timer: the port shown stays while it is
// listed, saved or only chosen, before and after a Save; a port that goes gives way as its window
// says; a refill changes no record, and a Save stores the port the list shows.
#include "live/dxmomentan.h"
#include "maintenance/dxmodeminit.h"
#include "shell/port_list.h"
#include "station/station_fixture.h"
#include "station/user_choice.h"
#include "support/dialog_driver.h"
#include "support/service_hooks.h"
#include "support/test_files.h"

#include <QAbstractButton>
#include <QRegularExpression>

#include <cstring>
#include <optional>

namespace {

constexpr int Station_Port = 201;
constexpr int Other_Port = 202;
constexpr int New_Port = 203;
constexpr int TCP_IP = 0;
constexpr int None = -1; // no port chosen or saved; no row shown
// What happens to the PC's ports while the station window is open.
enum Change { New_Comes, Other_Goes, Other_Goes_And_Back, Other_Goes_Save_Back };
// A timer that looks every 2 or 3 s, on a machine under load.
constexpr int Refresh_Wait_Ms = 30000;

// The port number of the list's row, None for no row.
int Port_Of_Row(const QComboBox* list, int row) {
    if (row < 0)
        return None;
    const QString text = list->itemText(row);
    if (text == QStringLiteral("TCP/IP Communication"))
        return TCP_IP;
    static const QRegularExpression com(QStringLiteral("^COM(\\d+)  "));
    const QRegularExpressionMatch match = com.match(text);
    return match.hasMatch() ? match.captured(1).toInt() : -2;
}

int Shown_Port(const QComboBox* list) {
    return Port_Of_Row(list, list->currentIndex());
}

int Row_Of_Port(const QComboBox* list, int number) {
    for (int row = 0; row < list->count(); ++row)
        if (Port_Of_Row(list, row) == number)
            return row;
    return None;
}

void Choose_Port(QComboBox* list, int number) {
    const int row = Row_Of_Port(list, number);
    QVERIFY(row >= 0);
    User_Chooses(list, row);
}

bool Same_Station(const StationRecord& a, const StationRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

class Tst_Port_List_Refresh : public QObject {
    Q_OBJECT

    QTemporaryDir devices;
    std::optional<Env_Var> station_port, other_port, new_port;

    QString Device(int number) const { return devices.filePath(QString::number(number)); }

    // The variable that maps the port to its device, held while the port is plugged in.
    std::optional<Env_Var>& Port(int number) {
        return number == Station_Port ? station_port : number == Other_Port ? other_port : new_port;
    }
    static const char* Variable(int number) {
        return number == Station_Port ? "KORVEL_COM201"
               : number == Other_Port ? "KORVEL_COM202"
                                      : "KORVEL_COM203";
    }

    // Plugs a port in or pulls it out, and waits until the window's own timer shows the list anew.
    void Plug(int number, const QComboBox* list) {
        const int rows = list->count();
        Port(number).emplace(Variable(number), Device(number));
        QTRY_COMPARE_WITH_TIMEOUT(list->count(), rows + 1, Refresh_Wait_Ms);
    }
    void Pull(int number, const QComboBox* list) {
        const int rows = list->count();
        Port(number).reset();
        QTRY_COMPARE_WITH_TIMEOUT(list->count(), rows - 1, Refresh_Wait_Ms);
    }
    // A new port plugged in, or the other one pulled out.
    void Change_Ports(bool port_comes, const QComboBox* list) {
        if (port_comes)
            Plug(New_Port, list);
        else
            Pull(Other_Port, list);
    }

private slots:
    void initTestCase() {
        for (int number : {Station_Port, Other_Port, New_Port})
            QVERIFY(Write_File(Device(number), QByteArray()));
    }
    void init() {
        for (int number : {Station_Port, Other_Port})
            Port(number).emplace(Variable(number), Device(number));
        new_port.reset();
        Build_Port_List();
    }
    void cleanup() {
        new_port.reset();
        other_port.reset();
        station_port.reset();
        Build_Port_List();
        SuperUser_Mode = 0;
    }

    // The station window's check every 3 s. The port of the station as last loaded or saved is the
    // fall-back; while it is away the list shows none, and a Save keeps it.
    void station_window_data() {
        QTest::addColumn<int>("saved");  // chosen and saved before the change
        QTest::addColumn<int>("chosen"); // chosen after that, not saved
        QTest::addColumn<int>("change");
        QTest::addColumn<int>("shown");  // after the change
        QTest::addColumn<int>("stored"); // by a Save after that
        QTest::newRow("saved") << None << None << int(New_Comes) << Station_Port << Station_Port;
        QTest::newRow("saved after a Save")
            << Other_Port << None << int(New_Comes) << Other_Port << Other_Port;
        QTest::newRow("chosen") << None << Other_Port << int(New_Comes) << Other_Port << Other_Port;
        QTest::newRow("chosen after a Save")
            << Other_Port << Station_Port << int(New_Comes) << Station_Port << Station_Port;
        QTest::newRow("TCP/IP chosen after a Save")
            << Other_Port << TCP_IP << int(New_Comes) << TCP_IP << TCP_IP;
        QTest::newRow("chosen, gone")
            << None << Other_Port << int(Other_Goes) << Station_Port << Station_Port;
        QTest::newRow("saved, gone after a Save")
            << Other_Port << None << int(Other_Goes) << None << Other_Port;
        QTest::newRow("saved, gone and back after a Save")
            << Other_Port << None << int(Other_Goes_And_Back) << Other_Port << Other_Port;
        QTest::newRow("saved, gone, a Save, back")
            << Other_Port << None << int(Other_Goes_Save_Back) << Other_Port << Other_Port;
    }
    void station_window() {
        QFETCH(int, saved);
        QFETCH(int, chosen);
        QFETCH(int, change);
        QFETCH(int, shown);
        QFETCH(int, stored);
        Station_Home home;
        StationRecord station = Stored_Station(QStringLiteral("Nordmole"), 4711);
        station.PC_Port = Station_Port;
        QCOMPARE(Store(station), 0);
        home.Workplace(QStringLiteral("Nordmole"));
        Station_Form window;
        auto* ports = HWND_TMALLGEMEIN->Control<QComboBox>(QStringLiteral("cbComPort"));
        QCOMPARE(Shown_Port(ports), Station_Port);
        // With no port shown the Save says so, and stores all the same.
        const auto save = [&window, ports] {
            std::optional<Msg_Box_Hook> boxes;
            if (ports->currentIndex() < 0) {
                boxes.emplace();
                boxes->expect();
            }
            QTest::mouseClick(window.Control<QAbstractButton>(QStringLiteral("cmdSave")),
                              Qt::LeftButton);
            if (boxes)
                QCOMPARE(boxes->boxes.value(0).text,
                         QStringLiteral("Es ist kein Kommunikationsport ausgewählt!"));
        };
        const auto stored_port = [] {
            qint32 status = -1;
            const StationRecord record = Stored(QStringLiteral("Nordmole"), status);
            return status == 0 ? record.PC_Port : None;
        };
        if (saved != None) {
            Choose_Port(ports, saved);
            save();
            QCOMPARE(stored_port(), saved);
        }
        if (chosen != None)
            Choose_Port(ports, chosen);

        const StationRecord before = Current_Station;
        if (change == New_Comes) {
            Plug(New_Port, ports);
        } else {
            Pull(Other_Port, ports);
            QVERIFY(Same_Station(Current_Station, before));
            if (change == Other_Goes_Save_Back) {
                QCOMPARE(Shown_Port(ports), None);
                save();
                QCOMPARE(stored_port(), saved);
                QCOMPARE(Shown_Port(ports), None);
            }
            if (change != Other_Goes)
                Plug(Other_Port, ports);
        }
        QCOMPARE(Shown_Port(ports), shown);
        QVERIFY(Same_Station(Current_Station, before));

        save();
        QCOMPARE(stored_port(), stored);
        QCOMPARE(Shown_Port(ports), shown);
    }

    // The modem initialisation window's check every 2 s. It opens on the TCP/IP entry; a port
    // that goes leaves none chosen.
    void modem_initialisation_data() {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<bool>("port_comes");
        QTest::addColumn<int>("shown");
        QTest::newRow("as opened") << None << true << TCP_IP;
        QTest::newRow("chosen") << Other_Port << true << Other_Port;
        QTest::newRow("chosen, gone") << Other_Port << false << None;
    }
    void modem_initialisation() {
        QFETCH(int, chosen);
        QFETCH(bool, port_comes);
        QFETCH(int, shown);
        int seen = None;
        VERIFY_DIALOG(Drive_Dialog<DXMODEMINIT>([] { DXMODEMINIT_Show(nullptr, 1, 0); },
                                                [&](DXMODEMINIT* window) {
                                                    auto* ports =
                                                        window->Control<QComboBox>("cbPort");
                                                    QCOMPARE(Shown_Port(ports), TCP_IP);
                                                    if (chosen != None)
                                                        Choose_Port(ports, chosen);
                                                    Change_Ports(port_comes, ports);
                                                    seen = Shown_Port(ports);
                                                    Close_Form(window, 0);
                                                }));
        QCOMPARE(seen, shown);
    }

    // The instant-values window's check every 2 s, its list shown in super-user mode. It opens on
    // the station's port, which is the fall-back too; the station stays as it was.
    void instant_values_data() {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<bool>("port_comes");
        QTest::addColumn<int>("shown");
        QTest::newRow("the station's") << None << true << Station_Port;
        QTest::newRow("chosen") << Other_Port << true << Other_Port;
        QTest::newRow("chosen, gone") << Other_Port << false << Station_Port;
    }
    void instant_values() {
        QFETCH(int, chosen);
        QFETCH(bool, port_comes);
        QFETCH(int, shown);
        Station_Home home;
        SuperUser_Mode = 1;
        Current_Station = Stored_Station(QStringLiteral("Nordmole"), 4711);
        Current_Station.PC_Port = Station_Port;
        const StationRecord before = Current_Station;
        int seen = None;
        bool same_station = false;
        VERIFY_DIALOG(Drive_Dialog<DXMOMENTAN>([] { DXMOMENTAN_Show(nullptr, 1, 0); },
                                               [&](DXMOMENTAN* window) {
                                                   auto* ports =
                                                       window->Control<QComboBox>("cbComPort");
                                                   QCOMPARE(Shown_Port(ports), Station_Port);
                                                   if (chosen != None)
                                                       Choose_Port(ports, chosen);
                                                   Change_Ports(port_comes, ports);
                                                   seen = Shown_Port(ports);
                                                   same_station =
                                                       Same_Station(Current_Station, before);
                                                   Close_Form(window, 0);
                                               }));
        QCOMPARE(seen, shown);
        QVERIFY(same_station);
    }
};

QTEST_MAIN(Tst_Port_List_Refresh)
#include "tst_port_list_refresh.moc"
