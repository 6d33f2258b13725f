// The on/off test of the started program in power-switch mode, opened from its menu, against the
// logger simulator and the power-socket stand-in on loopback, with its waits shortened and the
// PC clock running fast.
#include "live/live_pacing.h"
#include "onoff_fixture.h"
#include "support/event_spy.h"

#include <QFile>
#include <QPushButton>

#include <cmath>
#include <cstring>

namespace {

constexpr int On_Off_Test = 6007;

QStringList Log_Lines() {
    QFile file(QStringLiteral("ONOFF.TXT"));
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<no log>")};
    const QString text = QString::fromLatin1(file.readAll());
    if (!text.endsWith(QStringLiteral("\r\n")))
        return {QStringLiteral("<no CR LF at the end>")};
    return text.chopped(2).split(QStringLiteral("\r\n"));
}

const QRegularExpression On_Line(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d      (\\d{5})$"));
const QRegularExpression Off_Line(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d      ALL3075 OFF$"));

// A values line with S01's text first, then S03's: the simulator's second value, no decimals.
QRegularExpression Values_Of(const QString& first) {
    return QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d\\d ") +
                              QRegularExpression::escape(first) + QStringLiteral(" 20$"));
}

int Count_Matching(const QStringList& lines, const QRegularExpression& pattern) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const QString& line) {
        return pattern.match(line).hasMatch();
    }));
}

QString Label(Form* form, const char* name) {
    return Text(form->Control(QString::fromLatin1(name)));
}

bool Same_Station(const StationRecord& a, const StationRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

class Tst_DXONOFF : public QObject {
    Q_OBJECT

private slots:
    // A good cycle (S01 at -4.0), a bad one (-3.98), Close in the second one's switch-off wait:
    // the test ends after it, the log holds both cycles whole and the error line of the second;
    // each cycle's polls came a second apart on the PC clock.
    void good_cycle_bad_cycle_and_close() {
        On_Off_Program test;
        QVERIFY(test.ok());
        const StationRecord before = Current_Station;
        const qint32 last = Last_Connection(test.program.sim.port());
        const Short_Waits waits;
        const Fast_Date fast(20);
        QString phase_at_start, errors_before, errors, cycle;
        bool open_after_close = false;
        int failed = -1;
        QList<double> polls; // the clock's reading that paced each poll, as it lit the lamp
        VERIFY_DIALOG(test.program.Choose(On_Off_Test, [&](Form* form) {
            phase_at_start = Label(form, "lblPhase");
            const Event_Spy lamp(QEvent::PaletteChange,
                                 [&, led = form->Control("lblLED")](QObject* target) {
                                     if (target == led)
                                         polls.append(fast.last);
                                 });
            Script script;
            script.then(
                [form] {
                    return Label(form, "lblCycle") == "00001" && Label(form, "lblPhase") == "Aus";
                },
                [&] {
                    errors_before = Label(form, "lblErrors");
                    test.program.Control(QStringLiteral("instant 1 -3.98"));
                });
            script.then([form] { return Label(form, "lblErrors") == "00001"; },
                        [&] {
                            cycle = Label(form, "lblCycle");
                            QTest::mouseClick(form->Control("cmdClose"), Qt::LeftButton);
                            open_after_close = Form_Exists(form);
                        });
            script.run([form] { return !Form_Exists(form); });
            errors = Label(form, "lblErrors");
            failed = script.failed;
        }));
        QCOMPARE(failed, -1);
        QCOMPARE(phase_at_start, QStringLiteral("Label1"));
        QCOMPARE(errors_before, QString());
        QCOMPARE(cycle, QStringLiteral("00002"));
        QVERIFY(open_after_close);

        const QStringList lines = Log_Lines();
        QCOMPARE(lines.size(), 25);
        QCOMPARE(On_Line.match(lines[0]).captured(1), QStringLiteral("00001"));
        QCOMPARE(Count_Matching(lines.mid(1, 10), Values_Of("-4.00")), 10);
        QVERIFY2(Off_Line.match(lines[11]).hasMatch(), qPrintable(lines[11]));
        QCOMPARE(On_Line.match(lines[12]).captured(1), QStringLiteral("00002"));
        QCOMPARE(Count_Matching(lines.mid(13, 10), Values_Of("-3.98")), 10);
        QCOMPARE(lines[23], QStringLiteral("Fehler !!!!!   00001"));
        QVERIFY2(Off_Line.match(lines[24]).hasMatch(), qPrintable(lines[24]));

        QCOMPARE(test.Switchings(), QStringList({"on", "on", "off", "on", "off"}));
        QCOMPARE(polls.size(), 20);
        for (int k = 1; k < polls.size(); ++k)
            if (k % 10 != 0)
                QVERIFY2(
                    std::llround((polls[k] - polls[k - 1]) * 86400) >= 1,
                    qPrintable(QStringLiteral("poll %1 at %2, the one before at %3")
                                   .arg(k)
                                   .arg(Format_Date(polls[k], QStringLiteral("HH:NN:SS")),
                                        Format_Date(polls[k - 1], QStringLiteral("HH:NN:SS")))));
        QVERIFY(Flags_Cleared());
        QVERIFY(Connections_Closed_Since(last));
        QVERIFY(Same_Station(Current_Station, before));
    }

    // On the PC clock, which reads whole seconds: in every second of a day a poll is due one
    // spacing after the one before, neither at once nor a second late; a clock set back makes it
    // due at once.
    void the_pace_on_whole_seconds_data() {
        QTest::addColumn<double>("spacing");
        QTest::newRow("the on/off test's second") << ONOFF_Timing{}.Poll_Spacing_MSec / 86400000.0;
        QTest::newRow("the live windows' interval") << Poll_Interval;
    }
    void the_pace_on_whole_seconds() {
        QFETCH(double, spacing);
        double now = 0;
        const Scoped_Service<Date_Source_Fn> clock(Date_Source(), [&now] { return now; });
        const auto at = [](int second) {
            return Date_Serial_Time(2024, 3, 5, second / 3600, second / 60 % 60, second % 60);
        };
        Poll_Pace pace(spacing);
        now = at(0);
        QVERIFY(pace.Due());
        QStringList early, late;
        for (int second = 0; second < 86400; ++second) {
            now = at(second);
            pace.Start();
            if (pace.Due())
                early.append(Format_Date(now, QStringLiteral("HH:NN:SS")));
            now = at(second + 1);
            if (!pace.Due())
                late.append(Format_Date(now, QStringLiteral("HH:NN:SS")));
        }
        QCOMPARE(early.size(), 0);
        QCOMPARE(late.size(), 0);
        for (const int back : {1, 3600}) {
            now = at(50000);
            pace.Start();
            now = at(50000 - back);
            QVERIFY(pace.Due());
        }
    }

    // A socket that answers the other state: the switch-on fails, no poll follows, and Close in
    // the wait after it ends the test without a switch-off.
    void failed_switch_on() {
        On_Off_Program test({"--reply", "wrong"});
        QVERIFY(test.ok());
        const Short_Waits waits;
        const Fast_Date fast(20);
        QString socket;
        int failed = -1;
        VERIFY_DIALOG(test.program.Choose(On_Off_Test, [&](Form* form) {
            Script script;
            script.then(
                [form] {
                    return Label(form, "lblCycle") == "00001" && Label(form, "lblSocket") == "ERR";
                },
                [&] {
                    test.program.Codes();
                    socket = Label(form, "lblSocket");
                    QTest::mouseClick(form->Control("cmdClose"), Qt::LeftButton);
                });
            script.run([form] { return !Form_Exists(form); });
            failed = script.failed;
        }));
        QCOMPARE(failed, -1);
        QCOMPARE(socket, QStringLiteral("ERR"));
        QCOMPARE(Log_Lines(), QStringList{"00001         Fehler ALL3075 ON"});
        QVERIFY(!test.program.Codes().contains(15));
        QCOMPARE(test.Switchings(), QStringList({"on", "on"}));
        QVERIFY(Flags_Cleared());
    }

    // A station that answers none of the polls after a switch-on has not come up: an error
    // cycle, though no values line was written. One that lets polls go unanswered and gives good
    // values in the others has come up.
    void polls_without_an_answer_data() {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("errors");
        QTest::addColumn<int>("values_lines");
        QTest::newRow("none answered") << "refuse 15"
                                       << "00001" << 0;
        QTest::newRow("three of ten refused") << "fault-at 15 refuse:3"
                                              << "" << 7;
    }

    void polls_without_an_answer() {
        QFETCH(QString, refusal);
        QFETCH(QString, errors);
        QFETCH(int, values_lines);
        On_Off_Program test;
        QVERIFY(test.ok());
        Current_Station.Max_Fehler = 0; // one request a poll
        QVERIFY(test.program.Control(refusal));
        const Short_Waits waits;
        const Fast_Date fast(20);
        QString shown_errors = QStringLiteral("<not seen>");
        int failed = -1;
        VERIFY_DIALOG(test.program.Choose(On_Off_Test, [&](Form* form) {
            Script script;
            script.then(
                [form] {
                    return Label(form, "lblCycle") == "00001" && Label(form, "lblPhase") == "Aus";
                },
                [&] {
                    shown_errors = Label(form, "lblErrors");
                    QTest::mouseClick(form->Control("cmdClose"), Qt::LeftButton);
                });
            script.run([form] { return !Form_Exists(form); });
            failed = script.failed;
        }));
        QCOMPARE(failed, -1);
        QCOMPARE(shown_errors, errors);
        const QStringList lines = Log_Lines();
        const int error_lines = errors.isEmpty() ? 0 : 1;
        QCOMPARE(lines.size(), 2 + values_lines + error_lines);
        QCOMPARE(On_Line.match(lines.first()).captured(1), QStringLiteral("00001"));
        QCOMPARE(Count_Matching(lines.mid(1, values_lines), Values_Of("-4.00")), values_lines);
        if (error_lines > 0)
            QCOMPARE(lines[1 + values_lines], QStringLiteral("Fehler !!!!!   00001"));
        QVERIFY2(Off_Line.match(lines.last()).hasMatch(), qPrintable(lines.last()));
        QVERIFY(Flags_Cleared());
    }

    // Close in the start wait: the window goes at once with the station put back, and no link
    // and no test follow.
    void close_in_the_start_wait() {
        On_Off_Program test;
        QVERIFY(test.ok());
        const StationRecord before = Current_Station;
        const Short_Waits waits(1000);
        QFile::remove(QStringLiteral("ONOFF.TXT"));
        bool closed_at_once = false;
        VERIFY_DIALOG(test.program.Choose(On_Off_Test, [&](Form* form) {
            Script script;
            script.then([form] { return Label(form, "lblSocket") == "ON"; },
                        [&] {
                            Put_Text(Current_Station.Stationsname, QStringLiteral("ANDERE"));
                            QTest::mouseClick(form->Control("cmdClose"), Qt::LeftButton);
                            closed_at_once = !Form_Exists(form);
                        });
            script.run([form] { return !Form_Exists(form); });
        }));
        QVERIFY(closed_at_once);
        QVERIFY(Same_Station(Current_Station, before));
        QCOMPARE(test.program.Codes(), QList<int>());
        QCOMPARE(test.Switchings(), QStringList{"on"});
        QVERIFY(!QFile::exists(QStringLiteral("ONOFF.TXT")));
        QVERIFY(Flags_Cleared());
    }

    // Close in the pause after a switch-on: one more poll, which the link answers with nothing as
    // Abort_Flag is set, then the switch-off.
    void close_in_the_pause() {
        On_Off_Program test;
        QVERIFY(test.ok());
        const Short_Waits waits;
        const Fast_Date fast(20);
        VERIFY_DIALOG(test.program.Choose(On_Off_Test, [&](Form* form) {
            Script script;
            script.then(
                [form] {
                    return Label(form, "lblCycle") == "00001" &&
                           Label(form, "lblPhase") == "Label1";
                },
                [&] { QTest::mouseClick(form->Control("cmdClose"), Qt::LeftButton); });
            script.run([form] { return !Form_Exists(form); });
        }));
        const QStringList lines = Log_Lines();
        QCOMPARE(lines.size(), 2);
        QVERIFY(On_Line.match(lines[0]).hasMatch());
        QVERIFY(Off_Line.match(lines[1]).hasMatch());
        QVERIFY(!test.program.Codes().contains(15));
        QCOMPARE(test.Switchings(), QStringList({"on", "on", "off"}));
        QVERIFY(Flags_Cleared());
    }
};

QTEST_MAIN(Tst_DXONOFF)
#include "tst_dxonoff.moc"
