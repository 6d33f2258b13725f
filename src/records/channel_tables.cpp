/*
 * Copies the channel part of a station record into the editing tables and back. For_Each_Table
 * holds the one list of pairs, and the two public functions pass it a lambda that decides which
 * side is written.
 */
#include "records/channel_tables.h"

#include <cstring>
#include <type_traits>

Station_Channels Channel_Tables{};

namespace {

// Each table beside its record field, for both directions.
template <class Station, class Tables, class Copy>
void For_Each_Table(Station& station, Tables& tables, Copy copy) {
    // A new table needs its line here, otherwise it is moved in neither direction. The field
    // always comes first and the table second, which both lambdas rely on.
    copy(station.Kanal_Aktiv, tables.Channel_Used);
    copy(station.Kanal_Sensor, tables.Channel_Sensor);
    copy(station.Kanal_LCD_Name, tables.Channel_LCD);
    copy(station.Kanal_Logger_Parameter, tables.Channel_Param);
    copy(station.Kanal_Vektorpartner, tables.Channel_Vector_Partner);
    copy(station.Kanal_Offset, tables.Channel_Offset);
    copy(station.Kanal_Verarbeitung, tables.Channel_Processing);
    copy(station.Kanal_Sensortyp, tables.Channel_Sensor_Type);
    copy(station.Ser_Kanaltyp, tables.Channel_Kind);
    copy(station.Ser_Schnittstelle, tables.Channel_Interface);
    copy(station.Ser_Protokoll, tables.Channel_Protocol);
    copy(station.Ser_Bezeichnung, tables.Channel_Designation);
    copy(station.Ser_Einheit, tables.Channel_Unit);
    copy(station.Ser_Dezimalstellen, tables.Channel_Decimals);
    copy(station.Ser_Formel, tables.Channel_Formula);
    copy(station.EMK, tables.Channel_EMK);
}

// To and From include the array dimensions, so a table whose length or text width differs from its
// field does not compile.
template <class To, class From> void Copy_Bytes(To& to, const From& from) {
    static_assert(std::is_same_v<To, From>);
    std::memcpy(&to, &from, sizeof to);
}

} // namespace

void Channels_From_Station(const StationRecord& station, Station_Channels& tables) {
    For_Each_Table(station, tables,
                   [](const auto& field, auto& table) { Copy_Bytes(table, field); });
}

void Channels_Into_Station(const Station_Channels& tables, StationRecord& station) {
    For_Each_Table(station, tables,
                   [](auto& field, const auto& table) { Copy_Bytes(field, table); });
}
