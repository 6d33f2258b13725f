#pragma once

// The files a workplace keeps beside its data files (src/platform/data_file_names.h), by the names
// the program gives them: the workplace and the language choice in the program folder, the CSV
// options and the status history in the current directory, and each language's texts in the
// program folder. The program finds each of them whatever the case of its name.

#include <QString>
#include <QStringView>

inline constexpr char Arbeitsplatz_File[] = "KORVEL.WRK";
inline constexpr char Language_Choice_File[] = "KORVEL.LNG";
inline constexpr char CSV_Options_File[] = "KORVEL_CSV.CFG";
inline constexpr char Status_History_File[] = "DX.DAT";
inline constexpr char Status_History_Trim_File[] = "DX.XXX";
inline constexpr char Language_File_Ending[] = ".INI";

// A file name as the strictest folder compares it: trailing dots and blanks dropped, as a FAT or
// Windows folder drops them, then compatibility decomposition and full case folding, as a folder
// that folds case fully takes a ligature or a sharp s for its letters.
QString Folded_File_Name(QStringView name);

// Whether path leads to a file that any workplace keeps, whatever its folder, as another
// instance may hold that folder: to one of this workplace's files itself, however it is linked;
// or by the name it is given or that its symbolic links end at, folded as above, to a data file,
// a side file or one of the files above; or, where a file is there, to the file that its folder
// answers for under one of those names (a hard link, a short name, a name the folder maps); or
// to a language file in this program folder or in a folder that holds a workplace or a language
// choice. No guess at how a folder compares names: the folder is asked.
bool Names_Kept_File(const QString& path);
