#pragma once

#include "platform/comport/com_device.h"

#include <QByteArray>
#include <QList>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

// An in-process serial line: the test feeds the bytes the port receives, sets CTS and DCD, and
// reads back every written byte and each DTR change.
class Fake_Com_Port : public Com_Device {
public:
    // Bytes that arrive at the port.
    void feed(const QByteArray& bytes) { incoming += bytes; }

    QByteArray written;
    bool cts_on = true;
    bool dcd_on = false;
    QList<bool> dtr_log; // true = raised, false = dropped, in call order
    // Called after each write with the bytes written, e.g. to feed an answer.
    std::function<void(Fake_Com_Port& port, const QByteArray& bytes)> on_write;
    bool fail_open = false;

    // What the port was last opened and set up with.
    bool is_open = false;
    Com_Line line;
    bool rts_cts = false;
    int write_timeout_ms = 0;

    bool open(const Com_Line& with) override;
    void close() override { is_open = false; }
    bool set_flow(bool on) override {
        rts_cts = on;
        return true;
    }
    bool set_write_timeout(int ms) override {
        write_timeout_ms = ms;
        return true;
    }
    int write(const char* data, int count) override;
    int bytes_waiting() override { return static_cast<int>(incoming.size()); }
    int read(char* data, int count) override;
    bool set_dtr(bool on) override {
        dtr_log.append(on);
        return true;
    }
    bool cts() override { return cts_on; }
    bool dcd() override { return dcd_on; }

private:
    QByteArray incoming;
};

// While it lives, ComOpen of the chosen port numbers opens their fake ports; other numbers stay
// real ports.
class Fake_Com_Ports {
public:
    Fake_Com_Ports(std::initializer_list<int> ports);
    // A fake of the test's own (a subclass that misbehaves) on one port number.
    Fake_Com_Ports(int number, Fake_Com_Port& fake);
    ~Fake_Com_Ports();
    Fake_Com_Ports(const Fake_Com_Ports&) = delete;
    Fake_Com_Ports& operator=(const Fake_Com_Ports&) = delete;

    Fake_Com_Port& port(int number) { return *fakes.at(number); }

private:
    std::unique_ptr<Com_Device> Open(int number);

    std::map<int, Fake_Com_Port*> fakes;
    std::vector<std::unique_ptr<Fake_Com_Port>> owned;
    Scoped_Service<Com_Device_Factory_Fn> factory{Com_Device_Factory(),
                                                  [this](int number) { return Open(number); }};
};
