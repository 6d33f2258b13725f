#include "platform/comport/com_device.h"
#include "platform/comport/com_port_names.h"

#include <QDeadlineTimer>
#include <QSerialPort>
#include <limits>

namespace {

int Clamp_To_Int(qint64 value) {
    return static_cast<int>(qMin<qint64>(value, std::numeric_limits<int>::max()));
}

// The caller polls on the GUI thread without an event loop, so every transfer is pulled
// through the waitFor* calls here; QSerialPort moves no byte on its own without a loop.
class Serial_Com_Device final : public Com_Device {
public:
    explicit Serial_Com_Device(const QString& device_name) { port.setPortName(device_name); }

    bool open(const Com_Line& line) override {
        port.setBaudRate(line.baud);
        port.setDataBits(static_cast<QSerialPort::DataBits>(line.data_bits));
        port.setParity(line.parity == Com_Parity::Even  ? QSerialPort::EvenParity
                       : line.parity == Com_Parity::Odd ? QSerialPort::OddParity
                                                        : QSerialPort::NoParity);
        port.setStopBits(line.stop_bits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
        port.setFlowControl(QSerialPort::NoFlowControl);
        return port.open(QIODevice::ReadWrite);
    }

    void close() override { port.close(); }

    bool set_flow(bool rts_cts) override {
        return port.setFlowControl(rts_cts ? QSerialPort::HardwareControl
                                           : QSerialPort::NoFlowControl);
    }

    bool set_write_timeout(int ms) override {
        write_timeout_ms = ms;
        return true;
    }

    int write(const char* data, int count) override {
        port.clearError();
        if (port.write(data, count) != count) {
            port.clear(QSerialPort::Output);
            return -1;
        }
        const QDeadlineTimer deadline(write_timeout_ms);
        while (port.bytesToWrite() > 0 &&
               port.waitForBytesWritten(Clamp_To_Int(deadline.remainingTime()))) {
        }
        const qint64 left = port.bytesToWrite();
        const QSerialPort::SerialPortError error = port.error();
        if (left > 0)
            port.clear(QSerialPort::Output);
        if (error != QSerialPort::NoError && error != QSerialPort::TimeoutError)
            return -1;
        return count - static_cast<int>(left);
    }

    int bytes_waiting() override {
        port.waitForReadyRead(0);
        return Clamp_To_Int(port.bytesAvailable());
    }

    int read(char* data, int count) override {
        if (port.bytesAvailable() < count)
            port.waitForReadyRead(0);
        return static_cast<int>(qMax<qint64>(port.read(data, count), 0));
    }

    bool set_dtr(bool on) override {
        // A line without modem lines (a pseudo-terminal) has no DTR to set; that is no error.
        return port.setDataTerminalReady(on) ||
               port.error() == QSerialPort::UnsupportedOperationError;
    }

    bool cts() override { return port.pinoutSignals() & QSerialPort::ClearToSendSignal; }
    bool dcd() override { return port.pinoutSignals() & QSerialPort::DataCarrierDetectSignal; }

private:
    QSerialPort port;
    // What every caller sets; the bound keeps a stopped line from hanging the window.
    int write_timeout_ms = 5000;
};

} // namespace

std::unique_ptr<Com_Device> Make_Serial_Device(const QString& device_name) {
    return std::make_unique<Serial_Com_Device>(device_name);
}

Service<Com_Device_Factory_Fn>& Com_Device_Factory() {
    static Service<Com_Device_Factory_Fn> service;
    return service;
}

std::unique_ptr<Com_Device> Create_Com_Device(int port) {
    if (const Com_Device_Factory_Fn factory = Com_Device_Factory().get()) {
        if (std::unique_ptr<Com_Device> device = factory(port))
            return device;
    }
    const QString name = Com_Port_Device(port);
    if (name.isEmpty())
        return nullptr;
    return Make_Serial_Device(name);
}
