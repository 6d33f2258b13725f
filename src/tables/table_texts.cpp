/*
 * Swaps the built-in table texts for those of a language, fetched through a reader the caller
 * supplies. A list names the table rows that have a key; for each row the key is built, the text
 * read and the result written straight into the table. It has to run after the fill steps, which
 * would otherwise put the built-in texts back.
 */
#include "tables/table_texts.h"

#include "tables/output_vocabulary.h"
#include "tables/processing_vocabulary.h"
#include "tables/station_vocabulary.h"
#include "tables/table_fill.h"

#include <span>

namespace {
// One unbroken range of translatable rows. The span views the table's own storage, so writing
// through it changes the table.
struct Keyed_Rows {
    const char* table;
    int column; // 0 for a table of one column
    int first_row;
    int last_row;
    std::span<QString> rows; // of the keyed column
};

// Column and row are joined without a separator: column 1, row 26 of PC_Sensor_Typ gives
// "C_PC_Sensor_Typ_126".
QString Key(const Keyed_Rows& keyed, int row) {
    const QString column = keyed.column == 0 ? QString() : QString::number(keyed.column);
    return QStringLiteral("C_") + QLatin1String(keyed.table) + u'_' + column + QString::number(row);
}
} // namespace

// A table with a gap takes two entries: KanalTyp has 0 to 3 and 5, which skips its "n/a" row 4.
void Replace_Table_Texts(const Table_Text_Reader& read) {
    // In the order of the fill. Rows left out keep their text in every language.
    const Keyed_Rows keyed_rows[] = {
        {"Betriebsart", 0, 0, 3, Betriebsart.rows()},
        {"Verbindung", 0, 0, 1, Verbindung.rows()},
        {"KanalTyp", 0, 0, 3, KanalTyp.rows()},
        {"KanalTyp", 0, 5, 5, KanalTyp.rows()},
        {"SEN_Messbereich", 2, 1, 4, SEN_Messbereich.find(2)->rows()},
        {"Polynom", 0, 1, 5, Polynom.rows()},
        {"Skalierung", 0, 0, 5, Skalierung.rows()},
        {"Mini_Text", 0, 0, 1, Mini_Text.rows()},
        {"Maxi_Text", 0, 0, 1, Maxi_Text.rows()},
        {"Verarbeitung", 0, 0, 19, Verarbeitung.rows()},
        {"Formel", 0, 0, 22, Formel.rows()},
        {"SenText", 0, 0, 23, SenText.rows()},
        {"Sonderfunktion", 0, 0, 5, Sonderfunktion.rows()},
        {"PC_Sensor_Typ", 1, 1, 26, PC_Sensor_Typ.find(1)->rows()},
        {"BerechnungsArt_WR", 0, 0, 1, BerechnungsArt_WR.rows()},
        {"BerechnungsArt_WG", 0, 0, 1, BerechnungsArt_WG.rows()},
        {"Handshake_Array", 0, 0, 1, Handshake_Array.rows()},
        {"DatenArt_W", 0, 0, 3, DatenArt_W.rows()},
        {"DatenArt", 0, 0, 3, DatenArt.rows()},
        {"DAC_Ausgabeart_Text_57", 0, 0, 15, DAC_Ausgabeart_Text_57.rows()},
        {"DAC_Ausgabeart_Text", 0, 0, 15, DAC_Ausgabeart_Text.rows()},
        {"NMEA_Format", 0, 0, 2, NMEA_Format.rows()},
    };
    for (const Keyed_Rows& keyed : keyed_rows) {
        for (int row = keyed.first_row; row <= keyed.last_row; ++row) {
            // Stops a range that reaches past its table before it is indexed.
            if (std::size_t(row) >= keyed.rows.size())
                break;
            // Read before storing: a failed read leaves the row as it was.
            Resume_Next([&] { keyed.rows[std::size_t(row)] = read(Key(keyed, row)); });
        }
    }
}
