#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <cstddef>
#include <span>
#include <utility>

// A table with fixed subscripts First..Last. Codes come from records, files and the logger, so
// every read is checked: a code outside the table reads as an empty row (empty text, 0, or an
// empty column of a two-dimensional table) instead of memory past its end.
template <typename T, int First, int Last> class Lookup_Table {
    static_assert(First <= Last);

public:
    using Row = T;
    static constexpr int first = First;
    static constexpr int last = Last;
    static constexpr std::size_t count = std::size_t(Last - First + 1);

    static constexpr bool contains(qint64 code) { return code >= First && code <= Last; }

    const T& at(qint64 code) const { return contains(code) ? rows_[index(code)] : empty(); }
    // A cell of a two-dimensional table: column first, as the tables are subscripted.
    template <typename... More>
    requires(sizeof...(More) > 0) const auto& at(qint64 code, More... more) const {
        return at(code).at(more...);
    }

    // The first row that holds value, or -1.
    int row_of(const T& value) const {
        for (std::size_t i = 0; i < count; ++i) {
            if (rows_[i] == value)
                return First + int(i);
        }
        return -1;
    }

    std::span<const T, count> rows() const { return rows_; }

    // Writing is for the start-up fill only.
    std::span<T, count> rows() { return rows_; }
    T* find(qint64 code) { return contains(code) ? &rows_[index(code)] : nullptr; }
    void set(qint64 code, T value) {
        if (T* row = find(code))
            *row = std::move(value);
    }
    // The rows from First on in order; the rows after them become empty.
    template <typename Source, std::size_t N> void assign(const Source (&values)[N]) {
        static_assert(N <= count);
        rows_ = {};
        for (std::size_t i = 0; i < N; ++i)
            rows_[i] = T(values[i]);
    }

private:
    static constexpr std::size_t index(qint64 code) { return std::size_t(code - First); }
    static const T& empty() {
        static const T row{};
        return row;
    }

    std::array<T, count> rows_{};
};

template <int Last> using Text_Table = Lookup_Table<QString, 0, Last>;

// The texts of a table's rows from its first to last, as a list offers them.
template <typename Table> QStringList Row_Texts(const Table& table, int last = Table::last) {
    QStringList texts;
    for (int row = Table::first; row <= last; ++row)
        texts.append(table.at(row));
    return texts;
}
template <int Last> using Number_Table = Lookup_Table<qint32, 0, Last>;
