#pragma once

// The bytes of a record, written and read by offset, so that tests state layouts and defaults
// independently of the structs' field names.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QtEndian>
#include <cstring>
#include <type_traits>

template <class Record> QByteArray Bytes_Of(const Record& record) {
    static_assert(std::is_trivially_copyable_v<Record>);
    return QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
}

template <class Record> Record Filled(char byte) {
    Record record;
    std::memset(static_cast<void*>(&record), byte, sizeof record);
    return record;
}

// An expected record image, all zero until written.
class Record_Image {
public:
    explicit Record_Image(int size) : bytes(size, '\0') {}

    Record_Image& Int(int offset, qint32 value) { return Raw(offset, qToLittleEndian(value)); }
    Record_Image& Int16(int offset, qint16 value) { return Raw(offset, qToLittleEndian(value)); }
    Record_Image& Double(int offset, double value) { return Raw(offset, value); }
    // Blank-padded to size.
    Record_Image& Text(int offset, int size, const QByteArray& text) {
        bytes.replace(offset, size, text.leftJustified(size, ' ', true));
        return *this;
    }
    Record_Image& Fill(int offset, int size, char byte) {
        bytes.replace(offset, size, QByteArray(size, byte));
        return *this;
    }
    Record_Image& Hex(int offset, const char* hex) {
        const QByteArray raw = QByteArray::fromHex(hex);
        bytes.replace(offset, raw.size(), raw);
        return *this;
    }

    QByteArray bytes;

private:
    template <class T> Record_Image& Raw(int offset, T value) {
        bytes.replace(offset, sizeof value,
                      QByteArray(reinterpret_cast<const char*>(&value), sizeof value));
        return *this;
    }
};

using Byte_Ranges = QList<QPair<int, int>>; // offset, length

// The stretches where two byte strings differ.
inline Byte_Ranges Differences(const QByteArray& a, const QByteArray& b) {
    Byte_Ranges ranges;
    for (int i = 0; i < a.size(); ++i) {
        if (a[i] == b[i])
            continue;
        if (!ranges.isEmpty() && ranges.last().first + ranges.last().second == i)
            ++ranges.last().second;
        else
            ranges.append({i, 1});
    }
    return ranges;
}

// The bytes an initialiser leaves as they were: run it over two different fillings and see
// where the results still differ.
template <class Record, class Init> Byte_Ranges Untouched_By(Init init) {
    Record a = Filled<Record>('\x5A');
    Record b = Filled<Record>('\xA5');
    init(a);
    init(b);
    return Differences(Bytes_Of(a), Bytes_Of(b));
}
