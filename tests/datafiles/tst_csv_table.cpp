// The viewer's reader on written-out files: the mean-value file with either option set, the
// instant-value file, status names, short and empty lines, line ends, code page and width.
#include "datafiles/csv_table.h"
#include "platform/value_format.h"

#include <QtTest>

namespace {

// Every row's cells for the columns the titles give, joined by "|"; rows by " / ".
QString Rows(const CSV_Table& table) {
    // Builds the text the rows column of files() is compared with. A table without records gives
    // an empty string, while a record of three empty cells gives "||", so the two can be told
    // apart.
    QStringList rows;
    for (qsizetype row = 0; row < table.Row_Count(); ++row) {
        QStringList cells;
        // The titles set the width, not the record's own field count: under three titles the
        // record 1,2,3,4 gives 1|2|3, and the record 1 asks for cells 1 and 2 as well and gives
        // "1||".
        for (qsizetype field = 0; field < table.titles.size(); ++field)
            cells.append(table.Cell(row, field));
        rows.append(cells.join(u'|'));
    }
    return rows.join(QStringLiteral(" / "));
}

} // namespace

// Checks Read_CSV_Table from bytes to cells. files() runs once per row of files_data() and
// compares the station text, the titles and the cells flattened by Rows(); widest_file() generates
// its own input and asks for cells one by one.
class Tst_CSV_Table : public QObject {
    Q_OBJECT
private slots:
    void files_data() {
        // The values of a row are streamed in the order the columns are added here, while files()
        // fetches them by name, so a new column has to be added to all the rows in the same place.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("station");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("rows");

        // Numbers keep their spelling, .5 gets no leading zero. 99999951, 99999912 and 99999999
        // turn into status names, while 99999900 passes through as a number.
        QTest::newRow("mean values, decimal point")
            << QByteArray("WETTER | 0042 | 0 | 0\r\n"
                          "\"Datum\",\"Zeit\",\"T1\",\"T1 Min.\",\"T1 Max.\"\r\n"
                          "\"01.02.2026\",\"10:10:00\",.5,-.25,12.5\r\n"
                          "\"01.02.2026\",\"10:20:00\",99999951,99999951,99999951\r\n"
                          "\"01.02.2026\",\"24:00:00\",99999912,99999999,99999900\r\n")
            << "WETTER | 0042 | 0 | 0" << QStringList{"Datum", "Zeit", "T1", "T1 Min.", "T1 Max."}
            << "01.02.2026|10:10:00|.5|-.25|12.5"
               " / 01.02.2026|10:20:00|Power_On|Power_On|Power_On"
               " / 01.02.2026|24:00:00|Config|No-Data|99999900";
        // With a semicolon as separator the comma is the decimal sign and comes out as a point:
        // -,25 gives -.25. The comma inside the title stays text.
        QTest::newRow("mean values, decimal comma")
            << QByteArray("WETTER | 0042 | 1 | 1\r\n"
                          "\"Datum\";\"Zeit\";\"Wind, Mittel\"\r\n"
                          "\"02/01/2026\";\"10:10:00\";12,5\r\n"
                          "\"02/01/2026\";\"10:20:00\";-,25\r\n"
                          "\"02/01/2026\";\"10:30:00\";1,5E+16\r\n")
            << "WETTER | 0042 | 1 | 1" << QStringList{"Datum", "Zeit", "Wind, Mittel"}
            << "02/01/2026|10:10:00|12.5 / 02/01/2026|10:20:00|-.25"
               " / 02/01/2026|10:30:00|" +
                   [] {
                       // The expected text comes from the program's own formatter, so this cell
                       // ties the reader to Messwert_Format and not to a spelling fixed here.
                       qint32 flag = 0;
                       return Messwert_Format(1.5e16, 0, flag);
                   }();
        // No station line: the header is the station text, the first record the titles.
        QTest::newRow("instant values") << QByteArray("\"Datum\",\"Zeit\",\"WG\",\"WR\"\r\n"
                                                      "\"01.02.2026\",\"10:00:00\",3.5,Open-Ch\r\n"
                                                      "\"01.02.2026\",\"10:00:01\",3.6,271.0\r\n")
                                        << "\"Datum\",\"Zeit\",\"WG\",\"WR\""
                                        << QStringList{"01.02.2026", "10:00:00", "3.5", "Open-Ch"}
                                        << "01.02.2026|10:00:01|3.6|271.0";
        // A separator in quotes is text, two quotes are one: titles and cells keep their place.
        QTest::newRow("quoted separators and quotes, comma")
            << QByteArray(
                   "S\r\n"
                   "\"Datum\",\"Zeit\",\"T,Luft\",\"Feuchte \"\"rel\"\"\",\"x\"\";\"\"y\",\"W\"\r\n"
                   "\"01.02.2026\",\"10:00:00\",1.5,\"a,\"\"b\"\"\",3,4\r\n")
            << "S" << QStringList{"Datum", "Zeit", "T,Luft", "Feuchte \"rel\"", "x\";\"y", "W"}
            << "01.02.2026|10:00:00|1.5|a,\"b\"|3|4";
        // The fourth title holds a quoted comma between doubled quotes, which must not be taken
        // for the end of a field or for a sign that the comma separates.
        QTest::newRow("quoted separators, semicolon")
            << QByteArray("S\r\n\"Datum\";\"Zeit\";\"Druck;hPa,abs\";\"x\"\",\"\"y\";\"W\"\r\n"
                          "\"01.02.2026\";\"10:00:00\";1,5;2;3\r\n")
            << "S" << QStringList{"Datum", "Zeit", "Druck;hPa,abs", "x\",\"y", "W"}
            << "01.02.2026|10:00:00|1.5|2|3";
        // The blank line counts as a record of its own, and so does the final ",," although no
        // line end follows it: four records in all.
        QTest::newRow("short, empty and long lines; no line end at the end")
            << QByteArray("S\r\n\"A\",\"B\",\"C\"\r\n1\r\n\r\n1,2,3,4\r\n,,") << "S"
            << QStringList{"A", "B", "C"} << "1|| / || / 1|2|3 / ||";
        // The semicolon wins over the comma, so "B","C" is one title, B,C, with its quotes
        // removed. The lines here end in a bare line feed.
        QTest::newRow("header with both: semicolon and comma")
            << QByteArray("S\n\"A\";\"B\",\"C\"\n1,5;2\n") << "S" << QStringList{"A", "B,C"}
            << "1.5|2";
        // Here 2,5 is two fields, because the comma separates. The 5 has no title and is missing
        // from the expected row.
        QTest::newRow("header without quotes: commas, leading blanks dropped")
            << QByteArray("S\nA,  B\n  1, 2,5\n") << "S" << QStringList{"A", "B"} << "1|2";
        // The literal is split after \xB0 because C is a hex digit and would otherwise be read as
        // part of the escape.
        QTest::newRow("code page 1252") << QByteArray("Kl\xE4ranlage\r\n\"Datum\",\"T \xB0"
                                                      "C\"\r\n")
                                        << "Kläranlage" << QStringList{"Datum", "T °C"} << "";
        // The first line is station text even when it looks like a title, and it keeps its quotes,
        // which titles lose.
        QTest::newRow("one line") << QByteArray("\"only\"\r\n") << "\"only\"" << QStringList()
                                  << "";
        QTest::newRow("empty file") << QByteArray() << "" << QStringList() << "";
    }

    void files() {
        QFETCH(QByteArray, file);
        const CSV_Table table = Read_CSV_Table(file);
        // Derived from the input and not from a column: a single byte is enough for a station line
        // to count as present.
        QCOMPARE(table.has_station, !file.isEmpty());
        QTEST(table.station_text, "station");
        QTEST(table.titles, "titles");
        QTEST(Rows(table), "rows");
    }

    // No field limit: 182 fields (60 channels with minimum and maximum, date and time), every
    // column and every cell.
    void widest_file() {
        QByteArray file = "WIDE | 0001 | 0 | 0\r\n\"Datum\",\"Zeit\"";
        // 180 titles join Datum and Zeit, which makes the 182 fields checked below.
        for (int column = 1; column <= 180; ++column)
            file += ",\"K" + QByteArray::number(column) + '"';
        file += "\r\n";
        for (int row = 0; row < 3; ++row) {
            file += "\"01.02.2026\",\"10:0" + QByteArray::number(row) + ":00\"";
            // row * 1000 + column differs for all cells, 1180 being the last of row 1 and 2001 the
            // first of row 2, so a shifted cell or row shows up.
            for (int column = 1; column <= 180; ++column)
                file += ',' + QByteArray::number(row * 1000 + column);
            file += "\r\n";
        }
        const CSV_Table table = Read_CSV_Table(file);
        QCOMPARE(table.titles.size(), 182);
        QCOMPARE(table.titles.last(), QStringLiteral("K180"));
        QCOMPARE(table.Row_Count(), 3);
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(table.Field_Count(row), 182);
            QCOMPARE(table.Cell(row, 1), QStringLiteral("10:0%1:00").arg(row));
            // Column 1 sits at index 2, behind date and time, hence column + 1.
            for (int column = 1; column <= 180; ++column)
                QCOMPARE(table.Cell(row, column + 1), QString::number(row * 1000 + column));
        }
    }
};

// The reader needs no window, so a core application is enough. The moc include below is needed
// because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(Tst_CSV_Table)
#include "tst_csv_table.moc"
