#include "link/link_open.h"

#include "link/link_codes.h"
#include "link/link_record.h"
#include "link/stop_request.h"
#include "platform/blanks.h"
#include "platform/comport/comport.h"
#include "platform/cp1252.h"
#include "platform/language_texts.h"
#include "platform/services.h"
#include "platform/tcp_connections.h"

#include <climits>

namespace {

constexpr int Port_Buffer_Size = 16384;
constexpr int Write_TimeOut_MSec = 5000;

qint32 Open_Serial(KVKommunikationsStruktur& link) {
    const int handle = ComOpen(QStringLiteral("COM"), link.ComPort, link.Baud, link.DataBits,
                               link.LineCode2, link.LineCode1, Port_Buffer_Size, Port_Buffer_Size);
    const bool ok = handle >= 0 && ComSetFlow(handle, link.Handshake == 0 ? 2 : 0) == 1 &&
                    ComSetDTR(handle) >= 0 && ComSetWriteTimeout(handle, Write_TimeOut_MSec) == 1;
    if (!ok) {
        ComClose(handle);
        return 0;
    }
    link.Handle = handle;
    return handle;
}

qint32 Open_Tcp(KVKommunikationsStruktur& link) {
    const QString host = From_Cp1252(Trim_Blanks(link.Host));
    const qint64 port = link.TcpPort;
    if (port < 0 || port > 0xFFFF)
        return Link_Tcp_Open_Failed;
    Link_Error error;
    const qint64 timeout_ms = qint64(Tcp_Connection_TimeOut(link)) * 1000;
    // The window stays alive while a name server is slow, and its Close ends the wait.
    const qint32 number =
        Tcp_Open(host, static_cast<quint16>(port),
                 static_cast<qint32>(qMin<qint64>(timeout_ms, INT_MAX)), error, Stop_Requested);
    if (number == 0)
        return Link_Tcp_Open_Failed;
    link.Handle = number;
    return 0;
}

enum class Link_Way { Serial, Tcp, No_Port };

Link_Way Way_Of(const KVKommunikationsStruktur& link) {
    if (link.ComPort > 0)
        return Link_Way::Serial;
    return link.ComPort == 0 ? Link_Way::Tcp : Link_Way::No_Port;
}

// No serial port or connection has this number.
constexpr qint32 Nothing_Open = 0;

} // namespace

qint32 OpenComPort(KVKommunikationsStruktur& link) {
    switch (Way_Of(link)) {
    case Link_Way::Serial:
        return Open_Serial(link);
    case Link_Way::Tcp:
        return Open_Tcp(link);
    case Link_Way::No_Port:
        break;
    }
    return 0;
}

bool Open_Link_Quietly(KVKommunikationsStruktur& link) {
    const qint32 port = link.ComPort;
    // What Handle held before is not this open's to close.
    link.Handle = Nothing_Open;
    if (OpenComPort(link) == port)
        return true;
    if (link.Handle != Nothing_Open)
        CloseComPort(link);
    link.Handle = Nothing_Open;
    return false;
}

bool Open_Link(KVKommunikationsStruktur& link, QWidget* owner, bool* stopped) {
    // A stop asked for before the open is the caller's: only one that ended the lookup or the
    // connect tells that the port is not at fault.
    const bool stop_before = Stop_Was_Requested();
    if (Open_Link_Quietly(link))
        return true;
    const bool stopped_here = !stop_before && Stop_Was_Requested();
    if (stopped)
        *stopped = stopped_here;
    if (!stopped_here)
        COM_Port_Error_MsgBox(owner);
    return false;
}

void CloseComPort(KVKommunikationsStruktur& link) {
    switch (Way_Of(link)) {
    case Link_Way::Serial:
        ComClearDTR(link.Handle);
        ComClose(link.Handle);
        break;
    case Link_Way::Tcp:
        Tcp_Close(link.Handle);
        break;
    case Link_Way::No_Port:
        break;
    }
}
