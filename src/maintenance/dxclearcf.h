#pragma once

#include "maintenance/station_command_frame.h"

// Clears the memory card of the workplace station's logger after a question, once the logger
// reports no critical error.
class DXCLEARCF : public Station_Command_Frame {
    Q_OBJECT

public:
    explicit DXCLEARCF(QWidget* owner);

private:
    void Set_Language_DXCLEARCF();
    void DXCLEARCF_CMDCLEAR_CF_BN_CLICKED();
    void DXCLEARCF_CMDCANCEL_BN_CLICKED();

    static const Route<DXCLEARCF> Routes[];
};

qint32 DXCLEARCF_Show(QWidget* owner, qint32 modal, qint32 user_value);
