#pragma once

// The typing rules of the channel dialogs' text fields. Each takes the typed character and
// returns 1 after setting it to 0 to swallow it, or 0 to let it through.

#include "forms/key_rule.h"

#include <QChar>
#include <QtGlobal>

// What a field with one of these rules does with a typed or pasted text: each character must pass.
Key_Outcome Checked_Key(qint32 (*check)(QChar& key), const Typed_Text& typed);

// Short names and units: 0x20..0x7F without the double quote, and backspace.
qint32 DXDETAILS_Check_Key(QChar& key);
qint32 Check_Key_Text(QChar& key);
qint32 Check_Key_Text_Kurz(QChar& key);
// Formulas: digits, point, + - * / ( ) # and blank, and backspace.
qint32 Check_Key_Formel(QChar& key);
