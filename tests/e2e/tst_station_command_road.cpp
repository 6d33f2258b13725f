// The four station command dialogs of the started program, each chosen from its menu item and
// sent to the simulated logger over loopback TCP: the question, what reaches the logger, and the
// box that tells the outcome, in German and from a language file.
#include "e2e_fixture.h"
#include "shell/language_fixture.h"

#include <QPushButton>

namespace {

constexpr int Factory_Reset = 6012;
constexpr int Reboot = 6013;
constexpr int Clear_Memory = 6014;
constexpr int Terminate = 6020;

// Gives the object name of the button that starts the command. Terminate takes the default branch:
// its dialog's button is called cmdReset, like the one of the factory reset.
const char* Action(int item) {
    switch (item) {
    case Factory_Reset:
        return "cmdReset";
    case Reboot:
        return "cmdReboot";
    case Clear_Memory:
        return "cmdClear_CF";
    default:
        return "cmdReset";
    }
}

const QString Clear_Question =
    QStringLiteral("Der Speicher wird neu initialisiert.\r\n"
                   "Alle Daten im Speicher werden gelöscht.\r\n"
                   "Wollen Sie den KORVEL Speicher wirklich löschen?\r\n");
const QString Reset_Question =
    QStringLiteral("Wollen Sie KORVEL wirklich auf die Werkseinstellungen zurücksetzen?\r\n"
                   "Alle Daten im KORVEL Datenspeicher werden gelöscht!\r\n");
const QString Terminate_Question = QStringLiteral(
    "Wollen Sie die Ausführung der KORVEL Firmware wirklich abbrechen?\r\n"
    "KORVEL kann dann nur noch von der Konsole aus betrieben werden!\r\n"
    "Ausschalten und wieder Einschalten setzen KORVEL wieder in den normalen Betriebsmodus.\r\n");

// "Q:", "I:" or "E:" for the icon, then the text.
QString Box(const Msg_Box_Request& box) {
    // An icon other than these three gives "?:", which matches no expected box, so a wrong icon
    // fails the comparison of texts.
    const QString icon = box.icon == Msg_Icon::Question      ? QStringLiteral("Q:")
                         : box.icon == Msg_Icon::Information ? QStringLiteral("I:")
                         : box.icon == Msg_Icon::Error       ? QStringLiteral("E:")
                                                             : QStringLiteral("?:");
    return icon + box.text;
}

} // namespace

// One started program and its simulator serve all rows. That makes init() and cleanup() part of
// each check: the first puts the simulator back and drops the codes received so far, the second
// empties the box hook. Each row then sets its faults, lets Run() drive the dialog, and compares
// the boxes and, in the first test, the codes as well.
class Tst_Station_Command_Road : public QObject {
    Q_OBJECT

    std::unique_ptr<Program_With_Logger> program;

    // Presses the action button of the dialog of item presses times, expecting the boxes: the
    // questions answered in turn, the rest with their default; whether the dialog is still open
    // after.
    bool Run(int item, const QList<Msg_Result>& answers, int presses, const QStringList& boxes) {
        // The answers are queued first because the questions come before the outcome.
        for (const Msg_Result answer : answers)
            program->start.boxes.expect(answer);
        // What is left over takes the default. For No, No, Yes with four boxes that is 4 - 3 = 1,
        // the outcome box. A row must therefore list at least as many boxes as answers.
        program->start.boxes.expect(static_cast<int>(boxes.size() - answers.size()));
        bool open = false;
        const Dialog_Run run = program->Choose(item, [&](Form* dialog) {
            // A press can close the dialog, so its existence is checked before every press and the
            // button is looked up only while the form is there.
            for (int i = 0; i < presses && Form_Exists(dialog); ++i)
                QTest::mouseClick(dialog->Control<QPushButton>(QString::fromLatin1(Action(item))),
                                  Qt::LeftButton);
            // Noted inside the callback, while the dialog run is still going on; afterwards it
            // could no longer tell whether the presses had closed the dialog.
            open = Form_Exists(dialog);
        });
        // qFail marks the test as failed but does not leave the function. It is needed because the
        // false returned below would look like a properly closed dialog to a row that expects open
        // to be false.
        if (!run.problem.isEmpty())
            QTest::qFail(qPrintable(run.problem), __FILE__, __LINE__);
        return run.problem.isEmpty() && open;
    }

private slots:
    void initTestCase() {
        program = std::make_unique<Program_With_Logger>();
        QVERIFY(program->ok());
        Master_Mode = 1;
        Show_MasterMode_Menu(); // the firmware stop is a master-mode item
    }
    // Qt Test calls this before each row, so a row's own controls come later and override the 255
    // set here. It also replaces a critical error that the row before has left.
    void init() {
        QVERIFY(program->Control("clear"));
        QVERIFY(program->Control("critical-error 255"));
        // The result is dropped on purpose: codes received up to here must not show up in the
        // row's own list.
        program->Codes();
    }
    // Runs after a failed row too, so boxes still expected or recorded there do not reach the next
    // row.
    void cleanup() { program->start.boxes.start_over(); }
    void cleanupTestCase() { program.reset(); }

    // Each row gives the faults to set, the answers to the questions, the number of presses, and
    // what must come of it: the codes at the logger, all boxes in order, and whether the dialog is
    // still open.
    void asks_sends_and_tells_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QStringList>("controls");
        QTest::addColumn<QList<Msg_Result>>("answers");
        QTest::addColumn<int>("presses");
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("open");

        const QList<Msg_Result> yes{Msg_Result::Yes};
        const QString clear_q = "Q:" + Clear_Question;
        const QString reset_q = "Q:" + Reset_Question;
        const QString terminate_q = "Q:" + Terminate_Question;
        const QString sd_error =
            QStringLiteral("E:KORVEL: Kein Zugriff auf die SD-Card möglich!\r\n");

        QTest::newRow("clear memory")
            << Clear_Memory << QStringList{} << yes << 1 << QList<int>{24, 204}
            << QStringList{clear_q, "I:Der KORVEL Speicher wurde gelöscht!\r\n"} << false;
        QTest::newRow("clear memory refused")
            << Clear_Memory << QStringList{"refuse 204"} << yes << 1 << QList<int>{24, 204}
            << QStringList{clear_q, "E:Der KORVEL Speicher konnte nicht gelöscht werden!\r\n"}
            << false;
        // Clear memory asks for the status with 24 first, and the critical error ends it there:
        // 204 is missing from the codes and the error box takes the place of the outcome.
        QTest::newRow("clear memory, a critical error: nothing sent")
            << Clear_Memory << QStringList{"critical-error 1"} << yes << 1 << QList<int>{24}
            << QStringList{clear_q, sd_error} << false;
        // Three presses on one dialog, which stays open after each No. The single 24 in the codes
        // shows that the question comes before anything is sent; otherwise there would be three.
        QTest::newRow("clear memory, No twice, then Yes")
            << Clear_Memory << QStringList{}
            << QList<Msg_Result>{Msg_Result::No, Msg_Result::No, Msg_Result::Yes} << 3
            << QList<int>{24, 204}
            << QStringList{clear_q, clear_q, clear_q, "I:Der KORVEL Speicher wurde gelöscht!\r\n"}
            << false;
        QTest::newRow("clear memory, No: nothing sent, the dialog stays")
            << Clear_Memory << QStringList{} << QList<Msg_Result>{Msg_Result::No} << 1
            << QList<int>{} << QStringList{clear_q} << true;

        QTest::newRow("factory reset")
            << Factory_Reset << QStringList{} << yes << 1 << QList<int>{255}
            << QStringList{reset_q, "I:KORVEL wurde auf die Werkseinstellungen zurückgesetzt!\r\n"}
            << false;
        QTest::newRow("factory reset refused")
            << Factory_Reset << QStringList{"refuse 255"} << yes << 1 << QList<int>{255}
            << QStringList{reset_q,
                           "E:KORVEL konnte nicht auf die Werkseinstellungen zurückgesetzt "
                           "werden!\r\n"}
            << false;
        // The factory reset sends 255 without a 24 before it, so the critical error set here goes
        // unnoticed and the success box appears.
        QTest::newRow("factory reset, a critical error: sent all the same")
            << Factory_Reset << QStringList{"critical-error 1"} << yes << 1 << QList<int>{255}
            << QStringList{reset_q, "I:KORVEL wurde auf die Werkseinstellungen zurückgesetzt!\r\n"}
            << false;
        QTest::newRow("factory reset, No")
            << Factory_Reset << QStringList{} << QList<Msg_Result>{Msg_Result::No} << 1
            << QList<int>{} << QStringList{reset_q} << true;

        // Without a question there are no answers to queue, and the one box is closed with its
        // default.
        QTest::newRow("reboot: no question")
            << Reboot << QStringList{} << QList<Msg_Result>{} << 1 << QList<int>{24, 0}
            << QStringList{"I:KORVEL wurde neu gestartet!\r\n"} << false;
        QTest::newRow("reboot refused")
            << Reboot << QStringList{"refuse 0"} << QList<Msg_Result>{} << 1 << QList<int>{24, 0}
            << QStringList{"E:Der Neustart von KORVEL schlug fehl!\r\n"} << false;
        // Reboot does send 24 first, so this value stops it before the 0; the box then shows the
        // busy text and not the one for the SD card.
        QTest::newRow("reboot, logger busy: nothing sent")
            << Reboot << QStringList{"critical-error 15"} << QList<Msg_Result>{} << 1
            << QList<int>{24} << QStringList{"E:KORVEL  BUSY !!!\r\n"} << false;

        QTest::newRow("terminate")
            << Terminate << QStringList{} << yes << 1 << QList<int>{28}
            << QStringList{terminate_q, "I:Die Ausführung der KORVEL Firmware wurde beendet!\r\n"}
            << false;
        QTest::newRow("terminate refused")
            << Terminate << QStringList{"refuse 28"} << yes << 1 << QList<int>{28}
            << QStringList{terminate_q,
                           "E:Die Ausführung der KORVEL Firmware konnte nicht beendet werden!\r\n"}
            << false;
        // As with the factory reset, no 24 goes ahead of the 28, so the critical error does not
        // hold the command back.
        QTest::newRow("terminate, a critical error: sent all the same")
            << Terminate << QStringList{"critical-error 1"} << yes << 1 << QList<int>{28}
            << QStringList{terminate_q, "I:Die Ausführung der KORVEL Firmware wurde beendet!\r\n"}
            << false;
        QTest::newRow("terminate, No")
            << Terminate << QStringList{} << QList<Msg_Result>{Msg_Result::No} << 1 << QList<int>{}
            << QStringList{terminate_q} << true;
    }
    void asks_sends_and_tells() {
        QFETCH(int, item);
        QFETCH(QStringList, controls);
        QFETCH(QList<Msg_Result>, answers);
        QFETCH(int, presses);
        QFETCH(QList<int>, codes);
        QFETCH(QStringList, boxes);
        QFETCH(bool, open);

        for (const QString& line : controls)
            QVERIFY(program->Control(line));
        // Taken before the dialog runs, so that the check at the end covers the connections this
        // row opens.
        const qint32 last = Last_Connection(program->sim.port());
        QCOMPARE(Run(item, answers, presses, boxes), open);
        // The whole list is compared, so an extra or repeated command fails the row just as a
        // missing one does.
        QCOMPARE(program->Codes(), codes);
        QStringList shown;
        for (const Msg_Box_Request& box : std::as_const(program->start.boxes.boxes)) {
            shown.append(Box(box));
            QCOMPARE(box.caption, Msg_Caption);
        }
        // Compares icon, text, order and number of the boxes in one go.
        QCOMPARE(shown, boxes);
        // Whatever the outcome, the dialog must leave no connection open and no flag set, or the
        // next row would start from a changed state in the shared program.
        QVERIFY(Connections_Closed_Since(last));
        QVERIFY(Flags_Cleared());
    }

    // With a language file the boxes show the form's keys as Get_Lng_Text gives them; the reboot
    // has no question, so its outcomes are keys 1 and 2 of section "DXREBOOT".
    void texts_from_language_file_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QStringList>("controls");
        QTest::addColumn<QStringList>("boxes");

        // The expected text differs from the file's line: the underscore in Memory_cleared becomes
        // a blank and the bar becomes a line break.
        QTest::newRow("clear memory") << Clear_Memory << QStringList{}
                                      << QStringList{"Q:Clear?", "I:Memory cleared\r\nfor good"};
        QTest::newRow("clear memory refused") << Clear_Memory << QStringList{"refuse 204"}
                                              << QStringList{"Q:Clear?", "E:Not cleared"};
        QTest::newRow("reboot") << Reboot << QStringList{} << QStringList{"I:Rebooted"};
        QTest::newRow("reboot refused")
            << Reboot << QStringList{"refuse 0"} << QStringList{"E:Not rebooted"};
        // The language file has no section for this dialog, so both its question and its outcome
        // show the placeholder.
        QTest::newRow("terminate, keys missing")
            << Terminate << QStringList{} << QStringList{"Q:§§§§§§", "I:§§§§§§"};
    }
    void texts_from_language_file() {
        QFETCH(int, item);
        QFETCH(QStringList, controls);
        QFETCH(QStringList, boxes);

        // Has to exist before the dialog is run and stays until the row ends. The section
        // DXRESTART is a decoy: a reboot that read its texts there would show "Wrong section" and
        // fail.
        const Language_Fixture language(
            QStringLiteral("ENGLISH"),
            QStringLiteral("[DXCLEARCF]\r\nmsgText_1=Clear?\r\nmsgText_2=Memory_cleared|for "
                           "good\r\nmsgText_3=Not cleared\r\n"
                           "[DXREBOOT]\r\nmsgText_1=Rebooted\r\nmsgText_2=Not rebooted\r\n"
                           "[DXRESTART]\r\nmsgText_1=Wrong section\r\n"));
        for (const QString& line : controls)
            QVERIFY(program->Control(line));
        const QList<Msg_Result> answers{Msg_Result::Yes};
        // The first expected box decides the answers: "Q:" queues one Yes, while a reboot row
        // starts with "I:" or "E:" and queues none. Each row therefore needs at least one box. The
        // returned open state is not used, as only the texts matter here; a problem in the run
        // still fails the test inside Run().
        Run(item, boxes.front().startsWith(u"Q:") ? answers : QList<Msg_Result>{}, 1, boxes);
        QStringList shown;
        for (const Msg_Box_Request& box : std::as_const(program->start.boxes.boxes))
            shown.append(Box(box));
        QCOMPARE(shown, boxes);
    }
};

QTEST_MAIN(Tst_Station_Command_Road)
#include "tst_station_command_road.moc"
