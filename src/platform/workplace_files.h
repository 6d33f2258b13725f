#pragma once

// The files a workplace keeps beside its data files (src/platform/data_file_names.h), by the names
// the program gives them: the workplace and the language choice in the program folder, the CSV
// options and the status history in the current directory, and each language's texts in the
// program folder. The program finds each of them whatever the case of its name.

inline constexpr char Arbeitsplatz_File[] = "KORVEL.WRK";
inline constexpr char Language_Choice_File[] = "KORVEL.LNG";
inline constexpr char CSV_Options_File[] = "KORVEL_CSV.CFG";
inline constexpr char Status_History_File[] = "DX.DAT";
inline constexpr char Status_History_Trim_File[] = "DX.XXX";
inline constexpr char Language_File_Ending[] = ".INI";
