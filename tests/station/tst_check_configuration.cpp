/*
 * Runs the station check over a table of cases. Each case starts from one common record and set of
 * page choices, its setup changes them, and the check's failure key, text and debug lines are
 * compared with those in the table. The record and the choices hold sensors by name, so the types
 * the rules compare come from the global sensor list, which has to be filled before the first
 * case. A second test goes through the outer call without a window, where a failure shows as a
 * message box and a result of 1.
 */
#include "../support/debug_capture.h"
#include "../support/service_hooks.h"
#include "platform/cp1252.h"
#include "platform/program_state.h"
#include "records/record_lists.h"
#include "station/check_configuration.h"

#include <QTest>

#include <functional>

namespace {

using Setup = std::function<void(StationRecord&, Check_Pages&)>;

// Channels 1..8 in use with a sensor of each type the rules ask for; channel 9 named but idle.
struct Channel_Fixture {
    const char* sensor;
    qint32 type;
    bool in_use;
};
// The position is the channel: entry 0 is channel 1. The cases refer to channels by number, so
// moving an entry changes what they test.
constexpr Channel_Fixture Channels[] = {
    {"WR", 18, true},   {"WG", 7, true},       {"TEMP", 20, true},
    {"RH", 8, true},    {"TAUPUNKT", 4, true}, {"DRUCK", 16, true},
    {"WOLKE", 3, true}, {"ZUSTAND", 26, true}, {"IDLE", 20, false},
};

StationRecord Fixture_Record() {
    StationRecord record{};
    for (auto& name : record.Kanal_Sensor)
        Put_Text(name, QStringLiteral("---"));
    for (std::size_t c = 0; c < std::size(Channels); ++c) {
        Put_Text(record.Kanal_Sensor[c], QString::fromLatin1(Channels[c].sensor));
        record.Kanal_Aktiv[c] = Channels[c].in_use ? 1 : 0;
    }
    return record;
}

// The combo item of channel n as the pages fill it, from the record's current name.
Channel_Choice Item(const StationRecord& record, int n) {
    // A number outside the channels gets 32 blanks for its name rather than an index outside
    // Kanal_Sensor.
    const QString name = n >= 1 && n <= Channel_Count ? Get_Text(record.Kanal_Sensor[n - 1])
                                                      : QString(32, QLatin1Char(' '));
    // The name starts at position 6: channel 3 gives "S03", three blanks, then TEMP.
    return {n, QStringLiteral("S%1   ").arg(n, 2, 10, QLatin1Char('0')) + name};
}

// No port speaks NMEA at first, as protocol 1 stands for it; a case that needs an NMEA port sets
// it.
Check_Pages Fixture_Pages() {
    Check_Pages pages;
    pages.port_protocol.fill(0);
    return pages;
}

// Positions in Check_Pages::sentence, and the factor for a sentence's five port boxes in Tick.
constexpr int Mwv = 0, Mwd = 1, Mtw = 5, Chm = 6;

// Ports count from 1. MTW on COM3 sets sentence 5 and port box 5 * 5 + 3 - 1 = 27.
void Tick(Check_Pages& pages, int sentence, int port) {
    pages.sentence.at(static_cast<std::size_t>(sentence)) = true;
    pages.sentence_port.at(static_cast<std::size_t>(5 * sentence + port - 1)) = true;
}

// Puts the record under the ship rules, with its computer on COM1 and that port on NMEA. Cases
// call it first and then change what they test, since it overwrites these settings.
void Ship_Computer(StationRecord& record, Check_Pages& pages) {
    record.Betriebsart = 2;
    record.Bordrechner_Aktiv = 1;
    record.Bordrechner_COM = 1;
    pages.port_protocol[0] = 1;
    for (int i = 0; i < 3; ++i)
        pages.ship_channel.at(static_cast<std::size_t>(i)) = Item(record, 3);
}

// channel counts from 1 and the serial fields start at First_Extension_Channel, so it must lie
// above that number; a lower one would index before the arrays. Channel type 3 marks a serial
// channel.
void Serial_Channel(StationRecord& record, int channel, qint32 port, qint32 protocol) {
    const int c = channel - 1;
    record.Kanal_Aktiv[c] = 1;
    record.Ser_Kanaltyp[c - First_Extension_Channel] = 3;
    record.Ser_Schnittstelle[c - First_Extension_Channel] = port;
    record.Ser_Protokoll[c - First_Extension_Channel] = protocol;
}

// Channel type 5 marks a virtual channel. input is a position in Eingang counted from 0, while
// source is a channel number counted from 1.
void Virtual_Channel(StationRecord& record, int channel, int input, qint32 source) {
    const int c = channel - 1;
    record.Kanal_Aktiv[c] = 1;
    record.Ser_Kanaltyp[c - First_Extension_Channel] = 5;
    record.Ser_Formel[c - First_Extension_Channel].Eingang[input] = source;
}

struct Case {
    const char* name;
    Setup setup;
    const char* key; // empty: passes
    const char* text;
    QStringList lines;
};

const Case Cases[] = {
    {"nothing chosen passes", [](StationRecord&, Check_Pages&) {}, "", "", {}},
    {"CHM alone on a non-NMEA port passes",
     [](StationRecord&, Check_Pages& p) { Tick(p, Chm, 3); },
     "",
     "",
     {}},
    {"MTW on a non-NMEA port names it",
     [](StationRecord&, Check_Pages& p) {
         p.port_protocol[2] = 4;
         Tick(p, Mtw, 3);
     },
     "msgText_37",
     "COM3 ist keine NMEA Schnittstelle!",
     {}},
    {"the first failing port is named",
     [](StationRecord&, Check_Pages& p) {
         // The ticks land in port boxes 3 and 6, so a search in box order would meet COM4 first.
         // COM2 is expected, so the lowest failing port wins, whichever sentence it belongs to.
         Tick(p, Mwv, 4);
         Tick(p, Mwd, 2);
     },
     "msgText_37",
     "COM2 ist keine NMEA Schnittstelle!",
     {}},
    {"a ticked sentence without channels passes",
     [](StationRecord&, Check_Pages& p) {
         // Channel number 0 stands for no choice, which is not a wrong one.
         p.sentence[Mwv] = true;
         p.nmea[0] = {0, QStringLiteral("---")};
     },
     "",
     "",
     {}},
    {"MWV direction of the wrong type, MWD right",
     [](StationRecord& r, Check_Pages& p) {
         // Both sentences are ticked, MWV taking slots 0 and 1, MWD slots 2 and 3. Slot 0 holds
         // channel 2 of type 7 where type 18 is wanted; one line, for MWV alone, must come out.
         p.sentence[Mwv] = p.sentence[Mwd] = true;
         p.nmea[0] = Item(r, 2);
         p.nmea[1] = Item(r, 2);
         p.nmea[2] = Item(r, 1);
         p.nmea[3] = Item(r, 2);
     },
     "msgText_38",
     "Auswahlfehler bei NMEA Sensoren!",
     {"Fehler NMEA Sensor MWV"}},
    {"every sensor type of every sentence right",
     [](StationRecord& r, Check_Pages& p) {
         p.sentence.fill(true);
         // Needs an entry for each slot of p.nmea, as the loop runs over the slots. Slot 9, for
         // MTW, gets channel 3 of type 20.
         const int channel[] = {1, 2, 1, 2, 3, 4, 4, 5, 6, 3, 3, 7, 7, 7};
         for (std::size_t i = 0; i < p.nmea.size(); ++i)
             p.nmea[i] = Item(r, channel[i]);
         const int txt[] = {1, 1, 8, 8, 8};
         for (std::size_t i = 0; i < p.nmea2.size(); ++i)
             p.nmea2[i] = Item(r, txt[i]);
     },
     "",
     "",
     {}},
    {"TXT of the wrong type writes no line",
     [](StationRecord& r, Check_Pages& p) {
         p.sentence[7] = true;
         p.nmea2[2] = Item(r, 1);
     },
     "msgText_38",
     "Auswahlfehler bei NMEA Sensoren!",
     {}},
    {"a sensor changed since the list was filled",
     [](StationRecord& r, Check_Pages& p) {
         // The item is made before the renaming and so keeps the name WR. Made after it, the item
         // would name WR2 and agree with the record.
         p.sentence[Mwv] = true;
         p.nmea[0] = Item(r, 1);
         Put_Text(r.Kanal_Sensor[0], QStringLiteral("WR2"));
     },
     "msgText_38",
     "Auswahlfehler bei NMEA Sensoren!",
     {"Fehler NMEA Sensor MWV"}},
    {"a channel not in use is no reference",
     [](StationRecord& r, Check_Pages& p) {
         // Channel 9 has type 20, right for MTW, so being out of use is its one fault.
         p.sentence[Mtw] = true;
         p.nmea[9] = Item(r, 9);
     },
     "msgText_38",
     "Auswahlfehler bei NMEA Sensoren!",
     {"Fehler NMEA Sensor MTW"}},
    {"standard mode skips the ship rules",
     [](StationRecord& r, Check_Pages&) {
         // Betriebsart stays 0, so the computer without an NMEA port goes unchecked.
         r.Bordrechner_Aktiv = 1;
         r.Funktionsart = 1;
     },
     "",
     "",
     {}},
    {"the tunnel rule holds in standard mode",
     [](StationRecord& r, Check_Pages& p) {
         r.Tunnel_Aktiv = 1;
         r.Tunnel_Hauptrechner_COM = 1;
         r.Tunnel_Port_COM = 2;
         p.port_protocol[0] = 1;
     },
     "msgText_40a",
     "Fehler Schnittstelle ZEVER Tunnel",
     {}},
    {"a tunnel on NMEA ports passes",
     [](StationRecord& r, Check_Pages& p) {
         r.Tunnel_Aktiv = 1;
         r.Tunnel_Hauptrechner_COM = 1;
         r.Tunnel_Port_COM = 5;
         p.port_protocol[0] = p.port_protocol[4] = 1;
     },
     "",
     "",
     {}},
    {"a tunnel port beyond COM5",
     [](StationRecord& r, Check_Pages& p) {
         // Every port in the array is set to NMEA below, so the number 6 itself is the fault.
         r.Tunnel_Aktiv = 1;
         r.Tunnel_Hauptrechner_COM = 1;
         r.Tunnel_Port_COM = 6;
         p.port_protocol.fill(1);
     },
     "msgText_40a",
     "Fehler Schnittstelle ZEVER Tunnel",
     {}},
    {"an on-board computer on a list without selection",
     [](StationRecord& r, Check_Pages& p) {
         Ship_Computer(r, p);
         // Has to follow the helper, which sets COM1. -1 is a combo box's index with nothing
         // selected.
         r.Bordrechner_COM = -1;
     },
     "msgText_40",
     "Fehler Schnittstelle Bordrechner",
     {}},
    {"the second computer's port not NMEA",
     [](StationRecord& r, Check_Pages& p) {
         Ship_Computer(r, p);
         r.Bordrechner_Redundant = 1;
         r.Rechner2_COM = 2;
     },
     "msgText_40",
     "Fehler Schnittstelle Bordrechner",
     {}},
    {"heading and course but no speed",
     [](StationRecord& r, Check_Pages& p) {
         Ship_Computer(r, p);
         p.ship_channel[2] = {0, QStringLiteral("---")};
     },
     "msgText_41",
     "Auswahlfehler bei Bordrechner-Sensoren!",
     {}},
    {"Funktionsart 0 with the PT combos only",
     [](StationRecord& r, Check_Pages& p) {
         Ship_Computer(r, p);
         p.ship_wind[0] = Item(r, 1);
         p.ship_wind[1] = Item(r, 2);
     },
     "",
     "",
     {}},
    {"Funktionsart 1 needs STB and PT/STB too",
     [](StationRecord& r, Check_Pages& p) {
         Ship_Computer(r, p);
         // The same two choices as in the case above; Funktionsart 1 alone turns them into a
         // failure.
         r.Funktionsart = 1;
         p.ship_wind[0] = Item(r, 1);
         p.ship_wind[1] = Item(r, 2);
     },
     "msgText_39",
     "Auswahlfehler bei Schiffs-Sensoren!",
     {}},
    {"an analog output on a stale channel",
     [](StationRecord& r, Check_Pages& p) {
         p.dac[0] = Item(r, 1);
         p.dac[5] = Item(r, 9);
     },
     "msgText_42",
     "Auswahlfehler bei DAC-Sensoren!",
     {}},
    {"a channel item above 60",
     [](StationRecord& r, Check_Pages& p) { p.dac[0] = Item(r, 61); },
     "msgText_42",
     "Auswahlfehler bei DAC-Sensoren!",
     {}},
    {"a channel item too short for a name",
     [](StationRecord&, Check_Pages& p) {
         // The number is valid, but the text ends before position 6, where the name would begin.
         p.dac[0] = {1, QStringLiteral("S01")};
     },
     "msgText_42",
     "Auswahlfehler bei DAC-Sensoren!",
     {}},
    {"one DAC port passes",
     [](StationRecord& r, Check_Pages&) { r.COM_Protokoll[5] = 10; },
     "",
     "",
     {}},
    {"two DAC ports",
     [](StationRecord& r, Check_Pages&) { r.COM_Protokoll[1] = r.COM_Protokoll[5] = 10; },
     "msgText_42a",
     "Nur 1 COM-Port mit DAC Protokoll erlaubt!",
     {}},
    {"an error channel of all channels passes",
     [](StationRecord&, Check_Pages& p) {
         p.oc_error[1] = true;
         // Number 0 is a valid choice here: it covers all the channels and has no sensor to
         // compare.
         p.oc_error_channel[1] = {0, QStringLiteral("alle Kanäle")};
     },
     "",
     "",
     {}},
    {"a range row on an idle channel",
     [](StationRecord& r, Check_Pages& p) {
         p.oc_range[1] = true;
         p.oc_range_channel[4] = Item(r, 9);
     },
     "msgText_43",
     "Auswahlfehler bei OC-Sensoren!",
     {}},
    {"a virtual input on a channel not in use",
     [](StationRecord& r, Check_Pages&) { Virtual_Channel(r, 25, 2, 30); },
     "msgText_44",
     "Auswahlfehler bei virtuellem Kanal : S25",
     {}},
    {"a virtual input beyond the channels",
     [](StationRecord& r, Check_Pages&) { Virtual_Channel(r, 20, 0, 61); },
     "msgText_44",
     "Auswahlfehler bei virtuellem Kanal : S20",
     {}},
    {"virtual inputs in use pass",
     [](StationRecord& r, Check_Pages&) {
         // The inputs left at 0 refer to no channel and do not fail.
         Virtual_Channel(r, 20, 0, 1);
         Virtual_Channel(r, 20, 4, 8);
     },
     "",
     "",
     {}},
    {"a serial channel on a port of another protocol",
     [](StationRecord& r, Check_Pages&) {
         // The record's ports count from 0: interface 2 is COM_Protokoll[1], which has 3 while the
         // channel asks for 4.
         r.COM_Protokoll[1] = 3;
         Serial_Channel(r, 18, 2, 4);
     },
     "msgText_45",
     "COM-Port Auswahlfehler bei seriellem Kanal : S18",
     {}},
    {"a serial channel on its port's protocol passes",
     [](StationRecord& r, Check_Pages&) {
         r.COM_Protokoll[5] = 3;
         Serial_Channel(r, 60, 6, 3);
     },
     "",
     "",
     {}},
    {"a serial channel without interface",
     [](StationRecord& r, Check_Pages&) { Serial_Channel(r, 40, 0, 0); },
     "msgText_45",
     "COM-Port Auswahlfehler bei seriellem Kanal : S40",
     {}},
    {"a serial channel on interface 7",
     [](StationRecord& r, Check_Pages&) { Serial_Channel(r, 41, 7, 0); },
     "msgText_45",
     "COM-Port Auswahlfehler bei seriellem Kanal : S41",
     {}},
    {"a wind pair on a stale speed channel",
     [](StationRecord& r, Check_Pages& p) {
         r.Wind1_Aktiv = 1;
         p.wind_direction1 = Item(r, 1);
         p.wind_speed1 = Item(r, 2);
         // Both items are made before this renaming, so the speed channel alone is stale.
         Put_Text(r.Kanal_Sensor[1], QStringLiteral("WG NEU"));
     },
     "msgText_46",
     "Auswahlfehler bei Winddaten!",
     {}},
    {"a wind pair that is off is not checked",
     [](StationRecord& r, Check_Pages& p) { p.wind_speed2 = Item(r, 9); },
     "",
     "",
     {}},
    {"the first group in order wins",
     [](StationRecord& r, Check_Pages& p) {
         // Two faults at once, msgText_42 and msgText_42a; the sensor rule has to report before
         // the port rule.
         r.COM_Protokoll[1] = r.COM_Protokoll[5] = 10;
         p.dac[0] = Item(r, 9);
     },
     "msgText_42",
     "Auswahlfehler bei DAC-Sensoren!",
     {}},
};

SensorRecord Sensor(const char* name, qint32 type) {
    SensorRecord sensor{};
    Put_Text(sensor.Sensorname, QString::fromLatin1(name));
    sensor.Sensortyp = type;
    return sensor;
}

} // namespace

class Tst_Check_Configuration : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        Current_Language = QStringLiteral("DEUTSCH");
        // Entry 0 is a blank record, so the sensors start at 1 and the count below leaves it out:
        // 10 entries, count 9.
        All_Sensors = {SensorRecord{}};
        for (const Channel_Fixture& channel : Channels)
            All_Sensors.append(Sensor(channel.sensor, channel.type));
        All_Sensors_Count = static_cast<qint32>(std::size(Channels));
    }

    void rules_data() {
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < std::size(Cases); ++i)
            QTest::newRow(Cases[i].name) << static_cast<int>(i);
    }
    void rules() {
        QFETCH(int, row);
        const Case& c = Cases[row];
        StationRecord record = Fixture_Record();
        Check_Pages pages = Fixture_Pages();
        c.setup(record, pages);
        // Taken after the setup, to show below that the check changes no byte of the record.
        const StationRecord before = record;

        const Check_Outcome outcome = Check_Station(record, pages);

        QCOMPARE(outcome.failure ? outcome.failure->key : QString(), QString::fromLatin1(c.key));
        QCOMPARE(outcome.failure ? outcome.failure->text : QString(), QString::fromUtf8(c.text));
        QCOMPARE(outcome.debug_lines, c.lines);
        QVERIFY(std::memcmp(&before, &record, sizeof record) == 0);
    }

    // Without a station window the pages name nothing, and a failure is one error box.
    void box_and_lines() {
        StationRecord record = Fixture_Record();
        record.COM_Protokoll[0] = record.COM_Protokoll[2] = 10;
        // The hook has to be in place and expecting a box before the check runs, which opens one.
        Msg_Box_Hook boxes;
        boxes.expect();
        Debug_Capture debug;
        QCOMPARE(Check_Configuration(nullptr, record), 1);
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].text, QStringLiteral("Nur 1 COM-Port mit DAC Protokoll erlaubt!"));
        QCOMPARE(boxes.boxes[0].caption, QStringLiteral("KORVEL_Cmd"));
        QCOMPARE(boxes.boxes[0].icon, Msg_Icon::Error);
        QVERIFY(debug.lines.isEmpty());

        // The ports page not built: its protocols are the record's.
        record = Fixture_Record();
        record.Tunnel_Aktiv = 1;
        // Both ends share COM4, whose protocol is COM_Protokoll[3]; the zero of the common record
        // would fail there.
        record.Tunnel_Hauptrechner_COM = record.Tunnel_Port_COM = 4;
        record.COM_Protokoll[3] = 1;
        QCOMPARE(Check_Configuration(nullptr, record), 0);
    }
};

QTEST_MAIN(Tst_Check_Configuration)
#include "tst_check_configuration.moc"
