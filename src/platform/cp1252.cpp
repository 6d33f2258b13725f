/*
 * Converts text to and from code page 1252 and moves it in and out of fixed-size fields. Both
 * directions share one table for 0x80 to 0x9F, where the code page differs from Latin-1, and the
 * field functions build on the two conversions.
 */
#include "platform/cp1252.h"

#include <QList>

#include <algorithm>
#include <array>
#include <cstring>

namespace {
// 0x80..0x9F; the five bytes the code page leaves undefined keep their C1 code points, so that
// every byte survives a round trip.
constexpr std::array<char16_t, 32> High_Controls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The position in the table gives the byte: U+2019 is entry 18 and becomes 0x92.
char To_Byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    const auto it = std::find(High_Controls.begin(), High_Controls.end(), c);
    if (it != High_Controls.end())
        return static_cast<char>(0x80 + (it - High_Controls.begin()));
    return '?';
}
} // namespace

QByteArray To_Cp1252(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    // UCS-4 makes a surrogate pair one character, so an emoji becomes one "?" and not two.
    for (const char32_t c : text.toUcs4())
        bytes.append(To_Byte(c));
    return bytes;
}

QString From_Cp1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : bytes) {
        // Where char is signed, a byte from 0x80 up would be negative and spoil the range test and
        // the index.
        const auto u = static_cast<unsigned char>(b);
        *out++ = u >= 0x80 && u <= 0x9F ? QChar(High_Controls[u - 0x80]) : QChar(u);
    }
    return text;
}

void Put_Text(char* field, std::size_t size, const QString& text, char pad) {
    const QByteArray bytes = To_Cp1252(text);
    // Capping n at size keeps size - n from wrapping. A text that fills the field gets no
    // terminator.
    const std::size_t n = std::min(size, static_cast<std::size_t>(bytes.size()));
    std::memcpy(field, bytes.constData(), n);
    std::memset(field + n, pad, size - n);
}

QString Get_Text(const char* field, std::size_t size) {
    const auto* end = static_cast<const char*>(std::memchr(field, 0, size));
    return From_Cp1252(QByteArrayView(field, end ? end - field : static_cast<qsizetype>(size)));
}
