#pragma once

#include "forms/form.h"

// The channel details dialog: the values of the channel Selected_Channel that belong to the
// channel and not to its sensor definition (short name, offset, vector partner, serial port, the
// EMF of a radiation sensor). It edits Channel_Tables; only its OK writes, and nothing is
// refused.
class DXDETAILS : public Form {
    Q_OBJECT

public:
    explicit DXDETAILS(QWidget* owner);

private:
    void DXDETAILS_WM_CREATE();
    void DXDETAILS_CMDOK_BN_CLICKED();
    Key_Outcome Short_Name_Key(int index, const Typed_Text& typed) const;

    qint32 ch_ = 0;

    static const Route<DXDETAILS> Routes[];
};

qint32 DXDETAILS_Show(QWidget* parent, qint32 modal, qint32 user_value);
