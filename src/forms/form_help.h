#pragma once

// Help for the forms: F1 opens Help_File at the form's context number.

#include <QString>

// Set by the start-up: program folder + language + ".CHM" ("KORVEL.CHM" for German).
extern QString Help_File;

// Context 0 opens nothing.
void Open_Form_Help(int context);
