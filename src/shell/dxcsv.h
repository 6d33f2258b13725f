#pragma once

#include "forms/form.h"

// Number and date format of the CSV files the program writes. Ok stores and saves; there is no
// way out without storing but the keyboard's close shortcut.
class DXCSV : public Form {
    Q_OBJECT

public:
    explicit DXCSV(QWidget* owner);

private:
    void DXCSV_WM_CREATE();
    void DXCSV_CMDCLOSE_BN_CLICKED();

    static const Route<DXCSV> Routes[];
};

qint32 DXCSV_Show(QWidget* owner, qint32 modal, qint32 user_value);
