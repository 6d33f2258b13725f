/*
 * Puts a sensor definition into one channel of the station tables, or empties that channel.
 * Assign_Sensor_To_Kanal checks the channel number and then hands over to Assign or Clear, which
 * rely on that check. Both fill the tables that cover every channel first and go on to the
 * extension tables only for channels that have an entry there.
 */
#include "records/channel_assignment.h"

#include "platform/cp1252.h"
#include "records/empty_channel.h"

#include <cstring>

namespace {

// Both arrays must have the same length N, else the call does not compile; bytes behind a NUL are
// copied too.
template <std::size_t N> void Copy_Field(char (&to)[N], const char (&from)[N]) {
    std::memcpy(to, from, N);
}

// Berechnungsart is the one part the caller chooses: the sensor's on assignment, 0 on clearing.
void Clear_Formula(Virtual_Formula& formula, qint32 berechnungsart) {
    for (int k = 0; k < Virtual_Input_Count; ++k) {
        formula.Eingang[k] = 0;
        formula.Konstante[k] = 0.0;
    }
    formula.Berechnungsart = berechnungsart;
    Put_Text(formula.Formeltext, QString());
}

void Assign(Station_Channels& t, int ch, const SensorRecord& sensor) {
    t.Channel_Used[ch] = 1;
    Copy_Field(t.Channel_Sensor[ch], sensor.Sensorname);
    Copy_Field(t.Channel_LCD[ch], sensor.Kurzbezeichnung);
    t.Channel_Param[ch] = sensor.Logger_Parameter;
    t.Channel_Vector_Partner[ch] = 0;
    t.Channel_Offset[ch] = 0.0;
    t.Channel_Sensor_Type[ch] = sensor.Sensortyp;
    t.Channel_Processing[ch] = sensor.Verarbeitung;
    // The extension tables start at First_Extension_Channel; for a lower channel the index i below
    // would be negative.
    if (ch < First_Extension_Channel)
        return;
    const int i = ch - First_Extension_Channel;
    t.Channel_Kind[i] = sensor.Kanaltyp;
    t.Channel_Protocol[i] = sensor.Protokoll;
    Copy_Field(t.Channel_Designation[i], sensor.Bezeichnung);
    Copy_Field(t.Channel_Unit[i], sensor.Einheit);
    t.Channel_Decimals[i] = sensor.Dezimalstellen;
    Clear_Formula(t.Channel_Formula[i], sensor.Berechnungsart);
}

void Clear(Station_Channels& t, int ch) {
    t.Channel_Used[ch] = 0;
    // An unused channel holds the No_Sensor text as its key, not an empty field.
    Put_Text(t.Channel_Sensor[ch], QString::fromLatin1(No_Sensor));
    Put_Text(t.Channel_LCD[ch], QString());
    t.Channel_Param[ch] = 0;
    t.Channel_Vector_Partner[ch] = 0;
    t.Channel_Offset[ch] = 0.0;
    t.Channel_Sensor_Type[ch] = 0;
    t.Channel_Processing[ch] = 0;
    if (ch < First_Extension_Channel)
        return;
    const int i = ch - First_Extension_Channel;
    t.Channel_Kind[i] = 0;
    // Assign leaves this entry alone, so clearing is the only place here that resets the port.
    t.Channel_Interface[i] = 0;
    t.Channel_Protocol[i] = 0;
    t.Channel_Decimals[i] = 0;
    Put_Text(t.Channel_Designation[i], QString());
    Put_Text(t.Channel_Unit[i], QString());
    Clear_Formula(t.Channel_Formula[i], 0);
}

} // namespace

void Assign_Sensor_To_Kanal(Station_Channels& tables, qint32 ch, const SensorRecord& sensor,
                            qint32 assign) {
    // The channel comes from the window's shared editing state; never write past the tables.
    if (ch < 0 || ch >= Channel_Count)
        return;
    if (assign != 0)
        Assign(tables, ch, sensor);
    else
        Clear(tables, ch);
}
