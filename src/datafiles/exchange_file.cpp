/*
 * Splits an exchange file into its fixed-size records, or refuses it whole and reports the first
 * bad record. Keys are checked in a pass of their own before a record is copied, so a refusal
 * carries no records.
 */
#include "datafiles/exchange_file.h"

#include <algorithm>
#include <climits>

bool Valid_Exchange_Key(QByteArrayView key) {
    if (key.size() != Exchange_Key_Size)
        return false;
    // Without the unsigned cast, a signed char such as 0xFC would be negative and count as a
    // control byte.
    const bool control = std::any_of(key.begin(), key.end(),
                                     [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    const bool blank = std::all_of(key.begin(), key.end(), [](char c) { return c == ' '; });
    return !control && !blank;
}

Exchange_Records Split_Exchange_File(const QByteArray& bytes, qsizetype record_size) {
    Exchange_Records result;
    if (record_size < Exchange_Key_Size) {
        result.first_bad = 1;
        return result;
    }
    const qsizetype whole = bytes.size() / record_size;
    // With 250 bytes and a record size of 100, whole is 2 and record 3 is reported.
    if (bytes.isEmpty() || bytes.size() % record_size != 0) {
        result.first_bad = static_cast<qint32>(qMin<qsizetype>(whole + 1, INT_MAX));
        return result;
    }
    for (qsizetype i = 0; i < whole; ++i) {
        if (!Valid_Exchange_Key(QByteArrayView(bytes).sliced(i * record_size, Exchange_Key_Size))) {
            result.first_bad = static_cast<qint32>(qMin<qsizetype>(i + 1, INT_MAX));
            return result;
        }
    }
    result.records.reserve(whole);
    for (qsizetype i = 0; i < whole; ++i)
        result.records.append(bytes.mid(i * record_size, record_size));
    return result;
}
