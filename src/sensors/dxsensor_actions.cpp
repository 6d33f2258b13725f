// What the buttons and the sensor list of the sensor window do with the sensor data file.
#include "forms/control_text.h"
#include "forms/window_action.h"
#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "platform/flag_guard.h"
#include "platform/language_texts.h"
#include "platform/program_state.h"
#include "platform/services.h"
#include "records/named_record.h"
#include "records/record_lists.h"
#include "records/tdf_access.h"
#include "records/tdf_files.h"
#include "sensors/dxsensor.h"
#include "sensors/dxsensorcopy.h"

#include <QComboBox>
#include <QThread>

namespace {
// The handlers ask for these texts by number, so a renumbered entry has to be changed in every
// call that names it.
constexpr Message_Def DXSENSOR_Messages[] = {
    {1, "Ein Sensor mit diesem Namen existiert bereits!\r\n", Msg_Buttons::Ok, Msg_Icon::Error,
     Msg_Kind::Failure},
    {2, "Datensatz konnte nicht gespeichert werden!\r\n", Msg_Buttons::Ok, Msg_Icon::Error,
     Msg_Kind::Failure},
    {3, "Wollen Sie den Sensor wirklich löschen?\r\n", Msg_Buttons::Yes_No, Msg_Icon::Question,
     Msg_Kind::Plain, Msg_Result::Yes},
    {4, "Werksdefinitionen können nicht gelöscht werden!\r\n", Msg_Buttons::Ok, Msg_Icon::Warning,
     Msg_Kind::Failure},
    {5, "Es können nur gespeicherte Sensoren kopiert werden!\r\n", Msg_Buttons::Ok,
     Msg_Icon::Warning, Msg_Kind::Failure},
    {6, "Auswahlfehler Messwertverarbeitung", Msg_Buttons::Ok, Msg_Icon::Error, Msg_Kind::Failure},
};

// Save_Data_DXSENSOR sleeps this long on the calling thread, after a failure as after a success; a
// larger value holds the window still for longer.
constexpr int Save_Label_Ms = 300;

// Processing kinds that need the calculation of the same name: Varianz, Standardabweichung.
struct Processing_Pair {
    qint32 processing;
    qint32 calculation;
};
// Processing 12 is accepted only together with calculation 10, and 13 only with 11.
constexpr Processing_Pair Virtual_Pairs[] = {{12, 10}, {13, 11}};

// The rule runs one way: on a virtual channel processing 12 with calculation 9 breaks it, while
// calculation 10 with another processing passes. Any other channel kind passes untested.
bool Breaks_Virtual_Rule(const SensorRecord& record) {
    if (record.Kanaltyp != Virtual_Kind)
        return false;
    for (const Processing_Pair& pair : Virtual_Pairs)
        if (record.Verarbeitung == pair.processing && record.Berechnungsart != pair.calculation)
            return true;
    return false;
}

// Control codes never reach a rule: the keys that bring them remove or are swallowed.
bool Outside_Ascii(QChar character) {
    // Both ends are included: a blank (32) and "~" (126) pass, "ü" (252) does not.
    const char16_t code = character.unicode();
    return code < 32 || code > 127;
}

} // namespace

// Callers without a DXSENSOR object use this too, so the section is written out here instead of
// being asked from the window.
void Show_Store_Failure(QWidget* owner) {
    Show_Message(QStringLiteral("DXSENSOR"), Message(DXSENSOR_Messages, 2), owner);
}

SensorRecord DXSENSOR::Stored_Or_Defaults(const QString& name) {
    SensorRecord record{};
    // Without a stored record the name is still missing, and Read_Data_DXSENSOR never sets it; the
    // later save or copy takes its key from this field.
    if (!Load_Named_Record(record, name))
        Put_Text(record.Sensorname, name);
    return record;
}

void DXSENSOR::Reload_cbSensor() {
    LoadSenArray(sensor_names_, sensor_count_);
    // The guard lives to the end of the function, so selection changes delivered by Pump_Messages
    // are ignored by the list's handler as well.
    const Fill_Guard filling;
    Fill_cbSensor(sensor_names_, sensor_count_);
    Pump_Messages();
}

// A new definition must have an unused name, because Save_Data_DXSENSOR would otherwise update the
// record already stored under it. A listed one starts from its stored record, so that the fields
// the window does not edit survive the save.
void DXSENSOR::DXSENSOR_CMDSAVE_BN_CLICKED() {
    // Message boxes and Pump_Messages let further clicks in while this runs; such a nested action
    // finds the guard taken and returns at Owns.
    const Window_Action action(this, DXSENSOR_Save_Guard, Action_Inputs());
    if (!action.Owns())
        return;
    SensorRecord record{};
    if (New_Mode == 1) {
        QWidget* name_edit = Control("txtName");
        const QString name = Trim_Blanks(Control_Text(name_edit));
        if (name.isEmpty()) {
            Set_Input_Focus(name_edit);
            return;
        }
        Put_Text(record.Sensorname, name);
        SensorRecord stored{};
        qint32 status = -1;
        // Only the status matters here: 0 means the name is taken. The record read goes into its
        // own variable, so the key in record stays as typed.
        TDF_Sensor(TDF_GetEqual, stored, Key_Of(record), status);
        if (status == 0) {
            Show_Message(Section(), Message(DXSENSOR_Messages, 1), this);
            Set_Input_Focus(name_edit);
            return;
        }
        Init_Sensor(record);
        // The name goes in a second time because Init_Sensor has set the record up anew since the
        // lookup.
        Put_Text(record.Sensorname, name);
        Read_Data_DXSENSOR(record);
        // Nothing was stored: the typed definition stays for another try.
        if (Save_Data_DXSENSOR(record) != 0)
            return;
        Leave_New_Mode();
    } else {
        const QString name = Trim_Blanks(Control_Text(Control("cbSensor")));
        if (name.isEmpty())
            return;
        record = Stored_Or_Defaults(name);
        Read_Data_DXSENSOR(record);
        if (Breaks_Virtual_Rule(record)) {
            Show_Message(Section(), Message(DXSENSOR_Messages, 6), this);
            return;
        }
        Save_Data_DXSENSOR(record);
    }
    Reload_cbSensor();
    // The name is read back from the record's key instead of the control, so the selection looks
    // for the name in the form in which it was stored.
    Select_Sensor(From_Cp1252(Trimmed_Blanks(QByteArrayView(Key_Of(record)))));
}

qint32 DXSENSOR::Save_Data_DXSENSOR(SensorRecord& record) {
    QWidget* label = Control("lblSave");
    label->show();
    // Lets the label be painted before the store call and the sleep hold up the thread.
    Pump_Messages();
    const QByteArray key = Key_Of(record);
    // The lookup reads into scratch; reading into record would replace the values about to be
    // saved.
    SensorRecord scratch{};
    qint32 status = -1;
    TDF_Sensor(TDF_GetEqual, scratch, key, status);
    // The lookup's status picks the operation before the call overwrites it: 0 updates the
    // existing record, anything else tries an insert.
    TDF_Sensor(status == 0 ? TDF_Update : TDF_Insert, record, key, status);
    if (status != 0)
        Show_Message(Section(), Message(DXSENSOR_Messages, 2), this);
    // The label stays long enough to be seen; no message runs meanwhile.
    QThread::msleep(Save_Label_Ms);
    label->hide();
    Pump_Messages();
    return status;
}

void DXSENSOR::DXSENSOR_CBSENSOR_CBN_SELCHANGE() {
    // Refilling the list also changes its selection; without this test each refill would load a
    // record and overwrite the fields.
    if (Filling_Controls == 1)
        return;
    const Window_Action action(this, DXSENSOR_Save_Guard, Action_Inputs());
    if (action.Owns())
        Show_Listed_Sensor();
}

void DXSENSOR::Show_Listed_Sensor() {
    // Filling the fields moves other combo boxes, whose change events must not be taken for
    // choices of the user.
    const Fill_Guard filling;
    SensorRecord record{};
    Load_Named_Record(record, Trim_Blanks(Control_Text(Control("cbSensor"))));
    Show_Data_DXSENSOR(record);
}

// In New_Mode this drops the typed definition without a question and without touching the data
// file. Otherwise it asks first, and any answer but Yes leaves the window as it was.
void DXSENSOR::DXSENSOR_CMDERASE_BN_CLICKED() {
    const Window_Action action(this, DXSENSOR_Save_Guard, Action_Inputs());
    if (!action.Owns())
        return;
    if (New_Mode == 1) {
        SensorRecord defaults{};
        Init_Sensor(defaults);
        Show_Data_DXSENSOR(defaults);
        Leave_New_Mode();
    } else {
        if (Show_Message(Section(), Message(DXSENSOR_Messages, 3), this) != Msg_Result::Yes)
            return;
        const QString name = Trim_Blanks(Control_Text(Control("cbSensor")));
        if (name.isEmpty())
            return;
        SensorRecord record{};
        Put_Text(record.Sensorname, name);
        const QByteArray key = Key_Of(record);
        qint32 status = -1;
        // Reads the whole stored record, because the test below needs its Werksdefinition; a name
        // that is not stored skips the deletion.
        TDF_Sensor(TDF_GetEqual, record, key, status);
        if (status == 0) {
            // The stored flag counts, not the check box: an unsaved change unlocks nothing.
            if (record.Werksdefinition != 0 && Master_Mode == 0)
                Show_Message(Section(), Message(DXSENSOR_Messages, 4), this);
            else
                TDF_Sensor(TDF_Delete, record, key, status);
        }
    }
    Reload_cbSensor();
    auto* list = Control<QComboBox>("cbSensor");
    // Index -1 takes the selection away, so that the list names no sensor while the fields show
    // the defaults.
    list->setCurrentIndex(-1);
    SensorRecord defaults{};
    Init_Sensor(defaults);
    Show_Data_DXSENSOR(defaults);
    Set_Input_Focus(list);
}

void DXSENSOR::DXSENSOR_CMDCOPY_BN_CLICKED() {
    const Window_Action action(this, DXSENSOR_Save_Guard, Action_Inputs());
    if (!action.Owns())
        return;
    if (New_Mode == 1) {
        Show_Message(Section(), Message(DXSENSOR_Messages, 5), this);
        return;
    }
    const QString name = Trim_Blanks(Control_Text(Control("cbSensor")));
    if (name.isEmpty())
        return;
    // Unsaved edits are copied too: the fields of the window are laid over the stored record,
    // which supplies the rest.
    SensorRecord record = Stored_Or_Defaults(name);
    Read_Data_DXSENSOR(record);
    // Must be set before the dialog opens, since the dialog takes both the source name and the
    // data from it.
    Sensor_Copy = record;
    const QString copy = DXSENSORCOPY_Show(this);
    if (copy.isEmpty())
        return;
    Reload_cbSensor();
    Select_Sensor(copy);
    // The selection handler does nothing while this action holds the guard, so the copy is shown
    // explicitly. Sensor_Copy now holds the record the dialog stored, no longer the source.
    Show_Data_DXSENSOR(Sensor_Copy);
}

Key_Outcome DXSENSOR::DXSENSOR_Check_Key(int, const Typed_Text& typed) const {
    // The double quote is refused here and allowed by DXSENSOR_Check_Key_Ascii; otherwise the two
    // rules are the same.
    return Every_Character(typed.text, [](QChar c) { return !Outside_Ascii(c) && c != u'"'; });
}

Key_Outcome DXSENSOR::DXSENSOR_Check_Key_Ascii(int, const Typed_Text& typed) const {
    return Every_Character(typed.text, [](QChar c) { return !Outside_Ascii(c); });
}
