#pragma once

// Qt's own texts (standard buttons, file dialogs) in the program's language, from Qt's
// translations as installed with Qt, and Qt's default locale (the dates and numbers Qt writes by
// itself) in the same language. A language Qt has no translation for keeps Qt's English; one Qt
// does not know at all keeps the system's locale. The program's own formats (CSV files, the
// dates it writes) are fixed and follow neither.

#include <QString>

// language: a name as the language choice keeps it ("DEUTSCH", "ENGLISH", "FRANCAIS", ...).
// Replaces the translation and the locale an earlier call set.
void Load_Qt_Translation(const QString& language);
