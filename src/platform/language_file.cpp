#include "platform/language_file.h"

#include "platform/inifile.h"
#include "platform/program_state.h"

bool Reads_Language_File() {
    return Current_Language != QLatin1String("DEUTSCH");
}

QString Read_Caption(const QString& section, const QString& key) {
    return Get_Profile_String(section, key, Missing_Text_Marker, Language_File);
}
