#pragma once

// The platform's two device tables for the port list.

#include "shell/port_list.h"

// The serial devices that Qt finds, each with its description and the COM number of
// com_port_names.h (no port name when the numbering gives it none).
QList<Port_Device> Get_Port_FriendlyNames();

// The ports mapped by KORVEL_COM<n> to a device that exists, named by that device.
QList<Port_Map_Entry> Enum_SerialComm();
