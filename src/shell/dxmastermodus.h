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
    // Only 7-bit characters: nothing above code 127 can be part of the password.
    Key_Outcome Password_Edit_WM_CHAR(int index, const Typed_Text& typed) const;
    void DXMASTERMODUS_CMDOK_BN_CLICKED();

    static const Route<DXMASTERMODUS> Routes[];
};

// What the password field holds, which it shows as asterisks. Kept after the dialog closes until
// it opens again.
extern QString Master_Password_Text;

qint32 DXMASTERMODUS_Show(QWidget* owner, qint32 modal, qint32 user_value);
