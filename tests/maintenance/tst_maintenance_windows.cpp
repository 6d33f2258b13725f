// The six maintenance windows that talk to the logger, offscreen, without a logger: how each one
// is built, its texts in another language, help, Cancel and the system close while idle and
// while a job holds the link, and a link that does not open.
#include "forms/colour.h"
#include "forms/control_text.h"
#include "maintenance/dxclearcf.h"
#include "maintenance/dxclock.h"
#include "maintenance/dxcriticalerror.h"
#include "maintenance/dxreset.h"
#include "maintenance/dxrestart.h"
#include "maintenance/dxterminate.h"
#include "maintenance_fixture.h"
#include "shell/language_fixture.h"
#include "support/dialog_driver.h"
#include "support/name_server.h"
#include "support/service_hooks.h"
#include "tables/init_global_array.h"

#include <QPushButton>
#include <QtTest>

namespace {

using Show_Operation = qint32 (*)(QWidget*, qint32, qint32);

// What the shared tests need to drive any of the windows by the same steps. Where asks is true,
// the action button first brings up a question, which has to be answered with Yes before the job
// starts.
struct Window_Row {
    const char* form;
    Show_Operation show;
    const char* cancel; // the button that closes it or asks for an abort
    const char* action; // the button that starts the job; nullptr: a timer starts it
    bool asks;
};

// DXRESET and DXTERMINATE both start their job with a button named cmdReset, so a control name
// means something only together with its form.
constexpr Window_Row Windows[] = {
    {"DXCLEARCF", &DXCLEARCF_Show, "cmdCancel", "cmdClear_CF", true},
    {"DXRESET", &DXRESET_Show, "cmdCancel", "cmdReset", true},
    {"DXRESTART", &DXRESTART_Show, "cmdCancel", "cmdReboot", false},
    {"DXTERMINATE", &DXTERMINATE_Show, "cmdCancel", "cmdReset", true},
    {"DXCLOCK", &DXCLOCK_Show, "cmdClose", "cmdSet_Clock", false},
    {"DXCRITICALERROR", &DXCRITICALERROR_Show, "cmdCancel", nullptr, false},
};

// Finds the row by its form name. The reference stays valid because the table is static; an
// unknown name ends the whole test program in qFatal, so no caller has to check the result.
const Window_Row& Row(const QString& form) {
    for (const Window_Row& row : Windows)
        if (QLatin1String(row.form) == form)
            return row;
    qFatal("no such window");
}

// Uses the form name both as the row's tag and as its only data; the test gets the rest back
// through Row().
void Add_Window_Rows() {
    QTest::addColumn<QString>("form");
    for (const Window_Row& row : Windows)
        QTest::newRow(row.form) << QString::fromLatin1(row.form);
}

QString Text(Form* form, const char* control) {
    return Control_Text(form->Control(QString::fromLatin1(control)));
}

// mouseClick delivers press and release before it returns, so a handler connected directly to the
// button has already run when the next line of a test is reached.
void Click(Form* form, const char* control) {
    QTest::mouseClick(form->Control<QPushButton>(QString::fromLatin1(control)), Qt::LeftButton);
}

// Compared in full with the box's text, including the line breaks and the space before the second
// one, so a change to the message must be made here too.
const QString Port_Error =
    QStringLiteral("Die angwählte Schnittstelle kann nicht göffnet werden.\r\n"
                   "Sie ist entweder nicht vorhanden, oder bereits durch "
                   "eine \r\nandere Anwendung geöffnet!\r\n");

} // namespace

class Tst_Maintenance_Windows : public QObject {
    Q_OBJECT

    std::unique_ptr<Workplace_Station> station;

private slots:
    // German holds for the whole class, which is why as_built expects texts such as Abbruch;
    // captions_from_language_file sets up its own language.
    void initTestCase() {
        Current_Language = QStringLiteral("DEUTSCH");
        Init_Global_Array();
    }
    // Nothing listens where the station points: a job that opens the link is refused at once.
    void init() { station = std::make_unique<Workplace_Station>(Loopback_Station(Closed_Port())); }
    // Runs after a failed test too. Without the resets, a Link_Busy left at 1 would make the next
    // window take Cancel as a request to abort and stay open.
    void cleanup() {
        station.reset();
        Link_Busy = 0;
        Abort_Flag = 0;
        Busy_Cursor_Flag = 0;
    }

    void as_built_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("texts"); // "control=text"
        QTest::addColumn<QString>("focus");
        QTest::addColumn<Colour>("background");
        QTest::addColumn<int>("help");

        QTest::newRow("DXCLEARCF") << "DXCLEARCF"
                                   << "KORVEL Clear Memeory"
                                   << QStringList{"cmdCancel=Abbruch", "cmdClear_CF=Clear Memory"}
                                   << "cmdCancel" << RGB(194, 48, 78) << 2200;
        QTest::newRow("DXRESET") << "DXRESET"
                                 << "KORVEL Factory Reset"
                                 << QStringList{"cmdCancel=Abbruch", "cmdReset=Reset"}
                                 << "cmdCancel" << RGB(194, 48, 78) << 2000;
        QTest::newRow("DXRESTART")
            << "DXRESTART"
            << "KORVEL Reboot" << QStringList{"cmdCancel=Abbruch", "cmdReboot=Reboot"}
            << "cmdCancel" << RGB(252, 254, 211) << 2100;
        // Help 0 stands for a window without a help page: F1 must then lead to no help call at
        // all.
        QTest::newRow("DXTERMINATE: no help")
            << "DXTERMINATE"
            << "KORVEL Terminate Firmware" << QStringList{"cmdCancel=Abbruch", "cmdReset=Terminate"}
            << "cmdCancel" << RGB(194, 48, 78) << 0;
        QTest::newRow("DXCLOCK") << "DXCLOCK"
                                 << "Uhrzeit und Datum einstellen"
                                 << QStringList{"cmdSet_Clock=Uhr stellen", "cmdClose=Schließen",
                                                "Label1=Datum:", "Label2=Zeit:"}
                                 << "dtpDate" << System_Button_Face << 1200;
        QTest::newRow("DXCRITICALERROR")
            << "DXCRITICALERROR"
            << "Abfrage kritischer Fehler" << QStringList{"cmdCancel=Abbruch", "lblCritical_Error="}
            << "cmdCancel" << System_Button_Face << 2300;
    }
    void as_built() {
        QFETCH(QString, form);
        QFETCH(QString, caption);
        QFETCH(QStringList, texts);
        QFETCH(QString, focus);
        QFETCH(Colour, background);
        QFETCH(int, help);

        Help_Hook help_calls;
        // The first function shows the window, the second works on it while it is open. The hook
        // above is made first so that it is in place when F1 is pressed.
        VERIFY_DIALOG(Drive_Dialog(
            [&] { Row(form).show(nullptr, 1, 0); },
            [&](Form* window) {
                QCOMPARE(window->objectName(), "FORM_KORVEL_CMD_" + form + "_CLASS");
                QCOMPARE(window->windowTitle(), caption);
                QCOMPARE(window->palette().color(QPalette::Window), To_QColor(background));
                for (const QString& text : texts) {
                    // Splits at the first equals sign: "cmdCancel=Abbruch" gives the control
                    // cmdCancel, and "lblCritical_Error=" asks for an empty text. The name is put
                    // in front of the shown text again so that a failure tells which control
                    // differs.
                    const QString name = text.section('=', 0, 0);
                    QCOMPARE(name + '=' + Control_Text(window->Control(name)), text);
                }
                QCOMPARE(window->focusWidget(), window->Control(focus));
                QTest::keyClick(window, Qt::Key_F1);
            }));
        // The count is checked first: QCOMPARE leaves the test on a mismatch, so front() below is
        // not reached with an empty list.
        QCOMPARE(help_calls.calls.size(), help == 0 ? 0 : 1);
        if (help != 0)
            QCOMPARE(help_calls.calls.front().context, help);
    }

    void captions_from_language_file_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("texts"); // "control=text", "Title=caption"

        // Shown where the language file has no entry for a text. The German text must not show
        // through: cmdClear_CF is absent from [BUTTONS] below, so its button has to read as the
        // marker.
        const QString marker = QStringLiteral("§§§§§§");
        QTest::newRow("DXCLEARCF")
            << "DXCLEARCF"
            << QStringList{"Title=Clear memory", "cmdCancel=Cancel", "cmdClear_CF=" + marker};
        // The title comes from the form's own section, which is absent here, while the button's
        // text comes from the common [BUTTONS] section and is still found.
        QTest::newRow("DXRESET: no section")
            << "DXRESET" << QStringList{"Title=" + marker, "cmdReset=Go"};
        // The file also holds a [DXRESTART] section with the title "Wrong section", so a lookup
        // under the form's own name would be caught.
        QTest::newRow("DXRESTART: section DXREBOOT")
            << "DXRESTART" << QStringList{"Title=Reboot the logger", "cmdReboot=Reboot now"};
        // The button reads "Terminate" as built, but its key is cmdReset, so it takes the same
        // "Go" as the button of DXRESET.
        QTest::newRow("DXTERMINATE: the key of the reset button")
            << "DXTERMINATE" << QStringList{"Title=Stop firmware", "cmdReset=Go"};
        // Labels are looked up in [DXCLOCK], buttons in [BUTTONS]. Label2 and cmdClose are absent
        // from the file and show the marker.
        QTest::newRow("DXCLOCK") << "DXCLOCK"
                                 << QStringList{"Title=Clock", "Label1=Date:", "Label2=" + marker,
                                                "cmdSet_Clock=Set", "cmdClose=" + marker};
        QTest::newRow("DXCRITICALERROR")
            << "DXCRITICALERROR" << QStringList{"Title=Critical error", "cmdCancel=Cancel"};
    }
    void captions_from_language_file() {
        QFETCH(QString, form);
        QFETCH(QStringList, texts);

        // Lives to the end of the test, so the language is in place while the window is built and
        // read.
        const Language_Fixture language(
            QStringLiteral("ENGLISH"),
            QStringLiteral(
                "[BUTTONS]\r\ncmdCancel=Cancel\r\ncmdReset=Go\r\ncmdReboot=Reboot now\r\n"
                "cmdSet_Clock=Set\r\n"
                "[DXCLEARCF]\r\nTitle=Clear memory\r\n"
                "[DXREBOOT]\r\nTitle=Reboot the logger\r\n"
                "[DXRESTART]\r\nTitle=Wrong section\r\n"
                "[DXTERMINATE]\r\nTitle=Stop firmware\r\n"
                "[DXCLOCK]\r\nTitle=Clock\r\nLabel1=Date:\r\n"
                "[DXCRITICALERROR]\r\nTitle=Critical error\r\n"));
        VERIFY_DIALOG(Drive_Dialog([&] { Row(form).show(nullptr, 1, 0); },
                                   [&](Form* window) {
                                       for (const QString& text : texts) {
                                           const QString name = text.section('=', 0, 0);
                                           // Title is a key of the file and not a control, so it
                                           // is compared with the window's caption.
                                           const QString shown =
                                               name == QLatin1String("Title")
                                                   ? window->windowTitle()
                                                   : Control_Text(window->Control(name));
                                           QCOMPARE(name + '=' + shown, text);
                                       }
                                   }));
    }

    // While a job holds the link Cancel and the system close only ask for an abort; else they
    // close the window with 0.
    void cancel_and_system_close_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("system_close");
        for (const Window_Row& row : Windows) {
            QTest::addRow("%s, button", row.form) << QString::fromLatin1(row.form) << false;
            QTest::addRow("%s, system close", row.form) << QString::fromLatin1(row.form) << true;
        }
    }
    // Tries the same way of closing twice in one window, first with the link marked busy and then
    // idle. No job runs; the test sets the flags itself.
    void cancel_and_system_close() {
        QFETCH(QString, form);
        QFETCH(bool, system_close);

        const Window_Row& row = Row(form);
        Msg_Box_Hook boxes;
        // Set by the last step inside the dialog. A failed check there only leaves the inner
        // function, so a flag still false afterwards also shows that the steps were not all
        // reached.
        bool closed = false;
        VERIFY_DIALOG(Drive_Dialog([&] { QCOMPARE(row.show(nullptr, 1, 0), 0); },
                                   [&](Form* window) {
                                       // Left running, the timer could start a job of its own in
                                       // the middle of the test, changing Link_Busy and bringing
                                       // up a port-error box.
                                       window->Kill_Timer(1003); // the critical-error query
                                       const auto cancel = [&] {
                                           if (system_close)
                                               window->close();
                                           else
                                               Click(window, row.cancel);
                                       };
                                       // With the link marked busy, closing must do no more than
                                       // set Abort_Flag; the window has to stay until the job has
                                       // ended.
                                       Link_Busy = 1;
                                       cancel();
                                       QCOMPARE(Abort_Flag, 1);
                                       QVERIFY(Form_Exists(window));

                                       // Abort_Flag is cleared along with Link_Busy so that the
                                       // second try starts as in an idle window, without the
                                       // request left by the first.
                                       Link_Busy = 0;
                                       Abort_Flag = 0;
                                       cancel();
                                       closed = !Form_Exists(window);
                                   }));
        QVERIFY(closed);
        // Neither the abort nor the close may ask the user anything.
        QVERIFY(boxes.boxes.isEmpty());
    }

    // One port-error box; the command dialogs and the clock close, the critical-error dialog
    // stays with an empty line.
    void link_not_opened_data() { Add_Window_Rows(); }
    void link_not_opened() {
        QFETCH(QString, form);

        const Window_Row& row = Row(form);
        Msg_Box_Hook boxes;
        // Answers are queued in the order the boxes appear: Yes to the question where there is
        // one, then the port error.
        if (row.asks)
            boxes.expect(Msg_Result::Yes);
        boxes.expect(); // the port error
        bool stays_open = false;
        VERIFY_DIALOG(Drive_Dialog([&] { row.show(nullptr, 1, 0); },
                                   [&](Form* window) {
                                       // A window without an action button starts its job by a
                                       // timer, so the test has to wait for the box before it
                                       // looks at the window.
                                       if (row.action)
                                           Click(window, row.action);
                                       else
                                           QTRY_COMPARE(boxes.boxes.size(), 1);
                                       // Noted while the dialog is still being driven, as the
                                       // window is gone by the time the checks after it run.
                                       stays_open = Form_Exists(window);
                                       if (!row.action)
                                           QCOMPARE(Text(window, "lblCritical_Error"), QString());
                                   }));
        QCOMPARE(boxes.boxes.size(), row.asks ? 2 : 1);
        if (row.asks)
            QCOMPARE(boxes.boxes.front().icon, Msg_Icon::Question);
        // The port error is the last box in either case: the second of two after a question,
        // otherwise the only one.
        const Msg_Box_Request& box = boxes.boxes.back();
        QCOMPARE(box.text, Port_Error);
        QCOMPARE(box.icon, Msg_Icon::Error);
        QCOMPARE(box.caption, Msg_Caption);
        QCOMPARE(stays_open, !row.action);
        QVERIFY(Flags_Cleared());
    }

    // Cancel while a name server keeps the host lookup waiting: the job ends without a box, the
    // port is not at fault.
    void cancel_during_a_slow_lookup_data() { Add_Window_Rows(); }
    void cancel_during_a_slow_lookup() {
        QFETCH(QString, form);

        const Window_Row& row = Row(form);
        StationRecord named = Loopback_Station(Closed_Port(), 0, 60);
        // A name instead of an address, so that opening the link needs a lookup first and the job
        // can be caught waiting in it.
        Put_Text(named.PC_Host, QStringLiteral("logger"));
        // Takes over from the station made in init(). As a local it is gone before cleanup()
        // resets that one.
        const Workplace_Station logger(named);
        const Name_Server silent(Name_Server::Kind::Silent);
        Msg_Box_Hook boxes;
        if (row.asks)
            boxes.expect(Msg_Result::Yes);
        bool cancelled = false;
        bool stays_open = false;
        VERIFY_DIALOG(Drive_Dialog([&] { row.show(nullptr, 1, 0); },
                                   [&](Form* window) {
                                       // Must be in place before the job starts: the click on the
                                       // action button may not return until the job is over, so
                                       // Cancel has to be clicked from inside, when the question
                                       // reaches the name server.
                                       On_Question cancel(silent,
                                                          [&] { Click(window, row.cancel); });
                                       if (row.action)
                                           Click(window, row.action);
                                       // Both conditions are needed. For the window with a timer,
                                       // Link_Busy is still 0 before its job has begun, so that
                                       // alone would let the test go on too early.
                                       QTRY_VERIFY(cancel.taken && Link_Busy == 0);
                                       // Copied out because the object that holds it ends with
                                       // this inner function.
                                       cancelled = cancel.taken;
                                       stays_open = Form_Exists(window);
                                   }));
        QVERIFY(cancelled);
        // Only the question may have appeared; one more box would be a port error for a job the
        // user had stopped.
        QCOMPARE(boxes.boxes.size(), row.asks ? 1 : 0);
        // The windows with an action button close once the stopped job has ended, though Cancel
        // was clicked just once; the critical-error window stays open.
        QCOMPARE(stays_open, !row.action);
        QVERIFY(Flags_Cleared());
    }
};

QTEST_MAIN(Tst_Maintenance_Windows)
#include "tst_maintenance_windows.moc"
