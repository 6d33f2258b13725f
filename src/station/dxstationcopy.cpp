/*
 * Lets the user save Current_Station under another name in a modal dialog. DXSTATIONCOPY_Show owns
 * the result string and lends it to the dialog by reference, so the string has to outlive the
 * dialog. OK changes a local copy of the record and hands it to Store_Under_Name; only a zero
 * status replaces Current_Station, fills the string and closes the dialog. Cancel closes it with
 * both untouched.
 */
#include "station/dxstationcopy.h"

#include "forms/control_text.h"
#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "platform/language_texts.h"
#include "records/named_record.h"
#include "station/station_messages.h"

#include <QLabel>

DXSTATIONCOPY* HWND_DXSTATIONCOPY = nullptr;

namespace {

constexpr Form_Def DXSTATIONCOPY_Form{.form = "DXSTATIONCOPY",
                                      .caption = "Datensatz kopieren",
                                      .place = {0, 0, 563, 128},
                                      .style = Window_Style::Sizable | Window_Style::Centre,
                                      .background = System_Button_Face,
                                      .icon = "IMAGE_KONSTRUKTION"};

// clang-format off
constexpr Control_Def DXSTATIONCOPY_Controls[] = {
    {1000, "Label1", Kind::Label, "Kopiere: ", {8, 8, 72, 20}},
    {1001, "lblQuelle", Kind::Label, "", {84, 8, 456, 20}, {.style = Style::Centre, .look = {.back_colour = System_Window}}},
    {1002, "Label2", Kind::Label, "nach:", {8, 32, 72, 20}},
    {1003, "txtZiel", Kind::Edit, "", {84, 32, 456, 20}, {.max_chars = 32}},
    {1004, "cmdOK", Kind::Button, "OK", {380, 60, 76, 24}},
    {1005, "cmdCancel", Kind::Button, "Abbruch", {464, 60, 76, 24}},
};
// clang-format on

constexpr Message_Def DXSTATIONCOPY_Messages[] = {
    {1, "Wollen Sie den vorhandenen Datensatz überschreiben?\r\n", Msg_Buttons::Yes_No,
     Msg_Icon::Question, Msg_Kind::Plain, Msg_Result::Yes},
};

} // namespace

// The Close event goes to the empty Keep_Open, so the dialog ends only where a button handler
// calls Close_Form.
const Route<DXSTATIONCOPY> DXSTATIONCOPY::Routes[] = {
    {"cmdCancel", Event::Close_Clicked, &DXSTATIONCOPY::DXSTATIONCOPY_CMDCANCEL_BN_CLICKED},
    {"cmdOK", Event::Clicked, &DXSTATIONCOPY::DXSTATIONCOPY_CMDOK_BN_CLICKED},
    {Event::Close, &DXSTATIONCOPY::Keep_Open},
};

DXSTATIONCOPY::DXSTATIONCOPY(QWidget* owner, QString& stored)
    : Form(owner, DXSTATIONCOPY_Form), stored_(stored) {
    HWND_DXSTATIONCOPY = this;
    // The controls have to exist before DXSTATIONCOPY_WM_CREATE looks them up by name.
    Build(this, DXSTATIONCOPY_Controls, Routes);
    DXSTATIONCOPY_WM_CREATE();
    Control("txtZiel")->setFocus();
}

DXSTATIONCOPY::~DXSTATIONCOPY() {
    // Clears the global only while it still points here, so an instance that has since taken it
    // over stays registered.
    if (HWND_DXSTATIONCOPY == this)
        HWND_DXSTATIONCOPY = nullptr;
}

void DXSTATIONCOPY::DXSTATIONCOPY_WM_CREATE() {
    const QString name = Trim_Blanks(Get_Text(Current_Station.Stationsname));
    Set_Control_Text(Control("lblQuelle"), name);
    // The prefix takes six characters, so the end of a long name is cut to keep the proposal
    // within Station_Key_Size.
    Set_Control_Text(Control("txtZiel"), (QStringLiteral("Kopie ") + name).left(Station_Key_Size));
}

void DXSTATIONCOPY::DXSTATIONCOPY_CMDOK_BN_CLICKED() {
    StationRecord copy = Current_Station;
    copy.Werksdefinition = 0;
    copy.Schreibschutz = 0;
    const QString name = Trim_Blanks(Control_Text(Control("txtZiel")));
    // A name of blanks alone stores nothing and leaves the dialog open.
    if (name.isEmpty())
        return;
    // Any answer but Yes counts as a refusal; Store_Declined then returns to the open dialog
    // without a further message.
    const qint32 status = Store_Under_Name(copy, name, [this](const StationRecord&) {
        return Show_Message(Section(), Message(DXSTATIONCOPY_Messages, 1), this) == Msg_Result::Yes;
    });
    if (status == Store_Declined)
        return;
    // A copy that did not land is no current station: the dialog stays for another try.
    if (status != 0) {
        Show_Message(QStringLiteral("DXSTATION"), Message(DXSTATION_Messages, 18), this);
        return;
    }
    Current_Station = copy;
    // The key holds what code page 1252 kept of the typed name.
    stored_ = Trim_Blanks(Get_Text(copy.Stationsname));
    Close_Form(this, 0);
}

void DXSTATIONCOPY::DXSTATIONCOPY_CMDCANCEL_BN_CLICKED() {
    Close_Form(this, 0);
}

QString DXSTATIONCOPY_Show(QWidget* parent) {
    QString stored;
    Show_Form(std::make_unique<DXSTATIONCOPY>(parent, stored));
    return stored;
}
