// A sensor definition into the window's controls and back, with the two-point scaling.
#include "forms/control_text.h"
#include "forms/field_binding.h"
#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "platform/program_state.h"
#include "sensors/dxsensor.h"

#include <QComboBox>

namespace {
// These masks set how many decimals reach the edit: 0.5 is shown as 0.500000.
constexpr const char* Signal_Mask = "###0.000000";
constexpr const char* Value_Mask = "####0.000000";
// Ten decimals instead of six: 0.0000012345 keeps its digits here, where the other two masks would
// leave 0.000001.
constexpr const char* Coefficient_Mask = "####0.0000000000";

// In the order the fields are shown. cbProtokollWert comes after cbProtokoll, whose values it
// lists; cbSensortyp goes by the row its items carry, not by position.
// clang-format off
constexpr Field_Binding Sensor_Fields[] = {
    {"chkICAO", 0, Binding_Kind::Check, RECORD_FIELD(SensorRecord, Berechnung_3s)},
    {"chkPJMaster", 0, Binding_Kind::Check, RECORD_FIELD(SensorRecord, Werksdefinition)},
    {"txtDokument", 0, Binding_Kind::Text, RECORD_FIELD(SensorRecord, Sensordokument)},
    {"txtBezeichnung", 0, Binding_Kind::Text, RECORD_FIELD(SensorRecord, Bezeichnung), {.blanks = Blanks::Trimmed}},
    {"txtKurzbezeichnung", 0, Binding_Kind::Text, RECORD_FIELD(SensorRecord, Kurzbezeichnung), {.blanks = Blanks::Trimmed}},
    {"txtEinheit", 0, Binding_Kind::Text, RECORD_FIELD(SensorRecord, Einheit), {.blanks = Blanks::Trimmed}},
    {"cbWindEinheit", 0, Binding_Kind::Combo_Index, RECORD_FIELD(SensorRecord, Windeinheit)},
    {"cbDezimalstellen", 0, Binding_Kind::Combo_Index, RECORD_FIELD(SensorRecord, Dezimalstellen)},
    {"cbKanaltyp", 0, Binding_Kind::Combo_Index, RECORD_FIELD(SensorRecord, Kanaltyp)},
    {"cbMessbereich", 0, Binding_Kind::Combo_Index, RECORD_FIELD(SensorRecord, Messbereich)},
    {"cbSkalierung", 0, Binding_Kind::Combo_Index, RECORD_FIELD(SensorRecord, Skalierung)},
    {"txtSignalMin", 0, Binding_Kind::Number, RECORD_FIELD(SensorRecord, Signal_Min), {.mask = Signal_Mask}},
    {"txtSignalMax", 0, Binding_Kind::Number, RECORD_FIELD(SensorRecord, Signal_Max), {.mask = Signal_Mask}},
    {"txtWertMin", 0, Binding_Kind::Number, RECORD_FIELD(SensorRecord, Wert_Min), {.mask = Value_Mask}},
    {"txtWertMax", 0, Binding_Kind::Number, RECORD_FIELD(SensorRecord, Wert_Max), {.mask = Value_Mask}},
    {"txtGrenzwertMin", 0, Binding_Kind::Number, RECORD_FIELD(SensorRecord, Grenze_Min), {.mask = Value_Mask}},
    {"txtGrenzwertMax", 0, Binding_Kind::Number, RECORD_FIELD(SensorRecord, Grenze_Max), {.mask = Value_Mask}},
    {"cbUnterschreitung", 0, Binding_Kind::Combo_Index, RECORD_FIELD(SensorRecord, Unterschreitung)},
    {"cbUeberschreitung", 0, Binding_Kind::Combo_Index, RECORD_FIELD(SensorRecord, Ueberschreitung)},
    {"cbSonderfunktion", 0, Binding_Kind::Combo_Index, RECORD_FIELD(SensorRecord, Sonderfunktion)},
    {"cbPolynom", 0, Binding_Kind::Combo_Index, RECORD_FIELD(SensorRecord, Polynom_Ordnung)},
    {"txtKoeffizient", 0, Binding_Kind::Number, RECORD_ELEMENT(SensorRecord, Koeffizient, 0), {.mask = Coefficient_Mask}},
    {"txtKoeffizient", 1, Binding_Kind::Number, RECORD_ELEMENT(SensorRecord, Koeffizient, 1), {.mask = Coefficient_Mask}},
    {"txtKoeffizient", 2, Binding_Kind::Number, RECORD_ELEMENT(SensorRecord, Koeffizient, 2), {.mask = Coefficient_Mask}},
    {"txtKoeffizient", 3, Binding_Kind::Number, RECORD_ELEMENT(SensorRecord, Koeffizient, 3), {.mask = Coefficient_Mask}},
    {"txtKoeffizient", 4, Binding_Kind::Number, RECORD_ELEMENT(SensorRecord, Koeffizient, 4), {.mask = Coefficient_Mask}},
    {"txtKoeffizient", 5, Binding_Kind::Number, RECORD_ELEMENT(SensorRecord, Koeffizient, 5), {.mask = Coefficient_Mask}},
    {"txtWippenfaktor", 0, Binding_Kind::Number, RECORD_FIELD(SensorRecord, Wippenfaktor), {.mask = "#0.000000"}},
    {"cbProtokoll", 0, Binding_Kind::Combo_Index, RECORD_FIELD(SensorRecord, Protokoll)},
    {"cbProtokollWert", 0, Binding_Kind::Combo_Index, RECORD_FIELD(SensorRecord, Protokoll_Wert)},
    {"cbFormel", 0, Binding_Kind::Combo_Index, RECORD_FIELD(SensorRecord, Berechnungsart)},
    {"cbVerarbeitung", 0, Binding_Kind::Combo_Index, RECORD_FIELD(SensorRecord, Verarbeitung)},
    {"txtToleranz", 0, Binding_Kind::Number, RECORD_FIELD(SensorRecord, Toleranz), {.mask = "####0"}},
};
// clang-format on

} // namespace

// Runs in a fixed order: first the lists that depend on the record, then the values, then which
// fields are open. The values are bound by list index, so an index set before its list is filled
// would select nothing or an entry of the previous list.
void DXSENSOR::Show_Data_DXSENSOR(const SensorRecord& record) {
    // The ranges on offer depend on the channel kind, so they are listed before Show_Fields
    // selects one by its index.
    Fill_cbMessbereich(record.Kanaltyp);
    // The view spans the whole fixed-size field, so reading the name does not rely on a
    // terminating zero.
    const QByteArrayView name(record.Sensorname, sizeof record.Sensorname);
    // A blank name, as in a defaults record, goes to txtName and leaves the list's selection
    // alone; a real name is looked up in the list. Callers that want no selection clear it
    // themselves, as the erase handler does.
    if (Trimmed_Blanks(name).isEmpty())
        Set_Control_Text(Control("txtName"), From_Cp1252(name));
    else
        Select_Sensor(From_Cp1252(Trimmed_Blanks(name)));
    // Filled from the record and not left to the change event of cbProtokoll, because callers such
    // as Show_Listed_Sensor suppress those events with a Fill_Guard.
    Fill_cbProtokollWert(record.Protokoll);
    Show_Fields(*this, Sensor_Fields, record);
    auto* types = Control<QComboBox>("cbSensortyp");
    // findData gives -1 for a type no item carries, and setCurrentIndex(-1) then shows no
    // selection; Read_Data_DXSENSOR turns that back into -1.
    types->setCurrentIndex(types->findData(record.Sensortyp));

    // Factory definitions are closed for editing unless Master_Mode is set. The flag comes from
    // the record passed in, so a copy, whose flag the copy dialog has cleared, opens for editing
    // at once.
    const bool locked = Master_Mode == 0 && record.Werksdefinition != 0;
    Enable_General(!locked);
    // The three groups are closed one by one, and the return keeps Apply_Kind_Rule from deciding
    // about them again by channel kind.
    if (locked) {
        Enable_Analog_DXSENSOR(0);
        Enable_Seriell_DXSENSOR(0);
        Enable_Virtuell_DXSENSOR(0);
        return;
    }
    Apply_Kind_Rule(record.Kanaltyp);
    // Follows Apply_Kind_Rule, as it refines the result for kinds 0 and 1: their polynomial fields
    // are open only under polynomial scaling. For other kinds the result of Apply_Kind_Rule
    // stands.
    if (record.Kanaltyp == 0 || record.Kanaltyp == 1)
        Enable_Polynom_DXSENSOR(record.Skalierung == Polynom_Scaling);
}

// Fills a record that the caller has prepared with Init_Sensor or from the stored definition.
// Starting from an empty record would save zeros in the fields that have no control.
void DXSENSOR::Read_Data_DXSENSOR(SensorRecord& record) const {
    Read_Fields(*this, Sensor_Fields, record);
    // Both reserves are written as zero on every read, whatever the stored record held there.
    record.Reserve_088 = 0;
    record.Reserve_0A0 = 0;
    const auto* types = Control<QComboBox>("cbSensortyp");
    // Without a selection currentData() is an invalid QVariant and toInt() would give 0, which
    // could not be told from a real type 0; hence the explicit -1.
    record.Sensortyp = types->currentIndex() < 0 ? -1 : types->currentData().toInt();
    // Comes last because it works on the record alone and needs the limits that Read_Fields has
    // just put there.
    Set_Scaling_Line(record);
}
