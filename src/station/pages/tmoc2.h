#pragma once

#include "forms/page.h"
#include "records/oc_settings.h"

#include <QStringList>

// Tab page 5 of the station window: range monitoring of the two switching outputs. Output k has
// the delay edits 2k (switch-on) and 2k + 1 (switch-off) and the range rows 3k to 3k + 2, each
// with a channel, a minimum, a maximum and the pair "ON innerhalb" / "ON außerhalb", of which
// exactly one is ticked.
class TMOC2 : public Page {
    Q_OBJECT

public:
    explicit TMOC2(QWidget* host);
    ~TMOC2() override;

    void TMOC2_CHKONINNERHALB_BN_CLICKED(int row);
    void TMOC2_CHKONAUSSERHALB_BN_CLICKED(int row);
    void TMOC2_CMDERASEPAGE_BN_CLICKED();

signals:
    // The user erased the switching-output block of Current_Station.
    void OC_Settings_Erased();

private:
    void Set_Language_TMOC2();

    static const Route<TMOC2> Routes[];
};

extern TMOC2* TMOC2_Handle;

QWidget* TMOC2_Show(QWidget* parent, qint32 modal, qint32 user_value);

// The channel lists rebuilt with "---" and the channels, each keeping its index.
void Fill_TMOC2_Kanal(const QStringList& channels);
// The page's part of the block, each range's "ON innerhalb" the opposite of its "ON außerhalb";
// and back.
void Show_TMOC2(const OC_Settings& block);
void Read_TMOC2(OC_Settings& block);
// The page's part of the operating-mode rule: off in the ship modes.
void Enable_TMOC2(bool on);
// Its info, which says why in the ship modes; it follows the shown station whatever its lock.
void Show_TMOC2_Info(bool ship);
