/*
 * Tests a station record together with the choices on the station window's pages and reports the
 * first contradiction. Read_Check_Pages copies the controls into a Check_Pages, Check_Station runs
 * the tests on that copy and the record without touching a widget, and Check_Configuration joins
 * the two and shows the message. Groups fixes the order of the tests, and so which message appears
 * when several settings are wrong. Channel choices are judged by combo row and by text, so a
 * channel renamed or switched off since it was chosen is noticed.
 */
#include "station/check_configuration.h"

#include "forms/control_host.h"
#include "platform/cp1252.h"
#include "platform/debug_output.h"
#include "platform/language_texts.h"
#include "platform/program_state.h"
#include "platform/services.h"
#include "station/dxstation.h"
#include "station/station_channels.h"

#include <QAbstractButton>
#include <QComboBox>

#include <initializer_list>
#include <span>

namespace {

// Protocol numbers double as rows of the cbProtokoll combos: Read_Check_Pages takes the row as the
// protocol, so the order of those lists must match the numbers stored in COM_Protokoll.
constexpr qint32 Protocol_NMEA = 1;
constexpr qint32 Protocol_DAC = 10;
constexpr int Checked_Ports = 5; // the NMEA and computer ports are COM1..COM5

// Sensor types, rows of PC_Sensor_Typ.
constexpr qint32 Type_Cloud_Height = 3;
constexpr qint32 Type_Dew_Point = 4;
constexpr qint32 Type_Wind_Speed = 7;
constexpr qint32 Type_Humidity = 8;
constexpr qint32 Type_Pressure = 16;
constexpr qint32 Type_Wind_Direction = 18;
constexpr qint32 Type_Temperature = 20;
constexpr qint32 Type_State = 26;

// One combo of a sentence, as an index into Check_Pages::nmea or nmea2, and the sensor type that
// its channel must have.
struct Sensor_Rule {
    int combo;
    qint32 type;
};
struct Sentence_Rule {
    const char* name; // of the debug line; none for TXT
    bool second_page; // the combos of TMNMEA2
    std::initializer_list<Sensor_Rule> combos;
};
// The position in this table is the index into Check_Pages::sentence, so rows cannot be reordered
// alone. MWD, for example, is row 1: it is tested when sentence[1] is ticked, and then looks at
// combos 2 and 3.
const Sentence_Rule Sentence_Rules[] = {
    {"MWV", false, {{0, Type_Wind_Direction}, {1, Type_Wind_Speed}}},
    {"MWD", false, {{2, Type_Wind_Direction}, {3, Type_Wind_Speed}}},
    {"MTA", false, {{4, Type_Temperature}}},
    {"MHU", false, {{5, Type_Humidity}, {6, Type_Humidity}, {7, Type_Dew_Point}}},
    {"MMB", false, {{8, Type_Pressure}}},
    {"MTW", false, {{9, Type_Temperature}, {10, Type_Temperature}}},
    {"CL31", false, {{11, Type_Cloud_Height}, {12, Type_Cloud_Height}, {13, Type_Cloud_Height}}},
    {nullptr,
     true,
     {{0, Type_Wind_Direction},
      {1, Type_Wind_Direction},
      {2, Type_State},
      {3, Type_State},
      {4, Type_State}}},
};

// A message's key in the language file and its built-in German text; the key also identifies the
// failure in the result.
struct Check_Text {
    const char* key;
    const char* german;
};
constexpr Check_Text Nmea_Port{"msgText_37", " ist keine NMEA Schnittstelle!"};
constexpr Check_Text Nmea_Sensors{"msgText_38", "Auswahlfehler bei NMEA Sensoren!"};
constexpr Check_Text Ship_Wind{"msgText_39", "Auswahlfehler bei Schiffs-Sensoren!"};
constexpr Check_Text Computer_Ports{"msgText_40", "Fehler Schnittstelle Bordrechner"};
constexpr Check_Text Tunnel_Ports{"msgText_40a", "Fehler Schnittstelle ZEVER Tunnel"};
constexpr Check_Text Computer_Channels{"msgText_41", "Auswahlfehler bei Bordrechner-Sensoren!"};
constexpr Check_Text Dac_Channels{"msgText_42", "Auswahlfehler bei DAC-Sensoren!"};
constexpr Check_Text One_Dac_Port{"msgText_42a", "Nur 1 COM-Port mit DAC Protokoll erlaubt!"};
constexpr Check_Text Oc_Channels{"msgText_43", "Auswahlfehler bei OC-Sensoren!"};
constexpr Check_Text Virtual_Inputs{"msgText_44", "Auswahlfehler bei virtuellem Kanal : S"};
constexpr Check_Text Com_Choice{"msgText_45", "COM-Port Auswahlfehler bei seriellem Kanal : S"};
constexpr Check_Text Wind_Data{"msgText_46", "Auswahlfehler bei Winddaten!"};

// Puts the variable part before or after the fixed text: "COM2" before Nmea_Port gives "COM2 ist
// keine NMEA Schnittstelle!", while a channel number goes after the colon and S of texts such as
// Virtual_Inputs.
Check_Failure Failure(const Check_Text& text, const QString& before = {},
                      const QString& after = {}) {
    const QString fixed =
        Is_German() ? QString::fromUtf8(text.german)
                    : Get_Lng_Text(QStringLiteral("DXSTATION"), QString::fromLatin1(text.key));
    return {QString::fromLatin1(text.key), before + fixed + after};
}

// Turns a zero-based index into the number the user sees, so 7 becomes "08".
QString Channel_Number(int c) {
    return QStringLiteral("%1").arg(c + 1, 2, 10, QLatin1Char('0'));
}

// Row 0 stands for no channel and Qt gives -1 for no selection; from row 1 on, the row is the
// channel number.
bool Names_Channel(const Channel_Choice& choice) {
    return choice.selected > 0;
}

// A choice that names a channel must still stand for it.
bool Stands(const Channel_Choice& choice, const StationRecord& record) {
    return !Names_Channel(choice) || Valid_Channel_Reference(choice, record);
}

// The port counts from 1, and the range test must come first: at() throws for an index outside the
// array.
bool Port_Is_Nmea(qint32 port, const Check_Pages& pages) {
    return port >= 1 && port <= Checked_Ports &&
           pages.port_protocol.at(static_cast<std::size_t>(port - 1)) == Protocol_NMEA;
}

// Fails on the first port that carries a sentence without having the NMEA protocol. The ticks are
// stored five to a sentence, so sentence 2 on COM4 (p = 3) is entry 5 * 2 + 3 = 13.
std::optional<Check_Failure> Nmea_Ports(const Check_Pages& pages) {
    for (int p = 0; p < Checked_Ports; ++p) {
        if (pages.port_protocol.at(static_cast<std::size_t>(p)) == Protocol_NMEA)
            continue;
        for (int s = 0; s < 6; ++s)
            if (pages.sentence_port.at(static_cast<std::size_t>(5 * s + p)))
                return Failure(Nmea_Port, QStringLiteral("COM%1").arg(p + 1));
    }
    return {};
}

// Returns true on failure, unlike the bool tests below. It goes on after a failed sentence so that
// the debug output names each ticked one that is wrong, not just the first.
bool Nmea_Sentences(const StationRecord& record, const Check_Pages& pages, QStringList& lines) {
    bool failed = false;
    for (std::size_t s = 0; s < std::size(Sentence_Rules); ++s) {
        const Sentence_Rule& rule = Sentence_Rules[s];
        if (!pages.sentence.at(s))
            continue;
        bool sentence_failed = false;
        for (const Sensor_Rule& sensor : rule.combos) {
            const Channel_Choice& choice =
                rule.second_page ? pages.nmea2.at(static_cast<std::size_t>(sensor.combo))
                                 : pages.nmea.at(static_cast<std::size_t>(sensor.combo));
            // A combo without a channel is allowed here, in contrast to Required_Channels.
            if (!Names_Channel(choice))
                continue;
            // A reference that no longer stands ends this sentence, since its text cannot be
            // relied on for the type test.
            if (!Valid_Channel_Reference(choice, record)) {
                sentence_failed = true;
                break;
            }
            // Skips the six characters of "S07" and three blanks, leaving the sensor name from
            // which the type is looked up.
            if (Get_Sensortyp(choice.text.mid(6)) != sensor.type)
                sentence_failed = true;
        }
        if (sentence_failed && rule.name)
            lines.append(QStringLiteral("Fehler NMEA Sensor ") + QString::fromLatin1(rule.name));
        failed = failed || sentence_failed;
    }
    return failed;
}

// Each combo must name a channel that still stands; an invalid reference ends the test.
bool Required_Channels(std::span<const Channel_Choice> choices, const StationRecord& record) {
    // An empty choice is noted and the loop goes on, but the result is false either way; only a
    // list with a valid channel in each place passes.
    bool ok = true;
    for (const Channel_Choice& choice : choices) {
        if (!Names_Channel(choice)) {
            ok = false;
            continue;
        }
        if (!Valid_Channel_Reference(choice, record))
            return false;
    }
    return ok;
}

// Applies to modes 2 and 3 only. Ports are tested before channels, and the wind channels last.
std::optional<Check_Failure> Ship(const StationRecord& record, const Check_Pages& pages) {
    if (record.Betriebsart != 2 && record.Betriebsart != 3)
        return {};
    const bool computer = record.Bordrechner_Aktiv != 0;
    // Each computer's port depends on its own flag, so the second one is tested even when
    // Bordrechner_Aktiv is 0.
    if ((computer && !Port_Is_Nmea(record.Bordrechner_COM, pages)) ||
        (record.Bordrechner_Redundant != 0 && !Port_Is_Nmea(record.Rechner2_COM, pages)))
        return Failure(Computer_Ports);
    if (computer && !Required_Channels(pages.ship_channel, record))
        return Failure(Computer_Channels);
    const std::span<const Channel_Choice> wind(pages.ship_wind);
    // Funktionsart decides how many wind combos must be filled: the first two for 0, the first six
    // for 1, none for other values.
    const bool wind_ok = record.Funktionsart == 0   ? Required_Channels(wind.first(2), record)
                         : record.Funktionsart == 1 ? Required_Channels(wind.first(6), record)
                                                    : true;
    if (!wind_ok)
        return Failure(Ship_Wind);
    return {};
}

// An active tunnel needs NMEA on the main computer's port and on the tunnel's own port, and on the
// second computer's port only when it is redundant.
std::optional<Check_Failure> Tunnel(const StationRecord& record, const Check_Pages& pages) {
    if (record.Tunnel_Aktiv == 0)
        return {};
    const bool ok =
        Port_Is_Nmea(record.Tunnel_Hauptrechner_COM, pages) &&
        (record.Tunnel_Redundant == 0 || Port_Is_Nmea(record.Tunnel_Rechner2_COM, pages)) &&
        Port_Is_Nmea(record.Tunnel_Port_COM, pages);
    if (!ok)
        return Failure(Tunnel_Ports);
    return {};
}

// Tests both outputs, and of each only the parts that are ticked. The range channels lie three to
// an output, so row 2 of the second output is entry 3 * 1 + 2 = 5. A combo without a channel
// passes.
bool Switching_Outputs(const StationRecord& record, const Check_Pages& pages) {
    bool ok = true;
    for (std::size_t o = 0; o < 2; ++o) {
        if (pages.oc_error.at(o) && !Stands(pages.oc_error_channel.at(o), record))
            ok = false;
        if (!pages.oc_range.at(o))
            continue;
        for (std::size_t row = 0; row < 3; ++row) {
            if (!Stands(pages.oc_range_channel.at(3 * o + row), record)) {
                ok = false;
                break;
            }
        }
    }
    return ok;
}

// Index into the Ser_ arrays, which begin at the first extension channel; c must not be below
// First_Extension_Channel or the index turns negative.
qsizetype Extension(int c) {
    return c - First_Extension_Channel;
}

// Looks at active channels of type 5, whose formula takes other channels as inputs. Inputs count
// from 1 and 0 is an unused place: input 12 needs Kanal_Aktiv[11] to be set. The failure names the
// channel that owns the formula, not the input.
std::optional<Check_Failure> Virtual_Channels(const StationRecord& record) {
    for (int c = First_Extension_Channel; c < Channel_Count; ++c) {
        if (record.Kanal_Aktiv[c] == 0 || record.Ser_Kanaltyp[Extension(c)] != 5)
            continue;
        for (qint32 input : record.Ser_Formel[Extension(c)].Eingang) {
            if (input == 0)
                continue;
            if (input < 1 || input > Channel_Count || record.Kanal_Aktiv[input - 1] == 0)
                return Failure(Virtual_Inputs, {}, Channel_Number(c));
        }
    }
    return {};
}

// An active channel of type 3 must use an existing port and the same protocol as that port. Both
// values come from the record, not from the protocol combos that the NMEA tests read.
std::optional<Check_Failure> Serial_Channels(const StationRecord& record) {
    for (int c = First_Extension_Channel; c < Channel_Count; ++c) {
        if (record.Kanal_Aktiv[c] == 0 || record.Ser_Kanaltyp[Extension(c)] != 3)
            continue;
        const qint32 port = record.Ser_Schnittstelle[Extension(c)];
        // The range is tested before port - 1 is used as an index.
        if (port < 1 || port > Logger_Port_Count ||
            record.Ser_Protokoll[Extension(c)] != record.COM_Protokoll[port - 1])
            return Failure(Com_Choice, {}, Channel_Number(c));
    }
    return {};
}

bool Wind_Pairs(const StationRecord& record, const Check_Pages& pages) {
    bool ok = true;
    if (record.Wind1_Aktiv != 0)
        ok = Stands(pages.wind_speed1, record) && ok && Stands(pages.wind_direction1, record);
    // Keeping ok in the expression lets a failure of the first pair survive a valid second pair.
    if (record.Wind2_Aktiv != 0)
        ok = Stands(pages.wind_speed2, record) && ok && Stands(pages.wind_direction2, record);
    return ok;
}

std::optional<Check_Failure> Groups(const StationRecord& record, const Check_Pages& pages,
                                    QStringList& lines) {
    // The ports come first, so the debug lines of the sentences are written only once the ports
    // have passed.
    if (auto failure = Nmea_Ports(pages))
        return failure;
    if (Nmea_Sentences(record, pages, lines))
        return Failure(Nmea_Sensors);
    if (auto failure = Ship(record, pages))
        return failure;
    if (auto failure = Tunnel(record, pages))
        return failure;
    for (const Channel_Choice& choice : pages.dac)
        if (!Stands(choice, record))
            return Failure(Dac_Channels);
    // Counts over the record's ports; none or one with the DAC protocol is accepted.
    int dac_ports = 0;
    for (qint32 protocol : record.COM_Protokoll)
        dac_ports += protocol == Protocol_DAC ? 1 : 0;
    if (dac_ports > 1)
        return Failure(One_Dac_Port);
    if (!Switching_Outputs(record, pages))
        return Failure(Oc_Channels);
    if (auto failure = Virtual_Channels(record))
        return failure;
    if (auto failure = Serial_Channels(record))
        return failure;
    if (!Wind_Pairs(record, pages))
        return Failure(Wind_Data);
    return {};
}

// ---- Reading the pages ----------------------------------------------------------------------

const Control_Host* Page_Host(Station_Page_Item item) {
    const DXSTATION* window = Open_Station_Window();
    if (!window)
        return nullptr;
    // The cast also gives null for a page that does not exist or is no Control_Host, so callers
    // have one case to handle.
    return dynamic_cast<const Control_Host*>(window->Page_Window(item));
}

template <class T> T* Page_Control(Station_Page_Item item, const char* name, int index = 0) {
    const Control_Host* page = Page_Host(item);
    return page ? page->Control<T>(QString::fromLatin1(name), index) : nullptr;
}

// A control that cannot be found gives a default choice instead of an error.
Channel_Choice Choice(Station_Page_Item item, const char* name, int index = 0) {
    const auto* combo = Page_Control<QComboBox>(item, name, index);
    if (!combo)
        return {};
    return {combo->currentIndex(), combo->currentText()};
}

// A missing control counts as not ticked, which leaves out the tests that depend on it.
bool Ticked(Station_Page_Item item, const char* name, int index = 0) {
    const auto* box = Page_Control<QAbstractButton>(item, name, index);
    return box && box->isChecked();
}

// The size of the target array decides how many controls are read, with consecutive indices from
// first on.
template <std::size_t N>
void Read_Choices(std::array<Channel_Choice, N>& choices, Station_Page_Item item, const char* name,
                  int first = 0) {
    for (std::size_t i = 0; i < N; ++i)
        choices[i] = Choice(item, name, first + static_cast<int>(i));
}

} // namespace

// Row and text must agree with the record. Row 7 stands for Kanal_Sensor[6]: the text from index 6
// on must equal that name exactly, and the channel must be active. Fewer than seven characters
// leave no room for a name after the prefix.
bool Valid_Channel_Reference(const Channel_Choice& choice, const StationRecord& record) {
    if (choice.selected < 1 || choice.selected > Channel_Count || choice.text.size() < 7)
        return false;
    const int c = choice.selected - 1;
    return choice.text.mid(6) == Get_Text(record.Kanal_Sensor[c]) && record.Kanal_Aktiv[c] != 0;
}

Check_Pages Read_Check_Pages(const StationRecord& record) {
    Check_Pages pages;
    for (std::size_t k = 0; k < pages.port_protocol.size(); ++k) {
        const auto* list =
            Page_Control<QComboBox>(Page_Kommunikation, "cbProtokoll", static_cast<int>(k));
        // Without the combo, the protocol stored in the record is used, so the port tests still
        // have a value to work with.
        pages.port_protocol[k] = list ? list->currentIndex() : record.COM_Protokoll[k];
    }
    for (std::size_t s = 0; s < 7; ++s)
        pages.sentence[s] = Ticked(Page_NMEA, "Protokoll", static_cast<int>(s));
    // The eighth sentence has its tick on the second NMEA page, matching the last row of
    // Sentence_Rules.
    pages.sentence[7] = Ticked(Page_NMEA2, "Protokoll7");
    for (std::size_t i = 0; i < pages.sentence_port.size(); ++i)
        pages.sentence_port[i] = Ticked(Page_NMEA, "chkCOM", static_cast<int>(i));
    Read_Choices(pages.nmea, Page_NMEA, "cbNMEAKanal");
    Read_Choices(pages.nmea2, Page_NMEA2, "cbNMEAKanal");
    Read_Choices(pages.ship_channel, Page_Schiff, "cbSchiffKanal");
    Read_Choices(pages.ship_wind, Page_Schiff, "cbSchiffWind");
    Read_Choices(pages.dac, Page_DAC, "cbSensor");
    for (int o = 0; o < 2; ++o) {
        const auto u = static_cast<std::size_t>(o);
        pages.oc_error[u] = Ticked(Page_OC1, "chkError", o);
        pages.oc_range[u] = Ticked(Page_OC2, "chkBereichAktiv", o);
    }
    Read_Choices(pages.oc_error_channel, Page_OC1, "cbOCKanal");
    Read_Choices(pages.oc_range_channel, Page_OC2, "cbOCKanal");
    pages.wind_speed1 = Choice(Page_Messen4160, "cbWindKanalWG1");
    pages.wind_direction1 = Choice(Page_Messen4160, "cbWindKanalWR1");
    pages.wind_speed2 = Choice(Page_Messen4160, "cbWindKanalWG2");
    pages.wind_direction2 = Choice(Page_Messen4160, "cbWindKanalWR2");
    return pages;
}

// Takes its choices only from pages, so it can run on values built by hand with no window open.
Check_Outcome Check_Station(const StationRecord& record, const Check_Pages& pages) {
    Check_Outcome outcome;
    outcome.failure = Groups(record, pages, outcome.debug_lines);
    return outcome;
}

// Returns 0 when the configuration passes and 1 after the user has closed the error message. The
// debug lines go out first, because the message box blocks.
qint32 Check_Configuration(QWidget* owner, const StationRecord& record) {
    const Check_Outcome outcome = Check_Station(record, Read_Check_Pages(record));
    for (const QString& line : outcome.debug_lines)
        Debug_Output(line);
    if (!outcome.failure)
        return 0;
    Msg_Box(outcome.failure->text, Msg_Caption, Msg_Buttons::Ok, Msg_Icon::Error, owner,
            Msg_Kind::Failure);
    return 1;
}
