#pragma once

#include <QString>

// A message text of the chosen language as the shell's Get_Lng_Text reads it: the key of section
// in Language_File with "|" as CR LF and "_" as a blank, Missing_Text_Marker when missing. The
// records sit below the shell and read it here.
QString Language_Message(const QString& section, const QString& key);
