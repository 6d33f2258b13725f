#pragma once

// The started program against the logger simulator, with the live windows' clock running fast
// and a script of steps that runs inside the window's loop and the job's message pumps.

#include "e2e/e2e_fixture.h"
#include "forms/colour.h"
#include "forms/control_text.h"
#include "live/pages/tmmomentan.h"
#include "platform/dates.h"
#include "records/sensor_record.h"
#include "support/step_wait.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <deque>
#include <functional>

// Date_Now runs factor times as fast as the real clock, from now plus offset days, which a test
// may change to set the clock back. It reads whole seconds, as the PC clock does.
class Fast_Date {
public:
    explicit Fast_Date(int factor) : factor(factor) { real.start(); }

    double offset = 0;
    // What Date_Now gave last.
    mutable double last = 0;

private:
    int factor;
    QElapsedTimer real;
    double start = Date_Now();
    Scoped_Service<Date_Source_Fn> source{Date_Source(), [this] {
                                              const qint64 seconds = real.elapsed() * factor / 1000;
                                              last = start + offset +
                                                     static_cast<double>(seconds) / 86400.0;
                                              return last;
                                          }};
};

// Steps that each wait for their condition, then act, one after another; polled every 10 ms
// from a timer that also fires inside the job's message pumps. An action that runs a job of
// its own (Start) goes through Later, so that the script keeps running inside it.
class Script {
public:
    void then(std::function<bool()> ready, std::function<void()> act = {}) {
        steps.push_back({std::move(ready), std::move(act)});
    }

    // Runs until every step ran and done holds, however slow the machine; false when a step did
    // not come within Step_Wait_Ms (the running job is then asked to stop). failed names the step
    // that did not come (the count of steps when only done did not).
    bool run(const std::function<bool()>& done) {
        const int ms = Step_Wait_Ms();
        QEventLoop loop;
        QTimer poll;
        QElapsedTimer clock;
        bool finished = false;
        int step = 0;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (finished)
                return;
            if (!steps.empty() && steps.front().ready()) {
                const std::function<void()> act = steps.front().act;
                steps.pop_front();
                ++step;
                if (act)
                    act();
                return;
            }
            if (steps.empty() && done()) {
                finished = true;
                loop.quit();
                return;
            }
            if (clock.elapsed() > ms) {
                failed = step;
                qWarning("step %d of the script did not come within %d s", step, ms / 1000);
                finished = true;
                Abort_Flag = 1;
                loop.quit();
            }
        });
        clock.start();
        poll.start(10);
        loop.exec();
        return failed < 0;
    }

    int failed = -1;

private:
    struct Step {
        std::function<bool()> ready;
        std::function<void()> act;
    };
    std::deque<Step> steps;
};

inline void Later(std::function<void()> act) {
    QTimer::singleShot(0, std::move(act));
}

inline bool Always() {
    return true;
}

// The simulator's station as the workplace must hold it to pass the identity check.
inline StationRecord Live_Station(quint16 port) {
    StationRecord station = Loopback_Station(port);
    Put_Text(station.Stationsname, QStringLiteral("LOGGER-SIM"));
    station.Letzte_Konfiguration = Date_Serial(2030, 1, 1);
    return station;
}

inline void Use_Channel(StationRecord& station, int channel, const QString& lcd_name) {
    station.Kanal_Aktiv[channel] = 1;
    Put_Text(station.Kanal_LCD_Name[channel], lcd_name);
}

inline bool Stores_Sensor(const QString& name, const QString& unit, qint32 decimals) {
    SensorRecord sensor{};
    Init_Sensor(sensor);
    Put_Text(sensor.Sensorname, name);
    Put_Text(sensor.Einheit, unit);
    sensor.Dezimalstellen = decimals;
    qint32 status = -1;
    TDF_Sensor(TDF_Insert, sensor, To_Cp1252(name).leftJustified(32, ' '), status);
    return status == 0;
}

inline QString Text(const QWidget* control) {
    return control ? Control_Text(control) : QStringLiteral("<gone>");
}

// Text on background, as a field shows them.
inline bool Coloured(const QWidget* control, Colour text, Colour background) {
    return control && control->palette().color(QPalette::WindowText) == To_QColor(text) &&
           control->palette().color(QPalette::Window) == To_QColor(background);
}

inline const QRegularExpression
    Date_Time_Shown(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}    \\d\\d\\.\\d\\d\\.\\d\\d$"));

// Ends the program while the window of the menu item polls: the job unwinds, the link closes and
// the flags clear. A program end cannot be undone, so each window's check runs on its own.
inline void Ends_Mid_Job(int item) {
    Program_With_Logger program;
    QVERIFY(program.ok());
    StationRecord station = Live_Station(program.sim.port());
    Use_Channel(station, 0, QStringLiteral("A"));
    Current_Station = station;
    const qint32 last = Last_Connection(program.sim.port());
    const Fast_Date fast(10);
    VERIFY_DIALOG(program.Choose(item, [&](Form* form) {
        Script script;
        script.then([] { return !Text(Momentan_Reading_Handles[0]).isEmpty(); },
                    [] { End_Program(0); });
        script.run([form] { return !Form_Exists(form); });
    }));
    QVERIFY(Flags_Cleared());
    QVERIFY(Connections_Closed_Since(last));
}
