/*
 * Lets the user choose the station and modem kept in ArbeitsplatzRecord, and the socket address in
 * power-socket mode. Creation fills both lists and selects the stored names; OK copies the field
 * texts into the record and then has it saved. Choices are kept as names, not positions, so a list
 * in another order still finds its entry.
 */
#include "shell/dxarbeitsplatz.h"

#include "forms/combo_items.h"
#include "forms/control_text.h"
#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "platform/program_state.h"
#include "records/record_lists.h"
#include "shell/settings_files.h"

#include <QComboBox>

namespace {
constexpr Form_Def DXARBEITSPLATZ_Form{.form = "DXARBEITSPLATZ",
                                       .caption = "Auswahl aktuelle Station",
                                       .place = {0, 0, 521, 122},
                                       .style = Window_Style::Close_Box | Window_Style::Sizable,
                                       .help_context = 1000,
                                       .background = System_Button_Face};

// clang-format off
constexpr Control_Def DXARBEITSPLATZ_Controls[] = {
    {1000, "lblPowerSocket", Kind::Label, "ALL3075 IP", {4, 56, 88, 21}, {.style = Style::Hidden | Style::No_Key}},
    {1001, "ipPowerSocket", Kind::Ip_Address, "", {112, 56, 188, 24}, {.style = Style::Hidden | Style::Disabled}},
    {1002, "cbStation", Kind::Combo, "", {113, 4, 392, 21}},
    {1003, "cbModem", Kind::Combo, "", {113, 28, 392, 21}},
    {1004, "cmdOK", Kind::Button, "OK", {424, 56, 80, 24}, {.key = "cmdClose"}},
    {1005, "Label1", Kind::Label, "Messanlage:", {4, 4, 88, 21}},
    {1006, "Label2", Kind::Label, "Modem", {4, 28, 88, 21}},
};
// clang-format on

// The names of the list in the order received; the entry with the stored name is selected, one
// that differs in letter case only when none has it exactly, or none.
void Fill_List(QComboBox* list, void (*load)(QStringList&, qint32&), const QString& stored) {
    QStringList names;
    qint32 count = 0;
    load(names, count);
    list->clear();
    // Names start at index 1; entry 0 is skipped. Both limits are needed: a count of 3 with four
    // strings adds entries 1 to 3, while with only three strings the loop ends after entry 2.
    for (qint32 n = 1; n <= count && n < names.size(); ++n)
        Add_Combo_Item(list, names[n]);
    list->setCurrentIndex(Find_Combo_Name(list, Trim_Blanks(stored), Name_Match::Any_Case));
}
} // namespace

const Route<DXARBEITSPLATZ> DXARBEITSPLATZ::Routes[] = {
    {"cmdOK", Event::Clicked, &DXARBEITSPLATZ::DXARBEITSPLATZ_CMDOK_BN_CLICKED},
};

DXARBEITSPLATZ::DXARBEITSPLATZ(QWidget* owner) : Form(owner, DXARBEITSPLATZ_Form) {
    Build(this, DXARBEITSPLATZ_Controls, Routes);
    DXARBEITSPLATZ_WM_CREATE();
}

void DXARBEITSPLATZ::DXARBEITSPLATZ_WM_CREATE() {
    // These flags belong to the whole program and are reset whenever the dialog is created.
    New_Mode = 0;
    Filling_Controls = 0;
    Modem_Busy = 0;

    Fill_List(Control<QComboBox>("cbModem"), LoadModemArray,
              Get_Text(ArbeitsplatzRecord.Modem_Name));
    Fill_List(Control<QComboBox>("cbStation"), LoadStatArray,
              Get_Text(ArbeitsplatzRecord.Station_Name));

    QWidget* address = Control("ipPowerSocket");
    // Label and address field are created hidden, and the field disabled as well, so without
    // power-socket mode nothing more has to be done.
    if (PowerSwitch_Mode != 0) {
        address->setEnabled(true);
        address->show();
        Control("lblPowerSocket")->show();
    }
    // Also when hidden: OK stores what the field holds.
    Set_Control_Text(address, Trim_Blanks(Get_Text(ArbeitsplatzRecord.PowerSocket_IP)));
}

// The record must hold all three texts before GetSetArbeitsplatz(1), which takes no values from
// here but saves the shared record.
void DXARBEITSPLATZ::DXARBEITSPLATZ_CMDOK_BN_CLICKED() {
    Put_Text(ArbeitsplatzRecord.Modem_Name, Control_Text(Control("cbModem")));
    Put_Text(ArbeitsplatzRecord.Station_Name, Control_Text(Control("cbStation")));
    Put_Text(ArbeitsplatzRecord.PowerSocket_IP, Control_Text(Control("ipPowerSocket")));
    GetSetArbeitsplatz(1);
    Close_Form(this, 0);
}

qint32 DXARBEITSPLATZ_Show(QWidget* owner, qint32 /*modal*/, qint32 /*user_value*/) {
    return Show_Form(std::make_unique<DXARBEITSPLATZ>(owner));
}
