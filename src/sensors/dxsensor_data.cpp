// A sensor definition into the window's controls and back, with the two-point scaling.
#include "forms/control_text.h"
#include "forms/field_binding.h"
#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "platform/program_state.h"
#include "sensors/dxsensor.h"

#include <QComboBox>

namespace {
constexpr const char* Signal_Mask = "###0.000000";
constexpr const char* Value_Mask = "####0.000000";
constexpr const char* Coefficient_Mask = "####0.0000000000";

// In the order the fields are shown. cbProtokollWert comes after cbProtokoll, whose values it
// lists; cbSensortyp goes by the row its items carry, not by position.
constexpr Field_Binding Sensor_Fields[] = {
    {.control = "chkICAO",
     .kind = Binding_Kind::Check,
     .field = RECORD_FIELD(SensorRecord, Berechnung_3s)},
    {.control = "chkPJMaster",
     .kind = Binding_Kind::Check,
     .field = RECORD_FIELD(SensorRecord, Werksdefinition)},
    {.control = "txtDokument", .field = RECORD_FIELD(SensorRecord, Sensordokument)},
    {.control = "txtBezeichnung",
     .field = RECORD_FIELD(SensorRecord, Bezeichnung),
     .blanks = Blanks::Trimmed},
    {.control = "txtKurzbezeichnung",
     .field = RECORD_FIELD(SensorRecord, Kurzbezeichnung),
     .blanks = Blanks::Trimmed},
    {.control = "txtEinheit",
     .field = RECORD_FIELD(SensorRecord, Einheit),
     .blanks = Blanks::Trimmed},
    {.control = "cbWindEinheit",
     .kind = Binding_Kind::Combo_Index,
     .field = RECORD_FIELD(SensorRecord, Windeinheit)},
    {.control = "cbDezimalstellen",
     .kind = Binding_Kind::Combo_Index,
     .field = RECORD_FIELD(SensorRecord, Dezimalstellen)},
    {.control = "cbKanaltyp",
     .kind = Binding_Kind::Combo_Index,
     .field = RECORD_FIELD(SensorRecord, Kanaltyp)},
    {.control = "cbMessbereich",
     .kind = Binding_Kind::Combo_Index,
     .field = RECORD_FIELD(SensorRecord, Messbereich)},
    {.control = "cbSkalierung",
     .kind = Binding_Kind::Combo_Index,
     .field = RECORD_FIELD(SensorRecord, Skalierung)},
    {.control = "txtSignalMin",
     .kind = Binding_Kind::Number,
     .field = RECORD_FIELD(SensorRecord, Signal_Min),
     .mask = Signal_Mask},
    {.control = "txtSignalMax",
     .kind = Binding_Kind::Number,
     .field = RECORD_FIELD(SensorRecord, Signal_Max),
     .mask = Signal_Mask},
    {.control = "txtWertMin",
     .kind = Binding_Kind::Number,
     .field = RECORD_FIELD(SensorRecord, Wert_Min),
     .mask = Value_Mask},
    {.control = "txtWertMax",
     .kind = Binding_Kind::Number,
     .field = RECORD_FIELD(SensorRecord, Wert_Max),
     .mask = Value_Mask},
    {.control = "txtGrenzwertMin",
     .kind = Binding_Kind::Number,
     .field = RECORD_FIELD(SensorRecord, Grenze_Min),
     .mask = Value_Mask},
    {.control = "txtGrenzwertMax",
     .kind = Binding_Kind::Number,
     .field = RECORD_FIELD(SensorRecord, Grenze_Max),
     .mask = Value_Mask},
    {.control = "cbUnterschreitung",
     .kind = Binding_Kind::Combo_Index,
     .field = RECORD_FIELD(SensorRecord, Unterschreitung)},
    {.control = "cbUeberschreitung",
     .kind = Binding_Kind::Combo_Index,
     .field = RECORD_FIELD(SensorRecord, Ueberschreitung)},
    {.control = "cbSonderfunktion",
     .kind = Binding_Kind::Combo_Index,
     .field = RECORD_FIELD(SensorRecord, Sonderfunktion)},
    {.control = "cbPolynom",
     .kind = Binding_Kind::Combo_Index,
     .field = RECORD_FIELD(SensorRecord, Polynom_Ordnung)},
    {.control = "txtKoeffizient",
     .kind = Binding_Kind::Number,
     .field = RECORD_FIELD(SensorRecord, Koeffizient[0]),
     .mask = Coefficient_Mask},
    {.control = "txtKoeffizient",
     .index = 1,
     .kind = Binding_Kind::Number,
     .field = RECORD_FIELD(SensorRecord, Koeffizient[1]),
     .mask = Coefficient_Mask},
    {.control = "txtKoeffizient",
     .index = 2,
     .kind = Binding_Kind::Number,
     .field = RECORD_FIELD(SensorRecord, Koeffizient[2]),
     .mask = Coefficient_Mask},
    {.control = "txtKoeffizient",
     .index = 3,
     .kind = Binding_Kind::Number,
     .field = RECORD_FIELD(SensorRecord, Koeffizient[3]),
     .mask = Coefficient_Mask},
    {.control = "txtKoeffizient",
     .index = 4,
     .kind = Binding_Kind::Number,
     .field = RECORD_FIELD(SensorRecord, Koeffizient[4]),
     .mask = Coefficient_Mask},
    {.control = "txtKoeffizient",
     .index = 5,
     .kind = Binding_Kind::Number,
     .field = RECORD_FIELD(SensorRecord, Koeffizient[5]),
     .mask = Coefficient_Mask},
    {.control = "txtWippenfaktor",
     .kind = Binding_Kind::Number,
     .field = RECORD_FIELD(SensorRecord, Wippenfaktor),
     .mask = "#0.000000"},
    {.control = "cbProtokoll",
     .kind = Binding_Kind::Combo_Index,
     .field = RECORD_FIELD(SensorRecord, Protokoll)},
    {.control = "cbProtokollWert",
     .kind = Binding_Kind::Combo_Index,
     .field = RECORD_FIELD(SensorRecord, Protokoll_Wert)},
    {.control = "cbFormel",
     .kind = Binding_Kind::Combo_Index,
     .field = RECORD_FIELD(SensorRecord, Berechnungsart)},
    {.control = "cbVerarbeitung",
     .kind = Binding_Kind::Combo_Index,
     .field = RECORD_FIELD(SensorRecord, Verarbeitung)},
    {.control = "txtToleranz",
     .kind = Binding_Kind::Number,
     .field = RECORD_FIELD(SensorRecord, Toleranz),
     .mask = "####0"},
};

constexpr qint32 Polynom_Scaling = 5;
} // namespace

void DXSENSOR::Show_Data_DXSENSOR(const SensorRecord& record) {
    Fill_cbMessbereich(record.Kanaltyp);
    const QByteArrayView name(record.Sensorname, sizeof record.Sensorname);
    if (Trimmed_Blanks(name).isEmpty())
        Set_Control_Text(Control("txtName"), From_Cp1252(name));
    else
        Select_Sensor(From_Cp1252(Trimmed_Blanks(name)));
    Fill_cbProtokollWert(record.Protokoll);
    Show_Fields(*this, Sensor_Fields, record);
    auto* types = Control<QComboBox>("cbSensortyp");
    types->setCurrentIndex(types->findData(record.Sensortyp));

    const bool locked = Master_Mode == 0 && record.Werksdefinition != 0;
    Enable_General(!locked);
    if (locked) {
        Enable_Analog_DXSENSOR(0);
        Enable_Seriell_DXSENSOR(0);
        Enable_Virtuell_DXSENSOR(0);
        return;
    }
    Apply_Kind_Rule(record.Kanaltyp);
    if (record.Kanaltyp == 0 || record.Kanaltyp == 1)
        Enable_Polynom_DXSENSOR(record.Skalierung == Polynom_Scaling);
}

void DXSENSOR::Read_Data_DXSENSOR(SensorRecord& record) const {
    Read_Fields(*this, Sensor_Fields, record);
    record.Reserve_088 = 0;
    record.Reserve_0A0 = 0;
    const auto* types = Control<QComboBox>("cbSensortyp");
    record.Sensortyp = types->currentIndex() < 0 ? -1 : types->currentData().toInt();
    Set_Scaling_Line(record);
}
