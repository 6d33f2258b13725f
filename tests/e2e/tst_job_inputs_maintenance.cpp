// What a user can reach while a maintenance job waits for a slowed logger: a key typed, an item
// chosen, the action button again, Close. The input comes at a dispatch of the job's wait for
// one slowed request. Each row: the input does not reach the job (its control is disabled for
// the job's length and keeps its value) or is kept; no second request goes out on the held link;
// a close during a command that went out is told as that command ended.
#include "forms/control_text.h"
#include "identity_road_fixture.h"
#include "on_request.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int Clock = 6026;
constexpr int Factory_Reset = 6012;
constexpr int Reboot = 6013;
constexpr int Clear_Memory = 6014;
constexpr int Critical_Error = 6015;
constexpr int Terminate = 6020;

const QString Slow_Ms = QStringLiteral("800");

enum class Input { Typed, Chosen, Clicked, Close };

// "I:" or "E:" for the icon, then the text; questions are answered and not listed.
QStringList Outcome_Boxes(const QList<Msg_Box_Request>& boxes) {
    QStringList shown;
    for (const Msg_Box_Request& box : boxes) {
        if (box.icon == Msg_Icon::Question)
            continue;
        shown.append(
            (box.icon == Msg_Icon::Information ? QStringLiteral("I:") : QStringLiteral("E:")) +
            box.text);
    }
    return shown;
}

QString Value(QWidget* control) {
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
        return spin->text();
    return Control_Text(control);
}

// What the input found: its control disabled, and its value before and after.
struct Reached {
    bool enabled = true;
    QString before;
    QString after;
};

// Gives the input to control as a user would.
Reached Give(Form* dialog, Input input, const QString& control) {
    QWidget* widget = dialog->Control(control);
    Reached reached{widget->isEnabled(), Value(widget), {}};
    switch (input) {
    case Input::Typed:
        QTest::keyClicks(widget, QStringLiteral("9"));
        break;
    case Input::Chosen:
        QTest::keyClick(widget, Qt::Key_Up);
        break;
    case Input::Clicked:
    case Input::Close:
        QTest::mouseClick(qobject_cast<QPushButton*>(widget), Qt::LeftButton);
        break;
    }
    reached.after = Value(widget);
    return reached;
}

// One row: the dialog of a menu item, its action (none: the dialog asks by itself), the slowed
// request, and the input given during its wait.
struct Row {
    int item;
    QString action;
    bool asks;
    int slowed;
    Input input;
    QString control;
    QList<int> codes;
    QStringList boxes;
    bool stays_open; // after the job; a second close then closes it
};

} // namespace

Q_DECLARE_METATYPE(Row)

class Tst_Job_Inputs_Maintenance : public QObject {
    Q_OBJECT

    // Runs the row's job in dialog, the input coming during the slowed request's wait.
    static void Run_Job(Form* dialog, const Row& row, const std::function<QStringList()>& received,
                        Reached& reached, bool& given) {
        const On_Request at(received, row.slowed,
                            [&] { reached = Give(dialog, row.input, row.control); });
        if (row.action.isEmpty())
            QTRY_VERIFY_WITH_TIMEOUT(at.given && Link_Busy == 0, 10000);
        else
            QTest::mouseClick(dialog->Control<QPushButton>(row.action), Qt::LeftButton);
        given = at.given;
    }

    static void Verify_Row(const Row& row, const Reached& reached, bool given, bool open,
                           bool second_close, const QList<int>& codes,
                           const QList<Msg_Box_Request>& boxes) {
        QVERIFY(given);
        if (row.input == Input::Typed || row.input == Input::Chosen) {
            QVERIFY(!reached.enabled);
            QCOMPARE(reached.after, reached.before);
        }
        if (row.input == Input::Clicked)
            QVERIFY(!reached.enabled);
        QCOMPARE(codes, row.codes);
        QCOMPARE(Outcome_Boxes(boxes), row.boxes);
        QCOMPARE(open, row.stays_open);
        if (row.stays_open)
            QVERIFY(second_close);
        QVERIFY(Flags_Cleared());
    }

private slots:
    // The dialogs on the workplace station, over loopback TCP; three tries a request.
    void station_jobs_data() {
        QTest::addColumn<Row>("row");
        const QString clock_set =
            QStringLiteral("I:Die Echtzeituhr des KORVEL wurde erfolgreich eingestellt!\r\n");
        const QList<int> clock_codes{24, 13, 14};

        QTest::newRow("clock: a date picked")
            << Row{Clock,     "cmdSet_Clock", false,       13,   Input::Chosen,
                   "dtpDate", clock_codes,    {clock_set}, false};
        QTest::newRow("clock: a time typed")
            << Row{Clock,     "cmdSet_Clock", false,       13,   Input::Typed,
                   "dtpTime", clock_codes,    {clock_set}, false};
        QTest::newRow("clock: set again")
            << Row{Clock,          "cmdSet_Clock", false,       13,   Input::Clicked,
                   "cmdSet_Clock", clock_codes,    {clock_set}, false};
        // Over TCP the try runs to its end: the clock is taken, and said so.
        QTest::newRow("clock: Close")
            << Row{Clock,      "cmdSet_Clock", false,       13,   Input::Close,
                   "cmdClose", clock_codes,    {clock_set}, false};

        QTest::newRow("clear memory: pressed again") << Row{
            Clear_Memory,   "cmdClear_CF", true,      204,
            Input::Clicked, "cmdClear_CF", {24, 204}, {"I:Der KORVEL Speicher wurde gelöscht!\r\n"},
            false};
        QTest::newRow("clear memory: Cancel")
            << Row{Clear_Memory, "cmdClear_CF",
                   true,         204,
                   Input::Close, "cmdCancel",
                   {24, 204},    {"E:Der KORVEL Speicher konnte nicht gelöscht werden!\r\n"},
                   false};
        QTest::newRow("factory reset: pressed again")
            << Row{Factory_Reset,  "cmdReset",
                   true,           255,
                   Input::Clicked, "cmdReset",
                   {255},          {"I:KORVEL wurde auf die Werkseinstellungen zurückgesetzt!\r\n"},
                   false};
        QTest::newRow("factory reset: Cancel")
            << Row{Factory_Reset,
                   "cmdReset",
                   true,
                   255,
                   Input::Close,
                   "cmdCancel",
                   {255},
                   {"E:KORVEL konnte nicht auf die Werkseinstellungen zurückgesetzt werden!\r\n"},
                   false};
        QTest::newRow("reboot: pressed again")
            << Row{Reboot,         "cmdReboot", false,   0,
                   Input::Clicked, "cmdReboot", {24, 0}, {"I:KORVEL wurde neu gestartet!\r\n"},
                   false};
        QTest::newRow("reboot: Cancel, during the check")
            << Row{Reboot, "cmdReboot", false, 24, Input::Close, "cmdCancel", {24}, {}, false};
        QTest::newRow("terminate: pressed again")
            << Row{Terminate,      "cmdReset",
                   true,           28,
                   Input::Clicked, "cmdReset",
                   {28},           {"I:Die Ausführung der KORVEL Firmware wurde beendet!\r\n"},
                   false};
        QTest::newRow("terminate: Cancel") << Row{
            Terminate,    "cmdReset",
            true,         28,
            Input::Close, "cmdCancel",
            {28},         {"E:Die Ausführung der KORVEL Firmware konnte nicht beendet werden!\r\n"},
            false};

        // The query's line tells of the stop as of a logger that did not answer.
        QTest::newRow("critical error: Cancel")
            << Row{Critical_Error, "", false, 24, Input::Close, "cmdCancel", {24}, {}, true};
    }
    void station_jobs() {
        QFETCH(Row, row);
        Program_With_Logger program({"--slow-ms", Slow_Ms}, 3);
        QVERIFY(program.ok());
        Master_Mode = 1;
        Show_MasterMode_Menu(); // the firmware stop is a master-mode item
        QVERIFY(program.Control(QStringLiteral("fault-at %1 slow").arg(row.slowed)));
        const qint32 last = Last_Connection(program.sim.port());
        if (row.asks)
            program.start.boxes.expect(Msg_Result::Yes);
        program.start.boxes.expect(static_cast<int>(row.boxes.size()));

        Reached reached;
        bool given = false;
        bool open = false;
        bool second_close = false;
        VERIFY_DIALOG(program.Choose(row.item, [&](Form* dialog) {
            Run_Job(
                dialog, row, [&] { return program.sim.received(); }, reached, given);
            open = Form_Exists(dialog);
            if (open) {
                QTest::mouseClick(dialog->Control<QPushButton>(row.control), Qt::LeftButton);
                second_close = !Form_Exists(dialog);
            }
        }));
        Master_Mode = 0;
        Verify_Row(row, reached, given, open, second_close, program.Codes(),
                   program.start.boxes.boxes);
        QVERIFY(Connections_Closed_Since(last));
    }

    // The identity dialog on the service port; the logger restarts after taking an identity.
    void identity_jobs_data() {
        QTest::addColumn<Row>("row");
        const QString set =
            QStringLiteral("I:Die ID Daten des KORVEL wurde erfolgreich eingestellt!\r\n");
        const QString got =
            QStringLiteral("I:Die ID Daten des KORVEL wurde erfolgreich abgerufen!\r\n");
        const QList<int> set_codes{24, 4, 1, 0};
        const QList<int> get_codes{24, 4, 2};

        QTest::newRow("send: the serial number typed") << Row{
            Identitaet, "cmdSend", false, 1, Input::Typed, "txtSerial", set_codes, {set}, true};
        QTest::newRow("send: a port chosen") << Row{
            Identitaet, "cmdSend", false, 1, Input::Chosen, "cbPort", set_codes, {set}, true};
        QTest::newRow("send: pressed again") << Row{
            Identitaet, "cmdSend", false, 1, Input::Clicked, "cmdSend", set_codes, {set}, true};
        // The fetch would overwrite what is typed meanwhile.
        QTest::newRow("fetch: the comment typed") << Row{
            Identitaet, "cmdGet", false, 2, Input::Typed, "txtComment", get_codes, {got}, true};
        QTest::newRow("fetch: send pressed") << Row{
            Identitaet, "cmdGet", false, 2, Input::Clicked, "cmdSend", get_codes, {got}, true};
        QTest::newRow("fetch: Close")
            << Row{Identitaet,   "cmdGet",
                   false,        2,
                   Input::Close, "cmdClose",
                   get_codes,    {"E:Die ID Daten des KORVEL konnte nicht abgerufen werden!\r\n"},
                   true};
    }
    void identity_jobs() {
        QFETCH(Row, row);
        Identity_Road road;
        QVERIFY2(road.ok(), qPrintable(road.error()));
        QVERIFY(road.Control(QStringLiteral("slow-ms ") + Slow_Ms));
        QVERIFY(road.Control(QStringLiteral("fault-at %1 slow").arg(row.slowed)));
        road.start.boxes.expect(static_cast<int>(row.boxes.size()));

        Reached reached;
        bool given = false;
        bool open = false;
        bool second_close = false;
        QString serial;
        VERIFY_DIALOG(road.Choose(Identitaet, [&](Form* dialog) {
            dialog->Control<QLineEdit>("txtSerial")->setText(QStringLiteral("AB12"));
            Run_Job(
                dialog, row, [&] { return road.sim->received(); }, reached, given);
            serial = Control_Text(dialog->Control("txtSerial"));
            open = Form_Exists(dialog);
            QTest::mouseClick(dialog->Control<QPushButton>("cmdClose"), Qt::LeftButton);
            second_close = !Form_Exists(dialog);
        }));
        const QList<Request> requests = road.Requests();
        QList<int> codes;
        for (const Request& request : requests)
            codes.append(static_cast<quint8>(request.data.at(0)));
        Verify_Row(row, reached, given, open, second_close, codes, road.start.boxes.boxes);
        if (QTest::currentTestFailed())
            return;
        // What was entered before the press went out, and stays shown.
        if (row.action == QLatin1String("cmdSend")) {
            QCOMPARE(requests[2].data.mid(1 + 16, 5), QByteArray("AB12\0", 5));
            QCOMPARE(serial, QStringLiteral("AB12"));
        }
    }
};

QTEST_MAIN(Tst_Job_Inputs_Maintenance)
#include "tst_job_inputs_maintenance.moc"
