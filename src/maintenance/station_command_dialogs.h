#pragma once

// The four dialogs that send one state-changing command to the logger of the workplace station:
// clear its memory, factory reset, reboot, stop its firmware. One window design and one
// confirm-and-send frame; a row of the table in the .cpp says what each one differs in.

#include "forms/form.h"

struct Station_Command_Def;

class Station_Command_Dialog : public Form {
    Q_OBJECT

public:
    Station_Command_Dialog(QWidget* owner, const Station_Command_Def& def);

private:
    void Set_Language();
    void Action_BN_CLICKED();
    void CMDCANCEL_BN_CLICKED();

    const Station_Command_Def& def_;
    bool running_ = false;
};

qint32 DXCLEARCF_Show(QWidget* owner, qint32 modal, qint32 user_value);
qint32 DXRESET_Show(QWidget* owner, qint32 modal, qint32 user_value);
qint32 DXRESTART_Show(QWidget* owner, qint32 modal, qint32 user_value);
qint32 DXTERMINATE_Show(QWidget* owner, qint32 modal, qint32 user_value);
