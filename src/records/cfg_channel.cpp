/*
 * Converts one channel between the station record and the logger's channel block. Outward, the
 * block starts from Init_Kanal's defaults; Sensor_Fields lays the channel's settings and the
 * sensor's definition over them, Kind_Fields chooses what depends on the kind of sensor, and the
 * block is closed last. Inward, the block is split again into the station's entries and a sensor
 * record. Texts, references and doubles go through the shared conversions both ways, since the two
 * sides store them differently.
 */
#include "records/cfg_channel.h"

#include "platform/blanks.h"
#include "records/cfg_conventions.h"
#include "records/cfg_field_maps.h"
#include "records/sensor_record.h"

namespace {

constexpr qint32 Free_Formula = 0;

// The station's Ser_ arrays start at First_Extension_Channel, which is 18: channel 20 uses their
// entry 2.
bool Has_Extension(int ch) {
    return ch >= First_Extension_Channel && ch < Channel_Count;
}

bool Is_Analog(int ch) {
    return ch >= 0 && ch < Analog_Channel_Count;
}

// x is the entry in the Ser_ arrays, not the channel number. Name, unit, decimals and inputs come
// from the station here; only Berechnungsart comes from the sensor.
void Virtual_Fields(const StationRecord& station, int x, const SensorRecord& sensor,
                    KanalBlock& block) {
    const Virtual_Formula& formula = station.Ser_Formel[x];
    Text_To_Logger(block.Bezeichnung, station.Ser_Bezeichnung[x], Trim::Blanks);
    Text_To_Logger(block.Einheit, station.Ser_Einheit[x], Trim::Blanks);
    block.Dezimalstellen = station.Ser_Dezimalstellen[x];
    for (int i = 0; i < Virtual_Input_Count; ++i) {
        block.Eingang[i] = Reference_To_Logger(formula.Eingang[i]);
        block.Konstante[i] = Swap_Double(formula.Konstante[i]);
    }
    block.Berechnungsart = sensor.Berechnungsart;
    Text_To_Logger(block.Formeltext, formula.Formeltext, Trim::Blanks);
}

void Kind_Fields(const StationRecord& station, int ch, const SensorRecord& sensor,
                 KanalBlock& block) {
    const qint32 kind = sensor.Kanaltyp;
    // Negative below the first extension channel, so it is used only after Has_Extension.
    const int x = ch - First_Extension_Channel;
    // Returns with or without an extension entry, so that a virtual channel does not get its name
    // and unit from the sensor.
    if (kind == Virtual_Kind) {
        if (Has_Extension(ch))
            Virtual_Fields(station, x, sensor, block);
        return;
    }
    if (kind < 0 || kind > Virtual_Kind)
        return; // a kind the logger does not know: nothing of it
    Text_To_Logger(block.Bezeichnung, sensor.Sensorname, Trim::Blanks);
    Text_To_Logger(block.Einheit, sensor.Einheit, Trim::Blanks);
    block.Dezimalstellen = sensor.Dezimalstellen;
    // A serial sensor on a lower channel keeps the texts just written but gets no interface or
    // protocol.
    if (kind == Serial_Kind && Has_Extension(ch)) {
        block.Schnittstelle = station.Ser_Schnittstelle[x];
        block.Protokoll = sensor.Protokoll;
        block.Protokoll_Wert = sensor.Protokoll_Wert;
    }
}

void Sensor_Fields(const StationRecord& station, int ch, const SensorRecord& sensor,
                   KanalBlock& block) {
    block.Kanal_Aktiv = station.Kanal_Aktiv[ch];
    Text_To_Logger(block.Sensorname, station.Kanal_Sensor[ch], Trim::Blanks);
    Kind_Fields(station, ch, sensor, block);
    Text_To_Logger(block.LCD_Name, station.Kanal_LCD_Name[ch], Trim::Blanks);
    Fields_To_Logger(Sensor_Common_Fields(), &sensor, &block);

    // A radiation sensor's own sensitivity replaces the sensor's line.
    if (Is_Analog(ch)) {
        // The station's value is in the PC's form, so the test and the division come before
        // Swap_Double. A value of 10 gives Faktor_A = 1000 / 10 = 100 and Offset_B = 0; a value of
        // 0 leaves both as they are. This follows the common fields so that they cannot overwrite
        // it.
        const double emf = station.EMK[ch];
        block.EMK = Swap_Double(emf);
        if (emf != 0.0) {
            block.Faktor_A = Swap_Double(1000.0 / emf);
            block.Offset_B = Swap_Double(0.0);
        }
    }

    const double offset = station.Kanal_Offset[ch];
    block.Kanal_Offset = Swap_Double(offset);
    // Tested on the PC's value, not the swapped one: 0.5 gives 1, and both 0.0 and -0.0 give 0.
    block.Offset_Aktiv = offset != 0.0 ? 1 : 0;
    // A free formula has no sensor behind it to say what it yields.
    const bool free_formula =
        sensor.Kanaltyp == Virtual_Kind && block.Berechnungsart == Free_Formula;
    block.Verarbeitung = free_formula ? station.Kanal_Verarbeitung[ch] : sensor.Verarbeitung;
    block.Sensortyp = free_formula ? station.Kanal_Sensortyp[ch] : sensor.Sensortyp;
    block.Vektorpartner = Reference_To_Logger(station.Kanal_Vektorpartner[ch]);
}

// x has to be a valid entry, which the caller makes sure of with Has_Extension.
void Extension_From_Block(const KanalBlock& block, int x, StationRecord& station) {
    station.Ser_Schnittstelle[x] = block.Schnittstelle;
    station.Ser_Protokoll[x] = block.Protokoll;
    station.Ser_Kanaltyp[x] = block.Kanaltyp;
    Text_From_Logger(station.Ser_Bezeichnung[x], block.Bezeichnung, Trim::None);
    Text_From_Logger(station.Ser_Einheit[x], block.Einheit, Trim::None);
    station.Ser_Dezimalstellen[x] = block.Dezimalstellen;
    Virtual_Formula& formula = station.Ser_Formel[x];
    for (int i = 0; i < Virtual_Input_Count; ++i) {
        formula.Eingang[i] = Reference_From_Logger(block.Eingang[i]);
        formula.Konstante[i] = Swap_Double(block.Konstante[i]);
    }
    formula.Berechnungsart = block.Berechnungsart;
    Text_From_Logger(formula.Formeltext, block.Formeltext, Trim::None);
}

} // namespace

void Kanal_Block_From_Station(const StationRecord& station, int ch, const SensorRecord* sensor,
                              KanalBlock& block) {
    // Defaults come first, so a null sensor or a channel out of range still gives a complete block
    // with its check sum.
    Init_Kanal(block);
    if (sensor != nullptr && ch >= 0 && ch < Channel_Count)
        Sensor_Fields(station, ch, *sensor, block);
    Close_Block(block);
}

void Station_From_Kanal_Block(const KanalBlock& block, int ch, StationRecord& station,
                              SensorRecord& sensor) {
    // Done before the range check, so sensor is defined even when ch is refused; station then
    // stays as it was.
    Init_Sensor(sensor);
    if (ch < 0 || ch >= Channel_Count)
        return;
    Text_From_Logger(station.Kanal_Sensor[ch], block.Sensorname, Trim::None);
    // Tested on the station's copy, stored just above. A channel without a sensor name becomes
    // inactive whatever the block says.
    const bool blank =
        Trimmed_Blanks(QByteArrayView(station.Kanal_Sensor[ch], Sensor_Key_Size)).isEmpty();
    station.Kanal_Aktiv[ch] = blank ? 0 : block.Kanal_Aktiv;
    station.Kanal_Sensortyp[ch] = block.Sensortyp;
    Text_From_Logger(station.Kanal_LCD_Name[ch], block.LCD_Name, Trim::None);
    station.Kanal_Offset[ch] = Swap_Double(block.Kanal_Offset);
    station.Kanal_Verarbeitung[ch] = block.Verarbeitung;
    station.Kanal_Vektorpartner[ch] = Reference_From_Logger(block.Vektorpartner);
    if (Has_Extension(ch))
        Extension_From_Block(block, ch - First_Extension_Channel, station);
    if (Is_Analog(ch))
        station.EMK[ch] = Swap_Double(block.EMK);

    Text_From_Logger(sensor.Sensorname, block.Sensorname, Trim::None);
    Text_From_Logger(sensor.Bezeichnung, block.Bezeichnung, Trim::None);
    // The sensor's short name is filled from the channel's LCD name, the one the block carries.
    Text_From_Logger(sensor.Kurzbezeichnung, block.LCD_Name, Trim::None);
    Text_From_Logger(sensor.Einheit, block.Einheit, Trim::None);
    Fields_From_Logger(Sensor_Common_Fields(), &block, &sensor);
    // Both maps are applied whatever the kind, unlike the way out, where Kind_Fields picks the
    // fields.
    Fields_From_Logger(Sensor_Kind_Fields(), &block, &sensor);
}
