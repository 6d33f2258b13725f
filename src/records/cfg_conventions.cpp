/*
 * Holds the rules by which a field changes form between the PC's records and the logger's blocks:
 * numbers, doubles, texts, channel references, table rows and the check sum. Fields_To_Logger and
 * Fields_From_Logger walk a map of offsets and hand each array entry to a switch on its
 * Field_Kind, so a new kind needs a case in both switches. Records are reached as bytes at
 * offsets; a map therefore has to belong to the two records it is used with. A baud rate or
 * interval is a row number on the PC and the table's value at the logger.
 */
#include "records/cfg_conventions.h"

#include "platform/blanks.h"
#include "platform/debug_output.h"
#include "platform/str.h"
#include "records/logger_double.h"
#include "records/station_record.h"
#include "tables/output_vocabulary.h"

#include <algorithm>
#include <cstring>

namespace {

QByteArrayView Trimmed(QByteArrayView text, Trim trim) {
    return trim == Trim::Blanks ? Trimmed_Blanks(text) : text;
}

// Uses memcpy because an offset need not be aligned for T; the stored bytes are little-endian
// whatever the machine.
template <class T> T Read(const void* base, std::size_t offset) {
    T value;
    std::memcpy(&value, static_cast<const char*>(base) + offset, sizeof value);
    return qFromLittleEndian(value);
}

template <class T> void Write(void* base, std::size_t offset, T value) {
    value = qToLittleEndian(value);
    std::memcpy(static_cast<char*>(base) + offset, &value, sizeof value);
}

// Byte by byte, so that no exchanged pattern is ever loaded as a double.
void Exchange_Halves(const void* from, void* to) {
    std::memcpy(to, from, 8);
    Swap_Double_Bytes(to);
}

// Init_Station's row of the field, for a record whose own row has no place in the table.
qint32 Default_Row(Field_Kind kind) {
    StationRecord defaults{};
    Init_Station(defaults);
    // Any kind but Baud gets the interval's row, so a third table kind would need its own choice
    // here.
    return kind == Field_Kind::Baud ? defaults.COM_Baud[0] : defaults.Mittelwert_Intervall;
}

template <int Last>
qint32 Row_Value(const Number_Table<Last>& table, qint32 row, Field_Kind kind, const char* name) {
    if (table.contains(row))
        return table.at(row);
    // The logger gets a value from the table in any case; the replacement is told in the debug
    // output, and the PC's record keeps its row.
    const qint32 fallback = Default_Row(kind);
    Debug_Output(QLatin1String(name) + QStringLiteral(": row") + Str(row) +
                 QStringLiteral(" lies outside its table, row") + Str(fallback) +
                 QStringLiteral(" sent instead"));
    return table.at(fallback);
}

template <int Last>
void Keep_Or_Row(const Number_Table<Last>& table, qint32 value, void* pc, std::size_t offset) {
    const int row = table.row_of(value);
    // A value the table does not hold writes nothing: the PC's field keeps what it had, so it
    // should hold a default beforehand.
    if (row >= 0)
        Write<qint32>(pc, offset, row);
}

void Entry_To_Logger(const Field_Map& field, const void* pc, std::size_t from, void* logger,
                     std::size_t to) {
    switch (field.kind) {
    case Field_Kind::Integer:
        // Write takes its width from its argument, so the type that Read returns fixes how many
        // bytes change.
        Write(logger, to, Read<qint32>(pc, from));
        break;
    case Field_Kind::Short:
        Write(logger, to, Read<qint16>(pc, from));
        break;
    case Field_Kind::Widened:
        // Two bytes become four with the sign kept: -1 stays -1.
        Write<qint32>(logger, to, Read<qint16>(pc, from));
        break;
    case Field_Kind::Reference:
        Write(logger, to, Reference_To_Logger(Read<qint32>(pc, from)));
        break;
    case Field_Kind::Real:
        Exchange_Halves(static_cast<const char*>(pc) + from, static_cast<char*>(logger) + to);
        break;
    case Field_Kind::Baud:
        Write(logger, to, Row_Value(Baud_Array, Read<qint32>(pc, from), field.kind, field.name));
        break;
    case Field_Kind::Interval:
        Write(logger, to,
              Row_Value(Intervall_Array, Read<qint32>(pc, from), field.kind, field.name));
        break;
    }
}

void Entry_From_Logger(const Field_Map& field, const void* logger, std::size_t from, void* pc,
                       std::size_t to) {
    switch (field.kind) {
    case Field_Kind::Integer:
        Write(pc, to, Read<qint32>(logger, from));
        break;
    case Field_Kind::Short:
        Write(pc, to, Read<qint16>(logger, from));
        break;
    case Field_Kind::Widened:
        // Only the low 16 bits fit: 70000 comes back as 4464. The cast also keeps Write to two
        // bytes, so the next field stays whole.
        Write(pc, to, static_cast<qint16>(Read<qint32>(logger, from)));
        break;
    case Field_Kind::Reference:
        Write(pc, to, Reference_From_Logger(Read<qint32>(logger, from)));
        break;
    case Field_Kind::Real:
        Exchange_Halves(static_cast<const char*>(logger) + from, static_cast<char*>(pc) + to);
        break;
    case Field_Kind::Baud:
        Keep_Or_Row(Baud_Array, Read<qint32>(logger, from), pc, to);
        break;
    case Field_Kind::Interval:
        Keep_Or_Row(Intervall_Array, Read<qint32>(logger, from), pc, to);
        break;
    }
}

} // namespace

quint32 CFG_Checksum(QByteArrayView data) {
    quint32 sum = 0;
    // Leaves out the last four bytes, where the sum itself is stored: of 8 bytes it adds the first
    // 4, and fewer than 5 give 0. Each byte counts as 0 to 255, so 0xE4 adds 228 even where char
    // is signed.
    for (qsizetype i = 0; i + 4 < data.size(); ++i)
        sum += static_cast<quint8>(data[i]);
    return sum;
}

qint32 Check_CFG_Checksum(QByteArrayView data) {
    // Too short to hold a sum; the offset below would otherwise start before the data.
    if (data.size() < 4)
        return 0;
    return Read<quint32>(data.data(), static_cast<std::size_t>(data.size() - 4)) ==
                   CFG_Checksum(data)
               ? 1
               : 0;
}

void Text_To_Logger(char* field, std::size_t size, QByteArrayView pc_text, Trim trim) {
    if (size == 0)
        return;
    const QByteArrayView text = Trimmed(pc_text, trim);
    const std::size_t up_to_nul =
        static_cast<std::size_t>(std::find(text.begin(), text.end(), '\0') - text.begin());
    // Leaves room for the closing NUL: ABCDEFG in a field of 6 becomes ABCDE. Bytes behind the NUL
    // are not touched.
    const std::size_t n = std::min(up_to_nul, size - 1);
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

QByteArrayView Logger_Text(const char* field, std::size_t size) {
    // A text that fills its field has no NUL; then the whole field counts. The view points into
    // field and is valid no longer than it.
    const auto* end = static_cast<const char*>(std::memchr(field, 0, size));
    return QByteArrayView(field, end ? end - field : static_cast<qsizetype>(size));
}

void Text_To_PC(char* field, std::size_t size, QByteArrayView text, Trim trim) {
    const QByteArrayView kept = Trimmed(text, trim);
    // PC fields carry no closing NUL: AB in a field of 5 becomes AB and three blanks, and a longer
    // text is cut.
    const std::size_t n = std::min(size, static_cast<std::size_t>(kept.size()));
    std::memcpy(field, kept.data(), n);
    std::memset(field + n, ' ', size - n);
}

qint32 Reference_To_Logger(qint32 pc) {
    // The PC counts channels from 1, the logger from 0: 1 gives 0 and 60 gives 59, while 0 and 61
    // give Logger_None.
    return pc >= 1 && pc <= Channel_Count ? pc - 1 : Logger_None;
}

qint32 Reference_From_Logger(qint32 logger) {
    // Added as unsigned because the largest qint32 plus 1 would overflow. 0 gives 1, and -1 gives
    // 0, which names no channel.
    return static_cast<qint32>(static_cast<quint32>(logger) + 1u);
}

void Fields_To_Logger(std::span<const Field_Map> map, const void* pc, void* logger) {
    for (const Field_Map& field : map) {
        // Each side steps by its own entry size: entry 2 of a Widened field lies 4 bytes on at the
        // PC and 8 at the logger.
        for (int i = 0; i < field.count; ++i)
            Entry_To_Logger(field, pc, field.pc + i * PC_Size(field.kind), logger,
                            field.logger + i * Logger_Size(field.kind));
    }
}

void Fields_From_Logger(std::span<const Field_Map> map, const void* logger, void* pc) {
    for (const Field_Map& field : map) {
        // Entries are converted one at a time, so a rate or interval missing from its table leaves
        // only its own entry unchanged.
        for (int i = 0; i < field.count; ++i)
            Entry_From_Logger(field, logger, field.logger + i * Logger_Size(field.kind), pc,
                              field.pc + i * PC_Size(field.kind));
    }
}
