/*
 * Turns the stored settings of a station and its modem into the one flat record that opening,
 * dialling and packet transfer work from. Numbers are copied or derived and texts are fitted to
 * the fixed fields. No port is touched, and Handle keeps whatever the caller left in it.
 */
#include "link/link_record.h"

#include "platform/debug_output.h"
#include "platform/str.h"
#include "records/modem_record.h"
#include "records/station_record.h"
#include "tables/output_vocabulary.h"

#include <QByteArrayView>
#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Cut to the target, or blank-padded when the source is shorter.
template <std::size_t To, std::size_t From>
void Copy_Text(char (&target)[To], const char (&source)[From]) {
    const std::size_t n = std::min(To, From);
    std::memcpy(target, source, n);
    std::memset(target + n, ' ', To - n);
}

} // namespace

qint32 Tcp_Connection_TimeOut(const KVKommunikationsStruktur& link) {
    // A TimeOut of 6 gives 30 here and one of 45 stays 45; the record itself is not changed.
    return std::max<qint32>(link.TimeOut, 30);
}

void InitKVKommunikationsStruktur(KVKommunikationsStruktur& link, const StationRecord& station,
                                  const ModemRecord& modem) {
    link.ComPort = station.PC_Port;
    link.Baud = Baud_Array.at(station.PC_Baud_Index);
    link.DataBits = 8;
    link.LineCode1 = 1;
    link.LineCode2 = 1;
    link.Handshake = station.PC_Handshake;
    // Saturates: a garbled record must not overflow.
    const qint32 timeout = station.Timeout;
    // The record waits one second longer than the station says: a stored 5 becomes 6. Only the
    // largest qint32 stays as it is, since adding 1 to it would be signed overflow.
    link.TimeOut = timeout == std::numeric_limits<qint32>::max() ? timeout : timeout + 1;
    link.Modem = station.Verbindungsart == 1 ? 1 : 0;
    link.GSM = Is_GSM_Modem(modem) ? 1 : 0;
    for (int i = 0; i < Link_Init_Count; ++i)
        Copy_Text(link.InitString[i], modem.Init_String[i]);
    Copy_Text(link.DialCommand, modem.Anwahlbefehl);
    Copy_Text(link.Phone, station.Telefonnummer);
    link.InitPause = modem.Kommandopause;
    link.ConnectTimeOut = station.Max_Aufbaudauer;
    link.RedialPause = modem.Wahlpause;
    link.Redials = station.Max_Wahlwiederholung;
    // An address of 0 counts as given; only a negative one falls back to the station number.
    link.Address = station.SNAP_Adresse >= 0 ? station.SNAP_Adresse : station.Stationsnummer;
    link.Retries = station.Max_Fehler;
    Copy_Text(link.Host, station.PC_Host);
    link.TcpPort = station.PC_SNAP_Port;
    Debug_Output("Stationsnummer :  " + Str(link.Address));
}
