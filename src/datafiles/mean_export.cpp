/*
 * Reads mean records from the logger one after another and writes them as CSV lines. The first
 * record is asked for by time and the later ones as the next on the link; when that fails, the
 * reading asks once more by the last written time to get back in step. Each answer lands in one
 * shared reading, passes the repeat and end checks, and is copied as the last written record
 * before its line goes out. The result is filled along the way and completed after the file is
 * closed.
 */
#include "datafiles/mean_export.h"

#include "link/clock_commands.h"
#include "link/value_records.h"
#include "link/value_requests.h"
#include "platform/chosen_csv_file.h"
#include "platform/dates.h"
#include "shell/status_history.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

const QString Mean_Export_Procedure = QStringLiteral("Do_MittelWert");
constexpr qint32 No_Further_Data = 4;

struct Mean_Reading {
    MittelwertRecord record{};
    qint32 count = 0;
    qint32 status = 0;
    qint32 code = 0;
};

// The count comes from the logger and sizes the copies below, so it is held between 0 and
// Mittelwert_Count: -3 gives 0.
std::size_t Value_Count(const Mean_Reading& reading) {
    return std::min(static_cast<std::size_t>(std::max(reading.count, 0)),
                    static_cast<std::size_t>(Mittelwert_Count));
}

// Time, status and every value the logger sent alike.
bool Same_Record(const Mean_Reading& a, const Mean_Reading& b) {
    // Compares only the bytes in use, the time and the counted values, since those behind them may
    // be left from an earlier answer. The counts are compared first, so one length fits both
    // records. Three values make the time plus 24 bytes.
    return a.count == b.count && a.status == b.status &&
           std::memcmp(&a.record, &b.record,
                       sizeof a.record.Zeit + Value_Count(a) * sizeof(double)) == 0;
}

class Mean_Export {
public:
    Mean_Export(KVKommunikationsStruktur& link, const Mean_Export_Request& request,
                const Mean_Export_Hooks& hooks)
        : link_(link), request_(request), hooks_(hooks),
          file_(Mean_Export_Procedure, Chosen_Csv_File::Kind::Run) {}

    Mean_Export_Result Run() {
        // A failed open or header line skips the reading, but the close and the result below still
        // follow.
        if (file_.Open(request_.file_name) && file_.Write_Header(request_.station_line) &&
            file_.Write_Header(request_.header_line))
            Read();
        file_.Close();
        result_.write_failed = file_.Failed();
        // Asked afresh at the end, so the hook has to keep answering yes once the user has
        // stopped.
        result_.aborted = Aborted();
        return result_;
    }

private:
    bool Aborted() const { return hooks_.aborted && hooks_.aborted(); }

    void Pump() const {
        if (hooks_.pump)
            hooks_.pump();
    }

    // False: the export ends; result_.code says why.
    bool Ask_At(double time) {
        if (Aborted())
            return false;
        const qint32 got = DX_Get_Mittelwert(link_, reading_.record, time, reading_.count,
                                             reading_.status, reading_.code);
        result_.code = reading_.code;
        return got == 1 && reading_.code == 0;
    }

    double Record_Time() const {
        return DX_ClockDate_MW(static_cast<qint32>(reading_.record.Zeit), request_.minutes);
    }

    // The logger gives the record just written once more when the reading asks again for its
    // time. Any other record is data, even with a time that repeats or goes back (a clock set
    // back).
    bool Repeated() const { return written_ && Same_Record(reading_, last_written_); }

    bool Past_End(double t) {
        // Only the whole day of t is held against the end: with an end of 100.5, a record at 100.9
        // still passes and one at 101.0 stops the reading.
        if (std::floor(t) <= request_.end)
            return false;
        result_.code = No_Further_Data;
        return true;
    }

    bool Take(double t, bool first) {
        // Remembered before the line is written, because Repeated and a later resynchronisation go
        // by these fields.
        last_t_ = t;
        last_written_ = reading_;
        written_ = true;
        if (reading_.status != 0)
            DX_Store_Status(reading_.status, t, static_cast<quint16>(request_.station_number),
                            history_);
        if (hooks_.record_taken)
            hooks_.record_taken(t);
        if (first)
            Pump();
        std::array<double, Mittelwert_Count> values{};
        const std::size_t count = Value_Count(reading_);
        // The values start 4 bytes into the record, where a double need not be aligned, so they
        // are copied out instead of read in place.
        std::memcpy(values.data(), reinterpret_cast<const char*>(&reading_.record) + 4,
                    count * sizeof(double));
        return file_.Write(Mean_Csv_Data_Line(t, std::span(values.data(), count), reading_.status,
                                              request_.columns, request_.format));
    }

    void Read() {
        if (!Ask_At(Mean_Export_Start(request_.start, request_.minutes)))
            return;
        const double first = Record_Time();
        if (first > request_.end) {
            result_.code = No_Further_Data;
            return;
        }
        ++result_.records;
        if (!Take(first, true))
            return;
        // A resynchronisation that has written no line yet: another failure ends the reading.
        bool resynchronised = false;
        for (;;) {
            if (Aborted())
                return;
            const bool next = DX_Get_Next_Mittelwert(link_, reading_.record, reading_.count,
                                                     reading_.status, reading_.code) == 1;
            if (next) {
                result_.code = reading_.code;
                // An answer that carries a code other than 0 ends the reading without a second
                // try; only a call that fails leads to the resynchronisation.
                if (reading_.code != 0)
                    return;
            } else {
                // Ask again for the last written time and go on from there.
                if (resynchronised)
                    return;
                resynchronised = true;
                if (!Ask_At(last_t_))
                    return;
            }
            // After a resynchronisation the logger may answer with the record already written. It
            // is skipped here with the flag still set, and the loop asks for the next one; only a
            // newly written line clears the flag, so a logger that keeps failing cannot hold the
            // loop.
            if (Repeated())
                continue;
            // Counted before the end check, so a record found to lie past the end is included: ten
            // lines written and one record past the end give 11.
            ++result_.records;
            if (next && result_.records % 10 == 0)
                Pump();
            const double t = Record_Time();
            if (Past_End(t) || !Take(t, false))
                return;
            resynchronised = false;
        }
    }

    // Link, request and hooks are held by reference and must outlive the object, which
    // Run_Mean_Export keeps for a single call.
    KVKommunikationsStruktur& link_;
    const Mean_Export_Request& request_;
    const Mean_Export_Hooks& hooks_;
    Chosen_Csv_File file_;
    Mean_Reading reading_;
    Mean_Export_Result result_;
    qint32 history_ = 0;
    double last_t_ = 0;
    Mean_Reading last_written_;
    bool written_ = false;
};

} // namespace

double Mean_Export_Start(double start, qint32 minutes) {
    // Times count in days, so one interval is minutes / 1440. With 10 minutes a start of 10:25
    // becomes 10:15, while 10:00 and 00:25 stay as they are.
    if (Date_Hour(start) != 0 && Date_Minute(start) != 0)
        return start - minutes / 1440.0;
    return start;
}

Mean_Export_Result Run_Mean_Export(KVKommunikationsStruktur& link,
                                   const Mean_Export_Request& request,
                                   const Mean_Export_Hooks& hooks) {
    return Mean_Export(link, request, hooks).Run();
}
