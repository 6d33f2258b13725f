#pragma once

#include <QString>
#include <QStringView>

// Leading and trailing blanks removed, code 32 only: padded fields and port names may hold other
// white space that belongs to them.
inline QString Trim_Blanks(QStringView text) {
    while (!text.isEmpty() && text.front() == u' ')
        text = text.mid(1);
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text.toString();
}
