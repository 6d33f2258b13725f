/*
 * Judges modem answers by plain text search, so text around the words does no harm.
 */
#include "link/modem_answers.h"

#include <iterator>

qint32 Modem_Answer_Word(const QByteArray& answer) {
    const QByteArray upper = answer.toUpper();
    for (qsizetype i = 0; i < qsizetype(std::size(Modem_Answer_Words)); ++i) {
        if (upper.contains(Modem_Answer_Words[i]))
            return static_cast<qint32>(i);
    }
    return -1;
}

// "+CREG: 0,1" gives true; an answer cut off after the comma gives false, as the size is tested
// before the character is read.
bool Gsm_Registered(const QByteArray& answer) {
    const qsizetype comma = answer.indexOf(',');
    return comma >= 0 && comma + 1 < answer.size() && answer[comma + 1] == '1';
}
