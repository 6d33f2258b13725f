/*
 * Edits the number and date format in CSV_Options through two pairs of option buttons. Creation
 * reloads the options from their file and checks one button in each pair; the Ok button takes over
 * both choices, saves them and closes. In both pairs the button's index is the stored value, 0 or
 * 1.
 */
#include "shell/dxcsv.h"

#include "platform/program_state.h"
#include "shell/settings_files.h"

#include <QRadioButton>

namespace {
constexpr Form_Def DXCSV_Form{.form = "DXCSV",
                              .caption = "Format  CSV Datei",
                              .place = {0, 0, 418, 258},
                              .style = Window_Style::Sizable,
                              .background = System_Button_Face};

// clang-format off
constexpr Control_Def DXCSV_Controls[] = {
    {1000, "cmdClose", Kind::Button, "Ok", {316, 184, 80, 28}},
    {1001, "Frame1", Kind::Group_Box, "Datum", {8, 4, 388, 84}},
    {1002, "OptDatum", Kind::Option, "DD.MM.YYYY", {28, 28, 212, 24}, {.style = Style::Group | Style::No_Key}},
    {1003, "OptDatum", Kind::Option, "MM/DD/YYYY", {28, 56, 212, 24}, {.style = Style::No_Key, .index = 1}},
    {1004, "Frame2", Kind::Group_Box, "Format", {8, 93, 388, 83}},
    {1005, "OptFormat", Kind::Option, "Dezimalzeichen = Punkt  |  Feldtrenner = Komma", {28, 116, 360, 24}, {.style = Style::Group, .key = "OptFormat0"}},
    {1006, "OptFormat", Kind::Option, "Dezimalzeichen = Komma  |  Feldtrenner = Semikolon", {24, 144, 360, 24}, {.index = 1, .key = "OptFormat1"}},
};
// clang-format on
} // namespace

const Route<DXCSV> DXCSV::Routes[] = {
    {"cmdClose", Event::Clicked, &DXCSV::DXCSV_CMDCLOSE_BN_CLICKED},
};

DXCSV::DXCSV(QWidget* owner) : Form(owner, DXCSV_Form) {
    Build(this, DXCSV_Controls, Routes);
    DXCSV_WM_CREATE();
}

void DXCSV::DXCSV_WM_CREATE() {
    // The file's values, not those held since the start: another program may have changed it.
    GetSetCSV(0);
    // Any value other than 0 selects the second button, so a 5 in the file would be saved as 1 on
    // Ok.
    Control<QRadioButton>("OptFormat", CSV_Options.Number_Format == 0 ? 0 : 1)->setChecked(true);
    Control<QRadioButton>("OptDatum", CSV_Options.Date_Format == 0 ? 0 : 1)->setChecked(true);
    Busy_Cursor_Flag = 0;
}

void DXCSV::DXCSV_CMDCLOSE_BN_CLICKED() {
    // Asking the first button of each pair is enough: if it is not checked, the second one counts
    // as chosen. Both values have to be set before GetSetCSV(1) saves them.
    CSV_Options.Number_Format = Control<QRadioButton>("OptFormat", 0)->isChecked() ? 0 : 1;
    CSV_Options.Date_Format = Control<QRadioButton>("OptDatum", 0)->isChecked() ? 0 : 1;
    GetSetCSV(1);
    Close_Form(this, 0);
}

qint32 DXCSV_Show(QWidget* owner, qint32 /*modal*/, qint32 /*user_value*/) {
    return Show_Form(std::make_unique<DXCSV>(owner));
}
