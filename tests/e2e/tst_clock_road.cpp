// The road of one request: the started program, its menu item "KORVEL Uhr", a picked date and
// time, the button, and the simulated logger's clock over loopback TCP.
#include "e2e_fixture.h"
#include "link/link_fixtures.h"
#include "on_request.h"

#include <QDateTimeEdit>
#include <QPushButton>

#include <cmath>

namespace {

constexpr int KORVEL_Uhr = 6026;

const QString Clock_Set =
    QStringLiteral("Die Echtzeituhr des KORVEL wurde erfolgreich eingestellt!\r\n");
const QString Clock_Not_Set =
    QStringLiteral("Die Echtzeituhr des KORVEL konnte nicht eingestellt werden!\r\n");

double Ole_Date(const QDateTime& moment) {
    const QDate day = moment.date();
    const QTime time = moment.time();
    return Date_Serial_Time(day.year(), day.month(), day.day(), time.hour(), time.minute(),
                            time.second());
}

QString Shown(double date) {
    return Format_Date(date, QStringLiteral("DD.MM.YYYY HH:NN:SS"));
}

} // namespace

class Tst_Clock_Road : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { SuperUser_Mode = 0; }

    // The logger's clock is the picked moment advanced by the time spent since the press: what
    // the link took before the command, what the command took, and what passed until the test
    // asked. A slow logger makes the time spent before the command seconds long.
    void sets_the_picked_moment_data() {
        QTest::addColumn<QStringList>("controls");
        QTest::addColumn<QDateTime>("picked");

        QTest::newRow("a picked moment")
            << QStringList{} << QDateTime(QDate(2031, 5, 17), QTime(13, 45, 10));
        QTest::newRow("the last second of a year, the check answered late")
            << QStringList{"slow-ms 4000", "fault slow"}
            << QDateTime(QDate(2030, 12, 31), QTime(23, 59, 59));
    }
    void sets_the_picked_moment() {
        QFETCH(QStringList, controls);
        QFETCH(QDateTime, picked);

        Program_With_Logger program;
        QVERIFY(program.ok());
        for (const QString& line : controls)
            QVERIFY(program.Control(line));
        const qint32 last = Last_Connection(program.sim.port());

        double pressed = 0;
        bool closed = false;
        program.start.boxes.expect();
        VERIFY_DIALOG(program.Choose(KORVEL_Uhr, [&](Form* clock) {
            clock->Control<QDateTimeEdit>("dtpDate")->setDate(picked.date());
            clock->Control<QDateTimeEdit>("dtpTime")->setTime(picked.time());
            pressed = Date_Now();
            QTest::mouseClick(clock->Control<QPushButton>("cmdSet_Clock"), Qt::LeftButton);
            closed = !Form_Exists(clock);
        }));
        QVERIFY(closed);
        QCOMPARE(program.Codes(), QList<int>({24, 13, 14}));
        const double spent = Date_Now() - pressed;
        const double logger = program.Logger_Clock();
        const double expected = Ole_Date(picked) + spent;
        // Every clock here ticks in whole seconds (the press, the dialog's and the command's
        // starts, the logger's set and read-back), so the logger lies up to 2 s off, depending
        // on where the second boundaries fall; the half second keeps whole seconds clear of
        // rounding.
        QVERIFY2(std::fabs(logger - expected) < 2.5 / 86400,
                 qPrintable(Shown(logger) + " against " + Shown(expected)));

        const QList<Msg_Box_Request>& boxes = program.start.boxes.boxes;
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.front().text, Clock_Set);
        QCOMPARE(boxes.front().icon, Msg_Icon::Information);
        QCOMPARE(boxes.front().caption, Msg_Caption);
        QVERIFY(Connections_Closed_Since(last));
        QVERIFY(Flags_Cleared());
    }

    // What the user sees when the clock is not set, and that the link is closed after.
    // Unanswered requests wait for the TCP time-out, on a faster clock.
    void does_not_set_the_clock_data() {
        QTest::addColumn<bool>("super_user");
        QTest::addColumn<QStringList>("controls");
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QString>("text");

        QTest::newRow("a critical error")
            << false << QStringList{"critical-error 3"} << QList<int>{24}
            << QStringLiteral("KORVEL: Messtakt nicht gültig!\r\n");
        QTest::newRow("a logger that never answers the check")
            << false << QStringList{"fault no-reply:10"} << QList<int>{24}
            << QStringLiteral("KORVEL antwortet nicht!\r\n");
        QTest::newRow("super-user, a logger that never answers the clock")
            << true << QStringList{"fault no-reply:10"} << QList<int>{13} << Clock_Not_Set;
        QTest::newRow("super-user, the clock refused")
            << true << QStringList{"refuse 13"} << QList<int>{13} << Clock_Not_Set;
    }
    void does_not_set_the_clock() {
        QFETCH(bool, super_user);
        QFETCH(QStringList, controls);
        QFETCH(QList<int>, codes);
        QFETCH(QString, text);

        const Env_Var id("ID", super_user ? QStringLiteral("QUISTERAL VEZEDAVIR") : QString());
        Program_With_Logger program({}, 0, QStringLiteral("NOSS HD"));
        QVERIFY(program.ok());
        QCOMPARE(SuperUser_Mode, super_user ? 1 : 0);
        for (const QString& line : controls)
            QVERIFY(program.Control(line));
        const qint32 last = Last_Connection(program.sim.port());

        const Fast_Clock fast(40);
        bool closed = false;
        program.start.boxes.expect();
        VERIFY_DIALOG(program.Choose(KORVEL_Uhr, [&](Form* clock) {
            clock->Control<QDateTimeEdit>("dtpDate")->setDate(QDate(2031, 5, 17));
            QTest::mouseClick(clock->Control<QPushButton>("cmdSet_Clock"), Qt::LeftButton);
            closed = !Form_Exists(clock);
        }));
        QVERIFY(closed);
        QCOMPARE(program.Codes(), codes);
        const QList<Msg_Box_Request>& boxes = program.start.boxes.boxes;
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.front().text, text);
        QCOMPARE(boxes.front().icon, Msg_Icon::Error);
        QVERIFY(Connections_Closed_Since(last));
        QVERIFY(Flags_Cleared());
    }

    // Over TCP a close half a second into a slow set lets that try run to its end, read-back
    // included: the logger is sent the time once, the dialog tells how that try ended and then
    // closes. A clock read back off is not sent again after the close.
    void a_close_during_a_slow_set_data() {
        QTest::addColumn<int>("set_error");
        QTest::addColumn<QString>("told");
        QTest::newRow("the clock taken") << 0 << Clock_Set;
        QTest::newRow("the clock read back off") << 6 << Clock_Not_Set;
    }
    void a_close_during_a_slow_set() {
        QFETCH(int, set_error);
        QFETCH(QString, told);
        Program_With_Logger program({"--slow-ms", "1500"}, 3);
        QVERIFY(program.ok());
        QVERIFY(program.Control(QStringLiteral("clock-set-error %1").arg(set_error)));
        QVERIFY(program.Control("fault-at 13 slow"));
        const qint32 last = Last_Connection(program.sim.port());
        const QDateTime picked(QDate(2031, 5, 17), QTime(13, 45, 10));

        double pressed = 0;
        bool closed = false;
        program.start.boxes.expect();
        VERIFY_DIALOG(program.Choose(KORVEL_Uhr, [&](Form* clock) {
            clock->Control<QDateTimeEdit>("dtpDate")->setDate(picked.date());
            clock->Control<QDateTimeEdit>("dtpTime")->setTime(picked.time());
            const On_Request close([&] { return program.sim.received(); }, 13,
                                   [clock] {
                                       QTest::mouseClick(clock->Control<QPushButton>("cmdClose"),
                                                         Qt::LeftButton);
                                   },
                                   500);
            pressed = Date_Now();
            QTest::mouseClick(clock->Control<QPushButton>("cmdSet_Clock"), Qt::LeftButton);
            QVERIFY(close.given);
            closed = !Form_Exists(clock);
        }));
        QVERIFY(closed);
        QCOMPARE(program.Codes(), QList<int>({24, 13, 14}));
        QCOMPARE(program.start.boxes.boxes.size(), 1);
        QCOMPARE(program.start.boxes.boxes.front().text, told);
        if (set_error == 0) {
            const double expected = Ole_Date(picked) + (Date_Now() - pressed);
            const double logger = program.Logger_Clock();
            QVERIFY2(std::fabs(logger - expected) < 2.5 / 86400,
                     qPrintable(Shown(logger) + " against " + Shown(expected)));
        }
        QVERIFY(Connections_Closed_Since(last));
        QVERIFY(Flags_Cleared());
    }

    // Super-user mode asks the logger nothing first, so a critical error does not stop it.
    void super_user_sets_the_clock_despite_a_critical_error() {
        const Env_Var id("ID", QStringLiteral("QUISTERAL VEZEDAVIR"));
        Program_With_Logger program({"--critical-error", "3"}, 0, QStringLiteral("NOSS HD"));
        QVERIFY(program.ok());

        program.start.boxes.expect();
        VERIFY_DIALOG(program.Choose(KORVEL_Uhr, [&](Form* clock) {
            QTest::mouseClick(clock->Control<QPushButton>("cmdSet_Clock"), Qt::LeftButton);
        }));
        QCOMPARE(program.Codes(), QList<int>({13, 14}));
        QCOMPARE(program.start.boxes.boxes.size(), 1);
        QCOMPARE(program.start.boxes.boxes.front().text, Clock_Set);
    }
};

QTEST_MAIN(Tst_Clock_Road)
#include "tst_clock_road.moc"
