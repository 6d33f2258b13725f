#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstddef>

// Texts in records, blocks and files are code page 1252. A character that the code page cannot
// hold becomes "?", as the ANSI calls of the original platform do.
QByteArray To_Cp1252(const QString& text);
QString From_Cp1252(QByteArrayView bytes);

// Fixed-size text fields: the text is cut to the field and the rest filled with pad (a blank in
// the PC records, zero in the logger blocks).
void Put_Text(char* field, std::size_t size, const QString& text, char pad = ' ');
// The whole field as text, padding included; a zero byte ends it.
QString Get_Text(const char* field, std::size_t size);

template <std::size_t N> void Put_Text(char (&field)[N], const QString& text, char pad = ' ') {
    Put_Text(field, N, text, pad);
}
template <std::size_t N> QString Get_Text(const char (&field)[N]) {
    return Get_Text(field, N);
}
