#include "shell/dxinfo.h"

#include "forms/control_text.h"
#include "platform/program_state.h"
#include "platform/str.h"
#include "shell/app_info.h"

namespace {
constexpr Form_Def DXINFO_Form{.form = "DXINFO",
                               .caption = "Information",
                               .place = {2, 2, 403, 199},
                               .style = Window_Style::Sizable};

// clang-format off
constexpr Control_Def DXINFO_Controls[] = {
    {1000, "Label1", Kind::Label, "Programm:", {4, 3, 72, 20}},
    {1001, "lblProgramm", Kind::Label, "", {80, 2, 301, 20}},
    {1002, "Label2", Kind::Label, "Version:", {4, 25, 72, 20}},
    {1003, "lblVersion", Kind::Label, "", {80, 25, 301, 20}},
    {1004, "Label3", Kind::Label, "Build:", {4, 52, 72, 20}},
    {1005, "lblBuild", Kind::Label, "", {80, 49, 301, 20}},
    {1006, "Label4", Kind::Label, "Copyright:", {4, 73, 72, 20}},
    {1007, "lblCopyright", Kind::Label, "", {80, 73, 301, 20}},
    {1008, "Label5", Kind::Label, "Datenpfad:", {3, 99, 72, 20}},
    {1009, "lblDatenpfad", Kind::Label, "", {80, 100, 301, 20}},
    {1010, "cmdClose", Kind::Button, "Schließen", {304, 128, 80, 24}},
};
// clang-format on
} // namespace

const Route<DXINFO> DXINFO::Routes[] = {
    {"cmdClose", Event::Close_Clicked, &DXINFO::DXINFO_CMDCLOSE_BN_CLICKED},
};

DXINFO::DXINFO(QWidget* owner) : Form(owner, DXINFO_Form) {
    Build(this, DXINFO_Controls, Routes);
    // The only button gets the focus, so the form can be closed from the keyboard at once.
    Control("cmdClose")->setFocus();
    DXINFO_WM_CREATE();
}

void DXINFO::DXINFO_WM_CREATE() {
    const auto& product = App_Info.Product_Version;
    Set_Control_Text(Control("lblProgramm"), App_Info.Product_Name);
    // The fourth part of the product version is left out: {1, 5, 8, 1} shows as 1.5.8.
    Set_Control_Text(Control("lblVersion"),
                     QStringLiteral("%1.%2.%3").arg(product[0]).arg(product[1]).arg(product[2]));
    // The build is the last part of the file version, not of the product version: {1, 5, 8, 9}
    // shows as 9.
    Set_Control_Text(Control("lblBuild"), QString::number(App_Info.File_Version[3]));
    Set_Control_Text(Control("lblCopyright"), App_Info.Copyright);
    // In server mode the label names the server's address and port in place of the data folder.
    Set_Control_Text(Control("lblDatenpfad"),
                     Server_Mode != 0 ? Server_Address + QStringLiteral(" : ") + Str(Server_Port)
                                      : Data_Directory);
}

void DXINFO::DXINFO_CMDCLOSE_BN_CLICKED() {
    Close_Form(this, 0);
}

qint32 DXINFO_Show(QWidget* owner, qint32 /*modal*/, qint32 /*user_value*/) {
    return Show_Form(std::make_unique<DXINFO>(owner));
}
