#pragma once

#include "maintenance/station_command_frame.h"

// Stops the firmware of the workplace station's logger after a question, whatever critical
// error it reports. F1 opens no help here.
class DXTERMINATE : public Station_Command_Frame {
    Q_OBJECT

public:
    explicit DXTERMINATE(QWidget* owner);

private:
    void Set_Language_DXTERMINATE();
    void DXTERMINATE_CMDRESET_BN_CLICKED();
    void DXTERMINATE_CMDCANCEL_BN_CLICKED();

    static const Route<DXTERMINATE> Routes[];
};

qint32 DXTERMINATE_Show(QWidget* owner, qint32 modal, qint32 user_value);
