// Measured values, status words and critical errors as the user reads them.
#include "platform/value_format.h"

#include "language_fixture.h"

#include <QtTest>

#include <limits>

// Checks the texts made from a measured value, a status word and a critical error code. Most tests
// are tables: a _data function lists inputs with the expected text, and the function of the same
// name without _data runs once for each row. Messwert_Format() also reports through a flag whether
// the text stands for a status instead of a value. The critical error tests put a language in
// place with Language_Fixture first, because Critical_Error_Text() takes its wording from the
// current language.
class Tst_Value_Format : public QObject {
    Q_OBJECT

private slots:
    void messwert_format_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("flag");

        // The border between values and status codes.
        QTest::newRow("99999900 is a value") << 99999900.0 << 2 << "99999900.00" << 0;
        // Above 99999900 a number is a code and is rounded to a whole one first: 99999900.6
        // becomes 99999901, which has a name. The unrounded number decides on which side of the
        // border it lies, so 99999900.3 is a code although it rounds to 99999900.
        QTest::newRow("99999900.6 rounds to Open-Ch") << 99999900.6 << 2 << "Open-Ch" << 1;
        QTest::newRow("99999900.3 is a code without a name")
            << 99999900.3 << 2 << "? 99999900 ?" << 1;
        // OK is the one named code here that leaves the flag at 0.
        QTest::newRow("OK is no status") << 99999980.0 << 2 << "OK" << 0;
        QTest::newRow("OK after rounding") << 99999979.6 << 0 << "OK" << 0;
        QTest::newRow("No-Data") << 99999999.0 << 2 << "No-Data" << 1;
        QTest::newRow("unnamed 99999926") << 99999926.0 << 2 << "? 99999926 ?" << 1;
        QTest::newRow("unnamed 99999929") << 99999929.0 << 2 << "? 99999929 ?" << 1;
        // 99999901.5 and 99999902.5 both lie halfway and both go to 99999902. Rounding half up
        // would turn the second into 99999903.
        QTest::newRow("a code tie goes to the even code") << 99999901.5 << 2 << "No-S-Da" << 1;
        QTest::newRow("and down to it") << 99999902.5 << 2 << "No-S-Da" << 1;
        // This code does not fit into 32 bits, so it must not pass through a qint32 on its way to
        // the text.
        QTest::newRow("far above every code") << 1e12 << 2 << "? 1000000000000 ?" << 1;
        QTest::newRow("Down_Ld") << 99999911.0 << 0 << "Down_Ld" << 1;
        QTest::newRow("Checks.") << 99999916.0 << 0 << "Checks." << 1;
        QTest::newRow("Tx-Err-TB") << 99999925.0 << 0 << "Tx-Err-TB" << 1;
        QTest::newRow("DV-Sys-Err") << 99999930.0 << 0 << "DV-Sys-Err" << 1;
        QTest::newRow("Inv_Val") << 99999932.0 << 0 << "Inv_Val" << 1;
        QTest::newRow("Power_On") << 99999951.0 << 0 << "Power_On" << 1;
        QTest::newRow("Dis-Sect.") << 99999988.0 << 0 << "Dis-Sect." << 1;

        // Half to even at the decimals.
        QTest::newRow("0.125 to 2") << 0.125 << 2 << "0.12" << 0;
        QTest::newRow("0.375 to 2") << 0.375 << 2 << "0.38" << 0;
        QTest::newRow("2.5 to 0") << 2.5 << 0 << "2" << 0;
        QTest::newRow("3.5 to 0") << 3.5 << 0 << "4" << 0;
        QTest::newRow("-2.5 to 0") << -2.5 << 0 << "-2" << 0;
        QTest::newRow("-3.14159 to 3") << -3.14159 << 3 << "-3.142" << 0;
        QTest::newRow("7 with 4 decimals") << 7.0 << 4 << "7.0000" << 0;
        QTest::newRow("6 decimals") << 1234.5678 << 6 << "1234.567800" << 0;
        // The border is compared with the sign, so a large negative number stays a value.
        QTest::newRow("a negative value") << -99999999.0 << 1 << "-99999999.0" << 0;

        // Counts outside 0 to 6 round at the count, then at one decimal.
        QTest::newRow("12.34 with 9") << 12.34 << 9 << "12.3" << 0;
        QTest::newRow("the mask's tie goes to even") << 12.25 << 9 << "12.2" << 0;
        // At -2 the rounding is to hundreds: 12.51 hundreds become 13, shown as 1300.0.
        QTest::newRow("-2 rounds to hundreds") << 1251.0 << -2 << "1300.0" << 0;

        // Never a minus before a zero.
        QTest::newRow("-0.004 to 2") << -0.004 << 2 << "0.00" << 0;
        QTest::newRow("-0.5 to 0") << -0.5 << 0 << "0" << 0;
        // The zero appears only in the second rounding, to one decimal, so the sign has to be
        // dropped after that one.
        QTest::newRow("-0.04 with 9") << -0.04 << 9 << "0.0" << 0;
        QTest::newRow("-0.0") << -0.0 << 3 << "0.000" << 0;

        // Every comparison with NaN is false, so a test against the border alone would not sort it
        // out as a status.
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 2 << "? NaN ?" << 1;
        QTest::newRow("+inf") << std::numeric_limits<double>::infinity() << 2 << "? INF ?" << 1;
        QTest::newRow("-inf") << -std::numeric_limits<double>::infinity() << 2 << "? -INF ?" << 1;
    }

    void messwert_format() {
        QFETCH(double, value);
        QFETCH(int, decimals);
        // Starts at neither 0 nor 1, so a call that leaves the flag unset fails in all rows.
        qint32 flag = 7;
        QTEST(Messwert_Format(value, decimals, flag), "text");
        QTEST(int(flag), "flag");
    }

    void status_format_data() {
        QTest::addColumn<qint32>("status");
        QTest::addColumn<QString>("text");

        // The gap follows each name, the last one too.
        const QString gap = QStringLiteral("     ");
        QTest::newRow("no bit") << 0 << "";
        // 5 is binary 101, so bits 0 and 2 are set; the names come from the lowest bit up.
        QTest::newRow("5") << 5 << "POWER_ON" + gap + "SD_CLEAR" + gap;
        QTest::newRow("only bit 31") << qint32(0x80000000u) << "31" + gap;
        // 0xC0 sets bits 6 and 7. Bit 7 has no name and shows its number.
        QTest::newRow("bits 6 and 7") << 0xC0 << "CONFIG" + gap + "7" + gap;
        QTest::newRow("the named bits")
            << 0x7F
            << "POWER_ON" + gap + "RTC_DAY_TIME_CHANGED" + gap + "SD_CLEAR" + gap +
                   "SD_MULTI_ACCESS" + gap + "USB_OVER_CURRENT" + gap + "STS_BAD_SNAP_COMMAND" +
                   gap + "CONFIG" + gap;
    }

    void status_format() {
        QFETCH(qint32, status);
        QTEST(Status_Format(status), "text");
    }

    void status_format_every_bit() {
        // -1 has all 32 bits set, so after the split the index of a name is its bit number.
        const QStringList names = Status_Format(-1).split(QStringLiteral("     "));
        QCOMPARE(names.size(), 33); // 32 names and the empty rest after the last gap
        QCOMPARE(names[7], QStringLiteral("7"));
        QCOMPARE(names[31], QStringLiteral("31"));
        QVERIFY(names[32].isEmpty());
    }

    void critical_error_german_data() {
        QTest::addColumn<qint32>("code");
        QTest::addColumn<QString>("text");

        QTest::newRow("0") << 0 << "KORVEL antwortet nicht!";
        QTest::newRow("1") << 1 << "KORVEL: Kein Zugriff auf die SD-Card möglich!";
        QTest::newRow("2") << 2 << "KORVEL: Kalibierdaten sind korrupt!";
        QTest::newRow("3") << 3 << "KORVEL: Messtakt nicht gültig!";
        QTest::newRow("4") << 4 << "KORVEL: Kommunikation zwischen ARM9 und ARM7 ist gestört!";
        QTest::newRow("5")
            << 5 << "KORVEL: ARM7 bedindet sich in einem nicht definierten Programmzustand!";
        QTest::newRow("6") << 6 << "KORVEL: DAC Modul antwortet nicht!";
        QTest::newRow("7") << 7 << "KORVEL: Kritischer Fehler 7!";
        QTest::newRow("8") << 8 << "KORVEL: Kritischer Fehler 8!";
        QTest::newRow("15") << 15 << "KORVEL  BUSY !!!";
        QTest::newRow("255") << 255 << "KORVEL: Es liegt kein kritischer Fehler vor!";
        QTest::newRow("9") << 9 << "KORVEL: ???";
        QTest::newRow("-1") << -1 << "KORVEL: ???";
        QTest::newRow("256") << 256 << "KORVEL: ???";
    }

    // KORVEL_Err_1 is the key for code 0, so row "0" would show the file's text if German were
    // looked up there.
    void critical_error_german() {
        QFETCH(qint32, code);
        // A file of that name is never read.
        Language_Fixture german(QStringLiteral("DEUTSCH"),
                                QStringLiteral("[FELDINIT]\nKORVEL_Err_1=from the file\n"));
        QTEST(Critical_Error_Text(code), "text");
    }

    void critical_error_from_language_file_data() {
        QTest::addColumn<qint32>("code");
        QTest::addColumn<QString>("text");

        QTest::newRow("0") << 0 << "E1";
        QTest::newRow("8") << 8 << "E9";
        QTest::newRow("15") << 15 << "E10";
        QTest::newRow("255") << 255 << "E11";
        // Codes 0 to 8 read the key one higher, 15 reads key 10 and 255 reads key 11. Any other
        // code tested here gets key 12, whose underscore and bar come through unchanged.
        QTest::newRow("9 reads KORVEL_Err_12") << 9 << "E12 as_stored|here";
        QTest::newRow("-1") << -1 << "E12 as_stored|here";
    }

    void critical_error_from_language_file() {
        QFETCH(qint32, code);
        QString file = QStringLiteral("[FELDINIT]\n");
        // arg() replaces both %1 in the line, so key 3 gets the text E3.
        for (int key = 1; key <= 11; ++key)
            file += QStringLiteral("KORVEL_Err_%1=E%1\n").arg(key);
        file += QStringLiteral("KORVEL_Err_12=E12 as_stored|here\n");
        Language_Fixture english(QStringLiteral("ENGLISH"), file);
        QTEST(Critical_Error_Text(code), "text");
    }

    void critical_error_missing_key() {
        Language_Fixture english(QStringLiteral("ENGLISH"),
                                 QStringLiteral("[FELDINIT]\nKORVEL_Err_1=E1\n"));
        // Code 255 needs KORVEL_Err_11, which this file lacks.
        QCOMPARE(Critical_Error_Text(255), QStringLiteral("§§§§§§"));
        Language_Fixture missing(QStringLiteral("FRANCAIS"), QString());
        // The ENGLISH file has the key for code 0, so this shows that FRANCAIS does not fall back
        // to it.
        QCOMPARE(Critical_Error_Text(0), QStringLiteral("§§§§§§"));
    }
};

QTEST_GUILESS_MAIN(Tst_Value_Format)
#include "tst_value_format.moc"
