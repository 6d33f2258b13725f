#pragma once

#include <QString>
#include <functional>

// The language step of Init_Global_Array: each text row with a language key takes the text read
// for its key, "C_" + table + "_" + row, with the column digit before the row in a table of two
// columns ("C_SEN_Messbereich_21" is column 2, row 1). The text is stored as read, whatever it is.
using Table_Text_Reader = std::function<QString(const QString& key)>;
void Replace_Table_Texts(const Table_Text_Reader& read);
