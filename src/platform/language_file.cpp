/*
 * Fetches captions through the profile reader, whose cache spares repeated parsing.
 */
#include "platform/language_file.h"

#include "platform/inifile.h"
#include "platform/program_state.h"

QString Read_Caption(const QString& section, const QString& key) {
    return Get_Profile_String(section, key, Missing_Text_Marker, Language_File);
}
