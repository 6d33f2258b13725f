#pragma once

// The user's own locale. The numeric field takes its date separator and currency sign from it,
// whatever language the program runs in (Qt's default locale follows that language).

#include <QLocale>

const QLocale& User_Locale();
// Tests stand in another user's locale; the system's again with QLocale::system().
void Set_User_Locale(const QLocale& locale);
