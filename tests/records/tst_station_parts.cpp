// The five 512-byte parts of a station: defaults byte for byte, the bytes their initialisers
// must leave alone, and the analog-output module's check byte.
#include "records/dac_settings.h"
#include "records/dv_block.h"
#include "records/kunde_block.h"
#include "records/nmea_settings.h"
#include "records/oc_settings.h"

#include "record_image.h"

#include <QtTest>

namespace {

// The part starts zeroed, so bytes that init leaves alone read as 0 and can be compared with a
// fixed image.
template <class Part> QByteArray Initialised(void (*init)(Part&)) {
    Part part{};
    init(part);
    return Bytes_Of(part);
}

QByteArray OC_Defaults() {
    Record_Image image(512);
    // Range rows of OC1 and OC2: single-precision -999.99 and 9999.99 widened to double.
    for (int row : {0x06C, 0x084, 0x09C, 0x120, 0x138, 0x150})
        image.Double(row + 8, -999.989990234375).Double(row + 16, 9999.990234375);
    // The blanks run from 0x168 to 0x1FB and stop right before the four-byte check slot at 0x1FC.
    image.Fill(0x168, 148, ' ');
    return image.bytes;
}

QByteArray DAC_Defaults() {
    Record_Image image(512);
    // The rate lies at 0x19C and the check byte at 0x19D. With all other module bytes 0, the check
    // byte equals the rate.
    image.Hex(0x144 + 0x58, "0101"); // module rate 1, check byte 1
    return image.bytes;
}

} // namespace

class Tst_Station_Parts : public QObject {
    Q_OBJECT
private slots:
    // The initialisers already run here, while the table is built. Each row carries the finished
    // bytes along with the ranges its initialiser never wrote, and defaults() only compares.
    void defaults_data() {
        QTest::addColumn<QByteArray>("actual");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<Byte_Ranges>("untouched");
        QTest::addColumn<Byte_Ranges>("expectedUntouched");

        QTest::newRow("switching outputs")
            << Initialised(Init_OC) << OC_Defaults() << Untouched_By<OC_Settings>(Init_OC)
            << Byte_Ranges{{0x1FC, 4}};
        // 0x15D + 159 is 0x1FC, where the check slot begins. Two untouched stretches that touch
        // each other are reported as one range, hence the sum.
        QTest::newRow("NMEA") << Initialised(Init_NMEA) << QByteArray(512, '\0')
                              << Untouched_By<NMEA_Settings>(Init_NMEA)
                              << Byte_Ranges{{0x15D, 159 + 4}};
        QTest::newRow("analog outputs")
            << Initialised(Init_DAC) << DAC_Defaults() << Untouched_By<DAC_Settings>(Init_DAC)
            << Byte_Ranges{{0x1A2, 90 + 4}};
        QTest::newRow("DV") << Initialised(Init_DV) << QByteArray(512, '\0')
                            << Untouched_By<DV_Block>(Init_DV) << Byte_Ranges{{0x001, 511}};
        // Each text is emptied through its first byte alone, so its tail stays. The last range
        // ends at 0x1FC: unlike the other parts, this one has its final four bytes written.
        QTest::newRow("customer")
            << Initialised(Init_KD) << QByteArray(512, '\0') << Untouched_By<Kunde_Block>(Init_KD)
            << Byte_Ranges{{0x001, 7}, {0x009, 31}, {0x029, 199}, {0x0F5, 31}, {0x115, 231}};
    }
    void defaults() {
        QFETCH(QByteArray, actual);
        QFETCH(QByteArray, expected);
        QFETCH(Byte_Ranges, untouched);
        QFETCH(Byte_Ranges, expectedUntouched);
        QCOMPARE(Differences(actual, expected), Byte_Ranges{});
        QCOMPARE(untouched, expectedUntouched);
    }

    void dac_checksum_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("sum");
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("one character") << QByteArray("a") << 0;
        // 97 + 98 = 195; the 'c' is not counted.
        QTest::newRow("the last is left out") << QByteArray("abc") << 195;
        // 89 of the 90 bytes count, each as 255 and not as -1: 22695 modulo 256 is 167.
        QTest::newRow("modulo 256") << QByteArray(90, '\xFF') << (89 * 255) % 256;
    }
    void dac_checksum() {
        QFETCH(QByteArray, text);
        QFETCH(int, sum);
        QCOMPARE(DAC_Checksum(text), sum);
    }

    void dac_check_byte_covers_the_module_but_itself() {
        DAC_Modul modul{};
        for (int k = 0; k < DAC_Output_Count; ++k) {
            modul.Modul_Kanal_Ein[k] = 1;
            modul.Modul_Ausgabeart[k] = 1;
        }
        modul.Modul_Rate = 2;
        // A stale value in the check byte must not enter the sum. It is the module's last byte,
        // the one DAC_Checksum leaves out, so the result is 18 and not 18 + 0xEE.
        modul.Modul_Pruefbyte = 0xEE;
        QCOMPARE(DAC_Checksum(Bytes_Of(modul)), 8 + 8 + 2);
    }
};

QTEST_GUILESS_MAIN(Tst_Station_Parts)
#include "tst_station_parts.moc"
