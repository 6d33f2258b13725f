#pragma once

#include "forms/page.h"

// Tab page 4 of the station window: process control, cycle control and error monitoring of the
// two switching outputs OC1 (k = 0, left) and OC2 (k = 1, right). The time edits are arrays of
// ten, element 5k + r for the rows start, end, cycle, lead and lag. The page owns no data: the
// station window shows and reads the block.
class TMOC1 : public Page {
    Q_OBJECT

public:
    explicit TMOC1(QWidget* host);
    ~TMOC1() override;

    // Key filters of the time and delay edits: true drops the character.
    bool Check_Key_Hour(int index, QChar& character);
    bool Check_Key_Minute(int index, QChar& character);
    bool Check_Key_Second(int index, QChar& character);
    bool Check_Key_Delay(int index, QChar& character);

    void TMOC1_CMDERASEPAGE_BN_CLICKED();

private:
    static const Route<TMOC1> Routes[];
};

extern TMOC1* TMOC1_Handle;

QWidget* TMOC1_Show(QWidget* parent, qint32 modal, qint32 user_value);

// The switching-output reset that both pages offer, after the user's Yes.
void Erase_OC_Settings(QWidget* owner);
