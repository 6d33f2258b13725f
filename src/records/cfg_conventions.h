#pragma once

#include <QByteArrayView>
#include <QtEndian>
#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>
#include <type_traits>

// How the logger's configuration blocks hold what the PC records hold: zero-terminated texts,
// doubles with exchanged halves, references from 0, rates and minutes instead of rows, and a byte
// sum in the last 4 bytes of every block.

// ---- Check sums --------------------------------------------------------------------------------

// The sum of every byte but the last 4, each 0..255, modulo 2^32; 0 for 4 bytes or fewer.
quint32 CFG_Checksum(QByteArrayView data);
// 1 when the last 4 bytes, little-endian, hold CFG_Checksum of data, else 0.
qint32 Check_CFG_Checksum(QByteArrayView data);

template <class Block> QByteArrayView Block_Bytes(const Block& block) {
    static_assert(std::is_trivially_copyable_v<Block>);
    return QByteArrayView(reinterpret_cast<const char*>(&block), sizeof block);
}

// Every builder closes a block alike; so does a caller that changed a field after building.
template <class Block> void Close_Block(Block& block) {
    static_assert(offsetof(Block, Checksumme) + 4 == sizeof(Block));
    block.Checksumme = 0;
    block.Checksumme = qToLittleEndian(CFG_Checksum(Block_Bytes(block)));
}

// The first size bytes of a part whose layout the block shares, the rest left alone.
template <class Part> void Copy_Front(const Part& from, Part& to, std::size_t size) {
    static_assert(std::is_trivially_copyable_v<Part>);
    std::memcpy(static_cast<void*>(&to), &from, std::min(size, sizeof(Part)));
}

// ---- Texts -------------------------------------------------------------------------------------

enum class Trim { None, Blanks }; // Blanks: leading and trailing 0x20 only

// The PC's blank-padded text into a zero-terminated field: at most size - 1 characters, up to a
// NUL in the text, then one NUL. The bytes behind that NUL keep what they held.
void Text_To_Logger(char* field, std::size_t size, QByteArrayView pc_text, Trim trim);
// The characters before the first NUL, all of them without one.
QByteArrayView Logger_Text(const char* field, std::size_t size);
// text into the PC's field, cut to it and padded with blanks.
void Text_To_PC(char* field, std::size_t size, QByteArrayView text, Trim trim);

template <std::size_t M, std::size_t N>
void Text_To_Logger(char (&field)[M], const char (&pc_field)[N], Trim trim) {
    Text_To_Logger(field, M, QByteArrayView(pc_field, N), trim);
}
template <std::size_t N, std::size_t M>
void Text_From_Logger(char (&pc_field)[N], const char (&field)[M], Trim trim) {
    Text_To_PC(pc_field, N, Logger_Text(field, M), trim);
}

// ---- Single values -----------------------------------------------------------------------------

constexpr qint32 Logger_None = -1;

// A PC selection 1..60 becomes 0..59; anything else, "none" included, is the logger's none.
qint32 Reference_To_Logger(qint32 pc);
// The block's value plus one, whatever it is (wrapping at the 32-bit limit).
qint32 Reference_From_Logger(qint32 logger);

// ---- Field tables ------------------------------------------------------------------------------

enum class Field_Kind {
    Integer,   // 32 bits as they are
    Short,     // 16 bits as they are
    Widened,   // 16 bits on the PC, sign-extended to 32 in the block
    Reference, // from 1 on the PC, from 0 in the block
    Real,      // native double on the PC, halves exchanged in the block
    Baud,      // Baud_Array row on the PC, the rate in the block
    Interval,  // Intervall_Array row on the PC, minutes in the block
};

// One field, or count consecutive entries of an array field, of a PC record and its block.
struct Field_Map {
    std::size_t pc;
    std::size_t logger;
    Field_Kind kind;
    int count;
    const char* name;
};

constexpr std::size_t PC_Size(Field_Kind kind) {
    return kind == Field_Kind::Real                                   ? 8
           : kind == Field_Kind::Short || kind == Field_Kind::Widened ? 2
                                                                      : 4;
}
constexpr std::size_t Logger_Size(Field_Kind kind) {
    return kind == Field_Kind::Real ? 8 : kind == Field_Kind::Short ? 2 : 4;
}

// A row outside its table is sent as the station default's row, with one debug line.
void Fields_To_Logger(std::span<const Field_Map> map, const void* pc, void* logger);
// A rate or interval that no row holds leaves the PC field as it was.
void Fields_From_Logger(std::span<const Field_Map> map, const void* logger, void* pc);
