// The serial-ports page in the station window: its lists, a station's ports shown, the protocol
// defaults a user's choice sets, its language texts and help.
#include "station/pages/tmkommunikation.h"
#include "station/station_windows.h"
#include "station_fixture.h"
#include "support/service_hooks.h"
#include "user_choice.h"

#include <QGroupBox>
#include <QLabel>

namespace {

// The order is that of the values Line returns and of every expected line in the tests.
// cbHandshake is not among them because Port_Combo gives null for it on all but the first two
// ports.
constexpr const char* Lists[] = {"cbBaud", "cbDataBits", "cbStopBits", "cbParitaet", "cbNorm"};

QStringList Items(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->itemText(i));
    return items;
}

// Baud, data bits, stop bits, parity, norm and, where the port has one, handshake as shown.
QStringList Line(int k) {
    QStringList shown;
    for (const char* name : Lists)
        shown.append(Port_Combo(name, k)->currentText());
    // It goes last, so a sixth value exists only on ports with this list. The protocol test relies
    // on that when it keeps everything from index 5 on.
    if (QComboBox* handshake = Port_Combo("cbHandshake", k))
        shown.append(handshake->currentText());
    return shown;
}

// Every list of the port on an item no protocol default selects.
void Unusual_Line(int k) {
    for (const char* name : Lists) {
        QComboBox* list = Port_Combo(name, k);
        list->setCurrentIndex(list->count() - 1);
    }
    // Index 1 is 300 baud, a rate that no row of Defaults has, so a baud rate that was set can be
    // told from one left alone.
    Port_Combo("cbBaud", k)->setCurrentIndex(1);
    // Each norm a port offers is the default of some protocol, so only an empty selection differs
    // from them all. It reads back as an empty text.
    Port_Combo("cbNorm", k)->setCurrentIndex(-1);
    // RTS/CTS rather than None, so that a protocol choice which reset the handshake would show.
    if (QComboBox* handshake = Port_Combo("cbHandshake", k))
        handshake->setCurrentIndex(1);
}

// What one row of the protocol list sets on a port. Stop bits have no field because the test
// expects 1 for every row. Rows 3, 10, 18, 19 and 20 are missing from the table, which means that
// choosing them changes nothing.
struct Expected_Default {
    // The index in cbProtokoll, which the test also passes to User_Chooses.
    int protocol;
    const char* baud;
    const char* data_bits;
    const char* parity;
    const char* norm; // COM1, COM3 to COM5
    const char* norm_com2;
    // Protocol 1 is the one with nullptr: it asks for RS422, which COM6 does not offer, and there
    // the whole line stays, not just the norm.
    const char* norm_com6; // nullptr: no change on COM6
};

// The protocol defaults as a technician reads them off the ports.
constexpr Expected_Default Defaults[] = {
    {0, "38400", "8", "None", "RS232", "RS232", "RS232"},
    {1, "4800", "8", "None", "RS422", "RS422", nullptr},
    {2, "9600", "8", "None", "RS422", "RS485", "RS485"},
    {4, "19200", "8", "None", "RS422", "RS485", "RS485"},
    {5, "1200", "8", "None", "RS232", "RS232", "RS232"},
    {6, "9600", "7", "Even", "RS422", "RS485", "RS485"},
    {7, "1200", "8", "None", "RS232", "RS232", "RS232"},
    {8, "19200", "8", "None", "RS232", "RS485", "RS485"},
    {9, "19200", "8", "None", "RS422", "RS485", "RS485"},
    {11, "9600", "8", "None", "RS422", "RS485", "RS485"},
    {12, "1200", "7", "Even", "RS232", "RS485", "RS485"},
    {13, "1200", "7", "Even", "RS232", "RS485", "RS485"},
    {14, "2400", "7", "Even", "RS422", "RS485", "RS485"},
    {15, "1200", "8", "None", "RS232", "RS232", "RS232"},
    {16, "9600", "8", "None", "RS232", "RS485", "RS485"},
    {17, "19200", "8", "None", "RS232", "RS232", "RS485"},
};

} // namespace

class Tst_TMKOMMUNIKATION : public QObject {
    Q_OBJECT

    std::unique_ptr<Station_Home> home;

private slots:
    void initTestCase() { Install_Station_Windows(); }
    // Runs before each test function and each data row, so no test sees a station or language file
    // left by another. The windows are locals of the tests and are gone before cleanup drops the
    // home.
    void init() { home = std::make_unique<Station_Home>(); }
    void cleanup() { home.reset(); }

    void the_window_fills_every_port() {
        Station_Form window;
        QCOMPARE(window.form->Page_Window(Page_Kommunikation), HWND_TMKOMMUNIKATION);
        // Indexed by port: COM2 alone offers all three norms, and COM6 has RS485 in place of
        // RS422.
        const QStringList norms[] = {{"RS232", "RS422"}, {"RS232", "RS422", "RS485"},
                                     {"RS232", "RS422"}, {"RS232", "RS422"},
                                     {"RS232", "RS422"}, {"RS232", "RS485"}};
        for (int k = 0; k < Logger_Port_Count; ++k) {
            QCOMPARE(Items(Port_Combo("cbBaud", k)),
                     QStringList({"150", "300", "600", "1200", "2400", "4800", "9600", "19200",
                                  "38400", "57600", "115200"}));
            QCOMPARE(Items(Port_Combo("cbDataBits", k)), QStringList({"7", "8"}));
            QCOMPARE(Items(Port_Combo("cbStopBits", k)), QStringList({"1", "2"}));
            QCOMPARE(Items(Port_Combo("cbParitaet", k)), QStringList({"None", "Odd", "Even"}));
            QCOMPARE(Items(Port_Combo("cbNorm", k)), norms[k]);
            // Every port has the same 21 rows, and a protocol it may not use keeps its place under
            // another text. A row number therefore means the same protocol on each port, as
            // Defaults needs.
            const QStringList protocols = Items(Port_Combo("cbProtokoll", k));
            QCOMPARE(protocols.size(), 21);
            QCOMPARE(protocols.first(), QStringLiteral("SNAP"));
            QCOMPARE(protocols.at(10),
                     k == 2 || k == 5 ? QStringLiteral("DAC") : QStringLiteral("not allowed!"));
            QCOMPARE(protocols.at(14), QStringLiteral("Pluvio 1  DWD"));
            QCOMPARE(protocols.last(), QStringLiteral("n/a"));
            QCOMPARE(Port_Combo("cbHandshake", k) != nullptr, k < 2);
        }
        QCOMPARE(Items(Port_Combo("cbHandshake", 1)), QStringList({"None", "RTS/CTS"}));
        // Six ports with six lists each make 36, and the handshake lists of the first two ports
        // bring it to 38.
        QCOMPARE(HWND_TMKOMMUNIKATION->findChildren<QComboBox*>().size(), 38);
    }

    // Identifiers run port by port in field order; Tab goes through the lists in that order.
    void controls_by_identifier() {
        Station_Form window;
        const auto id = [](int id) { return HWND_TMKOMMUNIKATION->Control(id); };
        QCOMPARE(id(1000), HWND_TMKOMMUNIKATION->Control(QStringLiteral("frCOM"), 3));
        QCOMPARE(id(1017), Port_Combo("cbBaud", 0));
        QCOMPARE(id(1021), Port_Combo("cbHandshake", 0));
        QCOMPARE(id(1036), Port_Combo("cbProtokoll", 2));
        // This is 18 above the same list on COM3: three ports further on, with six lists each and
        // no handshake.
        QCOMPARE(id(1054), Port_Combo("cbProtokoll", 5));
        QCOMPARE(id(1081), HWND_TMKOMMUNIKATION->Control(QStringLiteral("Label7"), 0));
        // The number right after the last label finds no control, so the run of identifiers ends
        // there.
        QCOMPARE(id(1082), nullptr);
        QCOMPARE(Port_Combo("cbNorm", 5)->geometry(), QRect(573 + 116, 221 + 136, 139, 21));
        QCOMPARE(Port_Combo("cbDataBits", 0)->nextInFocusChain(), Port_Combo("cbStopBits", 0));
    }

    void a_new_station_shows_the_same_line_on_every_port() {
        Station_Form window;
        for (int k = 0; k < Logger_Port_Count; ++k) {
            QStringList line{"38400", "8", "1", "None", "RS232"};
            if (k < 2)
                line.append(QStringLiteral("None"));
            QCOMPARE(Line(k), line);
            QCOMPARE(Port_Combo("cbProtokoll", k)->currentText(), QStringLiteral("SNAP"));
        }
    }

    // Per port, every row of the protocol list chosen in turn over a line no default has.
    void a_protocol_choice_sets_its_defaults_data() {
        // One data row per port, so a failure names the port and each port starts from a fresh
        // home.
        QTest::addColumn<int>("k");
        for (int k = 0; k < Logger_Port_Count; ++k)
            QTest::addRow("COM%d", k + 1) << k;
    }
    void a_protocol_choice_sets_its_defaults() {
        QFETCH(int, k);
        Station_Form window;
        QStringList expected;
        QStringList shown;
        for (int protocol = 0; protocol <= 20; ++protocol) {
            // Set again before every choice, so that defaults applied by the previous row cannot
            // pass for those of this one.
            Unusual_Line(k);
            // The expected line starts as what the port shows now. A protocol without a matching
            // row in Defaults keeps it unchanged.
            QStringList line = Line(k);
            for (const Expected_Default& row : Defaults) {
                // Protocol 8, for example, gives RS232 on COM1 but RS485 on COM2 and COM6.
                const char* norm = k == 1 ? row.norm_com2 : k == 5 ? row.norm_com6 : row.norm;
                // On COM1, protocol 6 turns 300, 8, 2, Even, no norm, RTS/CTS into 9600, 7, 1,
                // Even, RS422, RTS/CTS. On ports without a handshake mid(5) is empty.
                if (row.protocol == protocol && norm)
                    line = QStringList{row.baud, row.data_bits, "1", row.parity, norm} +
                           line.mid(5); // the handshake stays
            }
            // The lines are compared only after the loop, so each carries its row number to show
            // which protocol went wrong.
            const QString row = QStringLiteral("row %1: ").arg(protocol);
            expected.append(row + line.join(QLatin1Char(' ')));
            User_Chooses(Port_Combo("cbProtokoll", k), protocol);
            // The choice itself must stand, even on rows that set no defaults, such as row 10 with
            // its "not allowed!".
            QCOMPARE(Port_Combo("cbProtokoll", k)->currentIndex(), protocol);
            shown.append(row + Line(k).join(QLatin1Char(' ')));
        }
        QCOMPARE(shown, expected);
    }

    // Only a user's choice applies defaults: a station shown keeps its own line.
    void a_shown_protocol_keeps_the_stations_line() {
        Station_Form window;
        StationRecord station = Stored_Station(QStringLiteral("Nordmole"), 3);
        // Chosen by a user, protocol 6 would set 9600, 7, Even and RS422. The line expected below
        // differs from that in four values, so defaults applied while showing the station could
        // not go unnoticed.
        station.COM_Protokoll[0] = 6;
        // Baud and norm are stored as list indexes: 0 is 150 here and RS232 for the norm below.
        station.COM_Baud[0] = 0;
        station.COM_Norm[0] = 0;
        Current_Station = station;
        Show_Data_DXSTATION(station);
        QCOMPARE(Port_Combo("cbProtokoll", 0)->currentText(), QStringLiteral("PTB330"));
        QCOMPARE(Line(0), QStringList({"150", "8", "1", "None", "RS232", "None"}));
    }

    void labels_from_the_language_file_frames_stay() {
        // The file has to be in place before the window is built, as the test does nothing later
        // to reload texts. It leaves out Label6 and names frCOM on purpose, for the two checks
        // below.
        home->Language(QStringLiteral("ENGLISH"),
                       QStringLiteral("[TMKOMMUNIKATION]\nLabel1=Baud rate:\nLabel2=Data bits:\n"
                                      "Label3=Stop bits:\nLabel4=Parity:\nLabel5=Flow:\n"
                                      "Label7=Protocol:\nfrCOM=Port\n"));
        Station_Form window;
        const auto caption = [](const char* name, int k) {
            return HWND_TMKOMMUNIKATION->Control<QLabel>(QString::fromLatin1(name), k)->text();
        };
        for (int k = 0; k < Logger_Port_Count; ++k) {
            QCOMPARE(caption("Label1", k), QStringLiteral("Baud rate:"));
            QCOMPARE(caption("Label4", k), QStringLiteral("Parity:"));
            // A label without an entry in the language file shows this marker.
            QCOMPARE(caption("Label6", k), QStringLiteral("§§§§§§"));
            QCOMPARE(caption("Label7", k), QStringLiteral("Protocol:"));
            // The title stays COM1 to COM6 although the file has a text for frCOM.
            QCOMPARE(HWND_TMKOMMUNIKATION->Control<QGroupBox>(QStringLiteral("frCOM"), k)->title(),
                     QStringLiteral("COM%1").arg(k + 1));
        }
        // Checked outside the loop, for the two ports that have a handshake list.
        QCOMPARE(caption("Label5", 0), QStringLiteral("Flow:"));
        QCOMPARE(caption("Label5", 1), QStringLiteral("Flow:"));
        QCOMPARE(Port_Combo("cbParitaet", 3)->itemText(0), QStringLiteral("None"));
    }

    void f1_opens_help_1101() {
        Station_Form window;
        // The hook has to exist before the key is pressed, since it collects the help calls.
        Help_Hook help;
        QTest::keyClick(Port_Combo("cbBaud", 2), Qt::Key_F1);
        // Guards the next line, because first() must not be called on an empty list.
        QVERIFY(!help.calls.isEmpty());
        QCOMPARE(help.calls.first().context, 1101);
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// below it.
QTEST_MAIN(Tst_TMKOMMUNIKATION)
#include "tst_tmkommunikation.moc"
