#pragma once

#include "forms/form.h"

class CSV_Table_Model;

// Shows a measurement CSV file as a table; opens the file dialog by itself a quarter of a second
// after it appears. Only reads.
class DXSHOWCSV : public Form {
    Q_OBJECT

public:
    explicit DXSHOWCSV(QWidget* owner);

    // Loads one file into the window.
    void ML_Load_CSV(const QString& path);

private:
    void Set_Language_DXSHOWCSV();
    void DXSHOWCSV_TIMER1_WM_TIMER();
    void Open_CSV_File();
    void DXSHOWCSV_CMDCLOSE_BN_CLICKED();

    CSV_Table_Model* Model() const;

    static const Route<DXSHOWCSV> Routes[];
};

qint32 DXSHOWCSV_Show(QWidget* owner, qint32 modal, qint32 user_value);
