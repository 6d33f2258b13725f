#pragma once

// Small fixtures of the link tests: link records, a faster and a stepping clock, the
// dialling-status hook and a fake port whose writes can fall short.

#include "link/link_record.h"
#include "link/modem_window.h"
#include "platform/comport/com_device.h"
#include "platform/cp1252.h"
#include "platform/program_state.h"
#include "platform/timeouts.h"
#include "support/env_var.h"
#include "support/fake_com_port.h"

#include <QElapsedTimer>
#include <QStringList>
#include <climits>
#include <cstring>
#include <memory>

// A closed link record with only the fields the tests name.
inline KVKommunikationsStruktur Serial_Link(int port, int timeout = 1) {
    KVKommunikationsStruktur link;
    std::memset(&link, 0, sizeof link);
    link.ComPort = port;
    link.Baud = 9600;
    link.DataBits = 8;
    link.LineCode1 = 1;
    link.LineCode2 = 1;
    link.TimeOut = timeout;
    link.Address = 1;
    for (auto& text : link.InitString)
        Put_Text(text, QString());
    Put_Text(link.DialCommand, QString());
    Put_Text(link.Phone, QString());
    Put_Text(link.Host, QString());
    return link;
}

inline KVKommunikationsStruktur Tcp_Link(quint16 tcp_port, int timeout = 1) {
    KVKommunikationsStruktur link = Serial_Link(0, timeout);
    Put_Text(link.Host, QStringLiteral(" 127.0.0.1 "));
    link.TcpPort = tcp_port;
    return link;
}

// The platform tick count runs factor times as fast while this lives, so that prescribed waits
// (time-outs, the reconnect pause, the dialling's fixed waits) pass quickly.
class Fast_Clock {
public:
    explicit Fast_Clock(int factor) : source(Tick_Source(), Faster(factor)) {}

private:
    Tick_Source_Fn Faster(int factor) {
        real.start();
        const qint64 base = Tick_Count();
        return
            [this, base, factor] { return static_cast<quint32>(base + real.elapsed() * factor); };
    }

    QElapsedTimer real;
    Scoped_Service<Tick_Source_Fn> source;
};

// The platform tick count moves on by step ms each time it is read, and only then: a time-out
// runs out after a fixed number of checks, however slowly a loaded machine runs the loop.
class Stepping_Clock {
public:
    explicit Stepping_Clock(qint64 step) : now(Tick_Count()), step(step) {}

private:
    qint64 now;
    qint64 step;
    Scoped_Service<Tick_Source_Fn> source{Tick_Source(), [this] {
                                              now += step;
                                              return static_cast<quint32>(now);
                                          }};
};

// Sets Abort_Flag for the scope and clears it after.
class Abort_Set {
public:
    Abort_Set() { Abort_Flag = 1; }
    ~Abort_Set() { Abort_Flag = 0; }
    Abort_Set(const Abort_Set&) = delete;
    Abort_Set& operator=(const Abort_Set&) = delete;
};

// Records what the dialling shows; on_status may act on a text (press Stop, say).
class Modem_Window_Hook {
public:
    int shown = 0;
    int closed = 0;
    QStringList texts;
    std::function<void(const QString&)> on_status;

private:
    Scoped_Service<Modem_Window_Fns> service{Modem_Window_Service(),
                                             {[this] { ++shown; },
                                              [this](const QString& text) {
                                                  texts.append(text);
                                                  if (on_status)
                                                      on_status(text);
                                              },
                                              [this] { ++closed; }}};
};

// A fake port whose writes take at most `take` bytes a call; a negative take fails the write.
// Setting flow or DTR can be made to fail too.
class Stingy_Com_Port : public Fake_Com_Port {
public:
    int take = INT_MAX;
    bool fail_flow = false;
    QList<int> write_sizes; // what each write was asked to take

    int write(const char* data, int count) override {
        write_sizes.append(count);
        if (take < 0)
            return -1;
        return Fake_Com_Port::write(data, qMin(count, take));
    }
    bool set_flow(bool on) override { return !fail_flow && Fake_Com_Port::set_flow(on); }
};
