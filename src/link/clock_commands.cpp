/*
 * Sets and reads the logger's clock, converts between dates and the link's little-endian seconds,
 * and fetches the station number. Setting is a loop of tries: each sends the target time moved on
 * by the time elapsed, waits for the acknowledgement, reads the clock back through DX_GetClock and
 * compares. ComPort above 0 means a serial link, anything else TCP, and the two differ in pauses
 * and in how a stop is heeded.
 */
#include "link/clock_commands.h"

#include "link/link_codes.h"
#include "link/link_record.h"
#include "link/modem_dialling.h"
#include "link/snap_codec.h"
#include "link/snap_packets.h"
#include "link/station_exchange.h"
#include "platform/dates.h"
#include "platform/services.h"
#include "platform/timeouts.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr qint32 Clock_Tolerance = 3;
constexpr qint32 Modem_Clock_Tolerance = 10;
// Over TCP the logger gets a moment to take the time before it is read back.
constexpr qint32 Tcp_Read_Back_Delay_MSec = 100;
constexpr qint32 Tcp_Retry_Delay_MSec = 500;

// Each divides 60, so the minute of the hour alone tells where an interval ends.
constexpr std::array<qint32, 9> Mean_Intervals = {2, 3, 5, 6, 10, 15, 20, 30, 60};

// One try: the time acknowledged and read back within the tolerance. Serial only, a stop
// between the send and its read ends it.
enum class Try { Confirmed, Failed, Aborted };

// target is the time wanted at the moment start. With a target of 12:00:00, a try made 4 s after
// start sends 12:00:04, so retries do not set the clock late.
Try Set_Clock_Once(KVKommunikationsStruktur& link, const double& target, double start,
                   qint32 tolerance) {
    const bool tcp = link.ComPort <= 0;
    const QByteArray data =
        Command_Data(DX_Command::Set_Clock, Date_To_SNAP_Time(target + (Date_Now() - start)));
    if (SNAP_Print(link, data, SNAP_Ack_Requested) != Link_OK)
        return Try::Failed;
    if (Stop_Requested())
        return Try::Aborted;
    QByteArray reply;
    qint32 ack = 0;
    if (SNAP_Read(link, reply, ack) != Link_OK || ack != SNAP_Ack)
        return Try::Failed;
    if (tcp)
        Wait_MSec(Tcp_Read_Back_Delay_MSec);
    double clock = 0;
    if (DX_GetClock(link, clock) != 1)
        return Try::Failed;
    const double expected = target + (Date_Now() - start);
    // Rounded to whole seconds before the comparison: with a tolerance of 3, a clock 3.4 s off
    // passes and one 3.6 s off fails, in either direction.
    const double off = std::nearbyint((clock - expected) / One_Second);
    return std::abs(off) <= tolerance ? Try::Confirmed : Try::Failed;
}

// Over TCP a try runs to its end, the read-back included: cut short, it would leave a clock the
// logger took unconfirmed, and the next try would set it again.
Try Set_Clock_Try(KVKommunikationsStruktur& link, const double& target, double start,
                  qint32 tolerance) {
    if (link.ComPort > 0)
        return Set_Clock_Once(link, target, start, tolerance);
    const Stop_Deferred to_its_end;
    return Set_Clock_Once(link, target, start, tolerance);
}

} // namespace

QByteArray Date_To_SNAP_Time(const double& date) {
    // The conversion writes four bytes into this buffer, so SNAP_Time_Size must not be below 4.
    QByteArray time(SNAP_Time_Size, '\0');
    qToLittleEndian(static_cast<quint32>(Date_To_Unix(date)), time.data());
    return time;
}

double SNAP_Time_To_Date(const QByteArray& time) {
    quint32 seconds = 0;
    // Runs from the highest byte down: 10 0E 00 00 (hex) gives 0x0E10, 3600 seconds. Bytes past
    // SNAP_Time_Size are ignored, and an empty array gives 0 seconds.
    for (qsizetype i = std::min<qsizetype>(time.size(), SNAP_Time_Size); i-- > 0;)
        seconds = (seconds << 8) | static_cast<quint8>(time[i]);
    return Unix_To_Date(seconds);
}

qint32 DX_SetClock(KVKommunikationsStruktur& link, const double& target) {
    // Taken before dialling, so the time the modem needs is added to the target too.
    const double start = Date_Now();
    const bool tcp = link.ComPort <= 0;
    qint32 tolerance = Clock_Tolerance;
    if (!tcp && link.Modem == 1) {
        tolerance = Modem_Clock_Tolerance;
        qint32 connected = 0;
        ModemAnwahl(link, connected);
        if (connected != 1)
            return Link_Dial_Failed;
    }
    for (qint32 tries = 0;;) {
        // A stop asked for before a try, or during the last one, ends the command here.
        if (Stop_Requested())
            return 0;
        switch (Set_Clock_Try(link, target, start, tolerance)) {
        case Try::Confirmed:
            return 1;
        case Try::Aborted:
            return 0;
        case Try::Failed:
            break;
        }
        ++tries;
        if (tcp)
            Wait_MSec(Tcp_Retry_Delay_MSec);
        else
            Command_Pause(link);
        if (!Another_Try(link, tries))
            return 0;
    }
}

qint32 DX_GetClock(KVKommunikationsStruktur& link, double& time) {
    QByteArray reply;
    if (!Request_Transfer(link, DX_Command::Get_Clock.transfer, Command_Data(DX_Command::Get_Clock),
                          reply))
        return 0;
    time = SNAP_Time_To_Date(reply);
    return 1;
}

qint32 DX_Get_StationsNummer(KVKommunikationsStruktur& link, qint32& number) {
    // The request goes out under address 0 because the station's number is what is being asked
    // for; the record's address is not put back here.
    link.Address = 0;
    QByteArray reply;
    if (!Request_Transfer(link, DX_Command::Get_Station.transfer,
                          Command_Data(DX_Command::Get_Station), reply, SNAP_Read_All_Adr))
        return 0;
    if (reply.size() < DX_Command::Get_Station.reply_size)
        return 0;
    number = qFromLittleEndian<qint32>(reply.constData());
    return 1;
}

// Moves a time up to the end of its interval: 10:07:20 with interval 5 is 2 minutes past, gains 3
// and gives 10:10:20, the seconds kept. A minute already on a boundary, or an interval not in the
// list, leaves the date unchanged.
double DX_ClockDate_MW(qint32 seconds, qint32 interval) {
    double date = Unix_To_Date(static_cast<quint32>(seconds));
    if (std::find(Mean_Intervals.begin(), Mean_Intervals.end(), interval) == Mean_Intervals.end())
        return date;
    const qint32 past = Date_Minute(date) % interval;
    if (past > 0)
        date += (interval - past) * 60 * One_Second;
    return date;
}
