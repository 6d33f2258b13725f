#pragma once

#include "forms/form.h"

#include <QString>
#include <QtGlobal>

class QComboBox;

// The removable drive last chosen, "E:" (a letter of the drive table and a colon), or empty: set
// by the drive choice for the station window and by the stick reader, whose conversion builds its
// stick paths from it.
extern QString USB_Drive;

// One entry letter + ":" per letter, in the given order; the first selected when there is any.
void Fill_Drive_Combo(QComboBox* combo, const QString& letters);

// The platform's version as major + minor / 100 (6.2 gives 6.02).
double Platform_Version();

// Lets the user pick the removable drive that a configuration file is written to; leaves it in
// USB_Drive.
class DXUSBLW : public Form {
    Q_OBJECT

public:
    explicit DXUSBLW(QWidget* owner);

    void Fill_USB_Drive_List();

private:
    void DXUSBLW_WM_CREATE();
    void DXUSBLW_CMDREFRESH_BN_CLICKED();
    void DXUSBLW_CMDOK_BN_CLICKED();

    static const Route<DXUSBLW> Routes[];
};

qint32 DXUSBLW_Show(QWidget* parent, qint32 modal, qint32 user_value);
