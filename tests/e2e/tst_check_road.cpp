// The configuration check on the real station window and its pages: one configuration per rule
// group, each refused with the group's box before anything reaches the logger simulator.
#include "config_road_fixture.h"

#include <QComboBox>

#include <functional>

namespace {

// Channels out of use that other pages still name: the first is an input of the virtual
// channel S48, the second of no virtual channel.
constexpr int Idle_Input = 50;
constexpr int Idle_Channel = 10;

using Station_Edit = std::function<void(StationRecord&)>;
using Page_Edit = std::function<void(Config_Road&)>;

// One row of the table: station changes the record before the window is built, pages changes the
// open window, and text is the whole text of the refusing box. An empty pages means there is
// nothing to change in the window.
struct Refusal {
    const char* name;
    Station_Edit station;
    Page_Edit pages; // after the window shows the station, as the user changes it
    const char* text;
};

void Idle(StationRecord& s, int channel = Idle_Channel) {
    // Channel numbers count from 1 and the array from 0: channel 10 clears Kanal_Aktiv[9].
    s.Kanal_Aktiv[channel - 1] = 0;
}

// A ship station whose computer and wind rows pass, so that a later group can fail.
void Ship(StationRecord& s) {
    s.Betriebsart = 2;
    s.Bordrechner_Aktiv = 0;
    s.Bordrechner_Redundant = 0;
    s.Funktionsart = 0;
}

void Computer_On_Com1(StationRecord& s) {
    // Ship switches the computer off, so it has to run before the lines that switch it on.
    Ship(s);
    s.Bordrechner_Aktiv = 1;
    s.Bordrechner_COM = 1;
}

const Refusal Refusals[] = {
    {"an NMEA port changed to another protocol",
     [](StationRecord& s) {
         // The record only puts the output on COM1; the protocol is changed in the open window, so
         // this refusal rests on a value that was never stored.
         s.NMEA_Settings.MWV_Aktiv = 1;
         s.NMEA_Settings.MWV_COM[0] = 1;
     },
     [](Config_Road& road) {
         road.Page_Control<QComboBox>(Page_Kommunikation, QStringLiteral("cbProtokoll"), 0)
             ->setCurrentIndex(2);
     },
     "COM1 ist keine NMEA Schnittstelle!"},
    {"an NMEA direction from a sensor of another type",
     [](StationRecord& s) {
         s.NMEA_Settings.MWV_Aktiv = 1;
         s.NMEA_Settings.MWV_WR_Kanal = 1;
     },
     {},
     "Auswahlfehler bei NMEA Sensoren!"},
    {"an on-board computer on a port that is not NMEA",
     [](StationRecord& s) {
         Computer_On_Com1(s);
         // Replaces the port 1 set by the helper, so the port is all that differs from
         // Computer_On_Com1.
         s.Bordrechner_COM = 2;
     },
     {},
     "Fehler Schnittstelle Bordrechner"},
    {"an on-board computer without its speed channel",
     [](StationRecord& s) {
         Computer_On_Com1(s);
         s.Speed_Kanal = 0;
     },
     {},
     "Auswahlfehler bei Bordrechner-Sensoren!"},
    {"two ship sensors without the STB speed",
     [](StationRecord& s) {
         Ship(s);
         // Has to follow Ship, which sets Funktionsart to 0.
         s.Funktionsart = 1;
         s.STB_WG_Kanal = 0;
     },
     {},
     "Auswahlfehler bei Schiffs-Sensoren!"},
    {"a tunnel port that is not NMEA",
     [](StationRecord& s) {
         Ship(s);
         s.Tunnel_Aktiv = 1;
         s.Tunnel_Redundant = 0;
         s.Tunnel_Hauptrechner_COM = 1;
         s.Tunnel_Port_COM = 2;
     },
     {},
     "Fehler Schnittstelle ZEVER Tunnel"},
    {"an analog output on a channel switched off",
     [](StationRecord& s) {
         Idle(s);
         // The output names channel 10 just after Idle cleared its active flag; the switching
         // output and the wind pair below use the same pairing.
         s.DAC_Settings.DAC_Kanal[6] = Idle_Channel;
     },
     {},
     "Auswahlfehler bei DAC-Sensoren!"},
    {"two DAC ports",
     [](StationRecord& s) { s.COM_Protokoll[1] = s.COM_Protokoll[2] = 10; },
     {},
     "Nur 1 COM-Port mit DAC Protokoll erlaubt!"},
    {"a switching output watching a channel switched off",
     [](StationRecord& s) {
         Idle(s);
         s.OC_Settings.OC1.Fehler_Kanal = Idle_Channel;
     },
     {},
     "Auswahlfehler bei OC-Sensoren!"},
    {"a virtual channel reading a channel switched off",
     [](StationRecord& s) { Idle(s, Idle_Input); },
     {},
     "Auswahlfehler bei virtuellem Kanal : S48"},
    {"a serial channel of another protocol than its port",
     [](StationRecord& s) { s.Ser_Protokoll[18 - First_Extension_Channel] = 2; },
     {},
     "COM-Port Auswahlfehler bei seriellem Kanal : S19"},
    {"a wind pair on a channel switched off",
     [](StationRecord& s) {
         Idle(s);
         s.Wind1_WG_Kanal = Idle_Channel;
     },
     {},
     "Auswahlfehler bei Winddaten!"},
};

// The whole record as raw bytes, so one compare covers every field. QByteArray copies them, so the
// result outlives the local record.
QByteArray Stored_Bytes() {
    qint32 status = -1;
    const StationRecord station = Stored(QStringLiteral("SIM"), status);
    return QByteArray(reinterpret_cast<const char*>(&station), sizeof station);
}

} // namespace

class Tst_Check_Road : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Install_Station_Windows(); }

    void refused_with_its_box_data() {
        // The row carries an index into Refusals, since QFETCH needs a type known to Qt's
        // meta-type system and an int already is one.
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < std::size(Refusals); ++i)
            QTest::newRow(Refusals[i].name) << static_cast<int>(i);
    }
    void refused_with_its_box() {
        QFETCH(int, row);
        const Refusal& refusal = Refusals[row];
        Config_Road road;
        QVERIFY(road.ok());
        qint32 status = -1;
        StationRecord station = Stored(QStringLiteral("SIM"), status);
        refusal.station(station);
        // Stored before the window is built, so that the window opens on the changed record.
        QCOMPARE(Store(station), 0);
        road.window = std::make_unique<Station_Form>();
        if (refusal.pages)
            refusal.pages(road);
        // Taken after both edits: the compare at the end then shows only what the click on cmdSend
        // wrote, not what the test itself prepared.
        const QByteArray before = Stored_Bytes();

        Msg_Box_Hook boxes;
        // Two boxes in this order: the first is answered Yes so that the action goes on, the
        // second is the refusal, hence index 1 below.
        boxes.expect(Msg_Result::Yes);
        boxes.expect();
        road.Click("cmdSend");
        QCOMPARE(boxes.boxes.size(), 2);
        QCOMPARE(boxes.boxes[1].text, QString::fromUtf8(refusal.text));
        QCOMPARE(boxes.boxes[1].icon, Msg_Icon::Error);
        // No request code may have reached the simulator: the refusal comes before the first one
        // is sent.
        QVERIFY(road.Codes().isEmpty());
        QCOMPARE(Stored_Bytes(), before);
        // The refused action must also leave the busy flag at 0, as a finished one would.
        QCOMPARE(Station_Busy, 0);
    }
};

QTEST_MAIN(Tst_Check_Road)
#include "tst_check_road.moc"
