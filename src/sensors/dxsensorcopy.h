#pragma once

#include "forms/form.h"

// Stores the definition shown in the sensor window (Sensor_Copy) under a second name and leaves
// the stored copy in Sensor_Copy. Factory definitions are never overwritten.
class DXSENSORCOPY : public Form {
    Q_OBJECT

public:
    // stored: the name the copy went under, as the list shows it; left empty when none was stored.
    DXSENSORCOPY(QWidget* owner, QString& stored);

private:
    void DXSENSORCOPY_WM_CREATE();
    void DXSENSORCOPY_CMDOK_BN_CLICKED();
    void DXSENSORCOPY_CMDCANCEL_BN_CLICKED();

    QString& stored_;

    static const Route<DXSENSORCOPY> Routes[];
};

// Modal over parent: the name the copy was stored under, empty when nothing was stored; the
// caller shows it.
QString DXSENSORCOPY_Show(QWidget* parent);
