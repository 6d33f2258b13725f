#pragma once

// The master-mode password, joined from codes as the program joins it, so that it stands in no
// test as readable text.

#include <QString>

#include <initializer_list>

inline QString Right_Password() {
    QString password;
    for (const char16_t code :
         {u'\x4B', u'\x37', u'\x56', u'\x52', u'\x33', u'\x4C', u'\x39', u'\x54', u'\x58'})
        password.append(QChar(code));
    return password;
}
