#pragma once

// The data files by the names the program gives them in a data folder, and the endings of the
// files SQLite keeps beside each: the one list of both, which the record manager, the record
// files, the door of a chosen path and the tests read.

#include <QString>
#include <QStringList>

inline constexpr char Station_Data_File[] = "DX-STATION.TDF";
inline constexpr char Modem_Data_File[] = "DX-MODEM.TDF";
inline constexpr char Sensor_Data_File[] = "DX-SENSOR.TDF";
inline constexpr const char* Data_File_Names[] = {Station_Data_File, Modem_Data_File,
                                                  Sensor_Data_File};

inline constexpr const char* Side_File_Endings[] = {"-wal", "-shm", "-journal"};

// The file and its side files, the file first: paths or bare names, as given.
QStringList With_Side_Files(const QString& file);
