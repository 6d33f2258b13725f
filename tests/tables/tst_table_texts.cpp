// The language step of the table fill against real language files.
#include "platform/cp1252.h"
#include "platform/program_state.h"
#include "support/debug_capture.h"
#include "support/test_files.h"
#include "table_cells.h"
#include "tables/init_global_array.h"
#include "tables/table_texts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <new>

namespace {
// Expected in a keyed row when the language is not "DEUTSCH" and the file has no entry for the
// row's key.
const QString Marker = QStringLiteral("§§§§§§");

// The rows that carry a language key, as cell names of All_Cells: 178 in all.
QStringList Keyed_Cells() {
    // One run of rows of one table, both ends included. The column carries its own blank, so that
    // "" leaves no second blank in the cell name.
    struct Keyed {
        const char* table;
        const char* column; // "" for a table of one column
        int first;
        int last;
    };
    // KanalTyp takes two runs because its row 4 has no key and keeps "n/a". SEN_Messbereich and
    // PC_Sensor_Typ have keys in one column only.
    const Keyed keyed[] = {
        {"Betriebsart", "", 0, 3},
        {"Verbindung", "", 0, 1},
        {"KanalTyp", "", 0, 3},
        {"KanalTyp", "", 5, 5},
        {"SEN_Messbereich", "2 ", 1, 4},
        {"Polynom", "", 1, 5},
        {"Skalierung", "", 0, 5},
        {"Mini_Text", "", 0, 1},
        {"Maxi_Text", "", 0, 1},
        {"Verarbeitung", "", 0, 19},
        {"Formel", "", 0, 22},
        {"SenText", "", 0, 23},
        {"Sonderfunktion", "", 0, 5},
        {"PC_Sensor_Typ", "1 ", 1, 26},
        {"BerechnungsArt_WR", "", 0, 1},
        {"BerechnungsArt_WG", "", 0, 1},
        {"Handshake_Array", "", 0, 1},
        {"DatenArt_W", "", 0, 3},
        {"DatenArt", "", 0, 3},
        {"DAC_Ausgabeart_Text_57", "", 0, 15},
        {"DAC_Ausgabeart_Text", "", 0, 15},
        {"NMEA_Format", "", 0, 2},
    };
    QStringList cells;
    // The arg with two texts fills %1 and %2 together and leaves %3 for the row:
    // "SEN_Messbereich", "2 " and 1 give "SEN_Messbereich 2 1".
    for (const Keyed& table : keyed) {
        for (int row = table.first; row <= table.last; ++row)
            cells.append(QString::fromLatin1("%1 %2%3").arg(table.table, table.column).arg(row));
    }
    return cells;
}

// "SEN_Messbereich 2 1" is read with "C_SEN_Messbereich_21".
QString Key_Of(const QString& cell) {
    // The first blank has to become the underscore before the others are removed: "PC_Sensor_Typ 1
    // 26" turns into "PC_Sensor_Typ_1 26", then "PC_Sensor_Typ_126". Column and row thus stand
    // together without a separator.
    QString key = cell;
    key.replace(key.indexOf(u' '), 1, u'_');
    return QStringLiteral("C_") + key.remove(u' ');
}

// A key for every text cell, the cells without a language key included.
QByteArray Every_Key(const Cells& german) {
    // Each value is its own key in angle brackets, so a cell's text shows which key it was read
    // with.
    QByteArray file = "[FELDINIT]\r\n";
    for (auto it = german.cbegin(); it != german.cend(); ++it)
        file +=
            To_Cp1252(Key_Of(it.key()) + QStringLiteral("=<") + Key_Of(it.key()) + u'>') + "\r\n";
    return file;
}
} // namespace

// The tables and the language settings are program-wide, so each test sets the language and fills
// the tables again before it checks anything, and does not rely on what the test before it left.
// The German cells kept by initTestCase are the reference for all of them.
class Tst_Table_Texts : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    Cells german;
    QStringList keyed;
    int files = 0;

    // A new name each time: the reader keeps files it has parsed.
    QString Write_Language(const QByteArray& bytes) {
        const QString path = dir.filePath(QStringLiteral("LANG%1.INI").arg(++files));
        // On failure QVERIFY returns without a value, which a method returning a path cannot do;
        // qFatal ends the run instead.
        if (!Write_File(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        // The language has to be set before the fill, and the cells taken after it, or the
        // reference would not be the German one.
        Current_Language = QStringLiteral("DEUTSCH");
        Language_File = dir.filePath(QStringLiteral("NONE.INI"));
        Init_Global_Array();
        german = All_Cells();
        keyed = Keyed_Cells();
        QCOMPARE(keyed.size(), 178);
        // A row listed twice would keep the count at 178 while one row fewer is tested.
        QCOMPARE(keyed.removeDuplicates(), 0);
    }

    // Language, file (null: no file) and the texts expected in keyed rows (others: the marker).
    void language_step_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Cells>("texts");

        // Holds a wanted key in the wrong section, and a section whose name merely begins with
        // FELDINIT. Neither may supply a text.
        const QByteArray other_section = "[BUTTONS]\r\nC_Betriebsart_0=Standard 1 Hz\r\n"
                                         "[FELDINIT2]\r\nC_KanalTyp_0=analogue\r\n";
        QTest::newRow("no section FELDINIT") << "ENGLISH" << other_section << Cells{};
        // A null array stands for a missing file; an empty one that is not null would be written
        // as an empty file.
        QTest::newRow("no language file") << "ENGLISH" << QByteArray() << Cells{};
        QTest::newRow("no language chosen") << "" << other_section << Cells{};
        // The language name is compared with its case: "deutsch" gets the marker in its keyed rows
        // like a foreign language.
        QTest::newRow("lower case is not German") << "deutsch" << other_section << Cells{};

        // Decoys: rows without a key, a key without the column digit, another section.
        const QByteArray some = "[BUTTONS]\r\n"
                                "C_Betriebsart_1=wrong section\r\n"
                                "[FELDINIT]\r\n"
                                "C_Betriebsart_0=Standard 1 Hz\r\n"
                                "C_KanalTyp_4=never read\r\n"
                                "C_Polynom_0=never read\r\n"
                                "C_SEN_Messbereich_21=Pulse\r\n"
                                "C_SEN_Messbereich_1=never read\r\n"
                                "C_PC_Sensor_Typ_10=without column\r\n"
                                "C_PC_Sensor_Typ_126=State\r\n"
                                "C_PC_Sensor_Typ_226=never read\r\n"
                                "C_Verarbeitung_11=\r\n"
                                "C_Verarbeitung_19=Sum|>0_1\r\n"
                                "C_DAC_Ausgabeart_Text_57_15=V WD 180\xB0 offset 6 Hz\r\n"
                                "C_WindEinheit_Array_1=never read\r\n"
                                "C_Seriell_Protokoll_0=never read\r\n";
        // "Verarbeitung 11" has an entry with nothing after the equals sign, and is expected
        // empty, not as the marker. C_PC_Sensor_Typ_10 fits no keyed cell: row 10 of column 1 is
        // read with 110, and row 0 of that column has no key. The byte B0 has to arrive as the
        // degree sign.
        QTest::newRow("some keys") << "ENGLISH" << some
                                   << Cells{
                                          {"Betriebsart 0", "Standard 1 Hz"},
                                          {"SEN_Messbereich 2 1", "Pulse"},
                                          {"PC_Sensor_Typ 1 26", "State"},
                                          {"Verarbeitung 11", ""},
                                          {"Verarbeitung 19", "Sum|>0_1"},
                                          {"DAC_Ausgabeart_Text_57 15", "V WD 180° offset 6 Hz"},
                                      };

        // The file has an entry for each cell, but only the keyed ones are expected to change.
        Cells own_keys;
        for (const QString& cell : keyed)
            own_keys.insert(cell, u'<' + Key_Of(cell) + u'>');
        QTest::newRow("every key") << "ENGLISH" << Every_Key(german) << own_keys;
    }
    void language_step() {
        QFETCH(QString, language);
        QFETCH(QByteArray, file);
        QFETCH(Cells, texts);
        Current_Language = language;
        Language_File =
            file.isNull() ? dir.filePath(QStringLiteral("MISSING.INI")) : Write_Language(file);
        // The fill reads the language and the file name when it is called, so both are set first.
        Init_Global_Array();

        // Starting from the German cells also demands that the rows without a key stay as they
        // were.
        Cells expected = german;
        for (const QString& cell : std::as_const(keyed))
            expected[cell] = texts.value(cell, Marker);
        const Cells actual = All_Cells();
        // Compared cell by cell, so that a failure names the cell and the text it holds.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QVERIFY2(actual.value(it.key()) == it.value(),
                     qPrintable(it.key() + QStringLiteral(": ") + actual.value(it.key())));
        QCOMPARE(KanalTyp.at(4), QStringLiteral("n/a"));
        QCOMPARE(Polynom.at(0), QStringLiteral("---"));
    }

    void german_reads_no_language_file() {
        Current_Language = QStringLiteral("DEUTSCH");
        // With an entry for each cell in the file, a single read would put a bracketed key in
        // place of a German text and break the comparison.
        Language_File = Write_Language(Every_Key(german));
        Init_Global_Array();
        QCOMPARE(All_Cells(), german);
    }

    // One key's read throws: its row keeps the text it had, one error line is written, and the
    // rows after it are still replaced.
    void a_failed_read_keeps_the_german_row() {
        Current_Language = QStringLiteral("DEUTSCH");
        Init_Global_Array();
        // Has to exist before the replacement starts, or the error line would be missed.
        Debug_Capture capture;
        Replace_Table_Texts([](const QString& key) -> QString {
            if (key == QStringLiteral("C_Formel_3"))
                throw std::bad_alloc();
            return key;
        });
        QCOMPARE(capture.lines,
                 QStringList{QStringLiteral("***  Runtime Error : 7 in KORVEL_Cmd   procedure: "
                                            "Init_Global_Array")});
        QCOMPARE(Formel.at(3), german.value(QStringLiteral("Formel 3")));
        // The neighbours on both sides and the last keyed row of the last table show that the loop
        // went on after the exception.
        QCOMPARE(Formel.at(2), QStringLiteral("C_Formel_2"));
        QCOMPARE(Formel.at(4), QStringLiteral("C_Formel_4"));
        QCOMPARE(NMEA_Format.at(2), QStringLiteral("C_NMEA_Format_2"));
    }
};

// The class with Q_OBJECT is defined in this source file, so moc's output is included after it;
// without it the test slots would not be known.
QTEST_GUILESS_MAIN(Tst_Table_Texts)
#include "tst_table_texts.moc"
