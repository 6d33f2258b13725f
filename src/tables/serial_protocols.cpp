/*
 * Builds the names of the serial protocols and, for each protocol, a table of 100 value names. The
 * value names come from one flat list of protocol, value number and name, which covers only the
 * numbers in use. The fill first writes a numbered placeholder into every row and then lays the
 * listed names over them, so no row is left empty and names from an earlier run do not linger.
 * Protocol numbers in the list are row numbers of the protocol table, so the two must be changed
 * together.
 */
#include "tables/serial_protocols.h"

#include "tables/table_fill.h"

Text_Table<20> Seriell_Protokoll;
// Until Fill_Serial_Protocols has run, this limit admits protocol 0 only.
qint32 Seriell_Protokoll_Max = 0;
Lookup_Table<Text_Table<99>, 0, 20> Seriell_Messwert_Text;

namespace {
// One named value: the protocol is the row in Seriell_Protokoll, the value is the row within that
// protocol's own table.
struct Value_Name {
    int protocol;
    int value;
    const char* name;
};

// The order of entries does not matter, but a pair of protocol and value must occur once, since a
// later entry would overwrite the earlier. Numbers may have gaps: protocol 1 jumps from 12 to 20,
// so 13 keeps its placeholder. A quantity in two units takes two numbers: for protocol 7, "Cloud
// Base 1" is value 0 in feet and value 5 in metres. Numbers hold within one protocol only:
// "Temperature basis" is value 6 of protocol 12 but value 4 of protocol 16.
constexpr Value_Name Value_Names[] = {
    {1, 0, "MWV Wind Direction Relative"},
    {1, 1, "MWV Wind Speed Relative m/s"},
    {1, 2, "MWV Wind Speed Relative kt"},
    {1, 3, "MWV Wind Direction True"},
    {1, 4, "MWV Wind Speed True m/s"},
    {1, 5, "MWV Wind Speed True kt"},
    {1, 6, "MWD Wind Direction TRUE"},
    {1, 7, "MWD Wind Direction Magnetic"},
    {1, 8, "MWD Wind Speed kt"},
    {1, 9, "MWD Wind Speed m/s"},
    {1, 10, "MTA Air Temperature °C"},
    {1, 11, "MTS Soil Temperature °C"},
    {1, 12, "MTW Water Temperature °C"},
    {1, 20, "MMB Barometric Pressure hPa"},
    {1, 21, "MMB Baro. Pressure Inch Hg"},
    {1, 30, "MHU Relative Humidity %"},
    {1, 31, "MHU Dew Point Temperature °C"},
    {1, 32, "MHU Absolute Humidity"},
    {1, 50, "OSD Heading"},
    {1, 51, "OSD Vessel Course"},
    {1, 52, "OSD Vessel Speed kt"},
    {1, 53, "HDT Heading"},
    {1, 54, "VTG Vessel Course"},
    {1, 55, "VTG Vessel Speed kt"},
    {1, 96, "Error Checksumme"},
    {1, 97, "No Serial Data"},
    {1, 98, "Bad Signal"},

    {2, 0, "Barometric Pressure hPa"},

    {4, 0, "Status"},
    {4, 1, "Cloud Base 1 ft"},
    {4, 2, "Cloud Base 2 ft"},
    {4, 3, "Cloud Base 3 ft"},
    {4, 4, "Vertical Visibility ft"},
    {4, 5, "Highest Signal detected ft"},
    {4, 6, "Cloud Base 1 m"},
    {4, 7, "Cloud Base 2 m"},
    {4, 8, "Cloud Base 3 m"},
    {4, 9, "Vertical Visibility m"},
    {4, 10, "Highest Signal detected m"},

    {5, 0, "Cloud Base 1 ft"},
    {5, 1, "Cloud Base 2 ft"},
    {5, 2, "Vertical Visibility ft"},
    {5, 3, "MROD ft"},
    {5, 4, "Cloud Base 1 m"},
    {5, 5, "Cloud Base 2  m"},
    {5, 6, "Vertical Visibility m"},
    {5, 7, "MROD m"},

    {6, 0, "Barometric Pressure hPa"},

    {7, 0, "Cloud Base 1 ft"},
    {7, 1, "Cloud Base 2 ft"},
    {7, 2, "Cloud Base 3 ft"},
    {7, 3, "Vertical Visibility ft"},
    {7, 4, "MROD ft"},
    {7, 5, "Cloud Base 1 m"},
    {7, 6, "Cloud Base 2  m"},
    {7, 7, "Cloud Base 3  m"},
    {7, 8, "Vertical Visibility m"},
    {7, 9, "MROD m"},

    {8, 0, "Precipitation mm/m²"},
    {8, 1, "Heation ON OFF"},
    {8, 2, "Temp. in Enclosure"},
    {8, 3, "Status"},

    {9, 0, "MOR 1 min"},
    {9, 1, "MOR 10 min"},
    {9, 2, "Backgr. Luminance 1 min"},
    {9, 3, "Backgr. Luminance 10 min"},
    {9, 4, "Status ILA"},
    {9, 5, "Status VAL"},
    {9, 6, "Window corr. factor FSM102"},
    {9, 7, "Status BAL"},
    {9, 8, "Window corr. factor LM21"},

    {11, 0, "Barometric Pressure hPa"},

    {12, 0, "Rain amount mm/m²"},
    {12, 1, "Rain amount accumulated mm/m²"},
    {12, 2, "Intensity last minute mm/min"},
    {12, 3, "Intensity last minute mm/h"},
    {12, 4, "Intens. since last request mm/min"},
    {12, 5, "Intens. since last request mm/h"},
    {12, 6, "Temperature basis"},
    {12, 7, "Temperature funnel"},
    {12, 8, "Temperature outside"},
    {12, 9, "Status heating"},
    {12, 10, "Status housing"},
    {12, 11, "Operating hours"},
    {12, 12, "Status error"},
    {12, 13, "Error heating temperature"},
    {12, 14, "Error heater"},
    {12, 15, "Error temp. sensor basis"},
    {12, 16, "Error temp. sensor funnel"},
    {12, 17, "Error temp. sensor outside"},
    {12, 18, "Error voltage supply"},
    {12, 19, "Error RTC initialisation"},

    {13, 0, "Rain amount mm/m²"},
    {13, 1, "Intensity last minute mm/min"},

    {14, 0, "Precipitation amount mm/m²"},
    {14, 1, "Bucket content"},
    {14, 2, "Temperature outside"},

    {15, 0, "MOR"},
    {15, 1, "MODRAN"},
    {15, 2, "Temprature"},
    {15, 3, "Precipitation Amount mm/m²"},
    {15, 4, "Present weather"},
    {15, 5, "Device status"},
    {15, 6, "Extinction coefficient"},

    {16, 0, "Intensity mm/h"},
    {16, 1, "Rain amount mm"},
    {16, 2, "Rain amount accumulated mm"},
    {16, 3, "Rain amount by amount accumulated"},
    {16, 4, "Temperature basis"},
    {16, 5, "Temperature funnel"},
    {16, 6, "Temperature outside"},
    {16, 7, "Operating hours"},
    {16, 8, "System start type"},
    {16, 9, "Status housing"},
    {16, 10, "Status heating"},
    {16, 11, "Error status"},
    {16, 12, "Error heating temperature"},
    {16, 13, "Error heater"},
    {16, 14, "Error temp. sensor basis"},
    {16, 15, "Error temp. sensor funnel"},
    {16, 16, "Error temp. sensor outside"},
    {16, 17, "Error voltage supply"},
    {16, 18, "Error RTC initialisation"},
    {16, 19, "Reboot forced by watchdog"},
    {16, 20, "Error tipping bucket"},
};

// Pads the number to two digits with zeros, so 7 reads "07   n/a" and 42 reads "42   n/a"; the
// texts thus line up and sort in numeric order up to 99.
QString Placeholder(int value) {
    return QStringLiteral("%1   n/a").arg(value, 2, 10, QLatin1Char('0'));
}
} // namespace

void Fill_Serial_Protocols() {
    // The position is the protocol number used in Value_Names: "NMEA" is 1 and "mist[a] DWD
    // Polling" is 16. Inserting a name in the middle would attach the value names to the wrong
    // protocols.
    Seriell_Protokoll.assign({"SNAP",
                              "NMEA",
                              "RPT350",
                              "LUQS",
                              "CL31 msg2_base",
                              "LDWHM_12",
                              "PTB330",
                              "LD-40",
                              "mist[a] Talker",
                              "FS11",
                              "DAC",
                              "X_81",
                              "mist[a]'SDI-12 on RS485'",
                              "40721 'SDI-12 on RS485'",
                              "Pluvio 1  DWD",
                              "VPF-730 compressed format",
                              "mist[a] DWD Polling",
                              "WCM_Info",
                              "n/a",
                              "n/a",
                              "n/a"});
    // Row 17, "WCM_Info", is the last real name; rows 18 to 20 read "n/a". A protocol put at row
    // 18 also needs this limit raised to 18.
    Seriell_Protokoll_Max = 17;

    // Placeholders first: the names overwrite them.
    for (Text_Table<99>& values : Seriell_Messwert_Text.rows()) {
        // Covers rows 0 to 99 of every protocol, including those without an entry in Value_Names,
        // such as 3 and 10.
        for (int value = values.first; value <= values.last; ++value)
            values.set(value, Placeholder(value));
    }
    // Entry {1, 10, "MTA Air Temperature °C"} turns row 10 of protocol 1 from "10   n/a" into that
    // name.
    for (const Value_Name& named : Value_Names) {
        // An entry whose protocol has no table is skipped. The names are decoded as UTF-8 because
        // some hold "°" or "²", which take two bytes each.
        if (Text_Table<99>* values = Seriell_Messwert_Text.find(named.protocol))
            values->set(named.value, QString::fromUtf8(named.name));
    }
}
