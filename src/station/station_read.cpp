/*
 * Gathers all pages of the open station window into one record, for saving or for setting up a
 * link. The general page's parts, the ports, channels and wind pairs go straight into the record;
 * the output blocks are also copied to Current_Station, so it changes even if the caller drops the
 * record.
 */
#include "station/dxstation.h"

#include "platform/debug_output.h"
#include "records/channel_tables.h"
#include "station/pages/tmallgemein.h"
#include "station/pages/tmdac.h"
#include "station/pages/tmkommunikation.h"
#include "station/pages/tmmessen4160.h"
#include "station/pages/tmschiff.h"
#include "station/station_channels.h"
#include "station/station_globals.h"
#include "station/station_nmea.h"
#include "station/station_oc.h"

#include <QAbstractButton>

namespace {

// The logger is reached under the number it has until the user confirms the new one.
qint32 Station_Address(qint32 number) {
    // With station 7 loaded and 12 typed, the address is 7 until the change is confirmed, then 12.
    // With 7 still typed and nothing confirmed, it is -1.
    if (Station_Number_Change == 1)
        return number;
    if (number != Loaded_Station_Number)
        return Loaded_Station_Number;
    return -1;
}

void Read_Pages(DXSTATION& window, StationRecord& record) {
    // Must come first: the address on the next line is worked out from the number read here.
    Read_General_Number(record);
    record.SNAP_Adresse = Station_Address(record.Stationsnummer);
    record.Schreibschutz = qint16(Write_Protected);
    record.Werksdefinition =
        window.Control<QAbstractButton>(QStringLiteral("chkWerksdefinition"))->isChecked() ? 1 : 0;
    Read_General_Identity(record);
    Read_General_Mode(record);
    Read_General_Settings(record);
    Read_Serial_Ports(Current_Station, record);
    Read_General_Network(record);
    Read_General_Host(record);
    Channels_Into_Station(Channel_Tables, record);
    Read_Wind_Pairs(record);

    // Zero-filled because the read writes only the pages' own fields; the other bytes would
    // otherwise be undefined.
    OC_Settings oc{};
    Read_Temp_OC12(oc);
    record.OC_Settings = oc;
    Current_Station.OC_Settings = oc;
    DAC_Settings dac{};
    Read_Temp_DAC(dac);
    record.DAC_Settings = dac;
    Current_Station.DAC_Settings = dac;
    // The ship page into Current_Station, as a page change reads it, and into the record.
    Read_Temp_Schiff();
    Read_Schiff_Fields(record);
    NMEA_Settings nmea{};
    Read_Temp_NMEA(nmea);
    record.NMEA_Settings = nmea;
    Current_Station.NMEA_Settings = nmea;

    // Not read from a page here, so it is carried over from the current station.
    record.Kunde_Block = Current_Station.Kunde_Block;
}

} // namespace

bool Read_Data_DXSTATION(StationRecord& record) {
    DXSTATION* window = Open_Station_Window();
    if (!window)
        return false;
    // Set only after the last page, so a read that breaks off returns false. The record may then
    // be partly filled and must not be used.
    bool done = false;
    Run_With_Fault_Line(QStringLiteral("Read_Data_DXSTATION"), [&] {
        Read_Pages(*window, record);
        done = true;
    });
    return done;
}
