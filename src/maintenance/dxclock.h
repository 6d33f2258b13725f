#pragma once

#include "forms/form.h"

// Sets the logger's clock to a picked date and time. It opens on the PC's present moment; one
// press sends the picked moment, advanced by the time the link took, and closes the dialog.
class DXCLOCK : public Form {
    Q_OBJECT

public:
    explicit DXCLOCK(QWidget* owner);

private:
    void DXCLOCK_WM_CREATE();
    void DXCLOCK_CMDSET_CLOCK_BN_CLICKED();
    void DXCLOCK_CMDCLOSE_BN_CLICKED();

    static const Route<DXCLOCK> Routes[];
};

qint32 DXCLOCK_Show(QWidget* owner, qint32 modal, qint32 user_value);
