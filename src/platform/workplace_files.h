#pragma once

// The files a workplace keeps beside its data files, by the names the program gives them: the
// workplace and the language choice in the program folder, the CSV options and the status history
// in the current directory, and each language's texts in the program folder. The program finds
// each of them whatever the case of its name.

#include <QString>

inline constexpr char Arbeitsplatz_File[] = "KORVEL.WRK";
inline constexpr char Language_Choice_File[] = "KORVEL.LNG";
inline constexpr char CSV_Options_File[] = "KORVEL_CSV.CFG";
inline constexpr char Status_History_File[] = "DX.DAT";
inline constexpr char Status_History_Trim_File[] = "DX.XXX";
inline constexpr char Language_File_Ending[] = ".INI";

// Whether path leads to one of them: to the file itself, however it is spelt or linked, or, by
// its folder and name, to where the program would find or make it.
bool Names_Workplace_File(const QString& path);
