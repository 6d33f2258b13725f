#pragma once

#include <QString>

// The data files the record manager knows: each is one table, keyed on the record's first
// key_width bytes.
struct Ttds_Layout {
    const char* file_name; // bare, as the program names it
    const char* table;
    int key_width;
};

// nullptr for a name that is no data file; a path counts by its last part, in any case.
const Ttds_Layout* Ttds_Layout_For(const QString& file_name);

// The table after CREATE TABLE, with the type of both columns ("BLOB" or "bytea": both compare
// byte by byte): "name (record_key type PRIMARY KEY, record_data type NOT NULL)".
QString Ttds_Table_Definition(const Ttds_Layout& layout, const char* type);
