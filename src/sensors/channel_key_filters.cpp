/*
 * Decides character by character what the channel text fields accept; Checked_Key applies one of
 * the rules to a whole typed or pasted text.
 */
#include "sensors/channel_key_filters.h"

#include "forms/typed_character.h"

#include <QString>

namespace {

qint32 Swallow(QChar& key) {
    key = QChar(0);
    return 1;
}

qint32 Restricted_Text(QChar& key) {
    const char16_t code = key.unicode();
    // Tested first, because backspace (0x08) lies below 0x20 and would be swallowed.
    if (key == Backspace)
        return 0;
    if (code < 0x20 || code > 0x7F || code == u'"')
        return Swallow(key);
    return 0;
}

} // namespace

Key_Outcome Checked_Key(qint32 (*check)(QChar& key), const Typed_Text& typed) {
    // The check works on the copy c, so its zeroing never reaches the typed text.
    return Every_Character(typed.text, [check](QChar c) { return check(c) == 0; });
}

qint32 DXDETAILS_Check_Key(QChar& key) {
    return Restricted_Text(key);
}

qint32 Check_Key_Text(QChar& key) {
    return Restricted_Text(key);
}

qint32 Check_Key_Text_Kurz(QChar& key) {
    return Restricted_Text(key);
}

qint32 Check_Key_Formel(QChar& key) {
    if (key == Backspace)
        return 0;
    if (QStringLiteral("0123456789.+-*/()# ").contains(key))
        return 0;
    return Swallow(key);
}
