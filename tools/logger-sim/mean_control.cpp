/*
 * Parses the control words that shape the station's memory of mean values. A single record and a
 * file share one parser, Mean_Record, so a line of a file has the same form as the value of
 * mean-record. Everything is checked before sim.station.means is touched, and a refused argument
 * leaves the memory unchanged. Is_Mean_Memory_Word tells the program start which words have to
 * wait for the second pass.
 */
#include "mean_control.h"

#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <limits>
#include <optional>
#include <vector>

namespace {

// "YYYY-MM-DDTHH:MM[:SS]" in the logger's local time.
std::optional<quint32> Logger_Time(const QString& text) {
    const QDateTime moment = QDateTime::fromString(text, Qt::ISODate);
    if (!moment.isValid())
        return std::nullopt;
    const QDate day = moment.date();
    const QTime time = moment.time();
    // The date and time fields are passed on as written, without conversion between time zones. A
    // result of 0 is treated as a time the logger cannot hold.
    const quint32 seconds = Logger_Seconds(day.year(), day.month(), day.day(), time.hour(),
                                           time.minute(), time.second());
    return seconds == 0 ? std::nullopt : std::optional(seconds);
}

std::optional<qint64> Whole(const QString& text, qint64 lowest, qint64 highest) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

std::optional<Mean_Entry> Mean_Record(const QString& text) {
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Time and status are required, but values are not: "2024-01-01T00:00 0" makes an entry
    // without values.
    if (words.size() < 2)
        return std::nullopt;
    const std::optional<quint32> time = Logger_Time(words[0]);
    const std::optional<qint64> status = Whole(words[1], 0, std::numeric_limits<quint32>::max());
    if (!time || !status)
        return std::nullopt;
    Mean_Entry entry{*time, static_cast<quint32>(*status), {}};
    for (qsizetype i = 2; i < words.size(); ++i) {
        bool ok = false;
        // The value is stored before its flag is tested, which does no harm because a failure
        // drops the whole entry.
        entry.values.push_back(words[i].toDouble(&ok));
        if (!ok)
            return std::nullopt;
    }
    return entry;
}

} // namespace

bool Set_Mean_Period(Sim& sim, const QString& argument) {
    const QStringList words = argument.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() != 2)
        return false;
    const std::optional<quint32> from = Logger_Time(words[0]);
    const std::optional<qint64> count = Whole(words[1], 0, Longest_Mean_Period);
    if (!from || !count)
        return false;
    Fill_Mean_Period(sim.station, *from, static_cast<int>(*count));
    return true;
}

bool Add_Mean_Record(Sim& sim, const QString& argument) {
    std::optional<Mean_Entry> entry = Mean_Record(argument);
    if (entry)
        sim.station.means.append(std::move(*entry));
    // Moving the entry's content out leaves the optional itself filled, so this still tells
    // whether the parse succeeded.
    return entry.has_value();
}

bool Load_Mean_Records(Sim& sim, const QString& argument) {
    QFile file(argument);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // Entries are gathered here first, so that a bad line near the end of the file does not leave
    // the earlier ones in memory.
    std::vector<Mean_Entry> entries;
    while (!file.atEnd()) {
        // Trimming removes the line end and any indentation, so blank lines and indented # lines
        // are skipped too.
        const QString line = QString::fromLatin1(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        std::optional<Mean_Entry> entry = Mean_Record(line);
        if (!entry)
            return false;
        entries.push_back(std::move(*entry));
    }
    for (Mean_Entry& entry : entries)
        sim.station.means.append(std::move(entry));
    return true;
}

bool Set_Mean_Code(Sim& sim, const QString& argument) {
    // Tested before the split, since "off" is one word and the other form needs two.
    if (argument == QLatin1String("off")) {
        sim.station.means.code_at.reset();
        return true;
    }
    const QStringList words = argument.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() != 2)
        return false;
    const std::optional<qint64> k = Whole(words[0], 0, std::numeric_limits<int>::max());
    const std::optional<qint64> code = Whole(words[1], 0, 255);
    if (!k || !code)
        return false;
    // The position is not compared with the number of values held, so it can be set before they
    // are appended. A new setting replaces the previous one.
    sim.station.means.code_at = std::pair(static_cast<int>(*k), static_cast<quint8>(*code));
    return true;
}

bool Is_Mean_Memory_Word(const QString& word) {
    // These names must match the table of control words. One left out here would be applied in the
    // first pass, before the default mean values are filled in.
    for (const char* name : {"mean-period", "mean-record", "mean-load", "mean-code"}) {
        if (word == QLatin1String(name))
            return true;
    }
    return false;
}
