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
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}
