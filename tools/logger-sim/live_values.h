#pragma once

#include "commands.h"

#include "live_state.h"

#include <QString>

// The answers to 15, 27 and 21 with the test's settings.
Reply Instant_Answer(Station& station, const QByteArray& arguments);
Reply Raw_Answer(Station& station, const QByteArray& arguments);
Reply Wind_Answer(Station& station, const QByteArray& arguments);

// The control words: "S", "C V", "C V", "G N".
bool Set_Value_Step(Station& station, const QString& argument);
bool Pin_Instant(Station& station, const QString& argument);
bool Pin_Raw(Station& station, const QString& argument);
bool Set_Wind_Channel(Station& station, const QString& argument);
