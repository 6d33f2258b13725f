/*
 * Asks for a target name and stores the definition held in Sensor_Copy under it. The caller fills
 * Sensor_Copy before DXSENSORCOPY_Show, which returns the stored name, or an empty string after a
 * cancel. Only a successful store changes Sensor_Copy and the returned name; after a refusal or
 * failure the dialog stays open for another try.
 */
#include "sensors/dxsensorcopy.h"

#include "forms/control_text.h"
#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "platform/language_texts.h"
#include "records/named_record.h"
#include "sensors/dxsensor.h"

#include <QScreen>

namespace {
constexpr Form_Def DXSENSORCOPY_Form{.form = "DXSENSORCOPY",
                                     .caption = "Datensatz kopieren",
                                     .place = {0, 0, 563, 127},
                                     .style = Window_Style::Sizable | Window_Style::Centre};

// clang-format off
constexpr Control_Def DXSENSORCOPY_Controls[] = {
    {1000, "Label1", Kind::Label, "Kopiere: ", {8, 8, 72, 20}},
    {1001, "lblQuelle", Kind::Label, "", {84, 8, 456, 20}, {.style = Style::Centre, .look = {.back_colour = System_Window}}},
    {1002, "Label2", Kind::Label, "nach:", {8, 32, 72, 20}},
    {1003, "txtZiel", Kind::Edit, "", {84, 32, 456, 20}, {.style = Style::Select_All, .max_chars = 32}},
    {1004, "cmdOK", Kind::Button, "OK", {380, 60, 76, 24}},
    {1005, "cmdCancel", Kind::Button, "Abbruch", {464, 60, 76, 24}},
};
// clang-format on

constexpr Message_Def DXSENSORCOPY_Messages[] = {
    {1, "Werkseinstellungen können nicht überschrieben werden!\r\n", Msg_Buttons::Ok,
     Msg_Icon::Error, Msg_Kind::Failure},
    {2, "Wollen Sie den vorhandenen Datensatz überschreiben?\r\n", Msg_Buttons::Yes_No,
     Msg_Icon::Question, Msg_Kind::Plain, Msg_Result::Yes},
};

} // namespace

const Route<DXSENSORCOPY> DXSENSORCOPY::Routes[] = {
    {"cmdCancel", Event::Close_Clicked, &DXSENSORCOPY::DXSENSORCOPY_CMDCANCEL_BN_CLICKED},
    {"cmdOK", Event::Clicked, &DXSENSORCOPY::DXSENSORCOPY_CMDOK_BN_CLICKED},
};

// stored is kept as a reference, so the caller's string has to outlive the form.
DXSENSORCOPY::DXSENSORCOPY(QWidget* owner, QString& stored)
    : Form(owner, DXSENSORCOPY_Form), stored_(stored) {
    Build(this, DXSENSORCOPY_Controls, Routes);
    DXSENSORCOPY_WM_CREATE();
}

void DXSENSORCOPY::DXSENSORCOPY_WM_CREATE() {
    // Centred on the screen's work area, not over the sensor window.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    const QString name = Trim_Blanks(Get_Text(Sensor_Copy.Sensorname));
    Set_Control_Text(Control("lblQuelle"), name);
    QWidget* target = Control("txtZiel");
    // The prefix takes six characters, so a long source name loses its end to stay within the key
    // size.
    Set_Control_Text(target, (QStringLiteral("Kopie ") + name).left(Sensor_Key_Size));
    target->setFocus();
}

void DXSENSORCOPY::DXSENSORCOPY_CMDOK_BN_CLICKED() {
    // Works on a local record, so that a declined or failed attempt leaves the source in
    // Sensor_Copy for the next one.
    SensorRecord copy = Sensor_Copy;
    const QString target = Trim_Blanks(Control_Text(Control("txtZiel")));
    if (target.isEmpty())
        return;
    // A copy is never a factory definition, even when its source is; otherwise it could not be
    // edited or erased outside Master_Mode.
    copy.Werksdefinition = 0;
    // The lambda decides about a record already stored under the target name: a factory definition
    // is refused with a message, any other is overwritten only after a Yes.
    const qint32 status = Store_Under_Name(copy, target, [this](const SensorRecord& stored) {
        if (stored.Werksdefinition != 0) {
            Show_Message(Section(), Message(DXSENSORCOPY_Messages, 1), this);
            return false;
        }
        return Show_Message(Section(), Message(DXSENSORCOPY_Messages, 2), this) == Msg_Result::Yes;
    });
    // The user has already answered or seen a message, so no failure box follows.
    if (status == Store_Declined)
        return;
    // Stays open with the typed name: the sensor window still shows the source.
    if (status != 0) {
        Show_Store_Failure(this);
        return;
    }
    Sensor_Copy = copy;
    // Taken from the record and not from the edit, so the caller selects the name as it was
    // stored.
    stored_ = Trim_Blanks(Get_Text(copy.Sensorname));
    Close_Form(this, 0);
}

void DXSENSORCOPY::DXSENSORCOPY_CMDCANCEL_BN_CLICKED() {
    // stored_ is still empty here, which tells the caller that nothing was copied.
    Close_Form(this, 0);
}

QString DXSENSORCOPY_Show(QWidget* parent) {
    QString stored;
    Show_Form(std::make_unique<DXSENSORCOPY>(parent, stored));
    return stored;
}
