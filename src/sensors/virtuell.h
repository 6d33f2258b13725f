#pragma once

#include "forms/form.h"
#include "records/station_record.h"

// The virtual-sensor dialog: a virtual channel's designation, short name, unit, decimals, sensor
// type and processing, its inputs #0 to #4, constants #5 to #9 and free formula. The calculation
// kind, which the channel has from its sensor definition, decides what is shown and checked;
// OK stores into Channel_Tables once the check passes (in master mode always).
class VIRTUELL : public Form {
    Q_OBJECT

public:
    explicit VIRTUELL(QWidget* owner);

private:
    void VIRTUELL_WM_CREATE();
    void VIRTUELL_CMDOK_BN_CLICKED();
    void VIRTUELL_CMDCANCEL_BN_CLICKED();
    void Apply_Layout();
    Key_Outcome Short_Name_Key(int index, const Typed_Text& typed) const;
    Key_Outcome Unit_Key(int index, const Typed_Text& typed) const;
    Key_Outcome Formula_Key(int index, const Typed_Text& typed) const;

    qint32 ch_ = First_Extension_Channel;

    static const Route<VIRTUELL> Routes[];
};

// The calculation kind of the channel the dialog shows.
extern qint32 Selected_Berechnung;

qint32 VIRTUELL_Show(QWidget* parent, qint32 modal, qint32 user_value);
