#pragma once

#include "forms/form.h"

#include <QString>

// Shown while the logger reboots after a configuration: counts 15 seconds down, once a second,
// and closes itself. It has no button and no close box: the user waits.
class DXCONFIGMSG : public Form {
    Q_OBJECT

public:
    explicit DXCONFIGMSG(QWidget* owner);

    void DXCONFIGMSG_TIMER1_WM_TIMER();

private:
    void DXCONFIGMSG_WM_CREATE();
    void Ignore_Close() {}

    static const Route<DXCONFIGMSG> Routes[];
};

qint32 DXCONFIGMSG_Show(QWidget* owner, qint32 modal, qint32 user_value);

// The countdown's top field until its first tick.
extern QString ConfigMsg_Text;
