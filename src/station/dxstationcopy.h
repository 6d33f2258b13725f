#pragma once

#include "forms/form.h"

// Stores Current_Station under a new name, never as a factory definition nor write-protected,
// and makes the stored copy Current_Station.
class DXSTATIONCOPY : public Form {
    Q_OBJECT

public:
    // stored: the name the copy went under, as the list shows it; left empty when none was stored.
    DXSTATIONCOPY(QWidget* owner, QString& stored);
    ~DXSTATIONCOPY() override;

private:
    void DXSTATIONCOPY_WM_CREATE();
    void DXSTATIONCOPY_CMDOK_BN_CLICKED();
    void DXSTATIONCOPY_CMDCANCEL_BN_CLICKED();
    void Keep_Open() {}

    QString& stored_;

    static const Route<DXSTATIONCOPY> Routes[];
};

extern DXSTATIONCOPY* HWND_DXSTATIONCOPY;

// Modal over parent: the name the copy was stored under, empty when nothing was stored; the caller
// shows it.
QString DXSTATIONCOPY_Show(QWidget* parent);
