#include "platform/leading_number.h"

#include <QByteArray>

#include <cmath>

double Leading_Number(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    QByteArray number;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        number.append(char(text[i++].unicode()));
    bool point = false;
    bool digits = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.' && !point)
            point = true;
        else if (c >= u'0' && c <= u'9')
            digits = true;
        else
            break;
        number.append(char(c.unicode()));
    }
    if (!digits)
        return 0;
    // An exponent counts only with its digits: "1E" is 1, "1E+16" a number.
    qsizetype exponent = i;
    if (exponent < text.size() && (text[exponent] == u'E' || text[exponent] == u'e')) {
        ++exponent;
        if (exponent < text.size() && (text[exponent] == u'-' || text[exponent] == u'+'))
            ++exponent;
        if (exponent < text.size() && text[exponent] >= u'0' && text[exponent] <= u'9') {
            for (; i < exponent; ++i)
                number.append(char(text[i].unicode()));
            for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
                number.append(char(text[i].unicode()));
        }
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}
