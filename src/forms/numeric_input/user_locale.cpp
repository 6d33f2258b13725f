/*
 * Keeps one shared locale, the system's at first use, which the setter overwrites in place.
 */
#include "forms/numeric_input/user_locale.h"

namespace {
QLocale& Held() {
    static QLocale locale = QLocale::system();
    return locale;
}
} // namespace

const QLocale& User_Locale() {
    return Held();
}

void Set_User_Locale(const QLocale& locale) {
    Held() = locale;
}
