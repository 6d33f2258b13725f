#pragma once

#include "forms/form.h"

// Counts the splash's ticks in steps of 5; the reboot countdown shares it, never at the same time.
extern qint32 Splash_Counter;

constexpr int Splash_Timer = 1005;

// The splash of every start: product name, warning icons, a progress bar and the disclaimer. Its
// close button appears after 10 s; it closes itself after 30 s.
class FRMSPLASH : public Form {
    Q_OBJECT

public:
    explicit FRMSPLASH(QWidget* owner);

    // One tick of timer 1005 (500 ms).
    void FRMSPLASH_TIMER1_WM_TIMER();

private:
    void FRMSPLASH_WM_CREATE();
    void FRMSPLASH_CMDCLOSE_BN_CLICKED();

    static const Route<FRMSPLASH> Routes[];
};

qint32 FRMSPLASH_Show(QWidget* owner, qint32 modal, qint32 user_value);
