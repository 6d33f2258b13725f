// libFuzzer target: Read_CSV_Table on any bytes, every title and cell taken out.
#include "datafiles/csv_table.h"
#include "fuzz_support.h"
#include "platform/cp1252.h"

namespace {

// The titles quoted as the exports write them, quotes doubled, on the line of titles.
QByteArray Quoted_Titles(const QStringList& titles, char separator) {
    QByteArray line = "S\r\n";
    for (qsizetype i = 0; i < titles.size(); ++i) {
        if (i > 0)
            line += separator;
        line += '"' + To_Cp1252(titles[i]).replace('"', "\"\"") + '"';
    }
    return line + "\r\n";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const QByteArray input = Input_Bytes(bytes, size);
    const CSV_Table table = Read_CSV_Table(input);
    Require(table.has_station == !input.isEmpty());
    // Whatever a title holds, written as the exports write it, it reads back whole.
    if (table.titles.size() >= 2 && table.separator != CSV_Table::Separator::None) {
        const char separator = table.separator == CSV_Table::Separator::Comma ? ',' : ';';
        const CSV_Table again = Read_CSV_Table(Quoted_Titles(table.titles, separator));
        Require(again.separator == table.separator && again.titles == table.titles);
    }
    for (qsizetype row = 0; row < table.Row_Count(); ++row) {
        const qsizetype fields = table.Field_Count(row);
        Require(fields >= 1);
        for (qsizetype field = 0; field <= fields; ++field) {
            const QString cell = table.Cell(row, field);
            if (table.separator == CSV_Table::Separator::Semicolon)
                Require(!cell.contains(u','));
            if (field == fields)
                Require(cell.isEmpty());
        }
    }
    return 0;
}
