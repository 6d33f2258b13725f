#pragma once

#include "platform/link_error.h"

#include <QtGlobal>

// Result codes of the link layer; the station commands pass them on to the windows.
inline constexpr qint32 Link_OK = 0;
inline constexpr qint32 Link_Write_Failed = 1021; // write error, or not written within TimeOut
inline constexpr qint32 Link_No_End_Mark = 1022;  // a modem answer without its end mark
inline constexpr qint32 Link_No_Carrier = 1101;   // a modem link without carrier after dialling
inline constexpr qint32 Link_No_CTS = 1102;       // RTS / CTS: CTS did not come within TimeOut
inline constexpr qint32 Link_No_Reply = 1111;     // no valid frame in time, or a TCP receive failed
inline constexpr qint32 Link_Dial_Failed = 1211;  // the clock command's dialling found no carrier
inline constexpr qint32 Link_Wrong_Address = 1371;  // a frame not for the PC or not from the logger
inline constexpr qint32 Link_Aborted = 1996;        // Abort_Flag was set
inline constexpr qint32 Link_Tcp_Open_Failed = -99; // OpenComPort over TCP
