/*
 * Treats the two NMEA pages as one settings block and fills the channel lists they share with the
 * ship page. The lists are filled before the block is shown, and a read completes the computed
 * fields only after both pages have written theirs.
 */
#include "station/station_nmea.h"

#include "records/channel_tables.h"
#include "records/nmea_computed.h"
#include "records/record_lists.h"
#include "records/station_record.h"
#include "station/channel_items.h"
#include "station/pages/tmnmea.h"
#include "station/pages/tmnmea2.h"
#include "station/pages/tmschiff.h"

void Fill_cbNMEAKanal() {
    // "---" takes index 0, so each channel's index equals its number.
    QStringList items = {QStringLiteral("---")};
    for (int c = 0; c < Channel_Count; ++c)
        items.append(Channel_Item_Text(c + 1));
    Fill_TMNMEA_Kanal(items);
    Fill_TMNMEA2_Kanal(items);
    Fill_Schiff_Kanal(items);
}

void Show_Temp_NMEA() {
    Fill_cbNMEAKanal();
    const NMEA_Settings block = Current_Station.NMEA_Settings;
    Show_TMNMEA(block);
    Show_TMNMEA2(block);
}

void Read_Temp_NMEA(NMEA_Settings& block) {
    Read_TMNMEA(block);
    Read_TMNMEA2(block);
    // The speed units follow the sensor each channel holds now, not the lists' texts.
    Set_NMEA_Computed(block, Channel_Tables, Sensor_Library());
}
