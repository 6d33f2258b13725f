#pragma once

#include "records/kanal_block.h"
#include "records/station_block.h"
#include "records/station_record.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstddef>

// The configuration file of a USB stick, "korvel.cfg" in the folder "korvel" of the stick's root
// (the logger writes the names in capitals): the logger blocks end to end and one sum over them.

#pragma pack(push, 1)

struct Stick_Config_File {
    Kunde_Block Kunde;
    Station_Block Station;
    OC_Settings OC;
    NMEA_Settings NMEA;
    DAC_Settings DAC;
    DV_Block DV;
    KanalBlock Kanal[Channel_Count];
    char Reserve[8];    // zero
    quint32 Checksumme; // CFG_Checksum of the whole file
};

#pragma pack(pop)

static_assert(sizeof(Stick_Config_File) == 33804);
static_assert(offsetof(Stick_Config_File, Station) == 0x0200);
static_assert(offsetof(Stick_Config_File, OC) == 0x0400);
static_assert(offsetof(Stick_Config_File, NMEA) == 0x0600);
static_assert(offsetof(Stick_Config_File, DAC) == 0x0800);
static_assert(offsetof(Stick_Config_File, DV) == 0x0A00);
static_assert(offsetof(Stick_Config_File, Kanal) == 0x0C00);
static_assert(offsetof(Stick_Config_File, Reserve) == 0x8400);
static_assert(offsetof(Stick_Config_File, Checksumme) == 0x8408);

// Build_CFG_Records into the file, then the file's sum. With err = 1 the file must not be
// written: the configuration lacks a sensor.
void Build_Stick_File(const StationRecord& station, Stick_Config_File& file, qint32& err);

// Replaces the configuration file of drive ("E:", a letter of Drive_Table), creating the folder
// when missing; the logger's other files there stay. False when it could not: an older file is
// then left as it was.
bool Write_Stick_File(const QString& drive, const Stick_Config_File& file);

enum class Stick_File_Check { Ok, Invalid_Data, Bad_Checksum };

// True for "E:" when E is a letter of Drive_Table: any other text would name a folder of the
// working directory or the current drive's root.
bool Is_Stick_Drive(const QString& drive);

// The size and sum check of a configuration file's bytes; file is only filled when Ok.
Stick_File_Check Check_Stick_File(const QByteArray& bytes, Stick_Config_File& file);

// Reads the configuration file of drive; file is only filled when the result is Ok. A file that
// is missing or not exactly the file's size is invalid data.
Stick_File_Check Read_Stick_File(const QString& drive, Stick_Config_File& file);
// The text the reader shows for a refused file; empty for Ok.
QString Stick_File_Text(Stick_File_Check check);

// Rebuilds the station of a read file, with the sensors the sensor file lacks, and stores it by
// name: a stored station of that name keeps its PC link settings and is updated, else inserted.
// The status of that store: 0 when the station was stored.
qint32 Take_Over_Stick_File(const Stick_Config_File& file, StationRecord& station);
