#pragma once

#include "forms/field_binding.h"
#include "forms/page.h"
#include "records/oc_settings.h"

#include <QStringList>

class QComboBox;

// Tab page 4 of the station window: process control, cycle control and error monitoring of the
// two switching outputs OC1 (k = 0, left) and OC2 (k = 1, right). The time edits are arrays of
// ten, element 5k + r for the rows start, end, cycle, lead and lag. The page owns no data: the
// station window shows and reads the block.
class TMOC1 : public Page {
    Q_OBJECT

public:
    explicit TMOC1(QWidget* host);
    ~TMOC1() override;

    // Typing rules of the time and delay edits.
    Key_Outcome Check_Key_Hour(int index, const Typed_Text& typed) const;
    Key_Outcome Check_Key_Minute(int index, const Typed_Text& typed) const;
    Key_Outcome Check_Key_Second(int index, const Typed_Text& typed) const;
    Key_Outcome Check_Key_Delay(int index, const Typed_Text& typed) const;

    void TMOC1_CMDERASEPAGE_BN_CLICKED();

signals:
    // The user erased the switching-output block of Current_Station.
    void OC_Settings_Erased();

private:
    static const Route<TMOC1> Routes[];
};

extern TMOC1* TMOC1_Handle;

QWidget* TMOC1_Show(QWidget* parent, qint32 modal, qint32 user_value);

// The switching-output reset that both pages offer, after the user's Yes; true when it was made.
bool Erase_OC_Settings(QWidget* owner);

// The channel lists rebuilt with "all channels" and the channels, each keeping its index.
void Fill_TMOC1_Kanal(const QString& all, const QStringList& channels);
// The page's part of the block, and back.
void Show_TMOC1(const OC_Settings& block);
void Read_TMOC1(OC_Settings& block);
// The page's part of the operating-mode rule: off in the ship modes.
void Enable_TMOC1(bool on);
// Its info, which says why in the ship modes; it follows the shown station whatever its lock.
void Show_TMOC1_Info(bool ship);

// What both pages' time fields share: hours, minutes and seconds each shown in two digits.
constexpr Binding_More OC_Time{.mask = "00"};
// A page's part of the operating-mode rule: off in the ship modes.
void Enable_OC_Page(Page* page, bool on);
// The page's info, shown in the ship modes.
void Show_OC_Info(Page* page, bool ship);
// A channel list rebuilt with its first item and the channels, on the index it had.
void Refill_OC_Kanal(QComboBox* list, const QString& first, const QStringList& channels);
