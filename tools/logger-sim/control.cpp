/*
 * Turns text lines into changes of the simulator's state. Control splits a line into a word and
 * its value, finds the word in the table Words and calls the function stored there, which parses
 * the value and writes to the shared Sim only when it is acceptable. The same table is handed out
 * through Control_Words, so that command-line options can be built from it. A false from a
 * function becomes a usage answer, so the functions themselves give no reasons.
 */
#include "control.h"

#include "config_control.h"
#include "live_values.h"
#include "mean_control.h"

#include "records/station_status_record.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>
#include <array>
#include <limits>
#include <optional>

namespace {

// The text must be a whole decimal number from lowest to highest, both included. A failed
// conversion gives 0, which lies inside the ranges used here, so ok has to be tested as well as
// the range.
std::optional<qint64> Number(const QString& text, qint64 lowest, qint64 highest) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

// The range check comes before the narrowing: 256 is refused here, where a bare cast would turn it
// into code 0.
std::optional<quint8> Command_Code(const QString& text) {
    const std::optional<qint64> code = Number(text, 0, 255);
    return code ? std::optional<quint8>(static_cast<quint8>(*code)) : std::nullopt;
}

bool Add_Fault(Sim& sim, const QString& argument) {
    return sim.faults.add(argument);
}

// Empties both fault queues and the standing answers, and drops the code reply set for a mean
// value. Other settings stay, among them the slow delay, the status word and pinned values.
bool Clear(Sim& sim, const QString&) {
    sim.faults.clear();
    sim.aimed.clear();
    sim.standing.clear();
    sim.station.means.code_at.reset();
    return true;
}

// The upper limit is that of int, because slow_ms is set through a cast to int.
bool Set_Slow(Sim& sim, const QString& argument) {
    const std::optional<qint64> ms = Number(argument, 0, std::numeric_limits<int>::max());
    if (ms)
        sim.slow_ms = static_cast<int>(*ms);
    return ms.has_value();
}

// A refusal is an entry that holds nullopt, which is not the same as having no entry: without one
// the request is carried out normally. It replaces a code reply given earlier for the same code,
// and a later code reply replaces it.
bool Refuse(Sim& sim, const QString& argument) {
    const std::optional<quint8> code = Command_Code(argument);
    if (code)
        sim.standing[*code] = std::nullopt;
    return code.has_value();
}

// "CODE" and the reply's bytes in hex, in words of any length: "24 17 03" or "24 1703".
bool Set_Code_Reply(Sim& sim, const QString& argument) {
    // For "24 17 03" the words are 24, 17 and 03: the first is the code, and the rest join to
    // "1703", the bytes 0x17 and 0x03. An empty argument gives an empty first word, which is no
    // number and so is refused.
    const QStringList words = argument.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const std::optional<quint8> code = Command_Code(words.value(0));
    const QString hex = words.mid(1).join(QString());
    // The digits must pair up after joining, so "24 170" is refused but "24 1 703" is taken. No
    // digits at all also match, and the standing answer then carries no data. The check is needed
    // because fromHex skips characters that are not hex digits instead of failing.
    static const QRegularExpression hex_digits(QStringLiteral("^([0-9A-Fa-f]{2})*$"));
    if (!code || !hex_digits.match(hex).hasMatch())
        return false;
    sim.standing[*code] = QByteArray::fromHex(hex.toLatin1());
    return true;
}

bool Set_Status(Sim& sim, const QString& argument) {
    const std::optional<qint64> word = Number(argument, 0, std::numeric_limits<quint32>::max());
    if (word)
        sim.station.status_word = static_cast<quint32>(*word);
    return word.has_value();
}

bool Set_Critical_Error(Sim& sim, const QString& argument) {
    const std::optional<quint8> code = Command_Code(argument);
    if (code)
        sim.station.critical_error = *code;
    return code.has_value();
}

bool Set_Firmware(Sim& sim, const QString& argument) {
    // Latin-1 has one byte per character, so the size compared below is the number of bytes the
    // record's field must hold.
    const QByteArray text = argument.toLatin1();
    // The status record's field keeps one byte for its NUL.
    if (text.size() >= static_cast<qsizetype>(sizeof(StationStatusRecord::Firmware)))
        return false;
    sim.station.firmware = text;
    return true;
}

// 0 is accepted as well and asks for no channel in use; the upper end is Channel_Count.
bool Set_Filled(Sim& sim, const QString& argument) {
    const std::optional<qint64> count = Number(argument, 0, Channel_Count);
    if (count)
        Fill_Channels(sim.station, static_cast<int>(*count));
    return count.has_value();
}

// Seconds either way, within the logger's 32-bit count.
std::optional<qint64> Seconds_Off(const QString& argument) {
    // Held as a signed 64-bit number, since the negative end, -4294967295, does not fit in 32
    // bits.
    const qint64 most = std::numeric_limits<quint32>::max();
    return Number(argument, -most, most);
}

bool Set_Clock_Offset(Sim& sim, const QString& argument) {
    const std::optional<qint64> seconds = Seconds_Off(argument);
    if (seconds)
        sim.station.clock_offset = *seconds;
    return seconds.has_value();
}

bool Set_Clock_Error(Sim& sim, const QString& argument) {
    const std::optional<qint64> seconds = Seconds_Off(argument);
    if (seconds)
        sim.station.clock_set_error = *seconds;
    return seconds.has_value();
}

bool Value_Step(Sim& sim, const QString& argument) {
    return Set_Value_Step(sim.station, argument);
}

bool Instant(Sim& sim, const QString& argument) {
    return Pin_Instant(sim.station, argument);
}

bool Raw(Sim& sim, const QString& argument) {
    return Pin_Raw(sim.station, argument);
}

bool Wind_Channel(Sim& sim, const QString& argument) {
    return Set_Wind_Channel(sim.station, argument);
}

// The order matters beyond lookup: at program start the options are applied in table order, not in
// the order typed. With both filled-channels and load given, load runs later and its channel
// blocks replace the filled ones. Likewise mean-period stands before mean-record and mean-load, so
// that their values are appended after the period. A null argument marks a word that takes no
// value and gets no option.
const std::array Words = {
    Control_Word{"fault", "kind[:count]", "Misbehave on the next requests (kinds in README.md).",
                 Add_Fault},
    Control_Word{"clear", nullptr, "Forget faults, refusals and code replies.", Clear},
    Control_Word{"slow-ms", "ms", "Delay of a slow reply (default 5000).", Set_Slow},
    Control_Word{"refuse", "code", "Refuse every request with this command code.", Refuse},
    Control_Word{"code-reply", "code [hex bytes]",
                 "Answer every request with this command code with these bytes.", Set_Code_Reply},
    Control_Word{"status", "n", "Status word of the mean values (default 0).", Set_Status},
    Control_Word{"critical-error", "n", "Critical error code (default 255, none).",
                 Set_Critical_Error},
    Control_Word{"firmware", "text", "Firmware designation (default KORVEL V1.23).", Set_Firmware},
    Control_Word{"filled-channels", "n", "Channels 1 to n in use (default 3).", Set_Filled},
    Control_Word{"clock-offset", "seconds", "Clock ahead of the PC's local time (default 0).",
                 Set_Clock_Offset},
    Control_Word{"clock-set-error", "seconds",
                 "A clock set by the PC runs this far ahead of the time sent (default 0).",
                 Set_Clock_Error},
    Control_Word{"value-step", "s",
                 "The k-th answer (from 0) to 15, 21 and 27 adds k × s to its values (default 0).",
                 Value_Step},
    Control_Word{"instant", "channel value",
                 "Instant value of a channel 1..60 (a status code too).", Instant},
    Control_Word{"raw", "channel value", "Raw value of a channel 1..60 (a status code too).", Raw},
    Control_Word{"wind-channel", "group n", "The channel field of wind group 1..4.", Wind_Channel},
    Control_Word{"mean-period", "from count",
                 "count mean values from the local time from, YYYY-MM-DDTHH:MM[:SS] "
                 "(default 2024-01-01T00:00 144).",
                 Set_Mean_Period},
    Control_Word{"mean-record", "time status [values]",
                 "Append a mean value: local time YYYY-MM-DDTHH:MM[:SS], status word, values.",
                 Add_Mean_Record},
    Control_Word{"mean-load", "path", "Append the mean values of a file, one mean-record a line.",
                 Load_Mean_Records},
    Control_Word{"mean-code", "k code|off",
                 "Answer the code reply instead of mean value k when reading reaches it.",
                 Set_Mean_Code},
    Control_Word{"fault-at", "code[:channel] kind[:count]",
                 "Misbehave on the next requests with this code (and channel index).",
                 Add_Aimed_Fault},
    Control_Word{"load", "path", "Every configuration block from a file of the stick's layout.",
                 Load_Config_File},
    Control_Word{"log-bytes", "n|all", "Received lines show n bytes of each request's data.",
                 Set_Log_Bytes},
};

} // namespace

// The span points into the constant table, which lives as long as the program, so callers may keep
// it.
std::span<const Control_Word> Control_Words() {
    return Words;
}

QString Control(Sim& sim, const QString& line) {
    // The word ends at the first blank. A line that starts with a blank therefore has an empty
    // name and gets the answer for an empty line.
    const QString name = line.section(QLatin1Char(' '), 0, 0);
    const QString argument = line.mid(name.size()).trimmed();
    if (name.isEmpty())
        return QStringLiteral("error: empty line");
    for (const Control_Word& word : Words) {
        if (name != QLatin1String(word.name))
            continue;
        // A value must be present exactly when the word takes one. "clear now" has one too many
        // and "fault" one too few, and in both cases the function is not called. Only a matching
        // line reaches apply, so "slow-ms 200" sets the delay and "slow-ms x" gets "error: usage:
        // slow-ms ms".
        if (argument.isEmpty() == (word.argument == nullptr) && word.apply(sim, argument))
            return QStringLiteral("ok");
        QString usage = QStringLiteral("error: usage: ") + QLatin1String(word.name);
        if (word.argument)
            usage += QLatin1Char(' ') + QLatin1String(word.argument);
        return usage;
    }
    return QStringLiteral("error: unknown command");
}
