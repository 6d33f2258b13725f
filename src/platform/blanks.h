#pragma once

// Leading and trailing blanks removed, code 32 only: padded fields, names and port names may hold
// other white space or NUL bytes that belong to them.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstddef>

// A view into text, for comparing and testing without a copy.
constexpr QByteArrayView Trimmed_Blanks(QByteArrayView text) {
    while (!text.isEmpty() && text.front() == ' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == ' ')
        text.chop(1);
    return text;
}

inline QStringView Trimmed_Blanks(QStringView text) {
    while (!text.isEmpty() && text.front() == u' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}

inline QByteArray Trim_Blanks(QByteArrayView text) {
    return Trimmed_Blanks(text).toByteArray();
}

inline QString Trim_Blanks(QStringView text) {
    return Trimmed_Blanks(text).toString();
}

// A fixed text field whole, NUL bytes included.
template <std::size_t N> QByteArray Trim_Blanks(const char (&field)[N]) {
    return Trim_Blanks(QByteArrayView(field, N));
}
