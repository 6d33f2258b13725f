#pragma once

// A clock for the sweeps that runs as the real one, but stands while a store's wait runs and then
// steps 200 ms at each dispatch: the wait always ends after the same dispatches and costs no time.

#include <QElapsedTimer>
#include <QtGlobal>

class Sweep_Clock {
public:
    Sweep_Clock() { real.start(); }
    quint32 Now() const { return static_cast<quint32>(frozen ? stood : real.elapsed() + offset); }
    void Stand_And_Step() {
        if (!frozen) {
            stood = real.elapsed() + offset;
            frozen = true;
        }
        stood += 200;
    }
    void Run() {
        if (!frozen)
            return;
        offset = stood - real.elapsed();
        frozen = false;
    }

private:
    QElapsedTimer real;
    qint64 offset = 0;
    qint64 stood = 0;
    bool frozen = false;
};
