#include "sensors/dxsensorcopy.h"

#include "forms/control_text.h"
#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "platform/language_texts.h"
#include "platform/program_state.h"
#include "platform/services.h"
#include "records/record_lists.h"
#include "records/tdf_access.h"
#include "records/tdf_files.h"
#include "sensors/dxsensor.h"

#include <QScreen>

namespace {
constexpr Form_Def Window{.form = "DXSENSORCOPY",
                          .caption = "Datensatz kopieren",
                          .place = {0, 0, 563, 127},
                          .style = Window_Style::Sizable | Window_Style::Centre};

// clang-format off
constexpr Control_Def Controls[] = {
    {1000, "Label1", Kind::Label, "Kopiere: ", {8, 8, 72, 20}},
    {1001, "lblQuelle", Kind::Label, "", {84, 8, 456, 20}, {.style = Style::Centre, .look = {.back_colour = System_Window}}},
    {1002, "Label2", Kind::Label, "nach:", {8, 32, 72, 20}},
    {1003, "txtZiel", Kind::Edit, "", {84, 32, 456, 20}, {.style = Style::Select_All, .max_chars = 32}},
    {1004, "cmdOK", Kind::Button, "OK", {380, 60, 76, 24}},
    {1005, "cmdCancel", Kind::Button, "Abbruch", {464, 60, 76, 24}},
};
// clang-format on

constexpr Message_Def Messages[] = {
    {1, "Werkseinstellungen können nicht überschrieben werden!\r\n", Msg_Buttons::Ok,
     Msg_Icon::Error},
    {2, "Wollen Sie den vorhandenen Datensatz überschreiben?\r\n", Msg_Buttons::Yes_No,
     Msg_Icon::Question, Msg_Result::Yes},
};

} // namespace

const Route<DXSENSORCOPY> DXSENSORCOPY::Routes[] = {
    {"cmdCancel", Event::Clicked, &DXSENSORCOPY::DXSENSORCOPY_CMDCANCEL_BN_CLICKED},
    {"cmdOK", Event::Clicked, &DXSENSORCOPY::DXSENSORCOPY_CMDOK_BN_CLICKED},
};

DXSENSORCOPY::DXSENSORCOPY(QWidget* owner) : Form(owner, Window) {
    Build(this, Controls, Routes);
    DXSENSORCOPY_WM_CREATE();
}

void DXSENSORCOPY::DXSENSORCOPY_WM_CREATE() {
    // Centred on the screen's work area, not over the sensor window.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    const QString name = Trim_Blanks(Get_Text(Sensor_Copy.Sensorname));
    Set_Control_Text(Control("lblQuelle"), name);
    QWidget* target = Control("txtZiel");
    Set_Control_Text(target, (QStringLiteral("Kopie ") + name).left(Sensor_Key_Size));
    target->setFocus();
}

void DXSENSORCOPY::DXSENSORCOPY_CMDOK_BN_CLICKED() {
    SensorRecord copy = Sensor_Copy;
    const QString target = Trim_Blanks(Control_Text(Control("txtZiel")));
    if (target.isEmpty())
        return;
    Put_Text(copy.Sensorname, target);
    const QByteArray key(copy.Sensorname, Sensor_Key_Size);
    SensorRecord stored{};
    qint32 status = -1;
    TDF_Sensor(TDF_GetEqual, stored, key, status);
    const bool found = status == 0;
    if (found) {
        if (stored.Werksdefinition != 0) {
            Show_Message(Section(), Message(Messages, 1), this);
            return;
        }
        if (Show_Message(Section(), Message(Messages, 2), this) != Msg_Result::Yes)
            return;
    }
    copy.Werksdefinition = 0;
    TDF_Sensor(found ? TDF_Update : TDF_Insert, copy, key, status);
    // Stays open with the typed name: the sensor window still shows the source.
    if (status != 0) {
        Show_Store_Failure(this);
        return;
    }

    if (auto* sensors = qobject_cast<DXSENSOR*>(parentWidget())) {
        QStringList names;
        qint32 count = 0;
        LoadSenArray(names, count);
        Filling_Controls = 1;
        sensors->Fill_cbSensor(names, count);
        Pump_Messages();
        Filling_Controls = 0;
        sensors->Select_Sensor(Trim_Blanks(Get_Text(copy.Sensorname)));
        sensors->Show_Data_DXSENSOR(copy);
    }
    Close_Form(this, 0);
}

void DXSENSORCOPY::DXSENSORCOPY_CMDCANCEL_BN_CLICKED() {
    Close_Form(this, 0);
}

qint32 DXSENSORCOPY_Show(QWidget* parent, qint32 /*modal*/, qint32 /*user_value*/) {
    return Show_Form(std::make_unique<DXSENSORCOPY>(parent));
}
