#pragma once

#include "forms/form.h"

#include <QString>

// The master password. A right entry switches the program into master mode, a wrong one out of
// it; either way the dialog closes.
class DXMASTERMODUS : public Form {
    Q_OBJECT

public:
    explicit DXMASTERMODUS(QWidget* owner);

private:
    void DXMASTERMODUS_WM_CREATE();
    // The edit shows an asterisk for each character, which Keep_Password_Character keeps aside.
    Key_Outcome Password_Edit_WM_CHAR(int index, const Edit_State& at, QChar c) const;
    void Keep_Password_Character(int index, QChar c);
    void DXMASTERMODUS_CMDOK_BN_CLICKED();

    static const Route<DXMASTERMODUS> Routes[];
};

// What was typed since the dialog last opened; the edit shows only asterisks. Kept after the
// dialog closes until it opens again.
extern QString Master_Password_Text;

qint32 DXMASTERMODUS_Show(QWidget* owner, qint32 modal, qint32 user_value);
