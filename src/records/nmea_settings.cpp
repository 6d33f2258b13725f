/*
 * Resets the NMEA settings to everything off.
 */
#include "records/nmea_settings.h"

#include <cstring>

void Init_NMEA(NMEA_Settings& settings) {
    // Clears the 348 bytes (0x15C) before the text, 87 integers of 4 bytes.
    std::memset(&settings, 0, offsetof(NMEA_Settings, NMEA_Text));
    settings.NMEA_Text[0] = '\0';
}
