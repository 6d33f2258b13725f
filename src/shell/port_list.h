#pragma once

// The list of ways to reach a logger that every port choice offers: the TCP/IP link first, then
// the PC's COM ports in ascending number, built into Port_List and Port_List_Last from two
// device tables of the platform.

#include "platform/program_state.h"

#include <QList>
#include <QString>
#include <array>

// A present serial or modem device.
struct Port_Device {
    QString friendly_name; // what the user reads; "(COMn)" in it is dropped
    QString port_name;     // "COM3"; a name without "COM" is no serial port
};

// An entry of the serial-port map: a port that may have no device entry.
struct Port_Map_Entry {
    QString port_name;   // "COM1"
    QString device_name; // the name it is listed under then
};

using Port_Table = std::array<Port_Entry, Port_List_Size>;

// By number: -1, 0 or 1.
qint32 Port_Compare(const Port_Entry& a, const Port_Entry& b);

// The list of the two tables: a port both know keeps its friendly name, a port only the map knows
// is named by its device name; each entry "COM" + number + two blanks + the name, cut to 40.
// Returns the index of the last port, 0 when there is none. Ports numbered outside 1 to 998
// (which would pass for the TCP/IP or a free entry) and devices beyond 256 per table are left out.
qint32 Merge_Port_List(const QList<Port_Device>& devices, const QList<Port_Map_Entry>& map,
                       Port_Table& list);

// Rebuilds Port_List and Port_List_Last from the platform's devices.
void Build_Port_List();
