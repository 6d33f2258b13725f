// The logger's form of a double and the defaults of a channel block.
#include "records/kanal_block.h"
#include "records/logger_double.h"

#include "record_image.h"

#include <QtTest>
#include <bit>

class Tst_Logger_Blocks : public QObject {
    Q_OBJECT
private slots:
    void swap_double_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("logger");
        QTest::newRow("1.0") << 1.0 << QByteArray::fromHex("0000F03F00000000");
        QTest::newRow("-4.0") << -4.0 << QByteArray::fromHex("000010C000000000");
        QTest::newRow("zero") << 0.0 << QByteArray(8, '\0');
        QTest::newRow("error value") << 99999951.0 << QByteArray::fromHex("83D797410000003C");
        QTest::newRow("0.1 single")
            << static_cast<double>(0.1f) << QByteArray::fromHex("9999B93F000000A0");
    }
    void swap_double() {
        QFETCH(double, value);
        QFETCH(QByteArray, logger);
        QCOMPARE(Bytes_Of(Swap_Double(value)), logger);
        Logger_Double in;
        std::memcpy(in.Bytes, logger.constData(), 8);
        QCOMPARE(std::bit_cast<quint64>(Swap_Double(in)), std::bit_cast<quint64>(value));
    }

    void kanal_defaults() {
        KanalBlock block{};
        Init_Kanal(block);

        Record_Image expected(512);
        expected.Hex(0x004, "2D2D2D00");         // "---"
        expected.Hex(0x088, "9999B93F000000A0"); // rain-gauge factor 0.1 of single precision
        expected.Hex(0x0B4, "0000F03F00000000"); // gain 1.0
        for (int i = 0; i < 5; ++i)
            expected.Int(0x120 + 4 * i, -1); // no virtual inputs
        expected.Int(0x1F4, -1);             // no vector partner
        QCOMPARE(Differences(Bytes_Of(block), expected.bytes), Byte_Ranges{});
    }

    // A block that held a longer text keeps its tail behind the new NUL; nothing else survives.
    void kanal_defaults_keep_the_text_tails() {
        const Byte_Ranges untouched = Untouched_By<KanalBlock>(Init_Kanal);
        QCOMPARE(untouched, (Byte_Ranges{{0x008, 32},     // sensor name behind "---"
                                         {0x029, 35},     // designation
                                         {0x04D, 19},     // display name
                                         {0x061, 7},      // unit
                                         {0x161, 123}})); // formula
    }
};

QTEST_GUILESS_MAIN(Tst_Logger_Blocks)
#include "tst_logger_blocks.moc"
