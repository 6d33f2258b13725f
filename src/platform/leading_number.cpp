/*
 * Reads the number a text starts with and ignores what follows, giving 0 where there is none. The
 * accepted characters are gathered in a buffer first, and only that buffer is converted, so
 * trailing text cannot make the conversion fail.
 */
#include "platform/leading_number.h"

#include <QByteArray>

#include <cmath>

namespace {

bool Is_Digit(QStringView text, qsizetype i) {
    return i < text.size() && text[i] >= u'0' && text[i] <= u'9';
}

bool Is_Sign(QStringView text, qsizetype i) {
    return i < text.size() && (text[i] == u'-' || text[i] == u'+');
}

// Appends the digits from i on; the index after them.
qsizetype Take_Digits(QStringView text, qsizetype i, QByteArray& number) {
    for (; Is_Digit(text, i); ++i)
        number.append(char(text[i].unicode()));
    return i;
}

} // namespace

double Leading_Number(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    QByteArray number;
    if (Is_Sign(text, i))
        number.append(char(text[i++].unicode()));
    const qsizetype start = i;
    i = Take_Digits(text, i, number);
    // One digit on either side of the point is enough: "5." and ".5" count as numbers, while "-."
    // gives 0.
    bool digits = i > start;
    if (i < text.size() && text[i] == u'.') {
        number.append('.');
        const qsizetype fraction = i + 1;
        i = Take_Digits(text, fraction, number);
        digits = digits || i > fraction;
    }
    if (!digits)
        return 0;
    // "2e" or "2e+" is the number 2 followed by other text.
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        // In "2e-3" the sign puts the first exponent digit at i + 2, in "2e3" it is at i + 1.
        const qsizetype exponent = Is_Sign(text, i + 1) ? i + 2 : i + 1;
        if (Is_Digit(text, exponent)) {
            number.append('e');
            if (exponent == i + 2)
                number.append(char(text[i + 1].unicode()));
            Take_Digits(text, exponent, number);
        }
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    // A number too large for a double, such as "1e999", gives 0 and not infinity.
    return ok && std::isfinite(value) ? value : 0;
}
