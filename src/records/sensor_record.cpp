/*
 * Gives a sensor definition its defaults, works out its scaling line from the two scaling points
 * and looks a definition up by name. The functions keep no state and work on the caller's records
 * alone.
 */
#include "records/sensor_record.h"

#include "platform/cp1252.h"
#include "records/straight_line.h"

void Init_Sensor(SensorRecord& sensor) {
    Put_Text(sensor.Sensorname, QString());
    sensor.Werksdefinition = 0;
    Put_Text(sensor.Sensordokument, QString());
    Put_Text(sensor.Bezeichnung, QString());
    Put_Text(sensor.Kurzbezeichnung, QString());
    Put_Text(sensor.Einheit, QString());
    sensor.Windeinheit = 1; // m/s
    sensor.Dezimalstellen = 0;
    sensor.Sensortyp = 0;
    sensor.Kanaltyp = 0;
    sensor.Messbereich = 0;
    sensor.Logger_Parameter = 3;
    sensor.Reserve_088 = 0;
    sensor.Toleranz = 0;
    sensor.Berechnung_3s = 0;
    // The single-precision 0.1, as stored definitions and loggers hold it.
    sensor.Wippenfaktor = static_cast<double>(0.1f);
    sensor.Skalierung = 0;
    sensor.Reserve_0A0 = 0;
    sensor.Signal_Min = 0.0;
    sensor.Signal_Max = 0.0;
    sensor.Wert_Min = 0.0;
    sensor.Wert_Max = 0.0;
    // Same line that Set_Scaling_Line gives for the empty signal range 0..0 set above, so a fresh
    // record agrees with itself.
    sensor.Faktor_A = 1.0;
    sensor.Offset_B = 0.0;
    sensor.Polynom_Ordnung = 0;
    for (int i = 0; i < Coefficient_Count; ++i)
        sensor.Koeffizient[i] = 0.0;
    sensor.Grenze_Min = 0.0;
    sensor.Grenze_Max = 0.0;
    sensor.Unterschreitung = 0;
    sensor.Ueberschreitung = 0;
    sensor.Sonderfunktion = 0;
    sensor.Protokoll = 0;
    sensor.Protokoll_Wert = 0;
    sensor.Berechnungsart = 0;
    sensor.Verarbeitung = 0;
}

void Set_Scaling_Line(SensorRecord& sensor) {
    // An empty range would mean dividing by zero. Otherwise, signal 4..20 for values 0..100 gives
    // gain 100 / 16 = 6.25 and offset -25.
    if (sensor.Signal_Max - sensor.Signal_Min == 0.0) {
        sensor.Faktor_A = 1.0;
        sensor.Offset_B = 0.0;
        return;
    }
    const Straight_Line line =
        Calc_Gain_Offset(sensor.Signal_Min, sensor.Signal_Max, sensor.Wert_Min, sensor.Wert_Max);
    sensor.Faktor_A = line.Gain;
    sensor.Offset_B = line.Offset;
}

const SensorRecord* Find_Sensor(std::span<const SensorRecord> library, QByteArrayView name) {
    for (const SensorRecord& sensor : library) {
        // The padding counts: a trimmed name of 4 bytes differs in length from the 32-byte field
        // and finds nothing.
        if (QByteArrayView(sensor.Sensorname, sizeof sensor.Sensorname) == name)
            return &sensor;
    }
    // A hit points into the caller's library, so it lasts no longer than that storage.
    return nullptr;
}
