#pragma once

// Definition exchange files: whole data-file records of one kind, one after another, with nothing
// around them. Pure: bytes in, records or the refusal out.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// The record's key at its start, as the data file stores it.
inline constexpr qsizetype Exchange_Key_Size = 32;

struct Exchange_Records {
    QList<QByteArray> records; // each record_size bytes, in file order; empty when refused
    qint32 first_bad = 0;      // 0: accepted; else the number, from 1, of the first bad record
};

// A key that a definition can have: not all blanks, and no control byte (a foreign file or one
// read as the wrong kind shows them at once).
bool Valid_Exchange_Key(QByteArrayView key);

// The whole file is checked before anything is stored: its length must be a non-zero multiple of
// record_size and every record's key valid. An empty file refuses record 1, a cut one the record
// it ends in.
Exchange_Records Split_Exchange_File(const QByteArray& bytes, qsizetype record_size);
