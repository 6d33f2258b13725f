// The clock dialog's presets and the days it lets the user pick; what it sends is tested against
// the logger simulator in the end-to-end tests.
#include "forms/dtp.h"
#include "maintenance/dxclock.h"
#include "platform/dates.h"
#include "platform/program_state.h"
#include "support/debug_capture.h"

#include <QDateTimeEdit>
#include <QtTest>

class Tst_DXCLOCK : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        Current_Language = QStringLiteral("DEUTSCH");
        Init_Unix_Epoch();
    }

    // The pickers open on the present moment: the day at 00:00 and the time of day on day 0,
    // together the moment the dialog was made, in local time.
    void opens_on_the_present_moment() {
        Debug_Capture debug;
        Link_Busy = 1;
        Busy_Cursor_Flag = 1;
        const double before = Date_Now();
        DXCLOCK form(nullptr);
        const double after = Date_Now();

        const auto* date = form.Control<QDateTimeEdit>("dtpDate");
        const auto* time = form.Control<QDateTimeEdit>("dtpTime");
        QCOMPARE(date->time(), QTime(0, 0));
        QCOMPARE(time->date(), QDate(1899, 12, 30));
        const double preset = DTP_Get_Date(date) + DTP_Get_DateTime(time);
        const double half_second = 0.5 / 86400;
        QVERIFY2(preset > before - half_second && preset < after + half_second,
                 qPrintable(Format_Date(preset, "DD.MM.YYYY HH:NN:SS")));

        const QStringList zeit = debug.lines.filter(QStringLiteral("==> Zeit  "));
        QCOMPARE(zeit.size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^==> Zeit  \\d+\\.\\d{6}$"))
                     .match(zeit.front())
                     .hasMatch(),
                 qPrintable(zeit.front()));
        QCOMPARE(Link_Busy, 0);
        QCOMPARE(Busy_Cursor_Flag, 0);
    }

    // The logger counts unsigned 32-bit seconds from 1970: no day outside can be picked.
    void days_the_logger_can_hold_data() {
        QTest::addColumn<QDate>("picked");
        QTest::addColumn<QDate>("shown");
        QTest::newRow("before 1970") << QDate(1969, 12, 31) << QDate(1970, 1, 1);
        QTest::newRow("first day") << QDate(1970, 1, 1) << QDate(1970, 1, 1);
        QTest::newRow("last whole day") << QDate(2106, 2, 6) << QDate(2106, 2, 6);
        QTest::newRow("the day the count runs out") << QDate(2106, 2, 7) << QDate(2106, 2, 6);
    }
    void days_the_logger_can_hold() {
        QFETCH(QDate, picked);
        QFETCH(QDate, shown);
        DXCLOCK form(nullptr);
        auto* date = form.Control<QDateTimeEdit>("dtpDate");
        date->setDate(picked);
        QCOMPARE(date->date(), shown);
    }
};

QTEST_MAIN(Tst_DXCLOCK)
#include "tst_dxclock.moc"
