/*
 * Flattens the lookup tables into one map from cell name to text, so that tests can compare,
 * filter and count cells without knowing a table's type. All_Cells hands each table to Add_Cells,
 * which goes down one subscript per call and builds the name on the way; Cells_Of then picks one
 * table's entries out by name. The map holds copies: after the tables are filled anew, it has to
 * be taken again.
 */
#pragma once

#include "tables/output_vocabulary.h"
#include "tables/processing_vocabulary.h"
#include "tables/serial_protocols.h"
#include "tables/station_vocabulary.h"

#include <QMap>
#include <QString>
#include <type_traits>

// Every cell of the lookup-table set by name: "Betriebsart 3", "SEN_Messbereich 2 1"; numbers as
// decimal text. Each table is walked over its own subscripts, so the names also show its extent.
using Cells = QMap<QString, QString>;

// A row that is itself a table is entered by recursion with the name so far: "SEN_Messbereich"
// becomes "SEN_Messbereich 1", then "SEN_Messbereich 1 0". Both bounds belong to the table.
template <typename T, int First, int Last>
void Add_Cells(Cells& cells, const QString& name, const Lookup_Table<T, First, Last>& table) {
    for (int code = First; code <= Last; ++code) {
        const QString cell = name + u' ' + QString::number(code);
        // The choice has to be made at compile time: a text does not fit QString::number, and a
        // number or text does not fit the recursive call.
        if constexpr (std::is_same_v<T, QString>)
            cells.insert(cell, table.at(code));
        else if constexpr (std::is_arithmetic_v<T>)
            cells.insert(cell, QString::number(table.at(code)));
        else
            Add_Cells(cells, cell, table.at(code));
    }
}

inline Cells All_Cells() {
    Cells cells;
    Add_Cells(cells, QStringLiteral("Betriebsart"), Betriebsart);
    Add_Cells(cells, QStringLiteral("Verbindung"), Verbindung);
    Add_Cells(cells, QStringLiteral("KanalTyp"), KanalTyp);
    Add_Cells(cells, QStringLiteral("SEN_Messbereich"), SEN_Messbereich);
    Add_Cells(cells, QStringLiteral("Seriell_Protokoll"), Seriell_Protokoll);
    // A single number, not a table, so its name has no subscript, and Cells_Of for
    // "Seriell_Protokoll" passes it over for want of the blank.
    cells.insert(QStringLiteral("Seriell_Protokoll_Max"), QString::number(Seriell_Protokoll_Max));
    Add_Cells(cells, QStringLiteral("Seriell_Messwert_Text"), Seriell_Messwert_Text);
    Add_Cells(cells, QStringLiteral("Polynom"), Polynom);
    Add_Cells(cells, QStringLiteral("Skalierung"), Skalierung);
    Add_Cells(cells, QStringLiteral("WindEinheit_Array"), WindEinheit_Array);
    Add_Cells(cells, QStringLiteral("Mini_Text"), Mini_Text);
    Add_Cells(cells, QStringLiteral("Maxi_Text"), Maxi_Text);
    Add_Cells(cells, QStringLiteral("Verarbeitung"), Verarbeitung);
    Add_Cells(cells, QStringLiteral("Formel"), Formel);
    Add_Cells(cells, QStringLiteral("SenText"), SenText);
    Add_Cells(cells, QStringLiteral("Sonderfunktion"), Sonderfunktion);
    Add_Cells(cells, QStringLiteral("PC_Sensor_Typ"), PC_Sensor_Typ);
    Add_Cells(cells, QStringLiteral("BerechnungsArt_WR"), BerechnungsArt_WR);
    Add_Cells(cells, QStringLiteral("BerechnungsArt_WG"), BerechnungsArt_WG);
    Add_Cells(cells, QStringLiteral("Intervall_Array"), Intervall_Array);
    Add_Cells(cells, QStringLiteral("Baud_Array"), Baud_Array);
    Add_Cells(cells, QStringLiteral("Handshake_Array"), Handshake_Array);
    Add_Cells(cells, QStringLiteral("Abruf_Array"), Abruf_Array);
    Add_Cells(cells, QStringLiteral("Frequenz_Array"), Frequenz_Array);
    Add_Cells(cells, QStringLiteral("DatenArt_W"), DatenArt_W);
    Add_Cells(cells, QStringLiteral("DatenArt"), DatenArt);
    Add_Cells(cells, QStringLiteral("DAC_Ausgabeart_Code"), DAC_Ausgabeart_Code);
    Add_Cells(cells, QStringLiteral("DAC_Ausgabeart_Text_57"), DAC_Ausgabeart_Text_57);
    Add_Cells(cells, QStringLiteral("DAC_Ausgabeart_Text"), DAC_Ausgabeart_Text);
    Add_Cells(cells, QStringLiteral("NMEA_Format"), NMEA_Format);
    return cells;
}

// The cells of one table ("DatenArt" leaves "DatenArt_W" out).
inline Cells Cells_Of(const Cells& cells, const QString& table) {
    // A name that no table has gives an empty map, not an error.
    Cells result;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        if (it.key().startsWith(table + u' '))
            result.insert(it.key(), it.value());
    }
    return result;
}
