// The identity dialog's commissioning date: the edits' numbers, and which edit holds the first
// part that is no real date or time.
#include "maintenance/identity_entry.h"
#include "platform/dates.h"

#include <QtTest>

// Checks in two tables how the typed date is turned into numbers and then judged as a whole.
// Entered_Number makes a 32-bit number of one edit's text, and Check_Entered_Date takes six such
// numbers and gives either the serial date or the part at fault. The declaration here lets that
// optional part be a column of a test table.
Q_DECLARE_METATYPE(std::optional<Date_Part>)

class Tst_Identity_Entry : public QObject {
    Q_OBJECT
private slots:
    void numbers_of_the_edits_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint32>("number");
        QTest::newRow("digits") << "05" << 5;
        // Text that is no number gives 0 and no error of its own; the date check then has to
        // refuse the 0, as the month 0 row below shows.
        QTest::newRow("no number") << "x5" << 0;
        // 2.5 lies midway between 2 and 3 and goes to the even 2; rounding halves up would give 3.
        QTest::newRow("half to even, down") << "2.5" << 2;
        QTest::newRow("half to even, up") << "3.5" << 4;
        QTest::newRow("an exponent") << "2e3" << 2000;
        QTest::newRow("negative") << "-1" << -1;
        // Values out of range stop at the limit and do not wrap: 9e99 becomes 2147483647.
        QTest::newRow("beyond 32 bits") << "9e99" << std::numeric_limits<qint32>::max();
        QTest::newRow("below 32 bits") << "-9e99" << std::numeric_limits<qint32>::min();
    }
    void numbers_of_the_edits() {
        QFETCH(QString, text);
        QFETCH(qint32, number);
        QCOMPARE(Entered_Number(text), number);
    }

    void wrong_part_data() {
        QTest::addColumn<QList<int>>("parts"); // year, month, day, hour, minute, second
        QTest::addColumn<std::optional<Date_Part>>("wrong");
        const std::optional<Date_Part> none;
        QTest::newRow("a real moment") << QList<int>{2024, 5, 5, 14, 30, 0} << none;
        QTest::newRow("the last moment the platform takes")
            << QList<int>{9999, 12, 31, 23, 59, 59} << none;
        QTest::newRow("leap day") << QList<int>{2024, 2, 29, 0, 0, 0} << none;
        // 14:30:60 would carry to 14:31:00. The part reported is the one typed out of range, not
        // the minute it would change.
        QTest::newRow("second 60 carries into the minute")
            << QList<int>{2024, 5, 5, 14, 30, 60} << std::optional(Date_Part::Second);
        QTest::newRow("minute 60")
            << QList<int>{2024, 5, 5, 14, 60, 0} << std::optional(Date_Part::Minute);
        QTest::newRow("hour 24") << QList<int>{2024, 5, 5, 24, 0, 0}
                                 << std::optional(Date_Part::Hour);
        QTest::newRow("31 April carries into May")
            << QList<int>{2024, 4, 31, 0, 0, 0} << std::optional(Date_Part::Day);
        // 2023 has no leap day, so the date would run on to 1 March; the day is at fault, not the
        // month.
        QTest::newRow("29 February of a common year")
            << QList<int>{2023, 2, 29, 10, 0, 0} << std::optional(Date_Part::Day);
        QTest::newRow("day 32") << QList<int>{2024, 1, 32, 10, 0, 0}
                                << std::optional(Date_Part::Day);
        QTest::newRow("month 13") << QList<int>{2024, 13, 1, 0, 0, 0}
                                  << std::optional(Date_Part::Month);
        QTest::newRow("a year the platform refuses, at a time of day")
            << QList<int>{10000, 5, 5, 14, 30, 0} << std::optional(Date_Part::Year);
        QTest::newRow("year 99") << QList<int>{99, 5, 5, 0, 0, 0} << std::optional(Date_Part::Year);
        QTest::newRow("day 0") << QList<int>{2024, 5, 0, 14, 30, 0}
                               << std::optional(Date_Part::Day);
        // Minute -1 and year 0 are both wrong here, and the minute is reported: a bad time of day
        // comes before a refused year.
        QTest::newRow("a negative minute before a refused year")
            << QList<int>{0, 5, 5, 14, -1, 0} << std::optional(Date_Part::Minute);
        QTest::newRow("an empty edit is month 0")
            << QList<int>{2024, 0, 5, 0, 0, 0} << std::optional(Date_Part::Month);
    }
    void wrong_part() {
        QFETCH(QList<int>, parts);
        QFETCH(std::optional<Date_Part>, wrong);
        const Date_Check check =
            Check_Entered_Date({parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]});
        QCOMPARE(check.wrong, wrong);
        // The date is compared only when no part is wrong; for a refused entry the test asks
        // nothing of it.
        if (!wrong)
            QCOMPARE(check.date,
                     Date_Serial_Time(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]));
    }
};

QTEST_GUILESS_MAIN(Tst_Identity_Entry)
#include "tst_identity_entry.moc"
