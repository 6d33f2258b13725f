#pragma once

// The modes of a run, taken from the environment variable ID and the command line. Every switch
// and token is a substring of the upper-cased text: any letter case, any prefix or separator, and
// also inside another word.

#include <QString>
#include <QtGlobal>

class QWidget;

// The program's arguments as one text, as the entry received them.
extern QString Command_Line;

extern qint32 No_Splash;

// True when the upper-cased command line contains word (upper case).
bool Has_Switch(const char* word);

// In-house, super-user, server, lab, external analog-output, no-splash and power-socket modes;
// each mode's mark is appended to Base_Title and the window's caption follows at once, so the
// marks stand in the order HD or LAN, SU, LABOR, EXTDAC, ALL3075.
void Read_Start_Modes(QWidget* window);
