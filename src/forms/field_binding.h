#pragma once

// A page's record fields as a table: each row binds a control (name and row index) to a field of
// a packed record. Show_Fields puts the fields into the controls, Read_Fields reads them back with
// the page conventions; a window's own show and read procedures call them and add their steps.

#include "forms/control_host.h"

#include <cstddef>
#include <span>
#include <type_traits>

enum class Binding_Kind {
    Text,        // code page 1252, cut to the field and padded with blanks
    Zero_Text,   // at most size - 1 characters and a zero byte; the bytes behind it keep theirs
    Number,      // shown in the row's mask; read as the text's leading number, 0 for none,
                 // rounded for an integer field
    Combo_Index, // the selected item, -1 for none; a value the list lacks selects nothing
    Check,       // 1 ticked, 0 not; any value but 0 shows ticked
    Option,      // the control array's option of that index; a value it lacks, and no option
                 // chosen, mean the last
};

// Text fields: where blanks at both ends are removed.
enum class Blanks { Kept, Trimmed_When_Shown, Trimmed };

enum class Field_Type { Text, Int16, Int32, Double };

struct Record_Field {
    std::size_t offset = 0;
    std::size_t size = 0;
    Field_Type type = Field_Type::Text;
};

template <class T> constexpr Field_Type Field_Type_Of() {
    if constexpr (std::is_same_v<T, qint16>)
        return Field_Type::Int16;
    else if constexpr (std::is_same_v<T, qint32>)
        return Field_Type::Int32;
    else if constexpr (std::is_same_v<T, double>)
        return Field_Type::Double;
    else {
        static_assert(std::is_array_v<T> && std::is_same_v<std::remove_extent_t<T>, char>,
                      "a bound field is a text, a 16- or 32-bit integer or a double");
        return Field_Type::Text;
    }
}

// RECORD_FIELD(ModemRecord, Init_String[2]): where the field lies and what it holds.
#define RECORD_FIELD(Record, member)                                                               \
    Record_Field {                                                                                 \
        offsetof(Record, member), sizeof(Record::member),                                          \
            Field_Type_Of<std::remove_cvref_t<decltype(Record::member)>>()                         \
    }

struct Field_Binding {
    const char* control = ""; // name, or frame + "." + name
    int index = 0;            // row of a control array; Option: unused, the array is the row
    Binding_Kind kind = Binding_Kind::Text;
    Record_Field field = {};
    const char* mask = nullptr;   // Number: "0000", "#0.000000"; none: the plain number
    Blanks blanks = Blanks::Kept; // Text
};

// Under Filling_Controls, so that change handlers leave the page alone.
void Show_Fields(const Control_Host& page, std::span<const Field_Binding> rows,
                 std::span<const std::byte> record);
void Read_Fields(const Control_Host& page, std::span<const Field_Binding> rows,
                 std::span<std::byte> record);

// The same rows serve the page's reset, its enabling and the copy of its fields, so that a
// page's field list is written once.
// Every byte of each bound field 0.
void Clear_Fields(std::span<const Field_Binding> rows, std::span<std::byte> record);
// The bound controls on or off; an Option row every option of its array.
void Enable_Fields(const Control_Host& page, std::span<const Field_Binding> rows, bool on);
// The bound fields of from into to, and no other byte.
void Copy_Fields(std::span<const Field_Binding> rows, std::span<const std::byte> from,
                 std::span<std::byte> to);

template <class Record>
void Show_Fields(const Control_Host& page, std::span<const Field_Binding> rows,
                 const Record& record) {
    static_assert(std::is_trivially_copyable_v<Record>);
    Show_Fields(page, rows, std::as_bytes(std::span(&record, 1)));
}

template <class Record>
void Read_Fields(const Control_Host& page, std::span<const Field_Binding> rows, Record& record) {
    static_assert(std::is_trivially_copyable_v<Record>);
    Read_Fields(page, rows, std::as_writable_bytes(std::span(&record, 1)));
}

template <class Record> void Clear_Fields(std::span<const Field_Binding> rows, Record& record) {
    static_assert(std::is_trivially_copyable_v<Record>);
    Clear_Fields(rows, std::as_writable_bytes(std::span(&record, 1)));
}

template <class Record>
void Copy_Fields(std::span<const Field_Binding> rows, const Record& from, Record& to) {
    static_assert(std::is_trivially_copyable_v<Record>);
    Copy_Fields(rows, std::as_bytes(std::span(&from, 1)),
                std::as_writable_bytes(std::span(&to, 1)));
}

// mask: "#" a digit shown when needed, "0" one always shown, "." the decimal point; a negative
// value gets a minus sign. Without a mask the plain number.
QString Format_Number(double value, const char* mask);
