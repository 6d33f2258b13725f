// OLE dates, calendar parts, logger seconds and the date masks.
#include "platform/dates.h"

#include <QDateTime>
#include <QtTest>
#include <cmath>

namespace {
// Exact comparison with every digit shown on failure; QCOMPARE on doubles is fuzzy.
QString Exact(double value) {
    // Seventeen significant digits are enough to tell any two different doubles apart, so equal
    // text means equal values.
    return QString::number(value, 'g', 17);
}

// 1/86400 of a day, for building dates with a fraction of a second.
double Sec(double seconds) {
    // Sec(43200) is exactly 0.5, but most results have no exact binary form, so dates built this
    // way carry a tiny error that the code under test must round away.
    return seconds / 86400;
}

// The member order matters: Parts_Of_Date and Parts_Of_Count fill the struct by position.
struct Parts {
    int year, month, day, hour, minute, second;
    bool operator==(const Parts&) const = default;
};

// Numbers are not padded, so expected texts must read like 2023-3-15 10:1:0.
QString Parts_Text(const Parts& p) {
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(p.year)
        .arg(p.month)
        .arg(p.day)
        .arg(p.hour)
        .arg(p.minute)
        .arg(p.second);
}

// Each part comes from a separate call on the same date. The six functions must therefore round
// alike: at 23:59:59.7, a day that moves on beside an hour that stays 23 would show up as a mixed
// result.
Parts Parts_Of_Date(double date) {
    return {Date_Year(date), Date_Month(date),  Date_Day(date),
            Date_Hour(date), Date_Minute(date), Date_Second(date)};
}

QString Parts_Of(double date) {
    return Parts_Text(Parts_Of_Date(date));
}

// The calendar parts of a logger-seconds count, by whole-number arithmetic.
Parts Parts_Of_Count(quint32 seconds) {
    // 2147483648 is 24855 whole days, giving 2038-01-19, and 11648 seconds over, giving 3:14:08.
    // No floating point is involved, so this serves as an independent check on the date functions.
    const QDate day = QDate(1970, 1, 1).addDays(seconds / 86400);
    const int time = static_cast<int>(seconds % 86400);
    return {day.year(), day.month(), day.day(), time / 3600, time / 60 % 60, time % 60};
}

// Local wall-clock seconds since 1970 without any zone rule.
qint64 Wall_Seconds(const QDateTime& local) {
    // Takes the date and time as the clock shows them, without converting to UTC, and drops the
    // milliseconds.
    return QDate(1970, 1, 1).daysTo(local.date()) * 86400 +
           local.time().msecsSinceStartOfDay() / 1000;
}
} // namespace

// Checks the conversions between calendar parts, day-count dates and 32-bit second counts, and the
// texts made from them. A date is a double: whole days since 1899-12-30, with the time as its
// fraction. Most tests take rows from a matching _data function; others sweep a whole range and
// build a message only on failure. Dates are compared through Exact where the very bits matter and
// through Parts_Of where rounding to the second is part of the result.
class Tst_Dates : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this before every other test, so the epoch is set before anything here uses it.
    // 25569 is the number of days from 1899-12-30 to 1970-01-01.
    void initTestCase() {
        Init_Unix_Epoch();
        QCOMPARE(Exact(Unix_Epoch), Exact(25569.0));
        QCOMPARE(Exact(One_Second), Exact(1.0 / 86400));
    }

    void parts_to_date_data() {
        // The list holds year, month, day, hour, minute, second, in that order.
        QTest::addColumn<QList<int>>("parts");
        QTest::addColumn<double>("expected");
        QTest::newRow("unix epoch") << QList<int>{1970, 1, 1, 0, 0, 0} << 25569.0;
        QTest::newRow("noon") << QList<int>{2023, 3, 15, 12, 0, 0} << 45000.5;
        QTest::newRow("ole day zero") << QList<int>{1899, 12, 30, 0, 0, 0} << 0.0;
        // Before day zero the time is still counted forward from midnight but its fraction is
        // subtracted: day -1 and 6 hours give -1 - 0.25 = -1.25, not -0.75.
        QTest::newRow("before day zero counts the time forward")
            << QList<int>{1899, 12, 29, 6, 0, 0} << -1.25;
        // 1 January 1900 is day 2, and 31 + 28 days later it is day 61; a leap year would make it
        // 62.
        QTest::newRow("1900 is no leap year") << QList<int>{1900, 3, 1, 0, 0, 0} << 61.0;
        QTest::newRow("29 february 2024") << QList<int>{2024, 2, 29, 0, 0, 0} << 45351.0;
        // The accepted years run from 100 to 9999; these two rows are the outermost days.
        QTest::newRow("first day") << QList<int>{100, 1, 1, 0, 0, 0} << -657434.0;
        QTest::newRow("last day") << QList<int>{9999, 12, 31, 0, 0, 0} << 2958465.0;
        // Only the low 16 bits of the year count: 67559 - 65536 = 2023. The negative year in the
        // next row, -63513, comes to 2023 in the same way.
        QTest::newRow("year cut to 16 bits")
            << QList<int>{2023 + 65536, 3, 15, 12, 0, 0} << 45000.5;
        QTest::newRow("negative year cut to 16 bits")
            << QList<int>{2023 - 65536, 3, 15, 12, 0, 0} << 45000.5;
        // Refused: the result stays 0.0.
        QTest::newRow("year 99") << QList<int>{99, 12, 31, 0, 0, 0} << 0.0;
        // 0.0 is also the valid date 1899-12-30, so the result alone does not tell a caller that
        // the parts were refused.
        QTest::newRow("year 10000") << QList<int>{10000, 1, 1, 0, 0, 0} << 0.0;
        QTest::newRow("year 0") << QList<int>{0, 1, 1, 0, 0, 0} << 0.0;
        QTest::newRow("year -1") << QList<int>{-1, 1, 1, 0, 0, 0} << 0.0;
        QTest::newRow("month 0") << QList<int>{2023, 0, 1, 0, 0, 0} << 0.0;
        QTest::newRow("month 13") << QList<int>{2023, 13, 1, 0, 0, 0} << 0.0;
        QTest::newRow("day 0") << QList<int>{2023, 3, 0, 0, 0, 0} << 0.0;
        QTest::newRow("31 april") << QList<int>{2023, 4, 31, 0, 0, 0} << 0.0;
        QTest::newRow("29 february 2023") << QList<int>{2023, 2, 29, 0, 0, 0} << 0.0;
        QTest::newRow("hour 24") << QList<int>{2023, 3, 15, 24, 0, 0} << 0.0;
        QTest::newRow("minute 60") << QList<int>{2023, 3, 15, 0, 60, 0} << 0.0;
        QTest::newRow("second 60") << QList<int>{2023, 3, 15, 0, 0, 60} << 0.0;
        QTest::newRow("negative second") << QList<int>{2023, 3, 15, 0, 0, -1} << 0.0;
    }
    void parts_to_date() {
        QFETCH(QList<int>, parts);
        QFETCH(double, expected);
        const double date =
            Date_Serial_Time(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]);
        QCOMPARE(Exact(date), Exact(expected));
        // Rows without a time must give the same value through Date_Serial, refused dates
        // included.
        if (parts[3] == 0 && parts[4] == 0 && parts[5] == 0)
            QCOMPARE(Exact(Date_Serial(parts[0], parts[1], parts[2])), Exact(expected));
    }

    void every_second_of_a_day_survives_a_round_trip() {
        // An ordinary day, a day with a negative value, and both ends of the accepted range, where
        // the doubles are largest and so least precise.
        for (const QDate day :
             {QDate(2023, 3, 15), QDate(1899, 12, 29), QDate(100, 1, 1), QDate(9999, 12, 31)}) {
            for (int s = 0; s < 86400; ++s) {
                // Second 3661 becomes 1:1:1.
                const Parts p{day.year(), day.month(), day.day(), s / 3600, s / 60 % 60, s % 60};
                const double date =
                    Date_Serial_Time(p.year, p.month, p.day, p.hour, p.minute, p.second);
                // A plain comparison keeps the 345600 passes cheap; the texts are built only for a
                // failure.
                if (!(Parts_Of_Date(date) == p))
                    QFAIL(qPrintable(Parts_Text(p) + QStringLiteral(" came back as ") +
                                     Parts_Of(date)));
            }
        }
    }

    void normalising_data() {
        QTest::addColumn<QList<int>>("parts");
        QTest::addColumn<QString>("expected");
        // The 60th second carries through every field in turn: minute 60, hour 24, day 32, month
        // 13, then 1 January 2024.
        QTest::newRow("cascade into the new year")
            << QList<int>{2023, 12, 31, 23, 59, 60} << QStringLiteral("2024-1-1 0:0:0");
        // A field beyond its range carries a single unit and starts again at its lowest value, so
        // 75 seconds become one minute and the other 15 are lost.
        QTest::newRow("excess second dropped")
            << QList<int>{2023, 3, 15, 10, 20, 75} << QStringLiteral("2023-3-15 10:21:0");
        // 130 seconds also give just one minute, 10:21:0 and not 10:22:10.
        QTest::newRow("one pass only")
            << QList<int>{2023, 3, 15, 10, 20, 130} << QStringLiteral("2023-3-15 10:21:0");
        // One carry here too: the result is the next day at 0:0:0, not two days on.
        QTest::newRow("hour 48 is one more day")
            << QList<int>{2023, 3, 15, 48, 0, 0} << QStringLiteral("2023-3-16 0:0:0");
        QTest::newRow("day 32 of march")
            << QList<int>{2023, 3, 32, 0, 0, 0} << QStringLiteral("2023-4-1 0:0:0");
        // Only the field that overflows is reset, so the day stays 5.
        QTest::newRow("month 13") << QList<int>{2023, 13, 5, 0, 0, 0}
                                  << QStringLiteral("2024-1-5 0:0:0");
        QTest::newRow("in range untouched")
            << QList<int>{2023, 3, 15, 23, 59, 59} << QStringLiteral("2023-3-15 23:59:59");
        // Below the range nothing changes, and 31 april is no carry: both stay refused.
        QTest::newRow("negative second")
            << QList<int>{2023, 3, 15, 10, 20, -1} << QStringLiteral("1899-12-30 0:0:0");
        QTest::newRow("31 april") << QList<int>{2023, 4, 31, 0, 0, 0}
                                  << QStringLiteral("1899-12-30 0:0:0");
    }
    void normalising() {
        QFETCH(QList<int>, parts);
        QFETCH(QString, expected);
        // Refused parts give 0.0, which reads back as 1899-12-30 0:0:0; that is the text the
        // refused rows expect.
        QCOMPARE(
            Parts_Of(Date_Serial_Norm(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5])),
            expected);
    }

    void cascade_is_exactly_new_year() {
        // Parts_Of rounds to the second and would hide a tiny leftover fraction. The exact
        // comparison does not, and Format_Date24 needs the fraction to be zero to see midnight.
        QCOMPARE(Exact(Date_Serial_Norm(2023, 12, 31, 23, 59, 60)), Exact(45292.0));
    }

    void date_to_parts_data() {
        QTest::addColumn<double>("date");
        QTest::addColumn<QString>("expected");
        const double day = 45000.0; // 2023-03-15
        QTest::newRow("day zero") << 0.0 << QStringLiteral("1899-12-30 0:0:0");
        // 59.6 rounds to 60, which has to appear as the next minute and never as second 60.
        QTest::newRow("59.6 s rounds into the minute")
            << day + Sec(10 * 3600 + 59.6) << QStringLiteral("2023-3-15 10:1:0");
        QTest::newRow("12:34:59.6")
            << day + Sec(12 * 3600 + 34 * 60 + 59.6) << QStringLiteral("2023-3-15 12:35:0");
        QTest::newRow("0.4 s rounds down")
            << day + Sec(12 * 3600 + 34 * 60 + 59.4) << QStringLiteral("2023-3-15 12:34:59");
        QTest::newRow("23:59:59.7 is the next day")
            << day + Sec(86399.7) << QStringLiteral("2023-3-16 0:0:0");
        // 45291 is 2023-12-31, so rounding up the second moves every field, the year included.
        QTest::newRow("carry into the new year")
            << 45291.0 + Sec(86399.7) << QStringLiteral("2024-1-1 0:0:0");
        // The largest double below 45001 is far less than half a second short of midnight, so it
        // rounds to the 16th.
        QTest::newRow("a hair below midnight")
            << std::nextafter(45001.0, 0.0) << QStringLiteral("2023-3-16 0:0:0");
        // The whole part -1 gives the day, and the size of the fraction, 0.25, gives 6 hours after
        // midnight.
        QTest::newRow("-1.25") << -1.25 << QStringLiteral("1899-12-29 6:0:0");
        // The whole part is 0, so this is noon on day zero, the same moment as +0.5.
        QTest::newRow("-0.5 lies on day zero") << -0.5 << QStringLiteral("1899-12-30 12:0:0");
        // This is 23:59:59.7 on 29 December. Rounding up leads to the later day 30, although the
        // number itself moves from nearly -2 to 0.
        QTest::newRow("negative carry goes forward")
            << -(1 + Sec(86399.7)) << QStringLiteral("1899-12-30 0:0:0");
        // Numerically below the first day's -657434.0 and still valid: the limit applies to the
        // whole day, not to the raw number.
        QTest::newRow("first day noon") << -657434.5 << QStringLiteral("100-1-1 12:0:0");
        QTest::newRow("last second")
            << 2958465.0 + Sec(86399) << QStringLiteral("9999-12-31 23:59:59");
        // Refused: every part 0.
        QTest::newRow("before year 100") << -657435.0 << QStringLiteral("0-0-0 0:0:0");
        QTest::newRow("year 10000") << 2958466.0 << QStringLiteral("0-0-0 0:0:0");
        // The day is in range, but rounding carries it into the year 10000, so the limit must hold
        // after rounding too.
        QTest::newRow("rounds into year 10000")
            << 2958465.0 + Sec(86399.7) << QStringLiteral("0-0-0 0:0:0");
        // This value and the two below fit no integer type, and converting such a double to an
        // integer is undefined in C++.
        QTest::newRow("huge") << 1e300 << QStringLiteral("0-0-0 0:0:0");
        QTest::newRow("nan") << std::nan("") << QStringLiteral("0-0-0 0:0:0");
        QTest::newRow("infinity") << -HUGE_VAL << QStringLiteral("0-0-0 0:0:0");
    }
    void date_to_parts() {
        QFETCH(double, date);
        QFETCH(QString, expected);
        QCOMPARE(Parts_Of(date), expected);
    }

    // The count is seconds since 1970, rounded to the nearest second and cut to 32 signed bits.
    void logger_seconds_data() {
        QTest::addColumn<double>("date");
        QTest::addColumn<qint32>("seconds");
        QTest::newRow("noon of the epoch") << 25569.5 << 43200;
        QTest::newRow("2038-01-19 03:14:07")
            << Date_Serial_Time(2038, 1, 19, 3, 14, 7) << 2147483647;
        // 2147483648 does not fit and wraps to the lowest value. It is written as a subtraction so
        // that the expression stays an int, matching the column type.
        QTest::newRow("2038-01-19 03:14:08 wraps")
            << Date_Serial_Time(2038, 1, 19, 3, 14, 8) << -2147483647 - 1;
        // This moment is 2 to the power of 32 seconds after 1970, so the low 32 bits are all zero.
        QTest::newRow("2106-02-07 06:28:16 wraps to 0")
            << Date_Serial_Time(2106, 2, 7, 6, 28, 16) << 0;
        QTest::newRow("before 1970") << Date_Serial(1969, 12, 31) << -86400;
        QTest::newRow("0.4 s") << 25569.0 + Sec(0.4) << 0;
        QTest::newRow("0.6 s") << 25569.0 + Sec(0.6) << 1;
        // Rounding goes to the nearest second on both sides of the epoch, so -0.6 becomes -1 and
        // not 0.
        QTest::newRow("-0.6 s") << 25569.0 - Sec(0.6) << -1;
        // -657434 - 25569 = -683003 days, times 86400 gives -59011459200. Its low 32 bits are
        // 1118082944, a positive number for a date long before 1970.
        QTest::newRow("year 100 keeps the low 32 bits")
            << -657434.0 << static_cast<qint32>(static_cast<quint32>(-59011459200LL & 0xFFFFFFFF));
        // The 0 for NaN looks the same as the epoch itself.
        QTest::newRow("nan") << std::nan("") << 0;
    }
    void logger_seconds() {
        QFETCH(double, date);
        QFETCH(qint32, seconds);
        QCOMPARE(Date_To_Unix(date), seconds);
    }

    void unix_to_date() {
        QCOMPARE(Exact(Unix_To_Date(0)), Exact(25569.0));
        // The argument is unsigned, so counts from 2147483648 up mean 2038 to 2106 and not years
        // before 1970.
        QCOMPARE(Parts_Of(Unix_To_Date(4294967295u)), QStringLiteral("2106-2-7 6:28:15"));
        QCOMPARE(Parts_Of(Unix_To_Date(2147483648u)), QStringLiteral("2038-1-19 3:14:8"));
    }

    void logger_seconds_round_trip() {
        // Chosen around the minute, the day, the signed limit and the unsigned limit. The sweep
        // below steps by 10158713 seconds with a 64-bit counter; a 32-bit one would wrap and never
        // reach the end condition.
        QList<quint32> counts = {0,           1,           59,          60,         86399,
                                 86400,       86401,       43200,       2147483647, 2147483648u,
                                 4294967294u, 4294967295u, 4294886400u, 4294886399u};
        // A spread over the whole range, each with its neighbours.
        for (quint64 s = 12345; s < 4294967296ULL; s += 104729ULL * 97)
            counts << static_cast<quint32>(s - 1) << static_cast<quint32>(s)
                   << static_cast<quint32>(s + 1);
        // Date_To_Unix returns the upper half of the range as negative numbers, hence the cast.
        // Checking the parts against Parts_Of_Count as well catches errors that cancel out between
        // the two conversions.
        for (const quint32 s : counts) {
            const double date = Unix_To_Date(s);
            if (Date_To_Unix(date) != static_cast<qint32>(s) ||
                !(Parts_Of_Date(date) == Parts_Of_Count(s)))
                QFAIL(qPrintable(QStringLiteral("%1 came back as %2, %3")
                                     .arg(s)
                                     .arg(Date_To_Unix(date))
                                     .arg(Parts_Of(date))));
        }
    }

    // Format_Date24 recognises midnight by an exact zero fraction.
    void whole_days_have_no_fraction() {
        // The last day is 49710, on 2106-02-07, and 49710 * 86400 = 4294944000 still fits in 32
        // bits. A fraction left on one of these days would make its midnight print as 00:00 of the
        // new day instead of 24:00 of the old.
        for (quint32 days = 0; days <= 4294967295u / 86400; ++days) {
            const double date = Unix_To_Date(days * 86400);
            if (std::fmod(date, 1.0) != 0.0)
                QFAIL(qPrintable(QStringLiteral("day %1: %2").arg(days).arg(Exact(date))));
        }
    }

    // The plain column is the text from Format_Date, with24 the one from Format_Date24. They
    // differ only for dates with a zero fraction.
    void formatting_data() {
        QTest::addColumn<double>("date");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("with24");
        // The runs of spaces must come through unchanged.
        const QString list = QStringLiteral("  DD.MM.YYYY   HH:NN");
        QTest::newRow("lower-case mask")
            << 45000.5 << QStringLiteral("dd.mm.yyyy hh:nn:ss")
            << QStringLiteral("15.03.2023 12:00:00") << QStringLiteral("15.03.2023 12:00:00");
        QTest::newRow("literal upper-cased, two-digit year")
            << 45000.5 << QStringLiteral("Datum DD.MM.YY") << QStringLiteral("DATUM 15.03.23")
            << QStringLiteral("DATUM 15.03.23");
        QTest::newRow("us csv date")
            << 45000.5 << QStringLiteral("MM/DD/YYYY") << QStringLiteral("03/15/2023")
            << QStringLiteral("03/15/2023");
        // 45001 has no fraction, so the 24-hour form counts it as the end of the day before: the
        // date goes back to the 15th and the hour prints as 24.
        QTest::newRow("midnight") << 45001.0 << list << QStringLiteral("  16.03.2023   00:00")
                                  << QStringLiteral("  15.03.2023   24:00");
        // HH:NN shows 00:00 in both forms, but the fraction is not zero, so the date stays on the
        // 16th.
        QTest::newRow("one second after midnight")
            << 45001.0 + Sec(1) << list << QStringLiteral("  16.03.2023   00:00")
            << QStringLiteral("  16.03.2023   00:00");
        QTest::newRow("midnight of the new year")
            << 45292.0 << QStringLiteral("DD.MM.YYYY HH:NN:SS")
            << QStringLiteral("01.01.2024 00:00:00") << QStringLiteral("31.12.2023 24:00:00");
        // The step back to the day before happens even when the mask shows no hour, so a bare date
        // prints as the 15th.
        QTest::newRow("midnight without a time")
            << 45001.0 << QStringLiteral("DD.MM.YYYY") << QStringLiteral("16.03.2023")
            << QStringLiteral("15.03.2023");
        // A hair below midnight rounds to 00:00 but is no midnight for the 24-hour form.
        QTest::newRow("a hair below midnight")
            << std::nextafter(45001.0, 0.0) << list << QStringLiteral("  16.03.2023   00:00")
            << QStringLiteral("  16.03.2023   00:00");
        QTest::newRow("seconds rounded")
            << 45000.0 + Sec(10 * 3600 + 59.6) << QStringLiteral("HH:NN:SS")
            << QStringLiteral("10:01:00") << QStringLiteral("10:01:00");
        // Tokens work in either case and may repeat. Minutes are NN because MM is the month.
        QTest::newRow("every token twice")
            << 45000.0 + Sec(7 * 3600 + 8 * 60 + 9)
            << QStringLiteral("YYYY YY MM DD HH NN SS|yyyy yy mm dd hh nn ss")
            << QStringLiteral("2023 23 03 15 07 08 09|2023 23 03 15 07 08 09")
            << QStringLiteral("2023 23 03 15 07 08 09|2023 23 03 15 07 08 09");
        // The year is padded to four digits, and YY takes its last two, here 00.
        QTest::newRow("year 100 has four digits")
            << -657434.5 << QStringLiteral("YYYY YY") << QStringLiteral("0100 00")
            << QStringLiteral("0100 00");
        // The mask is upper-cased to SUMME, and the MM inside it is then replaced by the month,
        // 03.
        QTest::newRow("letters in literal text are tokens too")
            << 45000.5 << QStringLiteral("Summe") << QStringLiteral("SU03E")
            << QStringLiteral("SU03E");
        // Full upper-casing would turn the sharp s into SS, which is the token for seconds, and
        // print MA00. The letter must stay as it is.
        QTest::newRow("no letter grows into a token")
            << 45000.5 << QStringLiteral("Ma\u00DF") << QStringLiteral("MA\u00DF")
            << QStringLiteral("MA\u00DF");
        // Every part of a refused date is 0. 1e7 is a whole number, though, so the 24-hour form
        // still takes it for midnight and prints hour 24.
        QTest::newRow("refused date prints zeros")
            << 1e7 << QStringLiteral("DD.MM.YYYY HH:NN:SS") << QStringLiteral("00.00.0000 00:00:00")
            << QStringLiteral("00.00.0000 24:00:00");
    }
    void formatting() {
        QFETCH(double, date);
        QFETCH(QString, mask);
        QFETCH(QString, plain);
        QFETCH(QString, with24);
        QCOMPARE(Format_Date(date, mask), plain);
        QCOMPARE(Format_Date24(date, mask), with24);
    }

    void truncating_to_the_minute_data() {
        QTest::addColumn<double>("date");
        QTest::addColumn<QString>("expected");
        QTest::newRow("10:15:42") << Date_Serial_Time(2023, 3, 15, 10, 15, 42)
                                  << QStringLiteral("2023-3-15 10:15:0");
        QTest::newRow("10:15:00") << Date_Serial_Time(2023, 3, 15, 10, 15, 0)
                                  << QStringLiteral("2023-3-15 10:15:0");
        // The seconds are cut off and not rounded, so 23:59:59 stays on its day.
        QTest::newRow("23:59:59") << Date_Serial_Time(2023, 3, 15, 23, 59, 59)
                                  << QStringLiteral("2023-3-15 23:59:0");
    }
    void truncating_to_the_minute() {
        QFETCH(double, date);
        QFETCH(QString, expected);
        const double truncated = Date_Trunc_Minute(date);
        QCOMPARE(Parts_Of(truncated), expected);
        // Parts_Of rounds and would accept a result nearly half a second off. This bound of one
        // millisecond allows only the tiny error of floating-point arithmetic.
        QVERIFY(std::fabs(truncated - Date_Serial_Time(Date_Year(date), Date_Month(date),
                                                       Date_Day(date), Date_Hour(date),
                                                       Date_Minute(date), 0)) < Sec(1e-3));
    }

    void now_is_the_local_wall_clock_in_whole_seconds() {
        // The clock is read before and after the call, so a second that ticks over in between does
        // not fail the test.
        const qint64 before = Wall_Seconds(QDateTime::currentDateTime());
        const double now = Date_Now();
        const qint64 after = Wall_Seconds(QDateTime::currentDateTime());
        const qint64 seconds = Date_To_Unix(now);
        QVERIFY2(
            seconds >= before && seconds <= after,
            qPrintable(QStringLiteral("%1 not in %2..%3").arg(seconds).arg(before).arg(after)));
        // The value must be a whole number of seconds. At today's dates a double resolves less
        // than a microsecond, so one millisecond of tolerance covers its error and still catches
        // milliseconds taken over from the clock.
        const double counted = (now - Unix_Epoch) * 86400;
        QVERIFY(std::fabs(counted - std::round(counted)) < 1e-3);
    }
};

// Needs only a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(Tst_Dates)
#include "tst_dates.moc"
