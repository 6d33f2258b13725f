// Defaults of the sensor and modem definitions, byte for byte, and the reserves they keep.
#include "records/modem_record.h"
#include "records/sensor_record.h"

#include "record_image.h"

#include <QtTest>

class Tst_Library_Records : public QObject {
    Q_OBJECT
private slots:
    void sensor_defaults() {
        SensorRecord sensor{};
        Init_Sensor(sensor);

        // The record starts zeroed, so this comparison cannot tell a zero that was written from
        // one that was left; the check of untouched bytes further down can.
        Record_Image expected(340);
        expected.Text(0x000, 32, "").Text(0x024, 20, "").Text(0x038, 32, "");
        expected.Text(0x058, 16, "").Text(0x068, 8, "");
        expected.Int(0x070, 1).Int(0x084, 3);
        expected.Hex(0x094, "000000A09999B93F"); // 0.1 of single precision, not the double 0.1
        expected.Double(0x0C4, 1.0);
        QCOMPARE(Differences(Bytes_Of(sensor), expected.bytes), Byte_Ranges{});
        QVERIFY(sensor.Wippenfaktor != 0.1);

        const Byte_Ranges untouched = Untouched_By<SensorRecord>(Init_Sensor);
        // Each range is an offset and a length: the reserve runs from 0x134 for 32 bytes to the
        // record's end at 340.
        QCOMPARE(untouched, (Byte_Ranges{{0x134, 32}}));
    }

    void modem_defaults() {
        ModemRecord modem{};
        Init_Modem(modem);

        Record_Image expected(400);
        expected.Text(0x000, 40, "").Text(0x028, 40, "ATDT");
        expected.Text(0x050, 40, "AT S0=0 &D2 X3 E0");
        // Five texts of 40 bytes start at 0x050 and end at 0x118; only the first has content.
        for (int i = 1; i < 5; ++i)
            expected.Text(0x050 + 40 * i, 40, "");
        expected.Int(0x118, 1).Int(0x11C, 30);
        QCOMPARE(Differences(Bytes_Of(modem), expected.bytes), Byte_Ranges{});

        const Byte_Ranges untouched = Untouched_By<ModemRecord>(Init_Modem);
        // The reserve of 112 bytes from 0x120 reaches the record's end at 400.
        QCOMPARE(untouched, (Byte_Ranges{{0x120, 112}}));
    }
};

QTEST_GUILESS_MAIN(Tst_Library_Records)
#include "tst_library_records.moc"
