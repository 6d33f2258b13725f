#pragma once

// The on/off test "ON- OFF-Test": switches the station's supply through the network power socket
// on and off without end, polls the station's instant values after each start and logs to
// "ONOFF.TXT" whether they are sound, until the user closes the window.

#include "forms/form.h"

#include <QPointer>
#include <array>

struct KVKommunikationsStruktur;

// The test's waits. Fixed in the program; tests shorten them.
struct ONOFF_Timing {
    qint32 Start_Wait_MSec = 20000;  // after the first switch-on, before the link opens
    qint32 Pause_MSec = 20000;       // after each switch-on, before the polls
    qint32 Poll_Spacing_MSec = 1000; // from one poll's start to the next, on Date_Now
    qint32 Switch_Wait_MSec = 25000; // after each switching off, and after a failed switch-on
};
extern ONOFF_Timing ONOFF_Waits;

class DXONOFF : public Form {
    Q_OBJECT

public:
    explicit DXONOFF(QWidget* owner);

private:
    void DXONOFF_WM_CREATE();
    void DXONOFF_TIMER1_WM_TIMER();
    void DXONOFF_CMDCLOSE_BN_CLICKED();

    std::array<QPointer<QWidget>, 1> pages_;

    static const Route<DXONOFF> Routes[];
};

// The open window; the test closes it through this.
extern QPointer<DXONOFF> DXONOFF_Window;

qint32 DXONOFF_Show(QWidget* parent, qint32 modal, qint32 user_value);

// The job of mode 6: cycles until Abort_Flag at a cycle's end, then closes log, link and window.
void Do_ONOFFWert(KVKommunikationsStruktur& link);
