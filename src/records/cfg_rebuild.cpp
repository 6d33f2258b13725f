/*
 * Turns the blocks of a logger back into a PC station record and stores the sensors its channels
 * name. Rebuild_STAT_SEN lays down defaults first and then writes the block values over them, so
 * whatever a step leaves alone keeps its default. The channels come last, each giving a sensor
 * that Create_Sensor adds to the sensor file if its name is new there.
 */
#include "records/cfg_rebuild.h"

#include "platform/dates.h"
#include "platform/debug_output.h"
#include "records/cfg_channel.h"
#include "records/cfg_conventions.h"
#include "records/cfg_field_maps.h"
#include "records/dac_data_kind.h"
#include "records/empty_channel.h"
#include "records/tdf_access.h"
#include "records/tdf_files.h"

#include <cstring>

namespace {

void Station_From_Block(const Station_Block& block, StationRecord& station) {
    Fields_From_Logger(Station_Block_Fields(), &block, &station);
    // SNAP_Adresse has no row in the field table and takes the station number, so this must follow
    // the conversion above.
    station.SNAP_Adresse = station.Stationsnummer;
    Text_From_Logger(station.Stationsname, block.Stationsname, Trim::None);
    // Read as unsigned, so that times from 2^31 seconds on do not turn negative.
    station.Letzte_Konfiguration = Unix_To_Date(static_cast<quint32>(block.Konfigurationszeit));
    Text_From_Logger(station.IP_Adresse, block.IP_Adresse, Trim::Blanks);
    Text_From_Logger(station.Subnet, block.Subnet, Trim::Blanks);
    Text_From_Logger(station.Gateway, block.Gateway, Trim::Blanks);
}

void OC_From_Block(const OC_Settings& block, OC_Settings& settings) {
    // The raw copy also brings references and doubles in logger form, which the next call replaces
    // with converted ones read from the block. In the opposite order the raw values would win.
    Copy_Front(block, settings, offsetof(OC_Settings, Reserve));
    Fields_From_Logger(OC_Fields(), &block, &settings);
}

void NMEA_From_Block(const NMEA_Settings& block, NMEA_Settings& settings) {
    Copy_Front(block, settings, offsetof(NMEA_Settings, NMEA_Text));
    Fields_From_Logger(NMEA_Fields(), &block, &settings);
}

void DAC_From_Block(const DAC_Settings& block, DAC_Settings& settings) {
    Fields_From_Logger(DAC_Fields(), &block, &settings);
    // A code without a PC kind keeps the value already in settings; code 6, for instance, becomes
    // kind 1.
    for (int i = 0; i < DAC_Output_Count; ++i)
        settings.DAC_Datenart[i] = DAC_Data_Kind(block.DAC_Datenart[i], settings.DAC_Datenart[i]);
    settings.DAC_Modul = block.DAC_Modul;
}

} // namespace

void Rebuild_STAT_SEN(StationRecord& station, const Station_Block& stationBlk,
                      const Kunde_Block& kundeBlk, const OC_Settings& ocBlk,
                      const NMEA_Settings& nmeaBlk, const DAC_Settings& dacBlk,
                      const DV_Block& /*dvBlk*/,
                      std::span<const KanalBlock, Channel_Count> kanalBlk,
                      const IdentitatBlock& identityBlk, const StationStatusRecord& statusRec,
                      qint32& created) {
    // Create_Sensor only ever sets this to 1, so it has to be reset before the loop.
    created = 0;
    // Clears what the caller's record held before, for the bytes that Init_Station may not set.
    std::memset(static_cast<void*>(&station), 0, sizeof station);
    Init_Station(station);

    Station_From_Block(stationBlk, station);
    Text_From_Logger(station.MAC_Adresse, statusRec.MAC_Adresse, Trim::Blanks);
    Text_From_Logger(station.Firmware, statusRec.Firmware, Trim::Blanks);
    Text_From_Logger(station.Seriennummer, identityBlk.Seriennummer, Trim::Blanks);
    OC_From_Block(ocBlk, station.OC_Settings);
    DAC_From_Block(dacBlk, station.DAC_Settings);
    NMEA_From_Block(nmeaBlk, station.NMEA_Settings);
    station.Kunde_Block = kundeBlk;

    for (int ch = 0; ch < Channel_Count; ++ch) {
        const KanalBlock& block = kanalBlk[ch];
        // A new zeroed sensor per channel, so nothing carries over from the previous one.
        SensorRecord sensor{};
        Station_From_Kanal_Block(block, ch, station, sensor);
        if (station.Kanal_Aktiv[ch] != 0) // in use and named
            Create_Sensor(sensor, created);
    }
}

void Create_Sensor(const SensorRecord& sensor, qint32& created) {
    // The key takes the full Sensor_Key_Size bytes and does not stop at a NUL.
    const QByteArray key(sensor.Sensorname, Sensor_Key_Size);
    if (Is_Empty_Channel(key))
        return;
    created = 1;
    SensorRecord stored{};
    // Starts at a value other than 0, because 0 means the name was found.
    qint32 status = -1;
    TDF_Sensor(TDF_GetEqual, stored, key, status);
    if (status == 0) {
        Debug_Output(QStringLiteral("Sensor bereits vorhanden"));
        return;
    }
    // The insert gets a copy, so the caller's sensor stays unchanged.
    SensorRecord record = sensor;
    TDF_Sensor(TDF_Insert, record, key, status);
}
