#pragma once

// The serial-ports page's part of the station window's show and read, and the rule that gives
// the analog outputs their serial port.

#include "records/station_record.h"

#include <QtGlobal>

namespace Serial_Ports {

// Every list of every port at the record's index (handshake on COM1 and COM2 only).
void Show_Slice(const StationRecord& record);
// The selected index of every list, -1 where none is selected.
void Read_Slice(StationRecord& record);

// On with the standard interface (0): "DAC" on COM3, COM3 to COM6 forced and locked. On with the
// COM6 interface (any other value): "DAC" over RS485 on COM6, only COM6 locked. Off (0): COM3 to
// COM6 unlocked, "DAC" taken away. Never COM1, COM2 or a handshake list.
void Set_Port_Usage(qint32 dac_on, qint32 dac_interface);

} // namespace Serial_Ports
