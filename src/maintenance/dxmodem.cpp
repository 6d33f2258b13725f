/*
 * Edits the stored modem records: it lists their names, shows the picked one, and inserts, updates
 * or deletes through TDF_Modem with the name as key. New_Mode decides whether the name comes from
 * the list or from txtName, and with it what Save and Erase do. The list, New, Save and Erase
 * handlers first claim a Window_Action on Modem_Busy and give up without it, so that they do not
 * run inside one another. Filling_Controls marks changes made by the code itself, which must not
 * load a record. After a save or an erase the list is read again from the file.
 */
#include "maintenance/dxmodem.h"

#include "forms/combo_items.h"
#include "forms/control_text.h"
#include "forms/field_binding.h"
#include "forms/window_action.h"
#include "maintenance/dxmodeminit.h"
#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "platform/flag_guard.h"
#include "platform/language_texts.h"
#include "platform/program_state.h"
#include "records/modem_record.h"
#include "records/named_record.h"
#include "records/record_lists.h"
#include "records/tdf_access.h"
#include "records/tdf_files.h"
#include "shell/settings_files.h"

#include <QComboBox>

namespace {
constexpr Form_Def DXMODEM_Form{.form = "DXMODEM",
                                .caption = "Modemeinstellungen",
                                .place = {2, 2, 536, 289},
                                .style = Window_Style::Close_Box | Window_Style::Sizable,
                                .help_context = 1500,
                                .background = System_Button_Face,
                                .icon = "IMAGE_MODEM"};

constexpr Styles Text_Edit = Style::Select_All;
// Together with the limit of 2 characters this keeps a typed pause between 0 and 99.
constexpr Styles Pause_Edit = Style::Select_All | Style::Digits_Only;

// clang-format off
constexpr Control_Def DXMODEM_Controls[] = {
    {1000, "Label1", Kind::Label, "Modem:", {4, 4, 84, 20}},
    {1001, "cbModem", Kind::Combo, "", {92, 4, 336, 21}},
    {1002, "txtName", Kind::Edit, "", {92, 4, 336, 20}, {.style = Style::Hidden | Style::Disabled | Text_Edit, .max_chars = 40}},
    {1003, "Label6", Kind::Label, "Neu", {432, 4, 84, 20}, {.style = Style::Hidden | Style::Centre, .look = {.text_colour = System_Window_Text, .back_colour = RGB(255, 255, 128)}}},
    {1004, "Label2", Kind::Label, "Initialisierung:", {4, 36, 84, 20}},
    {1005, "txtInit", Kind::Edit, "", {92, 32, 336, 20}, {.style = Text_Edit, .max_chars = 40}},
    {1006, "txtInit", Kind::Edit, "", {92, 56, 336, 20}, {.style = Text_Edit, .index = 1, .max_chars = 40}},
    {1007, "txtInit", Kind::Edit, "", {92, 80, 336, 20}, {.style = Text_Edit, .index = 2, .max_chars = 40}},
    {1008, "txtInit", Kind::Edit, "", {92, 104, 336, 20}, {.style = Text_Edit, .index = 3, .max_chars = 40}},
    {1009, "txtInit", Kind::Edit, "", {92, 128, 336, 20}, {.style = Text_Edit, .index = 4, .max_chars = 40}},
    {1010, "Label3", Kind::Label, "Anwahlbefehl:", {4, 162, 84, 20}},
    {1011, "txtAnwahl", Kind::Edit, "", {92, 158, 336, 20}, {.style = Text_Edit, .max_chars = 40}},
    {1012, "Label4", Kind::Label, "Komandopause:", {93, 191, 103, 20}},
    {1013, "txtPause", Kind::Edit, "", {200, 192, 28, 20}, {.style = Pause_Edit, .max_chars = 2}},
    {1014, "lblSec1", Kind::Label, "sec.", {233, 190, 28, 20}, {.style = Style::No_Key}},
    {1015, "Label5", Kind::Label, "Wahlpause:", {284, 191, 75, 20}},
    {1016, "txtWahlpause", Kind::Edit, "", {362, 190, 28, 20}, {.style = Pause_Edit, .max_chars = 2}},
    {1017, "lblSec2", Kind::Label, "sec.", {397, 191, 30, 20}, {.style = Style::No_Key}},
    {1018, "cmdConfig", Kind::Button, "Konfiguration", {3, 217, 89, 24}},
    {1019, "cmdNew", Kind::Button, "Neu", {180, 217, 80, 24}},
    {1020, "cmdErase", Kind::Button, "Löschen", {265, 217, 80, 24}},
    {1021, "cmdSave", Kind::Button, "Speichern", {350, 217, 80, 24}},
    {1022, "cmdClose", Kind::Button, "Schließen", {435, 217, 80, 25}},
};
// clang-format on

// The name stays out: the list or txtName shows it.
// clang-format off
constexpr Field_Binding Modem_Fields[] = {
    {"txtInit", 0, Binding_Kind::Text, RECORD_ELEMENT(ModemRecord, Init_String, 0), {.blanks = Blanks::Trimmed_When_Shown}},
    {"txtInit", 1, Binding_Kind::Text, RECORD_ELEMENT(ModemRecord, Init_String, 1), {.blanks = Blanks::Trimmed_When_Shown}},
    {"txtInit", 2, Binding_Kind::Text, RECORD_ELEMENT(ModemRecord, Init_String, 2), {.blanks = Blanks::Trimmed_When_Shown}},
    {"txtInit", 3, Binding_Kind::Text, RECORD_ELEMENT(ModemRecord, Init_String, 3), {.blanks = Blanks::Trimmed_When_Shown}},
    {"txtInit", 4, Binding_Kind::Text, RECORD_ELEMENT(ModemRecord, Init_String, 4), {.blanks = Blanks::Trimmed_When_Shown}},
    {"txtAnwahl", 0, Binding_Kind::Text, RECORD_FIELD(ModemRecord, Anwahlbefehl), {.blanks = Blanks::Trimmed_When_Shown}},
    {"txtPause", 0, Binding_Kind::Number, RECORD_FIELD(ModemRecord, Kommandopause)},
    {"txtWahlpause", 0, Binding_Kind::Number, RECORD_FIELD(ModemRecord, Wahlpause)},
};
// clang-format on

// The save messages live in the section of the modem messages, the erase question in the form's.
const QString Save_Section = QStringLiteral("MLMODEM");

constexpr Message_Def DXMODEM_Messages[] = {
    {1, "Ein Modem mit diesem Namen existiert bereits!\r\n", Msg_Buttons::Ok, Msg_Icon::Error,
     Msg_Kind::Failure},
    {2, "Wollen Sie das Modem wirklich löschen?\r\n", Msg_Buttons::Yes_No, Msg_Icon::Question,
     Msg_Kind::Plain, Msg_Result::Yes},
    {3, "Datensatz konnte nicht gespeichert werden!\r\n", Msg_Buttons::Ok, Msg_Icon::Error,
     Msg_Kind::Failure},
};

// What an action of the window keeps out of its steps: the list, the fields and the other buttons.
constexpr int DXMODEM_Close_Id = 1022;

// Takes the full key width from the fixed name field, whatever bytes follow the name. Put_Text or
// a read must have filled Modemname before, or the key matches no intended record.
QByteArray Modem_Key(const ModemRecord& modem) {
    return QByteArray(modem.Modemname, Modem_Key_Size);
}
} // namespace

const Route<DXMODEM> DXMODEM::Routes[] = {
    {"cmdConfig", Event::Clicked, &DXMODEM::DXMODEM_CMDCONFIG_BN_CLICKED},
    {"cmdNew", Event::Clicked, &DXMODEM::DXMODEM_CMDNEW_BN_CLICKED},
    {"cmdErase", Event::Clicked, &DXMODEM::DXMODEM_CMDERASE_BN_CLICKED},
    {"cmdSave", Event::Clicked, &DXMODEM::Save_Clicked},
    {"cmdClose", Event::Close_Clicked, &DXMODEM::DXMODEM_CMDCLOSE_BN_CLICKED},
    {"cbModem", Event::Sel_Change, &DXMODEM::Modem_Picked},
    {Event::Close, &DXMODEM::DXMODEM_CMDCLOSE_BN_CLICKED},
};

DXMODEM::DXMODEM(QWidget* owner) : Form(owner, DXMODEM_Form) {
    Build(this, DXMODEM_Controls, Routes);
    Control("cbModem")->setFocus();
    DXMODEM_WM_CREATE();
}

void DXMODEM::DXMODEM_WM_CREATE() {
    New_Mode = 0;
    Filling_Controls = 0;
    Modem_Busy = 0;
    // The workplace's modem is preselected without regard to case, unlike after a save, where the
    // exact name counts.
    Reload_Modem_Combo(Trim_Blanks(Get_Text(ArbeitsplatzRecord.Modem_Name)), Name_Match::Any_Case);
    // Called directly, since the selection change cannot be relied on: Qt reports none when the
    // wanted row is already the current one, as row 0 is after the first item is added.
    Load_Modem_Record();
}

void DXMODEM::Fill_Modem_Combo(const QStringList& names, qint32 count) {
    auto* list = Control<QComboBox>("cbModem");
    list->clear();
    // Names start at index 1 and element 0 is skipped: a count of 3 reads names[1] to names[3].
    // The size check stops the loop if the list is shorter than the count says.
    for (qint32 n = 1; n <= count && n < names.size(); ++n)
        Add_Combo_Item(list, names[n]);
}

void DXMODEM::Reload_Modem_Combo(const QString& select, Name_Match match) {
    QStringList names;
    qint32 count = 0;
    LoadModemArray(names, count);
    auto* list = Control<QComboBox>("cbModem");
    int row = -1;
    {
        // Clearing the combo and adding its first item both move the current row. Without the
        // guard each of these moves could load a record in the middle of the fill.
        const Fill_Guard filling;
        Fill_Modem_Combo(names, count);
        row = Find_Combo_Name(list, select, match);
        // Inside the guard's scope, so that messages still waiting from the fill are handled while
        // loading is blocked.
        Pump_Messages();
    }
    // Done after the guard has ended, so this selection is no longer held back as part of the
    // fill.
    list->setCurrentIndex(row);
}

// Close is excepted so that it stays usable during an action; its handler then puts the close off.
QList<QWidget*> DXMODEM::Action_Inputs() const {
    return Input_Controls(*this, DXMODEM_Controls, DXMODEM_Close_Id);
}

void DXMODEM::Modem_Picked() {
    const Window_Action action(this, Modem_Busy, Action_Inputs());
    if (action.Owns())
        Load_Modem_Record();
}

void DXMODEM::Load_Modem_Record() {
    if (Filling_Controls == 1)
        return;
    // Besides blocking nested loads, this tells Show_Modem_Record to leave the combo alone, as the
    // record was just looked up from its current text.
    const Fill_Guard filling;
    ModemRecord modem{};
    Load_Named_Record(modem, Trim_Blanks(Control_Text(Control("cbModem"))));
    Show_Modem_Record(modem);
}

// A record with a blank name puts that name into txtName and leaves the list's selection as it is.
// A named one selects its row, but only when no fill is running. The other fields are shown in
// both cases.
void DXMODEM::Show_Modem_Record(const ModemRecord& modem) {
    const QString name = Get_Text(modem.Modemname);
    if (Trim_Blanks(name).isEmpty()) {
        Set_Control_Text(Control("txtName"), name);
    } else if (Filling_Controls != 1) {
        auto* list = Control<QComboBox>("cbModem");
        list->setCurrentIndex(Find_Combo_Name(list, Trim_Blanks(name), Name_Match::Exact));
    }
    Show_Fields(*this, Modem_Fields, modem);
}

void DXMODEM::Show_Default_Record() {
    ModemRecord modem{};
    Init_Modem(modem);
    Show_Modem_Record(modem);
}

// Works as a switch: the first press starts a new modem with default values, and a second press
// drops it without a question and returns to the list.
void DXMODEM::DXMODEM_CMDNEW_BN_CLICKED() {
    const Window_Action action(this, Modem_Busy, Action_Inputs());
    if (!action.Owns())
        return;
    if (New_Mode != 0) {
        // Back to the list: its modem as stored, so that a Save stores nothing the user never saw.
        Leave_New_Mode();
        Load_Modem_Record();
        return;
    }
    // The combo and txtName lie at the same place in the window, so exactly one of them may be
    // visible and enabled. Leave_New_Mode undoes each of these steps.
    New_Mode = 1;
    Control("Label6")->show();
    QWidget* list = Control("cbModem");
    list->hide();
    Set_Input_Enabled(list, false);
    QWidget* name = Control("txtName");
    name->show();
    Set_Input_Enabled(name, true);
    Show_Default_Record();
    // Last, because a disabled widget does not accept the focus.
    Set_Input_Focus(name);
}

void DXMODEM::Leave_New_Mode() {
    New_Mode = 0;
    Control("Label6")->hide();
    QWidget* name = Control("txtName");
    name->hide();
    Set_Input_Enabled(name, false);
    QWidget* list = Control("cbModem");
    list->show();
    Set_Input_Enabled(list, true);
    Set_Input_Focus(list);
}

// Returns 0 when the save was refused: another action is running, the name is missing, or a new
// name is already taken. Returns 1 once Current_Modem holds the form's values, also when writing
// them failed, which the user has then been told. The configuration button depends on this result.
qint32 DXMODEM::DXMODEM_CMDSAVE_BN_CLICKED() {
    const Window_Action action(this, Modem_Busy, Action_Inputs());
    if (!action.Owns())
        return 0;
    // Built new: the bytes that this window does not show are stored as zeros.
    ModemRecord modem{};
    QString name;
    if (New_Mode != 0) {
        QWidget* typed = Control("txtName");
        name = Trim_Blanks(Control_Text(typed));
        if (name.isEmpty()) {
            Set_Input_Focus(typed);
            return 0;
        }
        // The name goes into the record before the lookup, because Modem_Key reads it from there.
        Put_Text(modem.Modemname, name);
        // A separate buffer receives the lookup, so a record that is found cannot overwrite the
        // one being built.
        ModemRecord stored{};
        qint32 status = -1;
        TDF_Modem(TDF_GetEqual, stored, Modem_Key(modem), status);
        // Status 0 means the key was found. Without this test Write_Modem_Record would update the
        // existing modem in place of adding one.
        if (status == 0) {
            Show_Message(Save_Section, Message(DXMODEM_Messages, 1), this);
            Set_Input_Focus(typed);
            return 0;
        }
        Get_Modem_Record_From_Form(modem);
        // Set before the write, so the values from the form are the current ones even if storing
        // them fails. Other dialogs build their links from this shared record.
        Current_Modem = modem;
        // Nothing was stored: the new modem stays as typed for another try, as leaving new mode
        // would leave it without a name to store it under.
        if (Write_Modem_Record(modem) != 0) {
            Set_Input_Focus(typed);
            return 1;
        }
        // The list has to be visible and enabled again before the reload below selects the new
        // name in it.
        Leave_New_Mode();
    } else {
        name = Trim_Blanks(Control_Text(Control("cbModem")));
        // Without a selected modem there is no key to store under, so nothing is written.
        if (name.isEmpty())
            return 0;
        Put_Text(modem.Modemname, name);
        Get_Modem_Record_From_Form(modem);
        Current_Modem = modem;
        Write_Modem_Record(modem);
    }
    // Exactly the name as stored (code page 1252 may have changed what was typed): a row that
    // differs in case is another modem.
    Reload_Modem_Combo(Trim_Blanks(Get_Text(modem.Modemname)), Name_Match::Exact);
    return 1;
}

// Gives the button a handler without a result; the return value matters only to the configuration
// button.
void DXMODEM::Save_Clicked() {
    DXMODEM_CMDSAVE_BN_CLICKED();
}

void DXMODEM::Get_Modem_Record_From_Form(ModemRecord& modem) {
    // The name is not among the bound fields, so the one put into the record earlier survives.
    Read_Fields(*this, Modem_Fields, modem);
}

qint32 DXMODEM::Write_Modem_Record(ModemRecord& modem) {
    ModemRecord stored{};
    qint32 status = -1;
    TDF_Modem(TDF_GetEqual, stored, Modem_Key(modem), status);
    // The first status picks the operation and is then replaced by that operation's own. Status 0
    // from the lookup leads to an update, any other value to an insert, even if the lookup failed
    // for another reason.
    TDF_Modem(status == 0 ? TDF_Update : TDF_Insert, modem, Modem_Key(modem), status);
    if (status != 0)
        Show_Message(Save_Section, Message(DXMODEM_Messages, 3), this);
    return status;
}

// In new mode nothing is stored yet, so the entry is dropped without a question. Otherwise the
// user must answer Yes, and any other answer leaves the file and the window unchanged.
void DXMODEM::DXMODEM_CMDERASE_BN_CLICKED() {
    const Window_Action action(this, Modem_Busy, Action_Inputs());
    if (!action.Owns())
        return;
    if (New_Mode != 0) {
        Show_Default_Record();
        Leave_New_Mode();
    } else {
        if (Show_Message(Section(), Message(DXMODEM_Messages, 2), this) != Msg_Result::Yes)
            return;
        ModemRecord modem{};
        const QString name = Trim_Blanks(Control_Text(Control("cbModem")));
        if (name.isEmpty())
            return;
        Put_Text(modem.Modemname, name);
        qint32 status = -1;
        // The key is copied out before the call, so reading the stored record into the same
        // variable does no harm. A record that is not found skips the delete, and the list is
        // simply refreshed.
        TDF_Modem(TDF_GetEqual, modem, Modem_Key(modem), status);
        if (status == 0)
            TDF_Modem(TDF_Delete, modem, Modem_Key(modem), status);
    }
    // The erased name is gone, so no name is passed to select, and the fields show default values
    // in place of the erased modem's.
    Reload_Modem_Combo(QString(), Name_Match::Exact);
    Show_Default_Record();
    Set_Input_Focus(Control("cbModem"));
}

// Saves first, and a result of 0 keeps the terminal closed, for example when a new modem has no
// name. The save has to be the left operand, since the window's existence is only worth testing
// after it.
void DXMODEM::DXMODEM_CMDCONFIG_BN_CLICKED() {
    // A Close that came during the save has closed the window: no terminal then.
    if (DXMODEM_CMDSAVE_BN_CLICKED() == 1 && Form_Exists(this))
        DXMODEMINIT_Show(this, 1, 0);
}

void DXMODEM::DXMODEM_CMDCLOSE_BN_CLICKED() {
    // An action that is still running goes on using the form after its message box or message pump
    // returns, so the close must wait for it.
    if (Window_Action::Defer_Close(this))
        return;
    Close_Form(this, 0);
}

// Ownership of the form passes to Show_Form; the modal and user_value arguments have no effect.
qint32 DXMODEM_Show(QWidget* owner, qint32 /*modal*/, qint32 /*user_value*/) {
    return Show_Form(std::make_unique<DXMODEM>(owner));
}
