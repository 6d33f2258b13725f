#include "datafiles/csv_table.h"

#include "platform/cp1252.h"
#include "platform/leading_number.h"
#include "platform/value_format.h"

#include <QByteArrayView>

namespace {

// Values above it are the logger's status codes.
constexpr double Highest_Value = 99999900;

// Lines end in LF or CR LF; a file ending in a line end has no empty line after it.
class Line_Reader {
public:
    explicit Line_Reader(const QByteArray& bytes) : bytes_(bytes) {}

    // Start and end of the next line's text, or false at the end.
    bool Next(qsizetype& start, qsizetype& end) {
        if (position_ >= bytes_.size())
            return false;
        start = position_;
        qsizetype feed = bytes_.indexOf('\n', position_);
        if (feed < 0) {
            end = bytes_.size();
            position_ = end;
        } else {
            end = feed;
            position_ = feed + 1;
        }
        if (end > start && bytes_.at(end - 1) == '\r')
            --end;
        return true;
    }

private:
    const QByteArray& bytes_;
    qsizetype position_ = 0;
};

char Separator_Char(CSV_Table::Separator separator) {
    return separator == CSV_Table::Separator::Semicolon ? ';' : ',';
}

// A quote opens or closes quoted text, in which a separator is text and two quotes stand for
// one; the exports quote titles and texts so. Calls found(i) for every separator outside it.
template <class Found> void For_Each_Separator(QByteArrayView line, char separator, Found found) {
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i) == '"')
            quoted = !quoted;
        else if (!quoted && line.at(i) == separator)
            found(i);
    }
}

// The field's text as the quoting gives it, blanks at its start dropped when the line decided
// nothing.
QByteArray Field_Text(QByteArrayView raw, CSV_Table::Separator separator) {
    QByteArray text;
    text.reserve(raw.size());
    bool quoted = false;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw.at(i) != '"') {
            text.append(raw.at(i));
        } else if (quoted && i + 1 < raw.size() && raw.at(i + 1) == '"') {
            text.append('"');
            ++i;
        } else {
            quoted = !quoted;
        }
    }
    if (separator == CSV_Table::Separator::None) {
        qsizetype blanks = 0;
        while (blanks < text.size() && text.at(blanks) == ' ')
            ++blanks;
        text.remove(0, blanks);
    }
    return text;
}

// Whether the separator stands between two quoted fields, outside quoted text: a title may hold
// the other one.
bool Between_Quoted_Fields(QByteArrayView line, char separator) {
    bool found = false;
    For_Each_Separator(line, separator, [&](qsizetype i) {
        found = found ||
                (i > 0 && i + 1 < line.size() && line.at(i - 1) == '"' && line.at(i + 1) == '"');
    });
    return found;
}

CSV_Table::Separator Decide_Separator(QByteArrayView line) {
    // A line with both takes the semicolon.
    if (Between_Quoted_Fields(line, ';'))
        return CSV_Table::Separator::Semicolon;
    if (Between_Quoted_Fields(line, ','))
        return CSV_Table::Separator::Comma;
    return CSV_Table::Separator::None;
}

} // namespace

qsizetype CSV_Table::Field_Count(qsizetype row) const {
    if (row < 0 || row >= rows_.size())
        return 0;
    const qsizetype next =
        row + 1 < rows_.size() ? rows_.at(row + 1).first_field : field_starts_.size();
    return next - rows_.at(row).first_field;
}

QString CSV_Table::Cell(qsizetype row, qsizetype field) const {
    if (field < 0 || field >= Field_Count(row))
        return {};
    const qsizetype index = rows_.at(row).first_field + field;
    const qsizetype start = field_starts_.at(index);
    const qsizetype end =
        field + 1 < Field_Count(row) ? field_starts_.at(index + 1) - 1 : rows_.at(row).end;
    QByteArray text = Field_Text(QByteArrayView(bytes_).sliced(start, end - start), separator);
    if (separator == Separator::Semicolon)
        text.replace(',', '.');
    const QString shown = From_Cp1252(text);
    const double value = Leading_Number(shown);
    if (value > Highest_Value) {
        qint32 flag = 0;
        return Messwert_Format(value, 0, flag);
    }
    return shown;
}

CSV_Table Read_CSV_Table(const QByteArray& bytes) {
    CSV_Table table;
    table.bytes_ = bytes;
    Line_Reader lines(table.bytes_);
    qsizetype start = 0;
    qsizetype end = 0;
    if (!lines.Next(start, end))
        return table;
    table.has_station = true;
    table.station_text = From_Cp1252(QByteArrayView(table.bytes_).sliced(start, end - start));
    if (!lines.Next(start, end))
        return table;

    const QByteArrayView header = QByteArrayView(table.bytes_).sliced(start, end - start);
    table.separator = Decide_Separator(header);
    const char separator = Separator_Char(table.separator);
    qsizetype field = 0;
    const auto add_title = [&](qsizetype i) {
        table.titles.append(
            From_Cp1252(Field_Text(header.sliced(field, i - field), table.separator)));
        field = i + 1;
    };
    For_Each_Separator(header, separator, add_title);
    add_title(header.size());

    while (lines.Next(start, end)) {
        table.rows_.append({table.field_starts_.size(), end});
        table.field_starts_.append(start);
        For_Each_Separator(QByteArrayView(table.bytes_).sliced(start, end - start), separator,
                           [&](qsizetype i) { table.field_starts_.append(start + i + 1); });
    }
    return table;
}
