#pragma once

#include "forms/form.h"

// Stores Current_Station under a new name, never as a factory definition nor write-protected,
// and makes the stored copy Current_Station.
class DXSTATIONCOPY : public Form {
    Q_OBJECT

public:
    explicit DXSTATIONCOPY(QWidget* owner);
    ~DXSTATIONCOPY() override;

private:
    void DXSTATIONCOPY_WM_CREATE();
    void DXSTATIONCOPY_CMDOK_BN_CLICKED();
    void DXSTATIONCOPY_CMDCANCEL_BN_CLICKED();
    void Keep_Open() {}

    static const Route<DXSTATIONCOPY> Routes[];
};

extern DXSTATIONCOPY* HWND_DXSTATIONCOPY;

qint32 DXSTATIONCOPY_Show(QWidget* parent, qint32 modal, qint32 user_value);
