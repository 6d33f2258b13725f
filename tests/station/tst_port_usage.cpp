// The serial ports the analog outputs claim, through the analog-outputs page's controls and the
// showing of a station: which lines COM3 to COM6 show and which are locked; COM1 and COM2 never
// change.
#include "dac_page.h"
#include "platform/program_state.h"
#include "station/pages/tmkommunikation.h"
#include "station/station_windows.h"
#include "station_fixture.h"
#include "support/service_hooks.h"

namespace {

// Follows the serial lines COM3 to COM6 while the analog outputs are switched, moved to another
// interface, erased, saved and shown. Each port is condensed into one line of text by Port_State,
// and the tests compare four such lines with the constants below. One test works through the
// controls by named actions that Act carries out; the other starts from a stored station and also
// checks the record read back. Port indexes count from 0, so COM3 is index 2.
constexpr const char* Port_Lists[] = {"cbBaud",     "cbDataBits", "cbStopBits",
                                      "cbParitaet", "cbNorm",     "cbProtokoll"};

// "38400 8 1 None RS232 SNAP open": the six lists as shown, then whether they take a choice.
QString Port_State(int k) {
    QStringList shown;
    // Both start true and are cleared by a list that contradicts them. If some lists are enabled
    // and others are not, both end up false and the port counts as partly locked.
    bool open = true;
    bool locked = true;
    for (const char* name : Port_Lists) {
        QComboBox* list = Port_Combo(name, k);
        // A list without a selection adds an empty text, which shows up as two blanks in a row.
        shown.append(list->currentText());
        open = open && list->isEnabled();
        locked = locked && !list->isEnabled();
    }
    shown.append(open     ? QStringLiteral("open")
                 : locked ? QStringLiteral("locked")
                          : QStringLiteral("partly locked"));
    return shown.join(QLatin1Char(' '));
}

QStringList Ports_3_To_6() {
    QStringList states;
    // Begins at 2 to leave out COM1 and COM2, which the tests compare separately. The expected
    // lists have four entries, for COM3 to COM6.
    for (int k = 2; k < Logger_Port_Count; ++k)
        states.append(Port_State(k));
    return states;
}

QString Handshake(int k) {
    QComboBox* list = Port_Combo("cbHandshake", k);
    // The handshake is kept out of Port_State and marked only when locked, so an enabled list
    // gives its bare text.
    return list->currentText() + (list->isEnabled() ? QString() : QStringLiteral(" locked"));
}

const QString Default_Port = QStringLiteral("38400 8 1 None RS232 SNAP open");
const QString DAC_Port = QStringLiteral("38400 8 1 None RS232 DAC locked");
// Differs from the line on COM3 in the norm: the outputs run on RS485 when they use COM6.
const QString DAC_Port_COM6 = QStringLiteral("38400 8 1 None RS485 DAC locked");
// A port held while the outputs use COM3: it is set to 150 baud and locked, but keeps SNAP.
const QString Held_Port = QStringLiteral("150 8 1 None RS232 SNAP locked");
// Releasing a held port only unlocks it. The 150 baud stay, and the former rate is not brought
// back.
const QString Freed_Port = QStringLiteral("150 8 1 None RS232 SNAP open");

} // namespace

class Tst_Port_Usage : public QObject {
    Q_OBJECT

    std::unique_ptr<Station_Home> home;
    std::unique_ptr<Station_Form> window;

    // A station with COM1 and COM2 on lines of their own.
    static StationRecord Station() {
        StationRecord station = Stored_Station(QStringLiteral("Nordmole"), 5);
        for (int k = 0; k < 2; ++k) {
            // The values are list rows, not rates: row 3 is 1200 baud. Row 10 of the protocol list
            // reads "not allowed!" on COM1, as the first comparison in transitions shows.
            station.COM_Baud[k] = 3 + k;
            station.COM_Norm[k] = 1;
            station.COM_Handshake[k] = 1;
            station.COM_Protokoll[k] = 10;
        }
        return station;
    }

    // Turns one action name from the data table into the click or choice a user would make.
    // QVERIFY and QFAIL leave only this method: the test is marked as failed, but the remaining
    // actions still run.
    void Act(const QString& action) {
        if (action == QLatin1String("tick")) {
            Click_DAC("chkDAC");
        } else if (action == QLatin1String("standard") || action == QLatin1String("COM6")) {
            // Row 0 of the interface list is the standard one, row 1 is COM6.
            User_Chooses(DAC_Combo("cbInterface", 0), action == QLatin1String("COM6") ? 1 : 0);
        } else if (action == QLatin1String("erase")) {
            Msg_Box_Hook boxes;
            // Queued before the click, because the erase button asks its question while the click
            // is handled.
            boxes.expect(Msg_Result::Yes);
            Click_DAC("cmdErasePage");
        } else if (action.startsWith(QLatin1String("row 10 on COM"))) {
            // The last character is the port number, so "row 10 on COM4" gives index 3. That row
            // reads DAC on COM3 and COM6 but "not allowed!" on COM4 and COM5.
            User_Chooses(Port_Combo("cbProtokoll", action.right(1).toInt() - 1), 10);
        } else if (action == QLatin1String("save and show")) {
            // Reads the pages into a fresh record and shows that record, so the next state comes
            // from what was stored.
            StationRecord record{};
            QVERIFY(Read_Data_DXSTATION(record));
            Show_Station(record);
        } else {
            QFAIL(qPrintable(QStringLiteral("no such action: ") + action));
        }
    }

private slots:
    void initTestCase() { Install_Station_Windows(); }
    void init() {
        home = std::make_unique<Station_Home>();
        // Set before the window is made and put back to 0 in cleanup, since it is a global that
        // outlives the window.
        ExtDAC_Mode = 1;
        window = std::make_unique<Station_Form>();
        Show_Station(Station());
    }
    void cleanup() {
        window.reset();
        home.reset();
        ExtDAC_Mode = 0;
    }

    void transitions_data() {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("ports"); // COM3 to COM6
        QTest::newRow("on, standard")
            << QStringList{"tick"} << QStringList{DAC_Port, Held_Port, Held_Port, Held_Port};
        // Ticking twice returns COM3 to SNAP at 38400, while COM4 to COM6 stay at the 150 baud
        // they were held at.
        QTest::newRow("on, then off")
            << QStringList{"tick", "tick"}
            << QStringList{"38400 8 1 None RS232 SNAP open", Freed_Port, Freed_Port, Freed_Port};
        // Moving to COM6 releases the other three ports; only the standard interface holds ports
        // besides its own.
        QTest::newRow("standard to COM6")
            << QStringList{"tick", "COM6"}
            << QStringList{"38400 8 1 None RS232 SNAP open", Freed_Port, Freed_Port, DAC_Port_COM6};
        QTest::newRow("COM6 to standard") << QStringList{"tick", "COM6", "standard"}
                                          << QStringList{DAC_Port, Held_Port, Held_Port, Held_Port};
        // While the outputs are off, the choice of interface changes no port; it takes effect with
        // the tick in the next row.
        QTest::newRow("interface while off")
            << QStringList{"COM6"}
            << QStringList{Default_Port, Default_Port, Default_Port, Default_Port};
        QTest::newRow("interface while off, then on")
            << QStringList{"COM6", "tick"}
            << QStringList{Default_Port, Default_Port, Default_Port, DAC_Port_COM6};
        // Switching off gives back the protocol and unlocks the lists, but RS485 remains on COM6.
        QTest::newRow("COM6, then off") << QStringList{"COM6", "tick", "tick"}
                                        << QStringList{Default_Port, Default_Port, Default_Port,
                                                       "38400 8 1 None RS485 SNAP open"};
        QTest::newRow("erase while on")
            << QStringList{"tick", "erase"}
            << QStringList{Default_Port, Freed_Port, Freed_Port, Freed_Port};
        // The outputs were never switched on here. Erasing still replaces a DAC protocol that was
        // picked by hand.
        QTest::newRow("erase while off frees a DAC chosen by hand")
            << QStringList{"row 10 on COM3", "row 10 on COM6", "erase"}
            << QStringList{Default_Port, Default_Port, Default_Port, Default_Port};
        // The outputs claim just COM6 here, so row 10 on COM4 is left as chosen.
        QTest::newRow("not allowed! stays with the COM6 interface")
            << QStringList{"COM6", "row 10 on COM4", "tick"}
            << QStringList{Default_Port, "38400 8 1 None RS232 not allowed! open", Default_Port,
                           DAC_Port_COM6};
        // Switching off also turns row 10 on COM5 into SNAP, although the outputs had claimed
        // COM6. The 150 baud are left from the time on the standard interface.
        QTest::newRow("not allowed! becomes SNAP when off")
            << QStringList{"tick", "COM6", "row 10 on COM5", "tick"}
            << QStringList{"38400 8 1 None RS232 SNAP open", Freed_Port, Freed_Port,
                           "38400 8 1 None RS485 SNAP open"};
        // Showing a station with its outputs off replaces a stored DAC protocol by SNAP on both
        // ports.
        QTest::newRow("DAC by hand while off, shown again")
            << QStringList{"row 10 on COM3", "row 10 on COM6", "save and show"}
            << QStringList{Default_Port, Default_Port, Default_Port, Default_Port};
        QTest::newRow("on, saved and shown again")
            << QStringList{"tick", "save and show"}
            << QStringList{DAC_Port, Held_Port, Held_Port, Held_Port};
    }
    void transitions() {
        QFETCH(QStringList, actions);
        QFETCH(QStringList, ports);
        // Taken before the first action, so that COM1 and COM2 can be compared with themselves at
        // the end.
        const QString com1 = Port_State(0) + Handshake(0);
        const QString com2 = Port_State(1) + Handshake(1);
        // Makes sure that COM1 differs from the defaults; otherwise an unwanted reset could go
        // unnoticed. The handshake follows "open" without a blank.
        QCOMPARE(com1, QStringLiteral("1200 8 1 None RS422 not allowed! openRTS/CTS"));
        for (const QString& action : actions)
            Act(action);
        QCOMPARE(Ports_3_To_6(), ports);
        QCOMPARE(Port_State(0) + Handshake(0), com1);
        QCOMPARE(Port_State(1) + Handshake(1), com2);
    }

    // A station shown with its outputs on shows the forced lines, and stores them when saved;
    // any on flag but 0 is on, any interface but 0 the COM6 interface.
    void a_station_shown_with_its_outputs_on_data() {
        QTest::addColumn<int>("on");
        QTest::addColumn<int>("interface");
        QTest::addColumn<QStringList>("ports");
        QTest::newRow("on, standard")
            << 1 << 0 << QStringList{DAC_Port, Held_Port, Held_Port, Held_Port};
        // With the COM6 interface, COM3 to COM5 keep the lines stored for them and only COM6 is
        // forced.
        QTest::newRow("on 5, interface 7")
            << 5 << 7
            << QStringList{"1200 7 2 Odd RS422 LUQS open", "1200 7 2 Odd RS422 LUQS open",
                           "1200 7 2 Odd RS422 LUQS open", DAC_Port_COM6};
        // All four ports are stored with norm row 1, which reads RS422 on COM3 to COM5 and RS485
        // on COM6.
        QTest::newRow("off") << 0 << 1
                             << QStringList{
                                    "1200 7 2 Odd RS422 LUQS open", "1200 7 2 Odd RS422 LUQS open",
                                    "1200 7 2 Odd RS422 LUQS open", "1200 7 2 Odd RS485 LUQS open"};
    }
    void a_station_shown_with_its_outputs_on() {
        QFETCH(int, on);
        QFETCH(int, interface);
        QFETCH(QStringList, ports);
        StationRecord station = Station();
        for (int k = 2; k < Logger_Port_Count; ++k) {
            // List rows that differ from the forced ones: shown, they read 1200 baud, 7 data bits,
            // 2 stop bits, Odd, RS422 and LUQS.
            station.COM_Baud[k] = 3;
            station.COM_Datenbits[k] = 0;
            station.COM_Stopbits[k] = 1;
            station.COM_Parity[k] = 1;
            station.COM_Norm[k] = 1;
            station.COM_Protokoll[k] = 3;
        }
        station.DAC_Settings.DAC_Aktiv = on;
        station.DAC_Settings.DAC_Schnittstelle = interface;
        Show_Station(station);
        QCOMPARE(Ports_3_To_6(), ports);

        StationRecord record{};
        QVERIFY(Read_Data_DXSTATION(record));
        for (int k = 2; k < Logger_Port_Count; ++k) {
            // The record has to hold the rows the lists show, so forced values are stored as well
            // as displayed.
            QCOMPARE(record.COM_Baud[k], Port_Combo("cbBaud", k)->currentIndex());
            QCOMPARE(record.COM_Norm[k], Port_Combo("cbNorm", k)->currentIndex());
            QCOMPARE(record.COM_Protokoll[k], Port_Combo("cbProtokoll", k)->currentIndex());
            QCOMPARE(record.COM_Handshake[k], 0);
        }
        // COM3 is forced only by the standard interface: row 8 is 38400 baud. With interface 7, or
        // with the outputs off, the stored row 3 remains.
        QCOMPARE(record.COM_Baud[2], on != 0 && interface == 0 ? 8 : 3);
        // The flag is normalised, so 5 comes back as 1.
        QCOMPARE(record.DAC_Settings.DAC_Aktiv, on != 0 ? 1 : 0);
        // An interface the list lacks is shown without a selection and stored as none.
        QCOMPARE(record.DAC_Settings.DAC_Schnittstelle, interface <= 1 ? interface : -1);
    }
};

QTEST_MAIN(Tst_Port_Usage)
#include "tst_port_usage.moc"
