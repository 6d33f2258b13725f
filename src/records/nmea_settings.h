#pragma once

#include <QtGlobal>
#include <cstddef>

// The eight NMEA sentences of the logger: a part of the station record and, with its channel
// references converted, the logger's NMEA block. Each sentence has its on flag, one flag per
// port COM1..COM5 and a rate row ("1 Hz", "2 Hz"); formats are rows of NMEA_Format (MMB_Format:
// 0..2 hPa in those formats, 3 "Bar"); channels count from 1, 0 = none.

constexpr int NMEA_Port_Count = 5;

#pragma pack(push, 1)

struct NMEA_Settings {
    qint32 NMEA_Aktiv; // 1 when any sentence is on

    qint32 MWV_Aktiv;
    qint32 MWV_COM[NMEA_Port_Count];
    qint32 MWV_Rate;
    qint32 MWV_TrueWind;
    qint32 MWV_WR_Kanal;
    qint32 MWV_Format;
    qint32 MWV_WG_Kanal;
    qint32 MWV_WG_ms;   // 1 when the speed channel's sensor measures in m/s
    qint32 MWV_Einheit; // output unit: 0 kt, 1 m/s

    qint32 MWD_Aktiv;
    qint32 MWD_COM[NMEA_Port_Count];
    qint32 MWD_Rate;
    qint32 MWD_WR_Kanal;
    qint32 MWD_Format;
    qint32 MWD_WG_Kanal;
    qint32 MWD_WG_ms;

    qint32 MTA_Aktiv;
    qint32 MTA_COM[NMEA_Port_Count];
    qint32 MTA_Rate;
    qint32 MTA_Format;
    qint32 MTA_Kanal;

    qint32 MHU_Aktiv;
    qint32 MHU_COM[NMEA_Port_Count];
    qint32 MHU_Rate;
    qint32 MHU_Format;
    qint32 MHU_Kanal[3]; // relative humidity, absolute humidity, dew point

    qint32 MMB_Aktiv;
    qint32 MMB_COM[NMEA_Port_Count];
    qint32 MMB_Rate;
    qint32 MMB_Format;
    qint32 MMB_Kanal;

    qint32 MTW_Aktiv;
    qint32 MTW_COM[NMEA_Port_Count];
    qint32 MTW_Rate;
    qint32 MTW_Format;
    qint32 MTW_Kanal[2]; // port side, starboard

    qint32 CL31_Aktiv;
    qint32 CL31_COM[NMEA_Port_Count];
    qint32 CL31_Rate;
    qint32 CL31_Format;
    qint32 CL31_Kanal[3]; // cloud status, lowest clouds, vertical visibility

    qint32 TXT_Aktiv;
    qint32 TXT_COM[NMEA_Port_Count];
    qint32 TXT_Rate;
    qint32 TXT_Kanal[5]; // direction PT, direction STB, chosen sensor, status PT, status STB

    char NMEA_Text[160]; // zero-terminated, always empty
    quint32 Checksumme;  // filled only in the logger block
};

#pragma pack(pop)

static_assert(sizeof(NMEA_Settings) == 512);
static_assert(offsetof(NMEA_Settings, MWV_Aktiv) == 0x004);
static_assert(offsetof(NMEA_Settings, MWV_COM) == 0x008);
static_assert(offsetof(NMEA_Settings, MWV_Rate) == 0x01C);
static_assert(offsetof(NMEA_Settings, MWV_TrueWind) == 0x020);
static_assert(offsetof(NMEA_Settings, MWV_WR_Kanal) == 0x024);
static_assert(offsetof(NMEA_Settings, MWV_Format) == 0x028);
static_assert(offsetof(NMEA_Settings, MWV_WG_Kanal) == 0x02C);
static_assert(offsetof(NMEA_Settings, MWV_WG_ms) == 0x030);
static_assert(offsetof(NMEA_Settings, MWV_Einheit) == 0x034);
static_assert(offsetof(NMEA_Settings, MWD_Aktiv) == 0x038);
static_assert(offsetof(NMEA_Settings, MWD_COM) == 0x03C);
static_assert(offsetof(NMEA_Settings, MWD_Rate) == 0x050);
static_assert(offsetof(NMEA_Settings, MWD_WR_Kanal) == 0x054);
static_assert(offsetof(NMEA_Settings, MWD_Format) == 0x058);
static_assert(offsetof(NMEA_Settings, MWD_WG_Kanal) == 0x05C);
static_assert(offsetof(NMEA_Settings, MWD_WG_ms) == 0x060);
static_assert(offsetof(NMEA_Settings, MTA_Aktiv) == 0x064);
static_assert(offsetof(NMEA_Settings, MTA_COM) == 0x068);
static_assert(offsetof(NMEA_Settings, MTA_Rate) == 0x07C);
static_assert(offsetof(NMEA_Settings, MTA_Format) == 0x080);
static_assert(offsetof(NMEA_Settings, MTA_Kanal) == 0x084);
static_assert(offsetof(NMEA_Settings, MHU_Aktiv) == 0x088);
static_assert(offsetof(NMEA_Settings, MHU_COM) == 0x08C);
static_assert(offsetof(NMEA_Settings, MHU_Rate) == 0x0A0);
static_assert(offsetof(NMEA_Settings, MHU_Format) == 0x0A4);
static_assert(offsetof(NMEA_Settings, MHU_Kanal) == 0x0A8);
static_assert(offsetof(NMEA_Settings, MMB_Aktiv) == 0x0B4);
static_assert(offsetof(NMEA_Settings, MMB_COM) == 0x0B8);
static_assert(offsetof(NMEA_Settings, MMB_Rate) == 0x0CC);
static_assert(offsetof(NMEA_Settings, MMB_Format) == 0x0D0);
static_assert(offsetof(NMEA_Settings, MMB_Kanal) == 0x0D4);
static_assert(offsetof(NMEA_Settings, MTW_Aktiv) == 0x0D8);
static_assert(offsetof(NMEA_Settings, MTW_COM) == 0x0DC);
static_assert(offsetof(NMEA_Settings, MTW_Rate) == 0x0F0);
static_assert(offsetof(NMEA_Settings, MTW_Format) == 0x0F4);
static_assert(offsetof(NMEA_Settings, MTW_Kanal) == 0x0F8);
static_assert(offsetof(NMEA_Settings, CL31_Aktiv) == 0x100);
static_assert(offsetof(NMEA_Settings, CL31_COM) == 0x104);
static_assert(offsetof(NMEA_Settings, CL31_Rate) == 0x118);
static_assert(offsetof(NMEA_Settings, CL31_Format) == 0x11C);
static_assert(offsetof(NMEA_Settings, CL31_Kanal) == 0x120);
static_assert(offsetof(NMEA_Settings, TXT_Aktiv) == 0x12C);
static_assert(offsetof(NMEA_Settings, TXT_COM) == 0x130);
static_assert(offsetof(NMEA_Settings, TXT_Rate) == 0x144);
static_assert(offsetof(NMEA_Settings, TXT_Kanal) == 0x148);
static_assert(offsetof(NMEA_Settings, NMEA_Text) == 0x15C);
static_assert(offsetof(NMEA_Settings, Checksumme) == 0x1FC);

// The 87 integers 0 and an empty text: one NUL, the rest of the text and the check-sum slot
// keep what they held.
void Init_NMEA(NMEA_Settings& settings);
