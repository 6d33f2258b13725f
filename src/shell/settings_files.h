#pragma once

// The per-workstation settings: the CSV options of "KORVEL_CSV.CFG" in the current directory and
// the workplace of "KORVEL.WRK" in the program folder, one fixed-length record each, kept in
// memory for the whole run. Texts are code page 1252, blank-padded, without terminator.

#include "platform/workplace_files.h" // CSV_Options_File, Arbeitsplatz_File

#include <QChar>
#include <QString>
#include <QtGlobal>
#include <cstddef>

#pragma pack(push, 1)

struct CSV_Format {
    qint32 Number_Format; // 0: "." and ","; any other value: "," and ";"
    qint32 Date_Format;   // 0: "DD.MM.YYYY"; any other value: "MM/DD/YYYY"
};

struct Arbeitsplatz {
    qint32 Wrk_Marker;     // 1 in a new record; nothing reads it
    char Station_Name[64]; // the first 32 characters are the station's key
    char Modem_Name[40];
    char Mean_CSV_FileName[256];
    char IPMomentan_CSV_FileName[256];
    char Drive_Letter[2]; // nothing reads it
    char PowerSocket_IP[15];
};

#pragma pack(pop)

static_assert(sizeof(CSV_Format) == 8);
static_assert(offsetof(CSV_Format, Date_Format) == 4);
static_assert(sizeof(Arbeitsplatz) == 637);
static_assert(offsetof(Arbeitsplatz, Station_Name) == 4);
static_assert(offsetof(Arbeitsplatz, Modem_Name) == 68);
static_assert(offsetof(Arbeitsplatz, Mean_CSV_FileName) == 108);
static_assert(offsetof(Arbeitsplatz, IPMomentan_CSV_FileName) == 364);
static_assert(offsetof(Arbeitsplatz, Drive_Letter) == 620);
static_assert(offsetof(Arbeitsplatz, PowerSocket_IP) == 622);

// Both hold their defaults until a file is read.
extern CSV_Format CSV_Options;
extern Arbeitsplatz ArbeitsplatzRecord;

// What the options mean for a CSV file; any value but 0 counts as 1.
QChar CSV_Decimal_Sign(const CSV_Format& options);
QChar CSV_Separator(const CSV_Format& options);
QString CSV_Date_Mask(const CSV_Format& options);

// The workplace record of a first start: marker 1, blank names, drive "C:", the power socket's
// factory address.
Arbeitsplatz Arbeitsplatz_Defaults();

// Mode 0 reads the file (one shorter than the record is written with 0, 0 first); any other mode
// writes it.
void GetSetCSV(qint32 mode);

// Mode 0 reads the file (one shorter than the record gives the defaults, in memory only); any
// other mode writes it. Either way it then makes the workplace station and modem current from the
// data files and shows the station in the status line.
void GetSetArbeitsplatz(qint32 mode);
