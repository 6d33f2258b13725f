#pragma once

#include <QString>

// Serial ports are named by number, as in the port list. On Windows port n is "COMn". Elsewhere
// port n is the device named by the environment variable KORVEL_COM<n> (n = 1 to 256) when it
// is set, else:
//    1 - 32   /dev/ttyS0   - /dev/ttyS31
//   33 - 64   /dev/ttyUSB0 - /dev/ttyUSB31
//   65 - 96   /dev/ttyACM0 - /dev/ttyACM31
// Other numbers name no device.

// The device of port n; empty when there is none.
QString Com_Port_Device(int n);

// The port number of a device (KORVEL_COM<n> first, lowest n); 0 when it has none.
int Com_Port_Number(const QString& device);
