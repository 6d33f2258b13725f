#pragma once

#include "platform/service.h"

#include <QString>
#include <functional>
#include <memory>

enum class Com_Parity { None, Even, Odd };

struct Com_Line {
    int baud = 9600;
    int data_bits = 8;
    Com_Parity parity = Com_Parity::None;
    int stop_bits = 1;
};

// One serial line as the Com* functions drive it: from one thread, without an event loop.
class Com_Device {
public:
    virtual ~Com_Device() = default;

    virtual bool open(const Com_Line& line) = 0;
    virtual void close() = 0;
    // RTS/CTS handshake on or off.
    virtual bool set_flow(bool rts_cts) = 0;
    // Longest time one write may take; 0 writes only what the driver takes at once.
    virtual bool set_write_timeout(int ms) = 0;
    // Returns the bytes taken within the write time-out and drops the rest; negative on error.
    virtual int write(const char* data, int count) = 0;
    virtual int bytes_waiting() = 0;
    // Moves up to count waiting bytes; returns how many.
    virtual int read(char* data, int count) = 0;
    virtual bool set_dtr(bool on) = 0;
    virtual bool cts() = 0;
    virtual bool dcd() = 0;
};

// The serial device of that name (QSerialPort), not yet open.
std::unique_ptr<Com_Device> Make_Serial_Device(const QString& device_name);

// When set and it returns a device for a port, ComOpen uses that device instead of the real
// port. While it is empty the real ports open.
using Com_Device_Factory_Fn = std::function<std::unique_ptr<Com_Device>(int port)>;
Service<Com_Device_Factory_Fn>& Com_Device_Factory();

// The factory's device for the port, else the real port (Com_Port_Device); null when neither.
std::unique_ptr<Com_Device> Create_Com_Device(int port);
