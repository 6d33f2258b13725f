// Straight lines through two points: the general one, a sensor definition's scaling and the
// analog outputs' gains with the module sub-record they end up in.
#include "records/dac_modul.h"
#include "records/sensor_record.h"
#include "records/straight_line.h"

#include "platform/program_state.h"
#include "tables/init_global_array.h"

#include "record_image.h"

#include <QtTest>

using Ints = QList<int>;

namespace {

// Each value becomes one byte. Codes above 127, such as 154, keep their bit pattern although char
// may be signed; sums must already be reduced modulo 256 by the caller.
QByteArray Bytes(const Ints& values) {
    QByteArray bytes;
    for (int value : values)
        bytes.append(char(value));
    return bytes;
}

// The 90 bytes of a module whose gains and offsets are all 0.
QByteArray Module_Image(const Ints& in_use, const Ints& codes, int rate, int check) {
    // 8 flags, 8 codes, 72 zero bytes, the rate and the check byte make 90. The rate thus lies at
    // 0x58 and the check byte at 0x59, the last byte of the module.
    return Bytes(in_use) + Bytes(codes) + QByteArray(8 + 64, '\0') + Bytes({rate, check});
}

const Ints No_Channels(8, 0);
const Ints Kind_0(8, 0);
// The code byte expected for kind 0. Kind numbers and stored codes are different things: kind 8,
// for example, is stored as 121.
const Ints Code_1(8, 1);

} // namespace

class Tst_Scaling_Lines : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first test, so the language and the global tables are set
    // up for all the tests below.
    void initTestCase() {
        Current_Language = QStringLiteral("DEUTSCH");
        Init_Global_Array();
    }

    void calc_gain_offset_data() {
        QTest::addColumn<double>("x1");
        QTest::addColumn<double>("x2");
        QTest::addColumn<double>("y1");
        QTest::addColumn<double>("y2");
        QTest::addColumn<double>("gain");
        QTest::addColumn<double>("offset");
        // Gain = (y2 - y1) / (x2 - x1) = 16 / 10 = 1.6, and offset = y1 - gain * x1 = 4 - 0 = 4.
        QTest::newRow("0..10 onto 4..20") << 0.0 << 10.0 << 4.0 << 20.0 << 1.6 << 4.0;
        // x runs downwards: 16 / -10 = -1.6, and the offset is 4 + 1.6 * 10 = 20. The order of the
        // two points is therefore no error.
        QTest::newRow("falling") << 10.0 << 0.0 << 4.0 << 20.0 << -1.6 << 20.0;
        // 16 / 100 = 0.16, and the offset is 4 + 0.16 * 40 = 10.4.
        QTest::newRow("negative start") << -40.0 << 60.0 << 4.0 << 20.0 << 0.16 << 10.4;
        // Equal x values would divide by zero. The agreed answer is a line of zeros, for both gain
        // and offset, whatever the y values are.
        QTest::newRow("x1 = x2") << 5.0 << 5.0 << 4.0 << 20.0 << 0.0 << 0.0;
        QTest::newRow("all zero") << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    }
    void calc_gain_offset() {
        QFETCH(double, x1);
        QFETCH(double, x2);
        QFETCH(double, y1);
        QFETCH(double, y2);
        QFETCH(double, gain);
        QFETCH(double, offset);
        const Straight_Line line = Calc_Gain_Offset(x1, x2, y1, y2);
        // QCOMPARE compares doubles with a small relative tolerance, so a quotient such as 1.6
        // need not match to the last bit. An expected 0 must be met exactly.
        QCOMPARE(line.Gain, gain);
        QCOMPARE(line.Offset, offset);
        QVERIFY(std::isfinite(line.Gain) && std::isfinite(line.Offset));
    }

    void sensor_scaling_data() {
        QTest::addColumn<double>("signal_min");
        QTest::addColumn<double>("signal_max");
        QTest::addColumn<double>("wert_min");
        QTest::addColumn<double>("wert_max");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        // A = 100 / (20 - 4) = 6.25 and B = 0 - 6.25 * 4 = -25, so 4 mA reads 0 and 20 mA reads
        // 100.
        QTest::newRow("4..20 mA onto 0..100") << 4.0 << 20.0 << 0.0 << 100.0 << 6.25 << -25.0;
        QTest::newRow("all points 0") << 0.0 << 0.0 << 0.0 << 0.0 << 1.0 << 0.0;
        QTest::newRow("empty signal range") << 7.0 << 7.0 << -50.0 << 50.0 << 1.0 << 0.0;
    }
    void sensor_scaling() {
        QFETCH(double, signal_min);
        QFETCH(double, signal_max);
        QFETCH(double, wert_min);
        QFETCH(double, wert_max);
        QFETCH(double, a);
        QFETCH(double, b);
        SensorRecord sensor = Filled<SensorRecord>('\x5A');
        sensor.Signal_Min = signal_min;
        sensor.Signal_Max = signal_max;
        sensor.Wert_Min = wert_min;
        sensor.Wert_Max = wert_max;
        // Taken after the four inputs are set, so only what Set_Scaling_Line writes counts as a
        // difference.
        const QByteArray before = Bytes_Of(sensor);
        Set_Scaling_Line(sensor);
        QCOMPARE(double(sensor.Faktor_A), a); // packed: compare copies
        QCOMPARE(double(sensor.Offset_B), b);
        // 0x0C4 up to 0x0D4 is 16 bytes, the two doubles Faktor_A and Offset_B. A write anywhere
        // else in the record fails here.
        for (const auto& [offset, length] : Differences(before, Bytes_Of(sensor)))
            QVERIFY(offset >= 0x0C4 && offset + length <= 0x0D4);
    }

    void dac_coefficients_data() {
        // Each row lists several kinds that must give the same line. The four ranges are the
        // sensor's start and end, then the output's start and end.
        QTest::addColumn<Ints>("kinds");
        QTest::addColumn<QList<double>>("ranges");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        const QList<double> mA_from_10 = {0.0, 10.0, 4.0, 20.0};
        QTest::newRow("free kinds") << Ints{0, 1, 2, 5, 6, 7} << mA_from_10 << 1.6 << 4.0;
        // For kinds 3 and 4 the gain is a fixed 2 in place of the computed 1.6, while the offset
        // of 4 still comes from the line.
        QTest::newRow("180 degrees mA: gain 2") << Ints{3, 4} << mA_from_10 << 2.0 << 4.0;
        QTest::newRow("180 degrees V keeps the line") << Ints{14, 15} << mA_from_10 << 1.6 << 4.0;
        // 16 / 50 = 0.32 with the offset 4.
        QTest::newRow("0..50 onto 4..20")
            << Ints{0} << QList<double>{0.0, 50.0, 4.0, 20.0} << 0.32 << 4.0;
        // The same range gives gain 2 for kind 3 but the plain 1 / 1 = 1 for kind 14 in the next
        // row.
        QTest::newRow("fixed 0..1, mA") << Ints{3} << QList<double>{0, 1, 0, 1} << 2.0 << 0.0;
        QTest::newRow("fixed 0..1, V") << Ints{14} << QList<double>{0, 1, 0, 1} << 1.0 << 0.0;
        const QList<double> empty = {3.0, 3.0, 4.0, 20.0};
        QTest::newRow("empty range") << Ints{0, 14} << empty << 0.0 << 0.0;
        // The fixed gain is set even when the range is empty; only the offset falls back to 0.
        // Kinds 0 and 14 above get 0 for both.
        QTest::newRow("empty range, mA 180") << Ints{3, 4} << empty << 2.0 << 0.0;
    }
    void dac_coefficients() {
        QFETCH(Ints, kinds);
        QFETCH(QList<double>, ranges);
        QFETCH(double, a);
        QFETCH(double, b);
        for (int kind : kinds) {
            const Straight_Line line =
                DAC_Coefficients(ranges[0], ranges[1], ranges[2], ranges[3], kind);
            QCOMPARE(line.Gain, a);
            QCOMPARE(line.Offset, b);
        }
    }

    // Zero ranges everywhere, so gains and offsets are 0 and the check byte is the sum of the
    // channel flags, the kind codes and the rate.
    void dac_modul_data() {
        QTest::addColumn<Ints>("channels");
        QTest::addColumn<Ints>("kinds");
        QTest::addColumn<int>("betriebsart");
        QTest::addColumn<QByteArray>("module");
        QTest::newRow("eight outputs, 2 Hz: 8 + 8 + 2")
            << Ints{1, 2, 3, 4, 5, 6, 7, 8} << Kind_0 << 1
            << Module_Image(Ints(8, 1), Code_1, 2, 18);
        // No flags, eight codes of 1 and the rate 1 add up to 9. Modes 0, 2 and any unknown one
        // give rate 1; modes 1 and 3 give rate 2.
        QTest::newRow("defaults, 1 Hz")
            << No_Channels << Kind_0 << 0 << Module_Image(No_Channels, Code_1, 1, 9);
        QTest::newRow("ship 1 Hz")
            << No_Channels << Kind_0 << 2 << Module_Image(No_Channels, Code_1, 1, 9);
        QTest::newRow("ship 2 Hz")
            << No_Channels << Kind_0 << 3 << Module_Image(No_Channels, Code_1, 2, 10);
        QTest::newRow("unknown mode: 1 Hz")
            << No_Channels << Kind_0 << 7 << Module_Image(No_Channels, Code_1, 1, 9);
        // -1 and 0 both mean off, 60 and 1 are real channels. Two flags, eight codes of 1 and the
        // rate 1 make 11.
        QTest::newRow("no channel chosen or none")
            << Ints{-1, 0, 60, 0, 1, 0, 0, 0} << Kind_0 << 0
            << Module_Image({0, 0, 1, 0, 1, 0, 0, 0}, Code_1, 1, 11);
        // The eight codes add up to 1100 and the rate makes it 1101, which leaves 77 in a single
        // byte.
        QTest::newRow("codes of kinds 8..15")
            << No_Channels << Ints{8, 9, 10, 11, 12, 13, 14, 15} << 0
            << Module_Image(No_Channels, {121, 124, 131, 134, 141, 144, 151, 154}, 1, 1101 % 256);
        // Kinds -1 and 16 lie outside 0..15 and get code 0, so six codes of 1 and the rate 1 make
        // 7.
        QTest::newRow("kind not chosen or unknown")
            << No_Channels << Ints{-1, 16, 0, 0, 0, 0, 0, 0} << 0
            << Module_Image(No_Channels, {0, 0, 1, 1, 1, 1, 1, 1}, 1, 7);
    }
    void dac_modul() {
        QFETCH(Ints, channels);
        QFETCH(Ints, kinds);
        QFETCH(int, betriebsart);
        QFETCH(QByteArray, module);
        // Whatever the module held before must not survive.
        DAC_Settings settings = Filled<DAC_Settings>('\x5A');
        qint32 kind_rows[DAC_Output_Count];
        for (int k = 0; k < DAC_Output_Count; ++k) {
            settings.DAC_Kanal[k] = channels[k];
            // Empty ranges make every gain and offset 0 for the kinds used in these rows. Kinds 3
            // and 4 would still get gain 2, so a row with them would need another expected image
            // and check byte.
            settings.DAC_Sensor_Start[k] = settings.DAC_Sensor_Ende[k] = 0.0;
            settings.DAC_Ausgang_Start[k] = settings.DAC_Ausgang_Ende[k] = 0.0;
            kind_rows[k] = kinds[k];
        }
        // Snapshot with the inputs already in place, so that the comparisons below see only what
        // Fill_DAC_Modul changes.
        const QByteArray before = Bytes_Of(settings);
        Fill_DAC_Modul(settings, kind_rows, betriebsart);
        QCOMPARE(Bytes_Of(settings.DAC_Modul), module);
        const QByteArray after = Bytes_Of(settings);
        // The module takes 90 bytes from 0x144. Everything in front of it and behind it, including
        // the inputs, has to stay as it was.
        QCOMPARE(after.left(0x144), before.left(0x144));
        QCOMPARE(after.mid(0x144 + 90), before.mid(0x144 + 90));
    }

    void dac_modul_stores_singles() {
        DAC_Settings settings{};
        Init_DAC(settings);
        // Sensor start and end, then output start and end, for the first three outputs. The third
        // range has a quotient that binary doubles cannot form exactly.
        const double ranges[][4] = {{0, 50, 4, 20}, {0, 10, 4, 20}, {0, 0.1, 0, 0.3}};
        for (int k = 0; k < 3; ++k) {
            settings.DAC_Sensor_Start[k] = ranges[k][0];
            settings.DAC_Sensor_Ende[k] = ranges[k][1];
            settings.DAC_Ausgang_Start[k] = ranges[k][2];
            settings.DAC_Ausgang_Ende[k] = ranges[k][3];
        }
        // Output 1 is of kind 3, so its gain is stored as 2 although its range alone would give
        // 1.6.
        const qint32 kinds[DAC_Output_Count] = {0, 3, 0, 0, 0, 0, 0, 0};
        Fill_DAC_Modul(settings, kinds, 0);
        const DAC_Modul& modul = settings.DAC_Modul;
        QCOMPARE(float(modul.Modul_A[0]), 0.32f);
        QCOMPARE(float(modul.Modul_B[0]), 4.0f);
        QCOMPARE(float(modul.Modul_A[1]), 2.0f);
        QCOMPARE(float(modul.Modul_B[1]), 4.0f);
        // The expected value is divided in double and narrowed to single precision only at the
        // end.
        QCOMPARE(float(modul.Modul_A[2]), static_cast<float>(0.3 / 0.1));
        // The check byte covers the singles' bytes as well.
        const QByteArray bytes = Bytes_Of(modul);
        int sum = 0;
        // Stops after byte 88, because byte 89 is the check byte itself. The bytes are added
        // unsigned; signed ones would give another sum.
        for (int i = 0; i < 89; ++i)
            sum += quint8(bytes[i]);
        QCOMPARE(int(modul.Modul_Pruefbyte), sum % 256);
        // Eight codes of 1 and the rate 1 would add up to just 9.
        QVERIFY(sum > 9);
    }
};

QTEST_GUILESS_MAIN(Tst_Scaling_Lines)
#include "tst_scaling_lines.moc"
