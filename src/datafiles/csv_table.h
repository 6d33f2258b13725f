#pragma once

// A measurement CSV file as the viewer shows it: line 1 as the station text, line 2 as the column
// titles, every further line as a row. The separator and the decimal sign come from line 2 alone.
// A field in quotes is one field, as the exports write it: a separator in it is text and two
// quotes in it stand for one. Pure: it reads nothing but its bytes (code page 1252). The cells are
// cut out of the bytes when asked for, so that the widest files cost one offset per field.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class CSV_Table {
public:
    enum class Separator {
        None,      // line 2 decided nothing: split at commas, leading blanks dropped
        Comma,     // decimal point
        Semicolon, // decimal comma, shown as a point
    };

    bool has_station = false; // the file holds a line
    QString station_text;     // line 1 unchanged, quotes included
    QStringList titles;       // line 2, one per field, unquoted
    Separator separator = Separator::None;

    qsizetype Row_Count() const { return rows_.size(); }
    qsizetype Field_Count(qsizetype row) const;
    // The field as shown: unquoted, a decimal comma made a point, a status code by its name;
    // empty beyond the row's fields.
    QString Cell(qsizetype row, qsizetype field) const;

private:
    friend CSV_Table Read_CSV_Table(const QByteArray& bytes);

    struct Row {
        qsizetype first_field; // index into field_starts_
        qsizetype end;         // end of the line's text in bytes_
    };

    QByteArray bytes_;
    QList<qsizetype> field_starts_; // of every field of every row, into bytes_
    QList<Row> rows_;
};

CSV_Table Read_CSV_Table(const QByteArray& bytes);
