#pragma once

#include "forms/form.h"

// Asks the logger for its critical error half a second after it appears and shows the code's
// text in one coloured line: green when there is none, red otherwise. Stays open until closed.
class DXCRITICALERROR : public Form {
    Q_OBJECT

public:
    explicit DXCRITICALERROR(QWidget* owner);

private:
    void Set_Language_DXCRITICALERROR();
    void DXCRITICALERROR_TIMER1_WM_TIMER();
    void DXCRITICALERROR_CMDCANCEL_BN_CLICKED();

    static const Route<DXCRITICALERROR> Routes[];
};

qint32 DXCRITICALERROR_Show(QWidget* owner, qint32 modal, qint32 user_value);
