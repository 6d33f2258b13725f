/*
 * Keeps the open serial devices in one map keyed by port number and runs the Com* calls on them.
 * ComOpen checks its arguments, creates and opens a device and only then enters it; the other
 * device calls look the handle up first, and ComClose removes the entry. The map has no lock, so
 * the calls must stay on one thread.
 */
#include "platform/comport/comport.h"
#include "platform/comport/com_device.h"

#include <QThread>
#include <map>
#include <memory>

namespace {

// Open ports by handle (= port number). Used from the GUI thread only.
std::map<int, std::unique_ptr<Com_Device>>& Open_Ports() {
    static std::map<int, std::unique_ptr<Com_Device>> ports;
    return ports;
}

// The pointer is borrowed from the map and is dead once ComClose has erased the handle.
Com_Device* Device(int handle) {
    const auto found = Open_Ports().find(handle);
    return found == Open_Ports().end() ? nullptr : found->second.get();
}

// Parity is written before the stop bits are checked, so line may be half changed when this
// returns false and must not be used then.
bool Line_From_Codes(int baud, int data_bits, int line_code_1, int line_code_2, Com_Line& line) {
    if (baud <= 0 || data_bits < 5 || data_bits > 8)
        return false;
    switch (line_code_1) {
    case 1:
        line.parity = Com_Parity::None;
        break;
    case 2:
        line.parity = Com_Parity::Even;
        break;
    case 3:
        line.parity = Com_Parity::Odd;
        break;
    default:
        return false;
    }
    if (line_code_2 != 1 && line_code_2 != 2)
        return false;
    line.baud = baud;
    line.data_bits = data_bits;
    line.stop_bits = line_code_2;
    return true;
}

} // namespace

int ComOpen(const QString& prefix, int port, int baud, int data_bits, int line_code_1,
            int line_code_2, int in_buffer, int out_buffer) {
    Com_Line line;
    if (prefix.compare(QLatin1String("COM"), Qt::CaseInsensitive) != 0 || port < 1 ||
        in_buffer < 0 || out_buffer < 0 ||
        !Line_From_Codes(baud, data_bits, line_code_1, line_code_2, line))
        return Com_Bad_Argument;
    // Checked before a device is created, so that a second open never touches the one in use.
    if (Device(port))
        return Com_In_Use;
    std::unique_ptr<Com_Device> device = Create_Com_Device(port);
    // On failure the device is destroyed on return and the map has no entry, so the same port can
    // be tried again.
    if (!device || !device->open(line))
        return Com_No_Device;
    Open_Ports()[port] = std::move(device);
    return port;
}

int ComSetFlow(int handle, int mode) {
    Com_Device* device = Device(handle);
    if (!device)
        return Com_Not_Open;
    if (mode != 0 && mode != 2)
        return Com_Bad_Argument;
    // Mode 0 passes true (RTS/CTS on) and mode 2 passes false; mode 1 was refused above.
    return device->set_flow(mode == 0) ? 1 : Com_Line_Error;
}

int ComSetDTR(int handle) {
    Com_Device* device = Device(handle);
    if (!device)
        return Com_Not_Open;
    return device->set_dtr(true) ? 1 : Com_Line_Error;
}

int ComClearDTR(int handle) {
    Com_Device* device = Device(handle);
    if (!device)
        return Com_Not_Open;
    return device->set_dtr(false) ? 1 : Com_Line_Error;
}

int ComSetWriteTimeout(int handle, int ms) {
    Com_Device* device = Device(handle);
    if (!device)
        return Com_Not_Open;
    if (ms < 0)
        return Com_Bad_Argument;
    return device->set_write_timeout(ms) ? 1 : Com_Line_Error;
}

int ComClose(int handle) {
    const auto found = Open_Ports().find(handle);
    if (found == Open_Ports().end())
        return Com_Not_Open;
    // Close comes first because erasing the entry destroys the device.
    found->second->close();
    Open_Ports().erase(found);
    return 1;
}

int ComWrite(int handle, const char* buffer, int count) {
    Com_Device* device = Device(handle);
    if (!device)
        return Com_Not_Open;
    if (count < 0 || (count > 0 && !buffer))
        return Com_Bad_Argument;
    // An empty write succeeds without reaching the device, even with a null buffer, but a closed
    // handle has already been reported.
    if (count == 0)
        return 0;
    const int written = device->write(buffer, count);
    // Negative device results are folded into one code; a raw -1 would read as Com_Bad_Argument to
    // the caller.
    return written < 0 ? Com_Line_Error : written;
}

int ComStatus(int handle) {
    Com_Device* device = Device(handle);
    return device ? device->bytes_waiting() : Com_Not_Open;
}

int ComRead(int handle, char* buffer, int count) {
    Com_Device* device = Device(handle);
    if (!device)
        return Com_Not_Open;
    if (count <= 0 || !buffer)
        return 0;
    return device->read(buffer, count);
}

int ComCarrier(int handle) {
    Com_Device* device = Device(handle);
    // A handle that is not open also gives 0, so the caller cannot tell it from a missing carrier.
    return device && device->dcd() ? 1 : 0;
}

int ComGetCTSStatus(int handle) {
    Com_Device* device = Device(handle);
    return device && device->cts() ? 1 : 0;
}

int ComSleepMS(int /*handle*/, int ms) {
    // The guard keeps a negative time from turning into a huge unsigned one.
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
    return 0;
}
