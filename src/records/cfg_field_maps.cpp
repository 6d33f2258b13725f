/*
 * Pairs fields of the PC records with fields of the logger's blocks and names the conversion each
 * pair needs. The tables are constants built by the compiler: macros take offsets and sizes from
 * the struct definitions and Map_Field checks them, while the OC table is put together by a
 * lambda. The functions at the end hand the tables out as spans, which Fields_To_Logger and
 * Fields_From_Logger work through. A row says nothing about direction, so changing its kind
 * changes the build and the rebuild together.
 */
#include "records/cfg_field_maps.h"

#include "records/kanal_block.h"
#include "records/sensor_record.h"
#include "records/station_block.h"
#include "records/station_record.h"

#include <array>

namespace {

// Checks at compile time that both fields have the kind's sizes and the same entry count.
constexpr Field_Map Map_Field(std::size_t pc, std::size_t pc_size, std::size_t logger,
                              std::size_t logger_size, Field_Kind kind, const char* name) {
    // The tables are constexpr, so reaching this throw stops the compiler instead of raising
    // anything at run time. A Widened field passes with 2 bytes on the PC and 4 in the block, as 2
    // / 2 == 4 / 4. Only sizes are compared: a Reference entered as Integer has the same 4 bytes
    // on both sides and compiles.
    if (pc_size % PC_Size(kind) != 0 || logger_size % Logger_Size(kind) != 0 ||
        pc_size / PC_Size(kind) != logger_size / Logger_Size(kind))
        throw "field sizes do not fit the kind";
    // The entry count follows from the size, so an array needs one row only: 32 bytes of Real give
    // 32 / 8 = 4 entries.
    return {pc, logger, kind, static_cast<int>(pc_size / PC_Size(kind)), name};
}

// The kind is pasted behind Field_Kind::, so a row names the bare enumerator. The row's name is
// the PC field's, also where the block calls it something else.
#define CFG_MAP(Record, pc_field, Block, logger_field, kind)                                       \
    Map_Field(offsetof(Record, pc_field), sizeof(Record::pc_field), offsetof(Block, logger_field), \
              sizeof(Block::logger_field), Field_Kind::kind, #pc_field)

// For fields that have the same name in the record and in the block; a pair with different names
// has to use CFG_MAP itself.
#define STATION(field, kind) CFG_MAP(StationRecord, field, Station_Block, field, kind)

// Reference marks what the PC counts from 1, not just channels: COM ports and Schiffstyp are
// converted the same way. A PC value of 1 goes out as 0, and 0 goes out as -1 and comes back as 0.
// Sensorvariante is Widened because it has 2 bytes in the record and 4 in the block.
constexpr Field_Map Station_Map[] = {
    STATION(Stationsnummer, Integer),
    STATION(Mittelwert_Intervall, Interval),
    STATION(Extremwerte, Integer),
    STATION(Betriebsart, Integer),
    STATION(Momentanwert_3s, Integer),
    STATION(USB_Host_On, Integer),
    STATION(Ethernet_Power_On, Integer),
    STATION(COM1_RS422_Power_On, Integer),
    STATION(Werksdefinition, Short),
    STATION(Schreibschutz, Short),
    STATION(SNAP_Port, Integer),
    STATION(UDP_Port, Integer),
    STATION(COM_Baud, Baud),
    STATION(COM_Datenbits, Integer),
    STATION(COM_Stopbits, Integer),
    STATION(COM_Parity, Integer),
    STATION(COM_Norm, Integer),
    STATION(COM_Handshake, Integer),
    STATION(COM_Protokoll, Integer),
    STATION(Wind1_Aktiv, Integer),
    STATION(Wind1_WR_Kanal, Reference),
    STATION(Wind1_WG_Kanal, Reference),
    STATION(Wind1_WR_Berechnung, Integer),
    STATION(Wind1_WG_Berechnung, Integer),
    STATION(Wind2_Aktiv, Integer),
    STATION(Wind2_WR_Kanal, Reference),
    STATION(Wind2_WG_Kanal, Reference),
    STATION(Wind2_WR_Berechnung, Integer),
    STATION(Wind2_WG_Berechnung, Integer),
    STATION(Bordrechner_Redundant, Integer),
    STATION(Bordrechner_COM, Reference),
    STATION(Rechner2_COM, Reference),
    STATION(Heading_Kanal, Reference),
    STATION(Speed_Kanal, Reference),
    STATION(Course_Kanal, Reference),
    STATION(Funktionsart, Integer),
    STATION(PT_WR_Kanal, Reference),
    STATION(PT_WG_Kanal, Reference),
    STATION(STB_WR_Kanal, Reference),
    STATION(STB_WG_Kanal, Reference),
    STATION(TrueWind_WR_Kanal, Reference),
    STATION(TrueWind_WG_Kanal, Reference),
    STATION(Bordrechner_Aktiv, Integer),
    STATION(PTSTB_WR_Kanal, Reference),
    STATION(PTSTB_WG_Kanal, Reference),
    STATION(Tunnel_Aktiv, Integer),
    STATION(Tunnel_Redundant, Integer),
    STATION(Tunnel_Hauptrechner_COM, Reference),
    STATION(Tunnel_Rechner2_COM, Reference),
    STATION(Tunnel_Port_COM, Reference),
    STATION(Sensorvariante, Widened),
    STATION(Wind_Correction, Integer),
    STATION(Schiffstyp, Reference),
};

#define SENSOR(field, kind) CFG_MAP(SensorRecord, field, KanalBlock, field, kind)

// The reserve pair is written with CFG_MAP because its name contains a different offset on each
// side, which SENSOR cannot express.
constexpr Field_Map Sensor_Common_Map[] = {
    SENSOR(Kanaltyp, Integer),
    SENSOR(Messbereich, Integer),
    SENSOR(Logger_Parameter, Integer),
    CFG_MAP(SensorRecord, Reserve_088, KanalBlock, Reserve_07C, Integer),
    SENSOR(Toleranz, Integer),
    SENSOR(Berechnung_3s, Integer),
    SENSOR(Wippenfaktor, Real),
    SENSOR(Skalierung, Integer),
    SENSOR(Signal_Min, Real),
    SENSOR(Signal_Max, Real),
    SENSOR(Wert_Min, Real),
    SENSOR(Wert_Max, Real),
    SENSOR(Faktor_A, Real),
    SENSOR(Offset_B, Real),
    SENSOR(Polynom_Ordnung, Integer),
    SENSOR(Koeffizient, Real),
    SENSOR(Grenze_Min, Real),
    SENSOR(Grenze_Max, Real),
    SENSOR(Unterschreitung, Integer),
    SENSOR(Ueberschreitung, Integer),
    SENSOR(Sonderfunktion, Integer),
    SENSOR(Windeinheit, Integer),
};

// Kept out of Sensor_Common_Map so that code walking the common fields does not touch these.
constexpr Field_Map Sensor_Kind_Map[] = {
    SENSOR(Dezimalstellen, Integer), SENSOR(Sensortyp, Integer),      SENSOR(Protokoll, Integer),
    SENSOR(Protokoll_Wert, Integer), SENSOR(Berechnungsart, Integer), SENSOR(Verarbeitung, Integer),
};

// Both outputs: the error channel and each range row's channel, minimum and maximum.
constexpr auto OC_Map = [] {
    // Room for 14 rows: per output one error channel, and for each of 3 ranges one channel row and
    // one bounds row. The number has to match the loops below. A row too many fails to compile,
    // while a row too few would leave a zeroed entry in the table.
    std::array<Field_Map, 2 * (1 + 3 * 2)> map{};
    std::size_t n = 0;
    // Offsets are added up by hand because they depend on the loop variables. These rows do not
    // pass through Map_Field, so nothing checks that their sizes fit the kind.
    for (const std::size_t output : {offsetof(OC_Settings, OC1), offsetof(OC_Settings, OC2)}) {
        const std::size_t error = output + offsetof(OC_Ausgang, Fehler_Kanal);
        // The same offset stands for both sides, since record and block use one layout.
        map[n++] = {error, error, Field_Kind::Reference, 1, "Fehler_Kanal"};
        for (std::size_t r = 0; r < 3; ++r) {
            const std::size_t row = output + offsetof(OC_Ausgang, Bereich) + r * sizeof(OC_Bereich);
            const std::size_t channel = row + offsetof(OC_Bereich, Bereich_Kanal);
            const std::size_t bounds = row + offsetof(OC_Bereich, Bereich_Min); // Min, then Max
            map[n++] = {channel, channel, Field_Kind::Reference, 1, "Bereich_Kanal"};
            // One row covers two doubles starting at Bereich_Min, so Bereich_Max has to follow it
            // directly in OC_Bereich.
            map[n++] = {bounds, bounds, Field_Kind::Real, 2, "Bereich_Min"};
        }
    }
    return map;
}();

// Both sides are the same struct, so the kind must have equal sizes on the PC and in the block.
// Widened would not compile: 4 bytes count as 2 entries on one side and 1 on the other.
#define SAME(Part, field, kind) CFG_MAP(Part, field, Part, field, kind)

constexpr Field_Map NMEA_Map[] = {
    SAME(NMEA_Settings, MWV_WR_Kanal, Reference), SAME(NMEA_Settings, MWV_WG_Kanal, Reference),
    SAME(NMEA_Settings, MWD_WR_Kanal, Reference), SAME(NMEA_Settings, MWD_WG_Kanal, Reference),
    SAME(NMEA_Settings, MTA_Kanal, Reference),    SAME(NMEA_Settings, MHU_Kanal, Reference),
    SAME(NMEA_Settings, MMB_Kanal, Reference),    SAME(NMEA_Settings, MTW_Kanal, Reference),
    SAME(NMEA_Settings, CL31_Kanal, Reference),   SAME(NMEA_Settings, TXT_Kanal, Reference),
};

// DAC_Datenart and DAC_Modul have no row here, because a data kind needs a code lookup and the
// module is copied whole; DAC_From_Block does both.
constexpr Field_Map DAC_Map[] = {
    SAME(DAC_Settings, DAC_Aktiv, Integer),         SAME(DAC_Settings, DAC_Kanal, Reference),
    SAME(DAC_Settings, DAC_Sensor_Start, Real),     SAME(DAC_Settings, DAC_Sensor_Ende, Real),
    SAME(DAC_Settings, DAC_Ausgang_Start, Real),    SAME(DAC_Settings, DAC_Ausgang_Ende, Real),
    SAME(DAC_Settings, DAC_Schnittstelle, Integer),
};

} // namespace

// The table has static storage, so the span stays valid for the whole run; the same goes for the
// functions below.
std::span<const Field_Map> Station_Block_Fields() {
    return Station_Map;
}

std::span<const Field_Map> Sensor_Common_Fields() {
    return Sensor_Common_Map;
}

std::span<const Field_Map> Sensor_Kind_Fields() {
    return Sensor_Kind_Map;
}

std::span<const Field_Map> OC_Fields() {
    return OC_Map;
}

std::span<const Field_Map> NMEA_Fields() {
    return NMEA_Map;
}

std::span<const Field_Map> DAC_Fields() {
    return DAC_Map;
}
