/*
 * Translates a station record into the set of blocks the logger takes. Build_CFG_Records clears
 * each block, and the builders fill in what they have and rely on those zeros for the rest.
 * Several builders first copy the front of the settings, then let a field map overwrite what the
 * logger stores differently, and close the block last, since the check sum has to match the
 * finished content. Lost sensors are reported while the channels are built, before the other
 * blocks are begun.
 */
#include "records/cfg_build.h"

#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "platform/dates.h"
#include "platform/language_texts.h"
#include "platform/program_state.h"
#include "platform/services.h"
#include "records/cfg_channel.h"
#include "records/cfg_conventions.h"
#include "records/cfg_field_maps.h"
#include "records/dac_data_kind.h"
#include "records/empty_channel.h"
#include "records/record_lists.h"

#include <cstring>

QWidget* Station_Window = nullptr;

namespace {

template <class Block> void Clear(Block& block) {
    // Works on the raw bytes, so padding becomes zero along with the fields.
    std::memset(static_cast<void*>(&block), 0, sizeof block);
}

void Report_Missing_Sensor(QByteArrayView name) {
    const QString bare = From_Cp1252(name);
    const QString text =
        Is_German()
            ? QStringLiteral("Es wurde zwischenzeitlich folgender Sensor in der Datenbank "
                             "gelöscht:\r\n\r\n") +
                  bare + Crlf
            : Get_Lng_Text(QStringLiteral("MLSTATION"), QStringLiteral("msgText_23")) + Crlf + bare;
    Msg_Box(text, Msg_Caption, Msg_Buttons::Ok, Msg_Icon::Error, Station_Window, Msg_Kind::Failure);
}

// The library's definition of the channel's sensor; null for none, and for one the library lost
// since the station was saved (reported, err = 1).
const SensorRecord* Channel_Sensor(const StationRecord& station, int ch, qint32& err) {
    const QByteArrayView key(station.Kanal_Sensor[ch], Sensor_Key_Size);
    if (Is_Empty_Channel(key))
        return nullptr;
    const QByteArrayView name = Trimmed_Blanks(key);
    // The search takes the key at its full stored width; the trimmed name serves the message only.
    const SensorRecord* sensor = Find_Sensor(Sensor_Library(), key);
    if (sensor == nullptr) {
        Report_Missing_Sensor(name);
        // Only set here, never cleared, so one lost sensor among the 60 channels is still known
        // after the loop.
        err = 1;
    }
    return sensor;
}

void Build_Station_Block(const StationRecord& station, Station_Block& block) {
    Fields_To_Logger(Station_Block_Fields(), &station, &block);
    // The station's name keeps its blanks, while the addresses below are trimmed.
    Text_To_Logger(block.Stationsname, station.Stationsname, Trim::None);
    block.Konfigurationszeit = Date_To_Unix(station.Letzte_Konfiguration);
    Text_To_Logger(block.IP_Adresse, station.IP_Adresse, Trim::Blanks);
    Text_To_Logger(block.Subnet, station.Subnet, Trim::Blanks);
    Text_To_Logger(block.Gateway, station.Gateway, Trim::Blanks);
    block.Reserve_Text[0] = '\0';
    Close_Block(block);
}

void Build_OC_Block(const OC_Settings& settings, OC_Settings& block) {
    // The copy has to come before the map, or it would undo the converted fields.
    Copy_Front(settings, block, offsetof(OC_Settings, Reserve));
    Fields_To_Logger(OC_Fields(), &settings, &block);
    std::memset(block.Reserve, ' ', sizeof block.Reserve);
    Close_Block(block);
}

void Build_NMEA_Block(const NMEA_Settings& settings, NMEA_Settings& block) {
    Copy_Front(settings, block, offsetof(NMEA_Settings, NMEA_Text));
    Fields_To_Logger(NMEA_Fields(), &settings, &block);
    // One NUL makes the text empty; the copy above ends before this field.
    block.NMEA_Text[0] = '\0';
    Close_Block(block);
}

void Build_DAC_Block(const StationRecord& station, DAC_Settings& block) {
    const DAC_Settings& settings = station.DAC_Settings;
    Copy_Front(settings, block, offsetof(DAC_Settings, Checksumme));
    Fields_To_Logger(DAC_Fields(), &settings, &block);
    // An output's code can depend on the active wind channels, so this builder needs the whole
    // station. The codes are worked out from settings, not from block, and come after the copy and
    // the map so that neither overwrites them.
    const Wind_Channels wind = Active_Wind_Channels(station);
    for (int i = 0; i < DAC_Output_Count; ++i)
        block.DAC_Datenart[i] = DAC_Code(settings.DAC_Datenart[i], settings.DAC_Kanal[i], wind);
    Close_Block(block);
}

void Build_DV_Block(DV_Block& block) {
    block.DV_Text[0] = '\0';
    Close_Block(block);
}

void Build_Kunde_Block(const Kunde_Block& settings, Kunde_Block& block) {
    Copy_Front(settings, block, offsetof(Kunde_Block, Checksumme));
    Close_Block(block);
}

} // namespace

void Build_CFG_Records(const StationRecord& station, Station_Block& stationBlk,
                       Kunde_Block& kundeBlk, OC_Settings& ocBlk, NMEA_Settings& nmeaBlk,
                       DAC_Settings& dacBlk, DV_Block& dvBlk,
                       std::span<KanalBlock, Channel_Count> kanalBlk, qint32& err) {
    err = 0;
    for (int ch = 0; ch < Channel_Count; ++ch) {
        Clear(kanalBlk[ch]);
        // A null sensor, for an unused channel or a lost sensor, still gives a closed block of
        // defaults.
        Kanal_Block_From_Station(station, ch, Channel_Sensor(station, ch, err), kanalBlk[ch]);
    }
    Clear(stationBlk);
    Clear(ocBlk);
    Clear(nmeaBlk);
    Clear(dacBlk);
    Clear(dvBlk);
    Clear(kundeBlk);
    Build_Station_Block(station, stationBlk);
    Build_OC_Block(station.OC_Settings, ocBlk);
    Build_NMEA_Block(station.NMEA_Settings, nmeaBlk);
    Build_DAC_Block(station, dacBlk);
    Build_DV_Block(dvBlk);
    Build_Kunde_Block(station.Kunde_Block, kundeBlk);
}
