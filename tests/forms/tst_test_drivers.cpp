// The test drivers themselves: the modal-dialog driver runs actions inside a dialog's loop and
// fails at once, with one clear line, when the dialog never opens; the message-box hook answers
// the boxes a test expects and fails it on any other, as every test program does on a box that
// no test expected. The failing runs are real test runs in a child process, whose output is
// checked.
#include "fixture_forms.h"
#include "support/dialog_driver.h"
#include "support/service_hooks.h"

#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {

const char* const Demo_Variable = "KORVEL_DRIVER_DEMO";

// The dialog the cases wait for.
class Probe_Form : public Command_Form {
    Q_OBJECT
public:
    Probe_Form() : Command_Form(Ids::Commands, Close_Box::Default) {}
};

int Show_Probe() {
    return Show_Form(std::make_unique<Probe_Form>());
}

// An opener that runs a plain dialog instead of the one the test waits for.
void Run_Other_Dialog() {
    QDialog other;
    other.setObjectName(QStringLiteral("other"));
    other.exec();
}

} // namespace

// Cases that must fail, each in its own way; run only as the child.
class Failing_Cases : public QObject {
    Q_OBJECT

private slots:
    void dialog_never_opens() {
        VERIFY_DIALOG(Drive_Dialog<Probe_Form>([] {}, [](Probe_Form*) {}));
        QFAIL("not reached");
    }
    // The dialog that shows once the other is closed is ended too: nothing else would end it.
    void another_dialog_holds_the_loop() {
        VERIFY_DIALOG(Drive_Dialog<Probe_Form>(
            [] {
                Run_Other_Dialog();
                Show_Probe();
            },
            [](Probe_Form*) {}, {}, 300));
        QFAIL("not reached");
    }
    void refused_dialog_opens() {
        const Dialog_Refused<Probe_Form> refused;
        Show_Probe();
    }
    void unexpected_box() {
        Msg_Box_Hook boxes;
        Msg_Box(QStringLiteral("Nicht erwartet!\r\n"));
    }
    void box_without_a_hook() { Msg_Box(QStringLiteral("Niemand erwartet")); }
    void expected_box_never_came() {
        Msg_Box_Hook boxes;
        boxes.expect(Msg_Result::Yes);
    }
};

class Tst_Test_Drivers : public QObject {
    Q_OBJECT

private slots:
    void action_runs_inside_the_dialogs_loop() {
        bool modal = false;
        int result = -1;
        VERIFY_DIALOG(Drive_Dialog<Probe_Form>(
            [&result] { result = Show_Probe(); },
            [&modal](Probe_Form* form) {
                modal = QApplication::activeModalWidget() == form;
                QTest::mouseClick(form->Control<QPushButton>("cmdOK"), Qt::LeftButton);
                QCOMPARE(form->ok, 1);
            }));
        QVERIFY(modal);
        QCOMPARE(result, 0); // left open by the action: ended by the driver
    }

    // Building a dialog is no wait for it: only the time its opener runs the loop counts.
    void a_slow_opener_is_waited_for() {
        bool ran = false;
        VERIFY_DIALOG(Drive_Dialog<Probe_Form>(
            [] {
                QThread::msleep(1200);
                Show_Probe();
            },
            [&ran](Probe_Form*) { ran = true; }, {}, 1000));
        QVERIFY(ran);
    }

    void boxes_answered_as_expected_and_the_service_restored() {
        Msg_Box_Hook outer;
        outer.expect();
        {
            Msg_Box_Hook inner;
            inner.expect(Msg_Result::Yes);
            inner.expect();
            QCOMPARE(Msg_Box(QStringLiteral("Frage"), Msg_Caption, Msg_Buttons::Yes_No),
                     Msg_Result::Yes);
            QCOMPARE(Msg_Box(QStringLiteral("Noch eine"), Msg_Caption, Msg_Buttons::Yes_No),
                     Msg_Result::No); // the default of a question
            QCOMPARE(inner.boxes.size(), 2);
        }
        Msg_Box(QStringLiteral("Draußen"));
        QCOMPARE(outer.boxes.size(), 1);
        QCOMPARE(outer.boxes[0].text, QStringLiteral("Draußen"));
    }

    void an_unexpected_box_fails_the_test() {
        Msg_Box_Hook boxes;
        QEXPECT_FAIL("", "the box was not expected", Continue);
        const Msg_Result answer =
            Msg_Box(QStringLiteral("Löschen?"), Msg_Caption, Msg_Buttons::Yes_No);
        QCOMPARE(answer, Msg_Result::No);
        QCOMPARE(boxes.complaints,
                 QStringList{QStringLiteral("unexpected message box \"Löschen?\" (caption "
                                            "\"KORVEL_Cmd\")")});
    }

    // Each failing case ends with its own line, none crashes, and none waits for a time-out.
    void failing_cases_fail_with_a_clear_line() {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(Demo_Variable), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(120000));
        const QString output = QString::fromUtf8(child.readAll());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 6, qPrintable(output));
        for (const QString& line : {
                 QStringLiteral("dialog_never_opens() Probe_Form never opened: its opener "
                                "returned without it"),
                 QStringLiteral("another_dialog_holds_the_loop() Probe_Form did not open "
                                "within 300 ms; closed instead: other"),
                 QStringLiteral("refused_dialog_opens() FORM_KORVEL_CMD_FIXCMD_CLASS opened, "
                                "which the test refused"),
                 QStringLiteral("unexpected_box() unexpected message box \"Nicht erwartet!\\n\" "
                                "(caption \"KORVEL_Cmd\")"),
                 QStringLiteral("box_without_a_hook() unexpected message box \"Niemand "
                                "erwartet\" (caption \"KORVEL_Cmd\")"),
                 QStringLiteral("expected_box_never_came() 1 expected message box(es) never "
                                "came"),
             })
            QVERIFY2(output.contains(line), qPrintable(output));
        QVERIFY2(!output.contains(QStringLiteral("not reached")), qPrintable(output));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(Demo_Variable)) {
        Failing_Cases cases;
        return QTest::qExec(&cases, argc, argv);
    }
    Tst_Test_Drivers tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "tst_test_drivers.moc"
