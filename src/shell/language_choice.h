#pragma once

// The language of the user interface: chosen in DXSPRACHE, kept in "KORVEL.LNG" in the program
// folder, used from the next start on. A choice is due at the first start (nothing stored, or the
// stored language's file is missing) and after the menu command "Sprache".

#include "platform/workplace_files.h" // Language_Choice_File

#include <QtGlobal>

// 1 while a language choice is due.
extern qint32 Language_Change;

// Mode 0 reads the stored language into Current_Language: 1 when it is "DEUTSCH" or its ".INI"
// exists in the program folder, else 0 with "DEUTSCH". Any other mode stores Current_Language
// (cut to 32 characters) and gives 1.
qint32 GetSetLanguage(qint32 mode);
