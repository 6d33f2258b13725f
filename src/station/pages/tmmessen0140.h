#pragma once

#include "station/pages/channel_page.h"

// Tab page 2 of the station window: the channels S01 to S40, each with its sensor list, its LCD
// name and the button that opens the channel's editor. The page owns no data: a sensor choice
// goes at once into Channel_Tables.
class TMMESSEN0140 : public Channel_Page {
    Q_OBJECT

public:
    static constexpr int Rows = 40;

    explicit TMMESSEN0140(QWidget* host);
    ~TMMESSEN0140() override;

    void TMMESSEN0140_CBSENSOR_CBN_SELCHANGE(int row);
    void TMMESSEN0140_CMDDETAILS_BN_CLICKED(int row);

private:
    static const Route<TMMESSEN0140> Routes[];
};

// The page while it exists; its rows are in Channel_Rows.
extern TMMESSEN0140* TMMESSEN0140_Handle;

QWidget* TMMESSEN0140_Show(QWidget* parent, qint32 modal, qint32 user_value);

// The page's part of the operating-mode rule: the ship variant's channel labels in its greens.
void Colour_Variant_Labels(bool variant);
