#pragma once

#include "maintenance/station_command_frame.h"

// Reboots the workplace station's logger at the first press, once it reports no critical error.
class DXRESTART : public Station_Command_Frame {
    Q_OBJECT

public:
    explicit DXRESTART(QWidget* owner);

private:
    void Set_Language_DXRESTART();
    void DXRESTART_CMDREBOOT_BN_CLICKED();
    void DXRESTART_CMDCANCEL_BN_CLICKED();

    static const Route<DXRESTART> Routes[];
};

qint32 DXRESTART_Show(QWidget* owner, qint32 modal, qint32 user_value);
