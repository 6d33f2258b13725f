/*
 * Fetches a message text from the language file and turns its placeholder characters into line
 * breaks and blanks.
 */
#include "records/language_message.h"

#include "platform/inifile.h"
#include "platform/program_state.h"

QString Language_Message(const QString& section, const QString& key) {
    QString text = Get_Profile_String(section, key, Missing_Text_Marker, Language_File);
    // Both replacements also run over the marker returned for a missing key.
    text.replace(QLatin1Char('|'), QStringLiteral("\r\n"));
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    return text;
}
