#pragma once

#include "forms/form.h"

// Lists the status history of the workplace station once, shortly after it opens, and can delete
// the history file.
class DXSTATUSCODE : public Form {
    Q_OBJECT

public:
    explicit DXSTATUSCODE(QWidget* owner);

private:
    void DXSTATUSCODE_WM_CREATE();
    void Show_Status_File();
    void DXSTATUSCODE_CMDCLEAR();
    void DXSTATUSCODE_CMDCLOSE_BN_CLICKED();

    static const Route<DXSTATUSCODE> Routes[];
};

qint32 DXSTATUSCODE_Show(QWidget* owner, qint32 modal, qint32 user_value);
