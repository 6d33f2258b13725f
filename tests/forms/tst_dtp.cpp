// Dates between the program and the pickers of a form: whole days, seconds, rounding and a day
// on which the clocks change.
#include "forms/dtp.h"
#include "forms/form.h"
#include "platform/dates.h"

#include <QDateTimeEdit>
#include <QtTest>

namespace {
// Checks the conversion between date pickers and dates held as a double, whose whole part counts
// days from 30 December 1899 and whose fraction is the time of day. Each test builds a fresh form
// with two pickers, sets one directly through Qt or through the DTP functions, and compares what
// the picker or those functions then report. The slots ending in _data supply the rows for the
// test of the same name.
class Clock_Form : public Form {
public:
    Clock_Form() : Form(nullptr, Window) { Build(this, Controls); }

    QDateTimeEdit* Date() const { return Control<QDateTimeEdit>(1000); }
    QDateTimeEdit* Time() const { return Control<QDateTimeEdit>(1001); }

private:
    static constexpr Form_Def Window{
        .form = "FIXCLOCK", .caption = "Uhr", .place = {2, 2, 242, 127}};
    // clang-format off
    static constexpr Control_Def Controls[] = {
        {1000, "dtpDate", Kind::Date_Picker, "", {68, 5, 111, 20}},
        {1001, "dtpTime", Kind::Time_Picker, "", {68, 29, 111, 20}},
    };
    // clang-format on
};

constexpr double One_Second_Day = 1.0 / 86400.0;
} // namespace

class Tst_Dtp : public QObject {
    Q_OBJECT

private slots:
    void get_from_picker() {
        Clock_Form form;
        form.Date()->setDateTime(QDateTime(QDate(2023, 3, 15), QTime(14, 30), Qt::UTC));

        QCOMPARE(DTP_Get_Date(form.Date()), 45000.0);
        // 14:30 is 14.5 / 24, about 0.604 of a day, so the full value is about 45000.604 while the
        // date alone stays 45000.
        QCOMPARE(DTP_Get_DateTime(form.Date()), 45000.0 + 14.5 / 24.0);
    }

    void set_date_data() {
        QTest::addColumn<double>("date");
        QTest::addColumn<QDate>("shown");

        const double day = Date_Serial(2023, 3, 15);
        QTest::newRow("time dropped") << day + 14.5 / 24.0 << QDate(2023, 3, 15);
        // Rounding to whole seconds comes before the time is dropped: 86399.7 becomes 86400, a
        // full day, while 86399.4 becomes 86399 and keeps the date.
        QTest::newRow("23:59:59.7 is the next day")
            << day + 86399.7 * One_Second_Day << QDate(2023, 3, 16);
        QTest::newRow("23:59:59.4 stays") << day + 86399.4 * One_Second_Day << QDate(2023, 3, 15);
    }

    void set_date() {
        QFETCH(double, date);
        Clock_Form form;
        DTP_Set_Date(form.Date(), date);
        QTEST(form.Date()->date(), "shown");
        QCOMPARE(form.Date()->time(), QTime(0, 0));
        QCOMPARE(form.Date()->text(), form.Date()->date().toString(QStringLiteral("dd.MM.yyyy")));
    }

    void date_time_round_trip_data() {
        QTest::addColumn<double>("date");
        QTest::newRow("time of day on the zero day") << 14.5 / 24.0 + 7 * One_Second_Day;
        // In a zone whose clocks go forward at 02:00 that day, 02:30 does not exist, so a picker
        // working in local time could not hold it.
        QTest::newRow("hour the clocks skip") << Date_Serial_Time(2023, 3, 26, 2, 30, 0);
        QTest::newRow("hour the clocks repeat") << Date_Serial_Time(2023, 10, 29, 2, 30, 0);
        QTest::newRow("midnight") << Date_Serial(2024, 2, 29);
    }

    void date_time_round_trip() {
        QFETCH(double, date);
        Clock_Form form;
        DTP_Set_DateTime(form.Time(), date);
        // Comparing doubles here allows a small relative error, far below one second at this size.
        QCOMPARE(DTP_Get_DateTime(form.Time()), date);
    }

    void time_picker_shows_zero_day() {
        Clock_Form form;
        DTP_Set_DateTime(form.Time(), 14.5 / 24.0);
        QCOMPARE(form.Time()->date(), QDate(1899, 12, 30));
        QCOMPARE(form.Time()->text(), QStringLiteral("14:30:00"));
    }
};

QTEST_MAIN(Tst_Dtp)
#include "tst_dtp.moc"
