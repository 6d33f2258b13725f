#pragma once

#include "forms/page.h"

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

private:
    void Set_Language_TMOC2();

    static const Route<TMOC2> Routes[];
};

extern TMOC2* TMOC2_Handle;

QWidget* TMOC2_Show(QWidget* parent, qint32 modal, qint32 user_value);
