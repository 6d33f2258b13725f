#pragma once

#include "maintenance/station_command_frame.h"

// Sets the workplace station's logger back to its factory settings after a question, whatever
// critical error it reports.
class DXRESET : public Station_Command_Frame {
    Q_OBJECT

public:
    explicit DXRESET(QWidget* owner);

private:
    void Set_Language_DXRESET();
    void DXRESET_CMDRESET_BN_CLICKED();
    void DXRESET_CMDCANCEL_BN_CLICKED();

    static const Route<DXRESET> Routes[];
};

qint32 DXRESET_Show(QWidget* owner, qint32 modal, qint32 user_value);
