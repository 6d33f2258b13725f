#pragma once

// The date type: up to ten characters, digits with the locale's date separator at fixed places.
// Values are not checked. Pure.

#include "forms/edit_state.h"
#include "forms/numeric_input/input_formats.h"

#include "forms/numeric_input/user_locale.h"

#include <QLocale>

// The separator of the user's locale's short date format (not the program language's), "/"
// where it has none.
QChar VeveDaroZoz_Date_Separator(const QLocale& locale = User_Locale());

// A text set by program stays as it is: a date is only shaped while it is typed.
QString VeveDaroZoz_Date_SetText(QStringView text);

// A typed character; a refused one gives the state back unchanged.
Edit_State VeveDaroZoz_Date_Char(Date_Order order, QChar separator, const Edit_State& now, QChar c);
