#pragma once

// A page's record fields as a table: each row binds a control (name and row index) to a field of
// a packed record. Show_Fields puts the fields into the controls, Read_Fields reads them back with
// the page conventions; a window's own show and read procedures call them and add their steps.

#include "forms/control_host.h"

#include <array>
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

// RECORD_FIELD(StationRecord, Tunnel_Aktiv), RECORD_FIELD(OC_Settings, OC1.Start_Zeit.HH): where
// a member lies and what it holds. An element of an array goes through RECORD_ELEMENT, which
// checks its index.
#define RECORD_FIELD(Record, member)                                                               \
    Record_Field {                                                                                 \
        offsetof(Record, member), sizeof(Record::member),                                          \
            Field_Type_Of<std::remove_cvref_t<decltype(Record::member)>>()                         \
    }

// Called only for an index outside its array, which a constant table therefore cannot hold.
void Element_Outside_Array();

// An array member of a record, for binding its elements one by one; an element that is a
// structure is bound by one of its members, the same in each element.
struct Record_Array {
    std::size_t offset = 0; // of the first element
    std::size_t stride = 0; // the element's size
    int count = 0;
    Record_Field inside = {}; // where in each element the bound field lies, and what it holds

    constexpr int size() const { return count; }
    constexpr Record_Field operator[](int i) const {
        if (i < 0 || i >= count)
            Element_Outside_Array();
        return {offset + stride * std::size_t(i) + inside.offset, inside.size, inside.type};
    }
};

template <class Member> using Element_Of = std::remove_extent_t<std::remove_cvref_t<Member>>;

template <class Member> constexpr Record_Array Record_Array_Of(std::size_t offset) {
    using Array = std::remove_cvref_t<Member>;
    static_assert(std::is_array_v<Array>, "an element is bound only in an array member");
    using Element = std::remove_extent_t<Array>;
    return {offset,
            sizeof(Element),
            int(std::extent_v<Array>),
            {0, sizeof(Element), Field_Type_Of<Element>()}};
}

template <class Member>
constexpr Record_Array Record_Array_Of(std::size_t offset, Record_Field inside) {
    using Array = std::remove_cvref_t<Member>;
    static_assert(std::is_array_v<Array>, "an element is bound only in an array member");
    static_assert(std::is_class_v<std::remove_extent_t<Array>>,
                  "a member of an element is named only where the element is a structure");
    return {offset, sizeof(std::remove_extent_t<Array>), int(std::extent_v<Array>), inside};
}

// RECORD_ARRAY(NMEA_Settings, MWV_COM): an array member, for a loop over its elements.
// RECORD_ARRAY(OC_Settings, OC1.Bereich, Bereich_Min): an array of structures by one member.
#define RECORD_ARRAY(Record, member, ...)                                                          \
    Record_Array_Of<decltype(Record::member)>(offsetof(Record, member) __VA_OPT__(                 \
        , RECORD_FIELD(Element_Of<decltype(Record::member)>, __VA_ARGS__)))

// RECORD_ELEMENT(DAC_Settings, DAC_Kanal, 7), RECORD_ELEMENT(OC_Settings, OC2.Bereich, 0,
// Bereich_Min): one element of an array member; an index outside the array does not compile.
#define RECORD_ELEMENT(Record, member, i, ...)                                                     \
    RECORD_ARRAY(Record, member __VA_OPT__(, ) __VA_ARGS__)[i]

// The rest of a binding row, given only where it differs from the defaults.
struct Binding_More {
    const char* mask = nullptr;   // Number: "0000", "#0.000000"; none: the plain number
    Blanks blanks = Blanks::Kept; // Text
};

// One binding, one line: {control, index, kind, field} by position, then the rest, if any, as
// one designated group:
// {"txtHH", 5, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC2.Start_Zeit.HH), {.mask = "00"}}
struct Field_Binding : Binding_More {
    const char* control = ""; // name, or frame + "." + name
    int index = 0;            // row of a control array; Option: unused, the array is the row
    Binding_Kind kind = Binding_Kind::Text;
    Record_Field field = {};

    constexpr Field_Binding() = default;
    constexpr Field_Binding(const char* control_, int index_, Binding_Kind kind_,
                            Record_Field field_, const Binding_More& more = {})
        : Binding_More(more), control(control_), index(index_), kind(kind_), field(field_) {}
};

// A table that loops make, where a page binds regular arrays: make(add) calls add(row) for each
// row in turn, and the table is as long as what it adds.
template <class Make> constexpr auto Binding_Rows(Make make) {
    constexpr std::size_t count = [] {
        std::size_t n = 0;
        Make{}([&n](const Field_Binding&) { ++n; });
        return n;
    }();
    std::array<Field_Binding, count> rows{};
    std::size_t n = 0;
    make([&rows, &n](const Field_Binding& row) { rows[n++] = row; });
    return rows;
}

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
