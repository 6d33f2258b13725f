#pragma once

// Qt's own texts (standard buttons, file dialogs) in the program's language, from Qt's
// translations as installed with Qt. A language Qt has no translation for keeps Qt's English.

#include <QString>

// language: a name as the language choice keeps it ("DEUTSCH", "ENGLISH", "FRANCAIS", ...).
// Replaces the translation an earlier call installed.
void Load_Qt_Translation(const QString& language);
