// How logger blocks hold values: the byte sum that closes them, zero-terminated texts, references
// from 0, and rows looked up as rates and minutes.
#include "records/cfg_conventions.h"
#include "records/empty_channel.h"
#include "records/station_block.h"

#include "record_image.h"
#include "support/debug_capture.h"
#include "tst_cfg_fixture.h"

#include <QtTest>
#include <limits>

// Checks the conventions on their own first and then, for the rows, through Build and Rebuild, so
// that a failure here points at the rule and not at a block's layout.
class Tst_Cfg_Conventions : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once, before the first test function.
    void initTestCase() { Cfg_Start_Up(); }

    void checksum_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<quint32>("sum");
        QTest::newRow("empty") << QByteArray() << 0u;
        // Nothing is left once the last 4 bytes are set aside, so the sum is 0; the count must not
        // go below zero for shorter data.
        QTest::newRow("4 bytes or fewer") << QByteArray("\xFF\xFF\xFF\xFF", 4) << 0u;
        // 0x80 has to count as 128. Taken as a signed char it would add -128.
        QTest::newRow("5 bytes: only the first") << QByteArray("\x80\x01\x02\x03\x04", 5) << 128u;
        QTest::newRow("512 zero bytes") << QByteArray(512, '\0') << 0u;
        // 508 * 255 = 129540, more than 16 bits hold, so the sum needs the full 32.
        QTest::newRow("bytes count unsigned") << QByteArray(512, '\xFF') << 508u * 255u;
        QTest::newRow("largest file") << QByteArray(33804, '\xFF') << 33800u * 255u;
    }
    void checksum() {
        QFETCH(QByteArray, data);
        QFETCH(quint32, sum);
        QCOMPARE(CFG_Checksum(data), sum);
    }

    // The last 4 bytes never count, but decide the check.
    void check_value_in_the_last_four_bytes() {
        QByteArray block(512, '\0');
        // A zero block passes: the sum 0 equals the 0 stored at its end.
        QCOMPARE(Check_CFG_Checksum(block), 1);

        // 0x10 + 0xF0 = 16 + 240 = 0x100. With signed bytes the two would cancel to 0, and the
        // block would pass with its zero ending.
        block[7] = '\x10';
        block[300] = '\xF0';
        const quint32 sum = CFG_Checksum(block);
        QCOMPARE(sum, 0x100u);
        QCOMPARE(Check_CFG_Checksum(block), 0);
        // 0x100 stored low byte first. The sum stays the same although the block changed, because
        // these bytes are outside it.
        block.replace(508, 4, QByteArray::fromHex("00010000"));
        QCOMPARE(CFG_Checksum(block), sum);
        QCOMPARE(Check_CFG_Checksum(block), 1);
        // The same number with its high byte first. It is rejected, which fixes the byte order of
        // the stored sum.
        block.replace(508, 4, QByteArray::fromHex("00000100"));
        QCOMPARE(Check_CFG_Checksum(block), 0);

        Station_Block closed{};
        // Four different bytes whose sum is 1 + 2 + 3 + 4 = 10, whatever their order; the rest of
        // the block is zero, so 0A 00 00 00 is expected at the end.
        closed.Stationsnummer = 0x01020304;
        Close_Block(closed);
        QCOMPARE(Bytes_Of(closed).right(4), QByteArray::fromHex("0A000000"));
        QCOMPARE(Check_CFG_Checksum(Block_Bytes(closed)), 1);
    }

    void text_to_logger_data() {
        // The field's former content is part of each case, because the function writes the text
        // and one NUL and leaves the bytes behind them alone.
        QTest::addColumn<QByteArray>("before"); // the 36-byte field
        QTest::addColumn<QByteArray>("pc");
        QTest::addColumn<bool>("trim");
        QTest::addColumn<QByteArray>("after");
        const QByteArray zero(36, '\0');
        QTest::newRow("short text in a zero field")
            << zero << QByteArray("abc").leftJustified(32) << true
            << QByteArray("abc").leftJustified(36, '\0');
        // "xyz" and its NUL cover "abcd"; "efghij" stays. A caller who wants a clean field has to
        // clear it first.
        QTest::newRow("a longer text's tail stays")
            << QByteArray("abcdefghij").leftJustified(36, '\0') << QByteArray("xyz") << true
            << QByteArray("xyz\0efghij", 10).leftJustified(36, '\0');
        const QByteArray full = "0123456789abcdefghijklmnopqrstuv";
        QTest::newRow("32 characters kept") << zero << full << true << full.leftJustified(36, '\0');
        // At most 35 of the 36 bytes go to text, so that the NUL always has room: 32 characters
        // and "wxy" remain.
        QTest::newRow("40 characters cut to 35")
            << zero << full + "wxyzABCD" << true << (full + "wxy").leftJustified(36, '\0');
        QTest::newRow("blanks around a word") << zero << QByteArray("  Wind  ").leftJustified(32)
                                              << true << QByteArray("Wind").leftJustified(36, '\0');
        // Trimming leaves an empty text, which is still written: the NUL goes to byte 0 and the
        // other 35 bytes keep their x.
        QTest::newRow("only blanks: one NUL") << QByteArray(36, 'x') << QByteArray(32, ' ') << true
                                              << QByteArray(1, '\0') + QByteArray(35, 'x');
        // Just the blank at the end is cut. The tabs stay, unlike with a trim that takes all white
        // space.
        QTest::newRow("tabs are no blanks")
            << zero << QByteArray("\tA\t ") << true << QByteArray("\tA\t").leftJustified(36, '\0');
        QTest::newRow("a NUL in the text ends it")
            << zero << QByteArray("ab\0cd", 5) << true << QByteArray("ab").leftJustified(36, '\0');
        // The way the station name is sent: leading and padding blanks count as text, and the NUL
        // comes after the 32nd character.
        QTest::newRow("untrimmed keeps the blanks")
            << zero << QByteArray(" Nord").leftJustified(32) << false
            << QByteArray(" Nord").leftJustified(32) + QByteArray(4, '\0');
    }
    void text_to_logger() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, pc);
        QFETCH(bool, trim);
        QFETCH(QByteArray, after);
        // Works on a copy, since the function writes in place.
        QByteArray field = before;
        Text_To_Logger(field.data(), 36, pc, trim ? Trim::Blanks : Trim::None);
        QCOMPARE(field, after);
    }

    void text_from_logger_data() {
        QTest::addColumn<QByteArray>("logger"); // a 20-byte field
        QTest::addColumn<bool>("trim");
        QTest::addColumn<QByteArray>("pc"); // a 16-character field
        // What stands behind the NUL is leftover and must not reach the record, which is padded
        // with blanks instead.
        QTest::newRow("up to the NUL") << QByteArray("K1\0junk", 7).leftJustified(20, '\0') << false
                                       << QByteArray("K1").leftJustified(16);
        // A field without a NUL is read to its 20th byte and no further, then cut to the 16
        // characters the record has room for.
        QTest::newRow("no NUL: all bytes, cut")
            << QByteArray(20, 'Z') << false << QByteArray(16, 'Z');
        QTest::newRow("trimmed") << QByteArray("  10.0.0.1 ").leftJustified(20, '\0') << true
                                 << QByteArray("10.0.0.1").leftJustified(16);
        QTest::newRow("untrimmed") << QByteArray("  x ").leftJustified(20, '\0') << false
                                   << QByteArray("  x ").leftJustified(16);
        // An empty text becomes blanks throughout, as record texts carry no NUL.
        QTest::newRow("empty") << QByteArray(20, '\0') << true << QByteArray(16, ' ');
    }
    void text_from_logger() {
        QFETCH(QByteArray, logger);
        QFETCH(bool, trim);
        QFETCH(QByteArray, pc);
        char field[16];
        // Filled with a character that no case expects, so a byte left unwritten shows up.
        std::memset(field, '#', sizeof field);
        Text_To_PC(field, sizeof field, Logger_Text(logger.constData(), 20),
                   trim ? Trim::Blanks : Trim::None);
        QCOMPARE(QByteArray(field, 16), pc);
    }

    void references_data() {
        QTest::addColumn<qint32>("pc");
        QTest::addColumn<qint32>("logger");
        QTest::addColumn<qint32>("back");
        QTest::newRow("none") << 0 << -1 << 0;
        QTest::newRow("channel 1") << 1 << 0 << 1;
        QTest::newRow("channel 60") << 60 << 59 << 60;
        // The way back cannot restore a bad reference: -1, 61 and the lowest integer all go out as
        // -1 and return as 0, which is "none".
        QTest::newRow("below 0 is none, not -2") << -1 << -1 << 0;
        QTest::newRow("above 60 is none") << 61 << -1 << 0;
        QTest::newRow("lowest") << std::numeric_limits<qint32>::min() << -1 << 0;
    }
    void references() {
        QFETCH(qint32, pc);
        QFETCH(qint32, logger);
        QFETCH(qint32, back);
        QCOMPARE(Reference_To_Logger(pc), logger);
        QCOMPARE(Reference_From_Logger(logger), back);
    }

    // A logger's value is taken as it comes, and the highest one must not overflow on the way.
    void references_from_the_logger_as_they_come() {
        // Unlike the way out, there is no range check here, just value + 1: -2 gives -1 and 99
        // gives 100. Code that uses such a reference cannot take 0 to 60 for granted.
        QCOMPARE(Reference_From_Logger(-2), -1);
        QCOMPARE(Reference_From_Logger(99), 100);
        // The highest value wraps round to the lowest. In signed arithmetic this addition would be
        // undefined behaviour.
        QCOMPARE(Reference_From_Logger(std::numeric_limits<qint32>::max()),
                 std::numeric_limits<qint32>::min());
    }

    // Rows travel as rates and minutes: the row's value out, the first row holding it back.
    void rows_data() {
        QTest::addColumn<qint32>("interval_row");
        QTest::addColumn<qint32>("baud_row");
        QTest::addColumn<qint32>("minutes");
        QTest::addColumn<qint32>("rate");
        QTest::newRow("defaults") << 5 << 8 << 10 << 38400;
        // The first and last rows show the size of the tables: rows 0 to 9 for 1 to 60 minutes,
        // rows 0 to 10 for 150 to 115200 baud.
        QTest::newRow("first rows") << 0 << 0 << 1 << 150;
        QTest::newRow("last rows") << 9 << 10 << 60 << 115200;
        QTest::newRow("15 minutes, 9600") << 6 << 6 << 15 << 9600;
    }
    void rows() {
        QFETCH(qint32, interval_row);
        QFETCH(qint32, baud_row);
        QFETCH(qint32, minutes);
        QFETCH(qint32, rate);
        StationRecord station{};
        Init_Station(station);
        station.Mittelwert_Intervall = interval_row;
        station.COM_Baud[3] = baud_row;
        Stick_Config_File blocks;
        QCOMPARE(Build(station, blocks), 0);
        QCOMPARE(blocks.Station.Mittelwert_Intervall, minutes);
        QCOMPARE(blocks.Station.COM_Baud[3], rate);

        // The way back searches the table for the value, so the row numbers agree again although
        // the block never held them.
        StationRecord back;
        Rebuild(blocks, back);
        QCOMPARE(back.Mittelwert_Intervall, interval_row);
        QCOMPARE(back.COM_Baud[3], baud_row);
    }

    // Minutes or a rate that no row holds leave the station default.
    void values_without_a_row_keep_the_default_data() {
        QTest::addColumn<qint32>("minutes");
        QTest::addColumn<qint32>("rate");
        QTest::addColumn<qint32>("interval_row");
        QTest::newRow("10 minutes") << 10 << 38400 << 5;
        // Both values lie between rows and are not rounded to a neighbour: row 5 and row 8 remain.
        QTest::newRow("7 minutes, 14400") << 7 << 14400 << 5;
        // One field does not affect the other: 15 minutes find row 6 while the rate falls back to
        // its default.
        QTest::newRow("15 minutes, 0") << 15 << 0 << 6;
        QTest::newRow("negative") << -10 << -9600 << 5;
    }
    void values_without_a_row_keep_the_default() {
        QFETCH(qint32, minutes);
        QFETCH(qint32, rate);
        QFETCH(qint32, interval_row);
        Stick_Config_File blocks{};
        blocks.Station.Mittelwert_Intervall = minutes;
        // The same rate for each port, so the check below covers the whole array and not one port
        // alone.
        for (qint32& baud : blocks.Station.COM_Baud)
            baud = rate;
        StationRecord station;
        Rebuild(blocks, station);
        QCOMPARE(station.Mittelwert_Intervall, interval_row);
        for (const qint32 row : station.COM_Baud)
            QCOMPARE(row, 8);
    }

    // A record row outside its table never reads past it: the default row goes, with one line
    // each.
    void rows_outside_the_table_send_the_default() {
        StationRecord station{};
        Init_Station(station);
        // One past the last interval row. For the rates, -1 and 11 lie just outside rows 0 to 10
        // on either side.
        station.Mittelwert_Intervall = 10;
        station.COM_Baud[0] = -1;
        station.COM_Baud[5] = 11;
        // Has to be in place before Build, which writes the lines compared below.
        Debug_Capture debug;
        Stick_Config_File blocks;
        Build(station, blocks);
        // These are the 10 minutes of default row 5, not the row number 10 passed on.
        QCOMPARE(blocks.Station.Mittelwert_Intervall, 10);
        QCOMPARE(blocks.Station.COM_Baud[0], 38400);
        QCOMPARE(blocks.Station.COM_Baud[5], 38400);
        // The lines come in the order in which the fields are converted: the interval first, then
        // the ports from 0 up. Ports with a valid row add none.
        QCOMPARE(
            debug.lines,
            (QStringList{"Mittelwert_Intervall: row 10 lies outside its table, row 5 sent instead",
                         "COM_Baud: row-1 lies outside its table, row 8 sent instead",
                         "COM_Baud: row 11 lies outside its table, row 8 sent instead"}));
    }

    void empty_channel_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<bool>("empty");
        QTest::newRow("32 blanks") << QByteArray(32, ' ') << true;
        // No bytes at all count like blanks: nothing is left after trimming.
        QTest::newRow("no bytes") << QByteArray() << true;
        QTest::newRow("--- padded") << QByteArray("---").leftJustified(32, ' ') << true;
        // Blanks are cut on both sides before the comparison with "---".
        QTest::newRow("--- behind blanks") << QByteArray("   ---   ") << true;
        QTest::newRow("a sensor") << QByteArray("TEMP").leftJustified(32, ' ') << false;
        // The whole key has to equal "---"; starting with it is not enough.
        QTest::newRow("longer than ---") << QByteArray("----") << false;
        // Blanks only are cut: a NUL or a tab belongs to the key.
        QTest::newRow("--- padded with NULs") << QByteArray("---").leftJustified(32, '\0') << false;
        QTest::newRow("a tab") << QByteArray("\t") << false;
    }
    void empty_channel() {
        QFETCH(QByteArray, key);
        QTEST(Is_Empty_Channel(key), "empty");
    }
};

QTEST_GUILESS_MAIN(Tst_Cfg_Conventions)
#include "tst_cfg_conventions.moc"
