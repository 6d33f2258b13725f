#pragma once

#include "forms/form.h"

// Stores the definition shown in the sensor window (Sensor_Copy) under a second name and leaves
// the sensor window showing the copy. Factory definitions are never overwritten.
class DXSENSORCOPY : public Form {
    Q_OBJECT

public:
    explicit DXSENSORCOPY(QWidget* owner);

private:
    void DXSENSORCOPY_WM_CREATE();
    void DXSENSORCOPY_CMDOK_BN_CLICKED();
    void DXSENSORCOPY_CMDCANCEL_BN_CLICKED();

    static const Route<DXSENSORCOPY> Routes[];
};

// parent: the sensor window, which the dialog refreshes after storing.
qint32 DXSENSORCOPY_Show(QWidget* parent, qint32 modal, qint32 user_value);
