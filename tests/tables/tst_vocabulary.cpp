// The German rows of the lookup tables, their extents and reads by out-of-range codes.
#include "platform/cp1252.h"
#include "platform/program_state.h"
#include "table_cells.h"
#include "tables/init_global_array.h"

#include <QtTest>

#include <limits>

namespace {
// Two digits with a leading zero, three blanks and "n/a": 7 gives "07   n/a", eight characters.
QString Placeholder(int value) {
    return QStringLiteral("%1   n/a").arg(value, 2, 10, QLatin1Char('0'));
}

// Tries the codes next to both ends and the two extremes of qint64; for Betriebsart, rows 0 to 9,
// the near ones are -1 and 10. The extremes need the range check to be made at full width: the
// smallest qint64 cut to 32 bits is 0, a row that exists. Row{} is the empty text or the number 0,
// depending on the table.
template <typename Table> void Outside_Reads_Empty(const Table& table) {
    using Row = typename Table::Row;
    for (qint64 code : {qint64(Table::first) - 1, qint64(Table::last) + 1,
                        std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()}) {
        QVERIFY(!Table::contains(code));
        QVERIFY2(table.at(code) == Row{}, qPrintable(QString::number(code)));
    }
}
} // namespace

// The tables are filled once, in German, and the tests only read them and the cells taken from
// them, so each test can also be run alone.
class Tst_Vocabulary : public QObject {
    Q_OBJECT
    Cells cells;

private slots:
    void initTestCase() {
        // Set before the fill, as another language would replace the rows that have a language
        // key.
        Current_Language = QStringLiteral("DEUTSCH");
        Init_Global_Array();
        cells = All_Cells();
    }

    void german_rows_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("text");
        // The cell name doubles as the name of the data row, so a failure shows the cell. The
        // texts hold umlauts and degree signs and are therefore decoded as UTF-8.
        const auto row = [](const char* cell, const char* text) {
            QTest::newRow(cell) << QString::fromUtf8(cell) << QString::fromUtf8(text);
        };
        // Texts are compared character by character, blanks included: "DAC_Ausgabeart_Text_57 12"
        // ends in one, and several others have two or three in a row.
        row("Betriebsart 3", "Schiff 2 Hz");
        // An empty text here means a row that exists and is unfilled, not a subscript beyond the
        // table's end.
        row("Betriebsart 4", "");
        row("Betriebsart 9", "");
        row("KanalTyp 4", "n/a");
        row("KanalTyp 5", "virtuell");
        row("KanalTyp 6", "");
        row("SEN_Messbereich 1 3", "5V unipolar");
        row("SEN_Messbereich 2 3", "Status aktiv=high");
        row("Seriell_Protokoll 12", "mist[a]'SDI-12 on RS485'");
        row("Seriell_Protokoll 14", "Pluvio 1  DWD");
        row("Seriell_Protokoll 20", "n/a");
        // Lower than the table's last subscript, which is 20.
        row("Seriell_Protokoll_Max", "17");
        row("Seriell_Messwert_Text 1 10", "MTA Air Temperature °C");
        row("Seriell_Messwert_Text 1 13", "13   n/a");
        row("Seriell_Messwert_Text 1 98", "Bad Signal");
        row("Seriell_Messwert_Text 1 99", "99   n/a");
        row("Seriell_Messwert_Text 5 5", "Cloud Base 2  m");
        row("Seriell_Messwert_Text 7 7", "Cloud Base 3  m");
        row("Seriell_Messwert_Text 8 0", "Precipitation mm/m²");
        row("Seriell_Messwert_Text 8 1", "Heation ON OFF");
        row("Seriell_Messwert_Text 15 2", "Temprature");
        row("Seriell_Messwert_Text 16 20", "Error tipping bucket");
        row("Polynom 0", "---");
        row("Skalierung 3", "n/a");
        row("Skalierung 15", "");
        row("WindEinheit_Array 4", "mph");
        row("Verarbeitung 5", "letzter gültiger Messwert im Speicherintervall");
        row("Verarbeitung 9", "---");
        row("Verarbeitung 10", "Summe   Niederschlag  ohne Korrektur");
        row("Verarbeitung 11", "Summe   Niederschlag mit Korrektur ");
        row("Verarbeitung 19", "Summe  > 0  ==>  Summe = 1");
        row("Formel 3", "Taupunkttemperatur (Thermo- Hygrometer)");
        row("Formel 4", "relative Feuchte (Lufttemperatur & Taupunkttemperatur)");
        row("SenText 8", "Stationshöhe");
        row("SenText 21", "Pisten-Lichtstärke");
        row("SenText 22", "Extinktionskoeffizent");
        row("Sonderfunktion 1", "Wert < Minimum ==> 0");
        row("PC_Sensor_Typ 1 1", "A_______");
        row("PC_Sensor_Typ 1 11", "K________");
        row("PC_Sensor_Typ 1 24", "Blattnässe");
        row("PC_Sensor_Typ 2 0", "-");
        row("BerechnungsArt_WR 0", "vektoriell mit WG = 1 m/s");
        row("BerechnungsArt_WG 0", "vektoriell mit gewählter WR");
        row("Handshake_Array 1", "RTS / CTS");
        row("Frequenz_Array 3", "6 Hz");
        row("Frequenz_Array 4", "");
        row("DatenArt 1", "---");
        row("DatenArt_W 2", "Avr 2 Min.");
        row("DAC_Ausgabeart_Text_57 2", "mA WR 540° freie Sklaierung");
        row("DAC_Ausgabeart_Text_57 4", "mA  WR 180° Offset  6 Hz");
        row("DAC_Ausgabeart_Text_57 7", "V  WR  540° freie Skalierung");
        row("DAC_Ausgabeart_Text_57 9", "V  U1 U2 U3 N  6 Hz");
        row("DAC_Ausgabeart_Text_57 12", "V  U1 U2 U3 A ");
        row("DAC_Ausgabeart_Text_57 13", "V  U1 U2 U3 A 6 Hz");
        row("DAC_Ausgabeart_Text 8", "n/a");
        row("DAC_Ausgabeart_Text 13", "n/a");
        row("DAC_Ausgabeart_Text 15", "V WR 180° Offset  6 Hz");
        row("NMEA_Format 0", "führende Leerzeichen");
        row("NMEA_Format 2", "variable Länge");
    }
    void german_rows() {
        QFETCH(QString, cell);
        QFETCH(QString, text);
        // QMap::value gives an empty text for a name it lacks, so without this check a missing
        // cell would pass for an empty row.
        QVERIFY2(cells.contains(cell), qPrintable(cell));
        QCOMPARE(cells.value(cell), text);
    }

    // In code page 1252 the degree sign, the superscript two and the umlauts take one byte each,
    // where UTF-8 takes two. A table text decoded wrongly would show here as other bytes or a
    // different length.
    void special_characters_are_single_code_page_bytes() {
        QCOMPARE(To_Cp1252(DAC_Ausgabeart_Text.at(3)), QByteArray("mA  WR 180\xB0 Offset"));
        QCOMPARE(To_Cp1252(Seriell_Messwert_Text.at(12, 1)),
                 QByteArray("Rain amount accumulated mm/m\xB2"));
        QCOMPARE(To_Cp1252(NMEA_Format.at(0)), QByteArray("f\xFChrende Leerzeichen"));
        QCOMPARE(To_Cp1252(SenText.at(9)), QByteArray("H\xF6hendifferenz"));
        // The 35 bytes include the three blanks after "Summe" and the one at the end.
        QCOMPARE(To_Cp1252(Verarbeitung.at(11)).size(), 35);
    }

    // The count covers both subscripts: PC_Sensor_Typ has columns 1 to 2 and rows 0 to 26, so 2 x
    // 27 = 54 cells, and Seriell_Messwert_Text has 21 x 100 = 2100.
    void extents_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("count");
        const auto row = [](const char* table, const char* first, const char* last, int count) {
            QTest::newRow(table) << QString::fromLatin1(table) << QString::fromLatin1(first)
                                 << QString::fromLatin1(last) << count;
        };
        row("Betriebsart", "0", "9", 10);
        row("Verbindung", "0", "1", 2);
        row("KanalTyp", "0", "6", 7);
        row("SEN_Messbereich", "1 0", "2 8", 18);
        row("Seriell_Protokoll", "0", "20", 21);
        row("Seriell_Messwert_Text", "0 0", "20 99", 2100);
        row("Polynom", "0", "5", 6);
        row("Skalierung", "0", "15", 16);
        row("WindEinheit_Array", "0", "4", 5);
        row("Mini_Text", "0", "1", 2);
        row("Maxi_Text", "0", "1", 2);
        row("Verarbeitung", "0", "19", 20);
        row("Formel", "0", "22", 23);
        row("SenText", "0", "23", 24);
        row("Sonderfunktion", "0", "5", 6);
        row("PC_Sensor_Typ", "1 0", "2 26", 54);
        row("BerechnungsArt_WR", "0", "1", 2);
        row("BerechnungsArt_WG", "0", "1", 2);
        row("Intervall_Array", "0", "9", 10);
        row("Baud_Array", "0", "10", 11);
        row("Handshake_Array", "0", "1", 2);
        row("Abruf_Array", "0", "1", 2);
        row("Frequenz_Array", "0", "6", 7);
        row("DatenArt_W", "0", "3", 4);
        row("DatenArt", "0", "3", 4);
        row("DAC_Ausgabeart_Code", "0", "15", 16);
        row("DAC_Ausgabeart_Text_57", "0", "15", 16);
        row("DAC_Ausgabeart_Text", "0", "15", 16);
        row("NMEA_Format", "0", "2", 3);
    }
    void extents() {
        QFETCH(QString, table);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(int, count);
        // The names come from walking each subscript without gaps, so the first name, the last
        // name and the count together fix the extent. Unfilled rows count too.
        const Cells rows = Cells_Of(cells, table);
        QCOMPARE(rows.size(), count);
        QVERIFY(rows.contains(table + u' ' + first));
        QVERIFY(rows.contains(table + u' ' + last));
    }

    void number_tables() {
        // Brings each table's rows to one list type, so that tables of numbers can be compared
        // with plain lists, order included.
        const auto values = [](const auto& table) {
            QList<qint32> list;
            for (qint32 value : table.rows())
                list.append(value);
            return list;
        };
        // The parentheses keep the commas inside the braces from being read as separators between
        // the macro's arguments.
        QCOMPARE(values(Intervall_Array), (QList<qint32>{1, 2, 3, 5, 6, 10, 15, 20, 30, 60}));
        QCOMPARE(values(Baud_Array), (QList<qint32>{150, 300, 600, 1200, 2400, 4800, 9600, 19200,
                                                    38400, 57600, 115200}));
        QCOMPARE(values(DAC_Ausgabeart_Code), (QList<qint32>{1, 4, 11, 51, 54, 101, 104, 111, 121,
                                                             124, 131, 134, 141, 144, 151, 154}));
    }

    // row_of is the way back from a value to its subscript: 60 stands in row 9 of Intervall_Array.
    // A value the table lacks gives -1, which cannot be mistaken for a row, as these tables start
    // at 0.
    void values_map_back_to_their_rows() {
        QCOMPARE(Intervall_Array.row_of(60), 9);
        QCOMPARE(Intervall_Array.row_of(1), 0);
        QCOMPARE(Intervall_Array.row_of(4), -1);
        // 0 is also what reading outside a number table gives, so such a result does not lead back
        // to a row.
        QCOMPARE(Intervall_Array.row_of(0), -1);
        QCOMPARE(Baud_Array.row_of(115200), 10);
        QCOMPARE(Baud_Array.row_of(14400), -1);
        QCOMPARE(DAC_Ausgabeart_Code.row_of(154), 15);
        QCOMPARE(DAC_Ausgabeart_Code.row_of(0), -1);
    }

    // Every protocol's column: the named values and placeholders of eight characters elsewhere.
    void serial_values_are_named_or_placeholders() {
        // Indexed by protocol, 0 to 20. A protocol with 0 has nothing but placeholders in its
        // hundred values.
        const int named_per_protocol[21] = {0, 27, 1, 0, 11, 8,  1, 10, 4, 9, 0,
                                            1, 20, 2, 3, 7,  21, 0, 0,  0, 0};
        for (int protocol = 0; protocol <= 20; ++protocol) {
            int named = 0;
            for (int value = 0; value <= 99; ++value) {
                const QString& text = Seriell_Messwert_Text.at(protocol, value);
                // No cell of this table may be empty, not even for a protocol without named
                // values.
                QVERIFY(!text.isEmpty());
                if (text != Placeholder(value))
                    ++named;
            }
            QVERIFY2(named == named_per_protocol[protocol], qPrintable(QString::number(protocol)));
        }
        // The counts above rest on the helper, so its own result is checked against a literal.
        QCOMPARE(Placeholder(7), QStringLiteral("07   n/a"));
        QCOMPARE(Placeholder(7).size(), 8);
    }

    void sensor_type_letters() {
        QCOMPARE(PC_Sensor_Typ.at(2, 0), QStringLiteral("-"));
        // Row 1 is A and row 26 is Z: the letter lies row - 1 places after A. Row 0 stands before
        // the letters and holds a dash.
        for (int row = 1; row <= 26; ++row)
            QCOMPARE(PC_Sensor_Typ.at(2, row), QString(QChar(u'A' + row - 1)));
        QCOMPARE(PC_Sensor_Typ.at(1, 0), QStringLiteral("---"));
        QCOMPARE(PC_Sensor_Typ.at(1, 26), QStringLiteral("Zustand"));
    }

    // The windows list the filled rows, so position = row only while the gaps are at the end.
    void range_columns_keep_their_empty_rows_last() {
        for (int column = 1; column <= 2; ++column) {
            int filled = 0;
            // Ends even if a column were filled to its last row, because row 9 is outside the
            // table and reads empty.
            while (!SEN_Messbereich.at(column, filled).isEmpty())
                ++filled;
            // Column 1 fills rows 0 to 6 and column 2 rows 0 to 4; from there to row 8 each row
            // has to be empty. A filled row after a gap would fail below.
            QCOMPARE(filled, column == 1 ? 7 : 5);
            for (int row = filled; row <= 8; ++row)
                QVERIFY(SEN_Messbereich.at(column, row).isEmpty());
        }
    }

    void codes_outside_a_table_read_empty() {
        Outside_Reads_Empty(Betriebsart);
        Outside_Reads_Empty(KanalTyp);
        Outside_Reads_Empty(Formel);
        Outside_Reads_Empty(Intervall_Array);
        Outside_Reads_Empty(Baud_Array);
        Outside_Reads_Empty(DAC_Ausgabeart_Code);
        // One subscript on a table with two gives a table in its own right, here with rows 0 to 8,
        // which has to keep the same rule.
        Outside_Reads_Empty(SEN_Messbereich.at(1));
        Outside_Reads_Empty(Seriell_Messwert_Text.at(1));
        // The largest value of a byte, far beyond the last row, 6.
        QVERIFY(KanalTyp.at(quint8(255)).isEmpty());
        // In a table of numbers the empty row is 0.
        QCOMPARE(Baud_Array.at(-1), 0);
        // Two subscripts: either one outside gives the empty text.
        QVERIFY(SEN_Messbereich.at(0, 1).isEmpty());
        QVERIFY(SEN_Messbereich.at(3, 1).isEmpty());
        QVERIFY(SEN_Messbereich.at(2, 9).isEmpty());
        QVERIFY(PC_Sensor_Typ.at(1, 27).isEmpty());
        QVERIFY(Seriell_Messwert_Text.at(21, 0).isEmpty());
        QVERIFY(Seriell_Messwert_Text.at(-1, 5).isEmpty());
        QVERIFY(Seriell_Messwert_Text.at(1, 100).isEmpty());
        QVERIFY(Seriell_Messwert_Text.at(1, -1).isEmpty());
        // A first subscript outside still gives a whole table of 100 rows, so a second subscript
        // can be applied to it, as in the reads above.
        QCOMPARE(Seriell_Messwert_Text.at(21).rows().size(), std::size_t(100));
    }
};

// Runs the tests on a QCoreApplication: the tables need no window system.
QTEST_GUILESS_MAIN(Tst_Vocabulary)
#include "tst_vocabulary.moc"
