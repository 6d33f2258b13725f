#pragma once

// What the program sets up before its first window, so that every window opens alike wherever it
// is made: the drop-down lists' style, the forms' face as the application's font, and Qt's own
// texts and locale in the chosen language. Install_Program calls it at start; benchmarks and tests
// that build windows call it instead, so they see what the program pays for.

#include <QString>

// language: as Current_Language holds it; "" before the start has read the choice.
void Install_Program_Look(const QString& language);
