// The on/off test's log lines and its judgement of a poll.
#include "live/onoff_log.h"

#include <QtTest>

#include <limits>

// Pins the exact text of the on/off log lines and the narrow band around -4 in which a polled
// value counts as good. The line rows call the formatting functions while the table is built and
// store the finished text, so the test slot only compares two strings. The judgement rows store
// the raw value instead, and their slot makes the call.
class Tst_ONOFF_Log : public QObject {
    Q_OBJECT

private slots:
    void lines_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zone after a cycle") << Zone_Separator("00007") << "00007         ";
        QTest::newRow("zone after a time") << Zone_Separator("13:45:10") << "13:45:10      ";
        QTest::newRow("zone after six digits") << Zone_Separator("123456") << "123456        ";
        // A zone is 14 characters wide. Text that fills one exactly still gets a whole blank zone
        // behind it, so 14 characters become 28, while the 8 of a time get just 6 blanks.
        QTest::newRow("zone on a multiple")
            << Zone_Separator(QString(14, 'x')) << QString(14, 'x') + QString(14, ' ');
        QTest::newRow("zone on nothing") << Zone_Separator("") << QString(14, ' ');
        QTest::newRow("five digits") << Five_Digits(0) << "00000";
        QTest::newRow("six digits") << Five_Digits(123456) << "123456";
        QTest::newRow("switch-on") << Switch_On_Line("13:45:10", 7) << "13:45:10      00007";
        QTest::newRow("switch-on, six digits")
            << Switch_On_Line("13:45:10", 100000) << "13:45:10      100000";
        QTest::newRow("switch-on failure")
            << Switch_On_Failure_Line(7) << "00007         Fehler ALL3075 ON";
        QTest::newRow("switch-on failure, six digits")
            << Switch_On_Failure_Line(123456) << "123456        Fehler ALL3075 ON";
        QTest::newRow("values") << Values_Line("13.45.09", {"-4.00", "Open-Ch"})
                                << "13.45.09 -4.00 Open-Ch";
        QTest::newRow("values, no channel") << Values_Line("13.45.09", {}) << "13.45.09";
        // The number starts at offset 15, one past the 14-character zone: 12 characters of text,
        // then three blanks.
        QTest::newRow("error") << Error_Line(1) << "Fehler !!!!!   00001";
        QTest::newRow("switch-off") << Switch_Off_Line("23:59:59") << "23:59:59      ALL3075 OFF";
        QTest::newRow("switch-off failure")
            << Switch_Off_Failure_Line(12) << "00012         Fehler ALL3075 OFF";
    }
    void lines() {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QCOMPARE(line, expected);
    }

    void judgement_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("bad");
        QTest::newRow("-4") << -4.0 << false;
        QTest::newRow("-4.005") << -4.005 << false;
        QTest::newRow("-3.995") << -3.995 << false;
        QTest::newRow("-3.98") << -3.98 << true;
        QTest::newRow("-4.02") << -4.02 << true;
        // Both limits are themselves bad. Testing the distance from -4 against 0.01 would miss
        // this, because in doubles 4.01 - 4 comes out slightly below 0.01.
        QTest::newRow("-4.01") << -4.01 << true;
        QTest::newRow("-3.99") << -3.99 << true;
        QTest::newRow("4") << 4.0 << true;
        QTest::newRow("Open-Ch") << 99999901.0 << true;
        QTest::newRow("OK") << 99999980.0 << true;
        QTest::newRow("No-Data") << 99999999.0 << true;
        QTest::newRow("99999900") << 99999900.0 << true;
        // Comparisons with NaN are false, so the check has to ask whether the value lies inside
        // the band, not whether it lies outside.
        QTest::newRow("no number") << std::numeric_limits<double>::quiet_NaN() << true;
        QTest::newRow("-infinity") << -std::numeric_limits<double>::infinity() << true;
    }
    void judgement() {
        QFETCH(double, value);
        QFETCH(bool, bad);
        QCOMPARE(Poll_Is_Bad(value), bad);
    }
};

QTEST_MAIN(Tst_ONOFF_Log)
#include "tst_onoff_log.moc"
