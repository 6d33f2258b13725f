#pragma once

// The logger's command set: every station command is one SNAP packet whose data begin with the
// command code, followed by at most one reply. A row says how the command travels; the DX_
// procedures only build the arguments and read the reply.

#include <QtGlobal>

enum class Transfer {
    Acknowledged,    // ACK 1 requested, ACK 2 accepts; Retries + 1 tries, 250 ms after a failed one
    Request,         // no ACK requested, ACK 3 fails; Retries + 1 tries, 250 ms after a failed one
    Value,           // as Request without the pause
    Value_Unchecked, // as Value, but no Abort_Flag test between sending and reading
    Single,          // one try, Abort_Flag not looked at
};

struct Station_Command {
    quint8 code;
    Transfer transfer;
    qsizetype argument_size;        // bytes after the code
    qsizetype reply_size = 0;       // least reply a block request takes
    const char* argument = nullptr; // the fixed text of a command that carries one
};

inline constexpr qsizetype Block_Size = 512;
inline constexpr qsizetype Identity_Size = 128;
inline constexpr qsizetype SNAP_Time_Size = 4;
// A block request names the channel in one byte before the block.
inline constexpr qsizetype Channel_Byte = 1;

// The marker byte of a code reply: 2 bytes, the code in the second.
inline constexpr quint8 Code_Reply_Marker = 23;

namespace DX_Command {
using enum Transfer;
inline constexpr Station_Command Restart{0, Acknowledged, 7, 0, "RESTART"};
inline constexpr Station_Command Set_Identitat{1, Acknowledged, Identity_Size};
inline constexpr Station_Command Get_Identitat{2, Request, 0, Identity_Size};
inline constexpr Station_Command Set_Station{3, Acknowledged, Block_Size};
inline constexpr Station_Command Get_Station{4, Request, 0, Block_Size};
inline constexpr Station_Command Set_Open_Collector{5, Acknowledged, Block_Size};
inline constexpr Station_Command Get_Open_Collector{6, Request, 0, Block_Size};
inline constexpr Station_Command Set_NMEA{7, Acknowledged, Block_Size};
inline constexpr Station_Command Get_NMEA{8, Request, 0, Block_Size};
inline constexpr Station_Command Set_Kanal{9, Acknowledged, Channel_Byte + Block_Size};
inline constexpr Station_Command Get_Kanal{10, Request, Channel_Byte, Block_Size};
inline constexpr Station_Command Set_DAC{11, Acknowledged, Block_Size};
inline constexpr Station_Command Get_DAC{12, Request, 0, Block_Size};
inline constexpr Station_Command Set_Clock{13, Acknowledged, SNAP_Time_Size};
inline constexpr Station_Command Get_Clock{14, Request, 0};
inline constexpr Station_Command Get_Momentanwert{15, Value, 0};
inline constexpr Station_Command Get_LastMittelwert{16, Value, 0};
inline constexpr Station_Command Get_Mittelwert{17, Value, SNAP_Time_Size};
inline constexpr Station_Command Get_Next_Mittelwert{18, Single, 0};
inline constexpr Station_Command Set_DV{19, Acknowledged, Block_Size};
inline constexpr Station_Command Get_DV{20, Request, 0, Block_Size};
inline constexpr Station_Command Get_WindDaten{21, Value, 0};
inline constexpr Station_Command Get_Station_Status{22, Value, 0};
inline constexpr Station_Command Get_Critical_Error{24, Value_Unchecked, 0};
inline constexpr Station_Command Set_Kunde{25, Acknowledged, Block_Size};
inline constexpr Station_Command Get_Kunde{26, Request, 0, Block_Size};
inline constexpr Station_Command Get_Rohwert{27, Value, 0};
inline constexpr Station_Command Terminate_KV{28, Acknowledged, 9, 0, "TERMINATE"};
inline constexpr Station_Command Clear_CF{204, Acknowledged, 8, 0, "CLEAR_SD"};
inline constexpr Station_Command Write_CFG{205, Acknowledged, 0};
inline constexpr Station_Command Reset{255, Acknowledged, 5, 0, "RESET"};
} // namespace DX_Command
