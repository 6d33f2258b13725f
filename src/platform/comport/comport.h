#pragma once

#include <QString>

// The serial-port functions of the link layer. A port is named by its number (com_port_names.h);
// the handle of an open port is that number. Results are 32-bit; these negatives are errors:
inline constexpr int Com_Bad_Argument = -1; // prefix not "COM", no port number, a bad setting
inline constexpr int Com_No_Device = -2;    // no device for the port, or it does not open
inline constexpr int Com_In_Use = -3;       // the port is open already
inline constexpr int Com_Not_Open = -4;     // the handle names no open port
inline constexpr int Com_Line_Error = -5;   // the device failed the call

// Opens a port; returns the port number as its handle. Line code 1 is the parity (1 none,
// 2 even, 3 odd), line code 2 the stop bits (1 or 2); data bits 5 to 8. The buffer sizes only
// have to be 0 or more: Qt and the driver buffer as much as needed.
int ComOpen(const QString& prefix, int port, int baud, int data_bits, int line_code_1,
            int line_code_2, int in_buffer, int out_buffer);
// Mode 2 = no flow control, 0 = RTS/CTS handshake; 1 on success.
int ComSetFlow(int handle, int mode);
// Raise and drop DTR; 1 on success.
int ComSetDTR(int handle);
int ComClearDTR(int handle);
// Longest time one ComWrite may take (5000 until set; 0 = no waiting); 1 on success.
int ComSetWriteTimeout(int handle, int ms);
// 1 when a port was closed; any other handle is left alone.
int ComClose(int handle);
// Returns the bytes written; fewer than count when the write time-out ran out, and what was
// not written is dropped.
int ComWrite(int handle, const char* buffer, int count);
// Received bytes waiting to be read.
int ComStatus(int handle);
// Moves up to count waiting bytes into buffer; returns how many.
int ComRead(int handle, char* buffer, int count);
// 1 while the carrier (DCD) is present, else 0.
int ComCarrier(int handle);
// 1 while CTS is on, else 0.
int ComGetCTSStatus(int handle);
// Sleeps without dispatching messages; the handle may be anything (callers pass TCP
// connection numbers too). Returns 0.
int ComSleepMS(int handle, int ms);
