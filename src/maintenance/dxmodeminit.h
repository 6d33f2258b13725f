#pragma once

#include "forms/form.h"

// Sends the initialisation strings of Current_Modem, each followed by a carriage return, to a
// modem on a chosen serial port and shows each string and the modem's answer. While the window
// is open it follows serial ports that come and go.
class DXMODEMINIT : public Form {
    Q_OBJECT

public:
    explicit DXMODEMINIT(QWidget* owner);

private:
    void DXMODEMINIT_WM_CREATE();
    void DXMODEMINIT_CMDINIT_BN_CLICKED();
    void DXMODEMINIT_CMDCLOSE_BN_CLICKED();
    void Refresh_Port_List();
    void Fill_Port_Combo();

    static const Route<DXMODEMINIT> Routes[];
};

qint32 DXMODEMINIT_Show(QWidget* owner, qint32 modal, qint32 user_value);
