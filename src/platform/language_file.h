#pragma once

// Texts in another language, read straight from the language file. Captions are used exactly as
// stored; the message-text reader (Get_Lng_Text) turns "|" and "_" into line breaks and blanks.

#include <QString>

// The text of section and key in Language_File, Missing_Text_Marker when it is missing.
QString Read_Caption(const QString& section, const QString& key);

// Section of the captions of every command button.
inline const QString Buttons_Section = QStringLiteral("BUTTONS");
