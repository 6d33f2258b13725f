// libFuzzer target: Read_CSV_Table on any bytes, every title and cell taken out.
#include "datafiles/csv_table.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const QByteArray input = Input_Bytes(bytes, size);
    const CSV_Table table = Read_CSV_Table(input);
    Require(table.has_station == !input.isEmpty());
    for (const QString& title : table.titles)
        Require(!title.contains(u'"'));
    for (qsizetype row = 0; row < table.Row_Count(); ++row) {
        const qsizetype fields = table.Field_Count(row);
        Require(fields >= 1);
        for (qsizetype field = 0; field <= fields; ++field) {
            const QString cell = table.Cell(row, field);
            Require(!cell.contains(u'"'));
            if (table.separator == CSV_Table::Separator::Semicolon)
                Require(!cell.contains(u','));
            if (field == fields)
                Require(cell.isEmpty());
        }
    }
    return 0;
}
