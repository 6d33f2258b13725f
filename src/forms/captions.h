#pragma once

// Captions in another language. The shell's message-text reader (Get_Lng_Text) also turns "|" and
// "_" into line breaks and blanks; captions are used exactly as stored, so the forms read them
// here, straight from the language file.

#include <QString>

// True when captions come from the language file: the language is not "DEUTSCH" (case counts).
bool Reads_Language_File();

// The text of section and key in Language_File, Missing_Text_Marker when it is missing.
QString Read_Caption(const QString& section, const QString& key);

// Section of the captions of every command button.
inline const QString Buttons_Section = QStringLiteral("BUTTONS");
