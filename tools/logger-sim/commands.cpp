/*
 * Answers a request by its first byte, the command code, and treats the rest as arguments. Answer
 * looks for a standing reply first and otherwise passes the request to Run_Command, which finds
 * the handler in a table and lets it read or change the station. From a handler, an empty
 * QByteArray means done with nothing to send, while std::nullopt means refused.
 */
#include "commands.h"

#include "block_handlers.h"
#include "live_values.h"
#include "logger_records.h"
#include "mean_handlers.h"

#include <QtEndian>
#include <algorithm>
#include <array>

namespace {

// Reports success without touching the station, so a command such as CLEAR_SD changes nothing
// here.
Reply Acknowledge(Station&, const QByteArray&) {
    return QByteArray();
}

// The station number of a station block sent since the last start becomes its address now.
Reply Restart(Station& station, const QByteArray&) {
    station.Restart();
    return QByteArray();
}

Reply Set_Time(Station& station, const QByteArray& arguments) {
    if (arguments.size() < 4)
        return std::nullopt;
    // The time is the first four bytes, lowest byte first; anything after them is ignored.
    Set_Clock(station, qFromLittleEndian<quint32>(arguments.constData()));
    return QByteArray();
}

Reply Get_Time(Station& station, const QByteArray&) {
    QByteArray time(4, '\0');
    qToLittleEndian(Clock(station), time.data());
    return time;
}

Reply Critical_Error(Station& station, const QByteArray&) {
    return Code_Reply(station.critical_error);
}

// Requests that only read a record.
template <QByteArray (*Record)(const Station&)> Reply Send(Station& station, const QByteArray&) {
    // Record is a template argument, so each record function becomes a plain handler that fits the
    // table.
    return Record(station);
}

struct Command {
    quint8 code;
    Handler handle;
    // The text that must follow the code, guarding the commands that end or wipe something.
    const char* text = nullptr;
};

// The search stops at the first entry with the code, so each code may stand here only once. A code
// without an entry, such as 23, is refused.
const std::array Commands = {
    Command{0, Restart, "RESTART"},
    Command{1, Set_Block<&Station::identity>},
    Command{2, Get_Block<&Station::identity>},
    Command{3, Set_Block<&Station::station>},
    Command{4, Get_Block<&Station::station>},
    Command{5, Set_Block<&Station::oc>},
    Command{6, Get_Block<&Station::oc>},
    Command{7, Set_Block<&Station::nmea>},
    Command{8, Get_Block<&Station::nmea>},
    Command{9, Set_Channel},
    Command{10, Get_Channel},
    Command{11, Set_Block<&Station::dac>},
    Command{12, Get_Block<&Station::dac>},
    Command{13, Set_Time},
    Command{14, Get_Time},
    Command{15, Instant_Answer},
    Command{16, Last_Mean},
    Command{17, Mean_At},
    Command{18, Next_Mean},
    Command{19, Set_Block<&Station::dv>},
    Command{20, Get_Block<&Station::dv>},
    Command{21, Wind_Answer},
    Command{22, Send<Station_Status>},
    Command{24, Critical_Error},
    Command{25, Set_Block<&Station::kunde>},
    Command{26, Get_Block<&Station::kunde>},
    Command{27, Raw_Answer},
    Command{28, Acknowledge, "TERMINATE"},
    Command{204, Acknowledge, "CLEAR_SD"},
    Command{205, Acknowledge},
    Command{255, Acknowledge, "RESET"},
};

// The text alone or followed by padding blanks.
bool Carries(const QByteArray& arguments, const char* text) {
    const QByteArrayView expected(text);
    if (!arguments.startsWith(expected))
        return false;
    const QByteArrayView rest = QByteArrayView(arguments).sliced(expected.size());
    // True for an empty rest as well, so "RESET" and "RESET  " pass while "RESETX" does not.
    return std::all_of(rest.begin(), rest.end(), [](char c) { return c == ' '; });
}

} // namespace

Reply Run_Command(Station& station, const QByteArray& request) {
    if (request.isEmpty())
        return std::nullopt;
    const auto code = static_cast<quint8>(request.front());
    const QByteArray arguments = request.mid(1);
    for (const Command& command : Commands) {
        if (command.code != code)
            continue;
        // A wrong or missing text refuses the request before the handler can run.
        if (command.text != nullptr && !Carries(arguments, command.text))
            return std::nullopt;
        return command.handle(station, arguments);
    }
    return std::nullopt;
}

Reply Answer(Sim& sim, const QByteArray& request) {
    if (!request.isEmpty()) {
        // A standing reply replaces the handler altogether: the station stays as it is, and the
        // arguments are not looked at.
        const auto standing = sim.standing.find(static_cast<quint8>(request.front()));
        if (standing != sim.standing.end())
            return standing->second;
    }
    return Run_Command(sim.station, request);
}
