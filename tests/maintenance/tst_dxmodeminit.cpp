// The modem initialisation terminal offscreen against the modem responder on a fake serial port
// that KORVEL_COM<n> names: the run and what it shows, long and missing answers, Close during a
// run, the ports it cannot open, and serial ports that come and go while it is open.
#include "forms/box/box_gate.h"
#include "maintenance/dxmodeminit.h"

#include "forms/control_text.h"
#include "forms/widget_services.h"
#include "link/link_fixtures.h"
#include "modem-responder/modem_responder.h"
#include "platform/program_state.h"
#include "records/modem_record.h"
#include "shell/language_fixture.h"
#include "support/dialog_driver.h"
#include "support/dispatch_points.h"
#include "support/event_spy.h"
#include "support/modal_boxes.h"
#include "support/program_boxes.h"
#include "support/service_hooks.h"
#include "support/window_system_events.h"
#include "tables/init_global_array.h"

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

namespace {

constexpr int Modem_Port = 201;
constexpr int Other_Port = 202;

const QString Question = QStringLiteral(
    "Schließen Sie das zu initialisierende Modem an den ausgewählten COM-Port an.\r\n"
    "Wollen Sie fortfahren?\r\n");
const QString Port_Error =
    QStringLiteral("Die angwählte Schnittstelle kann nicht göffnet werden.\r\n"
                   "Sie ist entweder nicht vorhanden, oder bereits durch "
                   "eine \r\nandere Anwendung geöffnet!\r\n");

// A port that counts the looks at its input and notes the size of every read that moved bytes.
class Counting_Port : public Fake_Com_Port {
public:
    int looks = 0;
    QList<int> reads;
    int bytes_waiting() override {
        ++looks;
        return Fake_Com_Port::bytes_waiting();
    }
    int read(char* data, int count) override {
        const int got = Fake_Com_Port::read(data, count);
        if (got > 0)
            reads.append(got);
        return got;
    }
};

ModemRecord Modem(const QString& name, const QStringList& init) {
    ModemRecord modem{};
    Init_Modem(modem);
    Put_Text(modem.Modemname, name);
    for (int i = 0; i < Modem_Init_Count; ++i)
        Put_Text(modem.Init_String[i], i < init.size() ? init[i] : QString());
    return modem;
}

// What the terminal shows: each answer as the edit holds it, once per change.
QString Shown(const QByteArray& answer) {
    return QString::fromLatin1(answer).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Counts a box that shows anyway and dismisses it, so that the test ends. exposed: only a box
// the window system has put on the screen counts.
class Box_Dismisser {
public:
    explicit Box_Dismisser(bool exposed = false) {
        QObject::connect(&timer, &QTimer::timeout, [this, exposed] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(top);
                    box && box->isVisible() && (!exposed || box->windowHandle()->isExposed())) {
                    ++shown;
                    box->reject();
                }
        });
        timer.start(300);
    }

    int shown = 0;

private:
    QTimer timer;
};

} // namespace

class Tst_DXMODEMINIT : public QObject {
    Q_OBJECT

    QTemporaryDir devices;
    std::unique_ptr<Env_Var> modem_device;
    std::unique_ptr<Counting_Port> port;
    std::unique_ptr<Fake_Com_Ports> fakes;
    std::unique_ptr<Modem_Responder> modem;
    // A 3-s answer wait takes twelve looks at the port, however slowly the machine runs.
    std::unique_ptr<Stepping_Clock> clock;

    QString Device(int number) const { return devices.filePath(QString::number(number)); }

    // The entry of the port in the list, -1 for none.
    static int Port_Row(const DXMODEMINIT* window, int number) {
        const auto* list = window->Control<QComboBox>("cbPort");
        for (int row = 0; row < list->count(); ++row)
            if (list->itemText(row).startsWith(QStringLiteral("COM%1 ").arg(number)))
                return row;
        return -1;
    }
    static void Click(DXMODEMINIT* window, const char* button) {
        QTest::mouseClick(window->Control<QPushButton>(QString::fromLatin1(button)),
                          Qt::LeftButton);
    }
    static void Choose_Port(DXMODEMINIT* window, int number) {
        window->Control<QComboBox>("cbPort")->setCurrentIndex(Port_Row(window, number));
    }

    // Opens the terminal, clicks Initialise once on the modem's port and ends the terminal if it is
    // still open; closed: whether the run closed it.
    static Dialog_Run Initialise_Once(QPointer<DXMODEMINIT>& shown, bool& closed) {
        return Drive_Dialog<DXMODEMINIT>([] { DXMODEMINIT_Show(nullptr, 1, 0); },
                                         [&](DXMODEMINIT* window) {
                                             shown = window;
                                             Choose_Port(window, Modem_Port);
                                             Click(window, "cmdInit");
                                             closed = !Form_Exists(window);
                                             if (!closed)
                                                 Close_Form(window, 0);
                                         });
    }

private slots:
    void initTestCase() {
        Current_Language = QStringLiteral("DEUTSCH");
        Init_Global_Array();
        for (int number : {Modem_Port, Other_Port})
            QVERIFY(Write_File(Device(number), QByteArray()));
    }
    void init() {
        modem_device = std::make_unique<Env_Var>("KORVEL_COM201", Device(Modem_Port));
        port = std::make_unique<Counting_Port>();
        fakes = std::make_unique<Fake_Com_Ports>(Modem_Port, *port);
        modem = std::make_unique<Modem_Responder>();
        modem->attach(*port);
        clock = std::make_unique<Stepping_Clock>(250);
        Link_Busy = 1;
        Abort_Flag = 1;
    }
    void cleanup() {
        clock.reset();
        modem.reset();
        fakes.reset();
        port.reset();
        modem_device.reset();
        Link_Busy = 0;
        Abort_Flag = 0;
    }

    void as_built() {
        Help_Hook help;
        VERIFY_DIALOG(Drive_Dialog<DXMODEMINIT>(
            [] { DXMODEMINIT_Show(nullptr, 1, 0); },
            [&](DXMODEMINIT* window) {
                QCOMPARE(window->objectName(), Form_Window_Name("DXMODEMINIT"));
                QCOMPARE(window->windowTitle(), QStringLiteral("Modem initialisieren"));
                QVERIFY(!window->windowIcon().isNull());
                QCOMPARE(Link_Busy + Abort_Flag, 0);
                const auto* ports = window->Control<QComboBox>("cbPort");
                QCOMPARE(ports->itemText(0), QStringLiteral("TCP/IP Communication"));
                QCOMPARE(ports->currentIndex(), 0);
                QVERIFY(Port_Row(window, Modem_Port) > 0);
                QCOMPARE(ports->count(), Port_List_Last + 1);
                const auto* bauds = window->Control<QComboBox>("cbBaud");
                QStringList rates;
                for (int row = 0; row < bauds->count(); ++row)
                    rates.append(bauds->itemText(row));
                QCOMPARE(rates, QStringList({"150", "300", "600", "1200", "2400", "4800", "9600",
                                             "19200", "38400", "57600", "115200"}));
                QCOMPARE(bauds->currentText(), QStringLiteral("19200"));
                QCOMPARE(window->focusWidget(), ports);
                QCOMPARE(Control_Text(window->Control("cmdInit")), QStringLiteral("Initialiseren"));
                QTest::keyClick(window, Qt::Key_F1);
            }));
        QCOMPARE(help.calls.size(), 1);
        QCOMPARE(help.calls.front().context, 1510);
    }

    // Each non-empty string, blanks removed, whole and with a CR, while the window shows it; each
    // answer replaces the one before, a long one read 1024 bytes at a time, a missing one empty;
    // the end text after the port is closed again.
    void initialises_the_modem() {
        const QString long_string = QStringLiteral("AT+CGDCONT=1,\"IP\",\"internet.example\"");
        QVERIFY(long_string.size() > 32); // longer than the link record's copy
        // A GSM name changes nothing that is sent.
        Current_Modem =
            Modem(QStringLiteral("GSM Terminal"), {"  ATZ ", "", "AT&V", "ATS7=9", long_string});
        const QByteArray settings(3000, 'S');
        modem->answer("AT&V", {settings});
        modem->answer("ATS7", {""});

        QStringList commands_shown;
        const auto respond = port->on_write;
        QPlainTextEdit* answer = nullptr;
        QWidget* command = nullptr;
        port->on_write = [&](Fake_Com_Port& to, const QByteArray& bytes) {
            commands_shown.append(Control_Text(command));
            respond(to, bytes);
        };
        QStringList answers;
        Msg_Box_Hook boxes;
        boxes.expect();
        VERIFY_DIALOG(
            Drive_Dialog<DXMODEMINIT>([] { DXMODEMINIT_Show(nullptr, 1, 0); },
                                      [&](DXMODEMINIT* window) {
                                          answer = window->Control<QPlainTextEdit>("txtAntwort");
                                          command = window->Control("lblBefehl");
                                          connect(answer, &QPlainTextEdit::textChanged,
                                                  [&] { answers.append(answer->toPlainText()); });
                                          Choose_Port(window, Modem_Port);
                                          window->Control<QComboBox>("cbBaud")->setCurrentIndex(6);
                                          Click(window, "cmdInit");
                                          QCOMPARE(Control_Text(command), QString());
                                          QVERIFY(Form_Exists(window));
                                      }));

        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].text, Question);
        QCOMPARE(boxes.boxes[0].buttons, Msg_Buttons::Yes_No);
        QCOMPARE(boxes.boxes[0].icon, Msg_Icon::Warning);
        QCOMPARE(boxes.boxes[0].default_button, Msg_Result::Yes);

        QCOMPARE(port->written, "ATZ\rAT&V\rATS7=9\r" + long_string.toLatin1() + "\r");
        QCOMPARE(commands_shown, QStringList({"ATZ", "AT&V", "ATS7=9", long_string}));
        QCOMPARE(port->line.baud, 9600);
        QVERIFY(!port->rts_cts);
        QCOMPARE(port->reads, QList<int>({6, 1024, 1024, 956, 6}));
        QCOMPARE(port->looks, 4 * 13); // 3 s in steps of 250 ms, and the look that ends it
        QCOMPARE(answers, QStringList({Shown("\r\nOK\r\n"), Shown("\r\n" + settings + "\r\n"), "",
                                       Shown("\r\nOK\r\n"), "Fertig!"}));
        QVERIFY(!port->is_open);
        QCOMPARE(Link_Busy + Abort_Flag, 0);
    }

    // Close, or the title bar's close, during a run only asks for an abort: every string still
    // goes out, each answer wait ends after one look, the end text shows; the next Close closes.
    void close_during_a_run_data() {
        QTest::addColumn<bool>("system_close");
        QTest::newRow("Close") << false;
        QTest::newRow("title bar") << true;
    }
    void close_during_a_run() {
        QFETCH(bool, system_close);
        Current_Modem = Modem(QStringLiteral("Hayes"), {"ATZ", "ATE0", "ATQ0"});
        Msg_Box_Hook boxes;
        boxes.expect();
        bool closed_after_run = false;
        bool second_close = false;
        VERIFY_DIALOG(Drive_Dialog<DXMODEMINIT>(
            [] { DXMODEMINIT_Show(nullptr, 1, 0); },
            [&](DXMODEMINIT* window) {
                const auto close = [window, system_close] {
                    if (system_close)
                        window->close();
                    else
                        Click(window, "cmdClose");
                };
                Choose_Port(window, Modem_Port);
                // Runs at the first point where the run lets messages through, the one before its
                // question being the first.
                const Dispatch_Points in_the_run(2, close);
                Click(window, "cmdInit");
                closed_after_run = !Form_Exists(window);
                QCOMPARE(Control_Text(window->Control("txtAntwort")), QStringLiteral("Fertig!"));
                QCOMPARE(Link_Busy + Abort_Flag, 0);
                close();
                second_close = !Form_Exists(window);
            }));
        QVERIFY(!closed_after_run);
        QVERIFY(second_close);
        QCOMPARE(modem->commands, QList<QByteArray>({"ATZ", "ATE0", "ATQ0"}));
        QCOMPARE(port->reads, QList<int>({6, 6, 6}));
        QCOMPARE(port->looks, 3);
    }

    // A Close that waits in the queue when Initialise is clicked, as the title bar's or as a click
    // on Close through the window system: the question before the run comes after it, so it is
    // not asked, nothing goes to the modem, and the window closes.
    void close_before_the_question_data() {
        QTest::addColumn<bool>("system_close");
        QTest::newRow("Close") << false;
        QTest::newRow("title bar") << true;
    }
    void close_before_the_question() {
        QFETCH(bool, system_close);
        Current_Modem = Modem(QStringLiteral("Hayes"), {"ATZ"});
        const Msg_Box_Hook boxes;
        bool closed = false;
        VERIFY_DIALOG(Drive_Dialog<DXMODEMINIT>([] { DXMODEMINIT_Show(nullptr, 1, 0); },
                                                [&](DXMODEMINIT* window) {
                                                    Choose_Port(window, Modem_Port);
                                                    QMetaObject::invokeMethod(
                                                        window,
                                                        [window, system_close] {
                                                            if (system_close)
                                                                window->close();
                                                            else
                                                                Window_Click(
                                                                    window->Control("cmdClose"));
                                                        },
                                                        Qt::QueuedConnection);
                                                    Click(window, "cmdInit");
                                                    closed = !Form_Exists(window);
                                                }));
        QVERIFY(closed);
        QVERIFY(modem->commands.isEmpty());
    }

    // A Close that reaches the window system while the real box is being made (after the gate at
    // the box's call, before its loop) is kept too, as is a Close whose release comes later than
    // the box would have shown: the release clicks the button the press went down on.
    void close_while_the_box_is_made_data() {
        QTest::addColumn<int>("release_after_ms"); // -1: with the press
        QTest::newRow("whole click") << -1;
        QTest::newRow("half a click") << 60;
    }
    void close_while_the_box_is_made() {
        QFETCH(int, release_after_ms);
        Current_Modem = Modem(QStringLiteral("Hayes"), {"ATZ"});
        Install_Window_Watches();
        const Scoped_Service<Msg_Box_Fn> boxes(Msg_Box_Service(), Real_Box());
        QPointer<DXMODEMINIT> shown;
        bool posted = false;
        const auto post = [&shown](QEvent::Type type) {
            if (!shown)
                return;
            QWidget* close = shown->Control("cmdClose");
            const QPointF at = close->mapTo(shown, close->rect().center());
            const bool press = type == QEvent::MouseButtonPress;
            // Posted to the window, as the window system hands it over: a modal box drops it.
            QCoreApplication::postEvent(
                shown->windowHandle(),
                new QMouseEvent(type, at, shown->mapToGlobal(at), Qt::LeftButton,
                                press ? Qt::MouseButtons(Qt::LeftButton) : Qt::NoButton,
                                Qt::NoModifier));
        };
        // The click reaches the window system after the call's own look, as the box is made.
        const Scoped_Service<Box_Gate_Fn> late(
            Box_Gate_Service(),
            [&, gate = Box_Gate_Service().get()](const Msg_Box_Request& request) {
                std::optional<Msg_Result> answer = gate(request);
                if (!answer && !posted) {
                    posted = true;
                    post(QEvent::MouseButtonPress);
                    if (release_after_ms < 0)
                        post(QEvent::MouseButtonRelease);
                    else
                        QTimer::singleShot(release_after_ms,
                                           [&post] { post(QEvent::MouseButtonRelease); });
                }
                return answer;
            });
        const Box_Dismisser shown_boxes;
        bool closed = false;
        VERIFY_DIALOG(Initialise_Once(shown, closed));
        QVERIFY(posted);
        QCOMPARE(shown_boxes.shown, 0);
        QVERIFY(closed);
        QVERIFY(modem->commands.isEmpty());
    }

    // A box blocks its window at once but is on the screen only when the window system has
    // drawn it: a Close the user gave before that reaches the program, as the window system's own
    // events, after the box blocks the window. It is kept, and the box ends unseen. A press after
    // the box was on the screen was meant for the box, and the window stays.
    void close_before_the_box_is_on_the_screen_data() {
        QTest::addColumn<bool>("input_extension"); // the pointer's events as Qt selects them
        QTest::addColumn<bool>("box_on_screen");
        // The press reported for the mouse before the box is drawn, and for the pointer after.
        QTest::addColumn<bool>("drawn_between_reports");
        QTest::newRow("input extension") << true << false << false;
        QTest::newRow("core events") << false << false << false;
        QTest::newRow("the box drawn between a press's two reports") << true << false << true;
        QTest::newRow("the box on the screen") << true << true << false;
    }
    void close_before_the_box_is_on_the_screen() {
        QFETCH(bool, input_extension);
        QFETCH(bool, box_on_screen);
        QFETCH(bool, drawn_between_reports);
        Current_Modem = Modem(QStringLiteral("Hayes"), {"ATZ"});
        Install_Window_Watches();
        const Scoped_Service<Msg_Box_Fn> boxes(Msg_Box_Service(), Real_Box());
        QPointer<DXMODEMINIT> shown;
        // The X11 events as they reach Qt's native filters.
        using window_system::Reported_For;
        const auto native = [&](bool press, quint32 time = 0,
                                Reported_For copy = Reported_For::Pointer) {
            QWidget* close = shown->Control("cmdClose");
            const QPoint at = close->mapTo(shown, close->rect().center());
            const auto window = static_cast<quint32>(shown->winId());
            window_system::Filter_Native(
                input_extension
                    ? window_system::Input_Extension_Button(press, 1, window, at, time, copy)
                    : window_system::Core_Button(press, 1, window, at));
        };
        // The click comes as the box goes modal, before its window is exposed, or after.
        int given = 0;
        bool native_control = false;
        Event_Spy box_shows(QEvent::Show, [&](QObject* target) {
            auto* box = qobject_cast<QMessageBox*>(target);
            if (!box || !shown || given++)
                return;
            // The box's own native window gives the window's controls none.
            native_control = shown->Control("cmdClose")->internalWinId() != 0;
            const auto click = [&native] {
                native(true);
                native(false);
            };
            if (drawn_between_reports) {
                constexpr quint32 Pressed = 5000;
                constexpr quint32 Released = 5090;
                native(true, Pressed, Reported_For::Device);
                QPaintEvent drawn(box->rect());
                QCoreApplication::sendEvent(box, &drawn);
                native(true, Pressed);
                native(false, Released, Reported_For::Device);
                native(false, Released);
                return;
            }
            if (!box_on_screen) {
                click();
                return;
            }
            // Once the window system has put the box on the screen, however long that takes.
            auto* on_screen = new QTimer(box);
            QObject::connect(on_screen, &QTimer::timeout, box, [box, on_screen, click] {
                if (!box->isVisible() || box->windowHandle()->isExposed())
                    on_screen->stop();
                if (box->isVisible() && box->windowHandle()->isExposed())
                    click();
            });
            on_screen->start(10);
        });
        const Box_Dismisser shown_boxes(true);
        bool closed = false;
        VERIFY_DIALOG(Initialise_Once(shown, closed));
        QCOMPARE(given, 1);
        QVERIFY(!native_control);
        QCOMPARE(shown_boxes.shown, box_on_screen ? 1 : 0);
        QCOMPARE(closed, !box_on_screen);
        if (!box_on_screen)
            QVERIFY(modem->commands.isEmpty());
    }

    // While a run holds the port, Initialise and the port and baud lists are disabled: a press
    // there starts no second run, and the strings go out once.
    void a_run_keeps_its_inputs_out() {
        Current_Modem = Modem(QStringLiteral("Hayes"), {"ATZ", "ATE0"});
        Msg_Box_Hook boxes;
        boxes.expect();
        QList<bool> enabled;
        VERIFY_DIALOG(Drive_Dialog<DXMODEMINIT>(
            [] { DXMODEMINIT_Show(nullptr, 1, 0); },
            [&](DXMODEMINIT* window) {
                Choose_Port(window, Modem_Port);
                // At the run's first dispatch, after the one before its question.
                const Dispatch_Points in_the_run(2, [&, window] {
                    for (const char* name : {"cmdInit", "cbPort", "cbBaud", "cmdClose"})
                        enabled.append(window->Control(QString::fromLatin1(name))->isEnabled());
                    Click(window, "cmdInit");
                });
                Click(window, "cmdInit");
                QVERIFY(window->Control("cmdInit")->isEnabled());
            }));
        QCOMPARE(enabled, QList<bool>({false, false, false, true}));
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(modem->commands, QList<QByteArray>({"ATZ", "ATE0"}));
    }

    // Nothing is sent and the flags keep their values where the port does not open.
    void ports_that_do_not_open_data() {
        QTest::addColumn<int>("chosen"); // -1: no entry
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("boxes");

        QTest::newRow("TCP/IP, as preset")
            << 0 << false << int(Msg_Result::Yes) << QStringList{Question, Port_Error};
        QTest::newRow("the port refuses")
            << Modem_Port << true << int(Msg_Result::Yes) << QStringList{Question, Port_Error};
        QTest::newRow("question answered No")
            << Modem_Port << false << int(Msg_Result::No) << QStringList{Question};
        QTest::newRow("no entry chosen") << -1 << false << 0 << QStringList{Port_Error};
    }
    void ports_that_do_not_open() {
        QFETCH(int, chosen);
        QFETCH(bool, fails);
        QFETCH(int, answer);
        QFETCH(QStringList, boxes);
        Current_Modem = Modem(QStringLiteral("Hayes"), {"ATZ"});
        port->fail_open = fails;
        Msg_Box_Hook shown;
        if (answer != 0)
            shown.expect(Msg_Result(answer));
        if (boxes.contains(Port_Error))
            shown.expect();
        VERIFY_DIALOG(Drive_Dialog<DXMODEMINIT>(
            [] { DXMODEMINIT_Show(nullptr, 1, 0); },
            [&](DXMODEMINIT* window) {
                if (chosen < 0)
                    window->Control<QComboBox>("cbPort")->setCurrentIndex(-1);
                else if (chosen > 0)
                    Choose_Port(window, chosen);
                Link_Busy = 0;
                Abort_Flag = 1;
                Click(window, "cmdInit");
                QCOMPARE(Control_Text(window->Control("txtAntwort")), QString());
                QCOMPARE(Link_Busy, 0);
                QCOMPARE(Abort_Flag, 1);
                Abort_Flag = 0;
            }));
        QStringList texts;
        for (const Msg_Box_Request& box : shown.boxes)
            texts.append(box.text);
        QCOMPARE(texts, boxes);
        QVERIFY(port->written.isEmpty());
    }

    // Five empty strings: the port opens and closes again, and the end text shows at once.
    void nothing_to_send() {
        Current_Modem = Modem(QStringLiteral("Hayes"), {});
        Msg_Box_Hook boxes;
        boxes.expect();
        bool was_opened = false;
        port->on_write = nullptr;
        VERIFY_DIALOG(Drive_Dialog<DXMODEMINIT>(
            [] { DXMODEMINIT_Show(nullptr, 1, 0); },
            [&](DXMODEMINIT* window) {
                Choose_Port(window, Modem_Port);
                Click(window, "cmdInit");
                was_opened = port->line.baud == 19200;
                QCOMPARE(Control_Text(window->Control("txtAntwort")), QStringLiteral("Fertig!"));
            }));
        QVERIFY(was_opened);
        QVERIFY(!port->is_open);
        QVERIFY(port->written.isEmpty());
    }

    // A port that comes shows after the next look at the ports and the chosen one stays chosen;
    // once the chosen one goes nothing is chosen, and Initialise then has no port to open.
    void ports_come_and_go() {
        Current_Modem = Modem(QStringLiteral("Hayes"), {"ATZ"});
        Msg_Box_Hook boxes;
        boxes.expect();
        std::optional<Env_Var> other;
        VERIFY_DIALOG(Drive_Dialog<DXMODEMINIT>(
            [] { DXMODEMINIT_Show(nullptr, 1, 0); },
            [&](DXMODEMINIT* window) {
                const auto* ports = window->Control<QComboBox>("cbPort");
                QCOMPARE(Port_Row(window, Other_Port), -1);
                Choose_Port(window, Modem_Port);

                other.emplace("KORVEL_COM202", Device(Other_Port));
                QTRY_VERIFY_WITH_TIMEOUT(Port_Row(window, Other_Port) > 0, 10000);
                QCOMPARE(ports->currentIndex(), Port_Row(window, Modem_Port));

                modem_device.reset();
                QTRY_COMPARE_WITH_TIMEOUT(Port_Row(window, Modem_Port), -1, 10000);
                QCOMPARE(ports->currentIndex(), -1);
                QVERIFY(Port_Row(window, Other_Port) > 0);

                Click(window, "cmdInit");
            }));
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].text, Port_Error);
        QVERIFY(port->written.isEmpty());
    }

    void texts_from_the_language_file() {
        const Language_Fixture language(
            QStringLiteral("ENGLISH"),
            QStringLiteral("[DXMODEMINIT]\r\nTitle=Modem init\r\nFrame1=PC port\r\n"
                           "Label5=Answer:\r\n[BUTTONS]\r\ncmdInit=Initialise\r\n"
                           "[MLMODEMINIT]\r\nmsgText_1=Connect|the_modem\r\nmsgText_2=Done\r\n"));
        Current_Modem = Modem(QStringLiteral("Hayes"), {});
        Msg_Box_Hook boxes;
        boxes.expect();
        VERIFY_DIALOG(Drive_Dialog<DXMODEMINIT>(
            [] { DXMODEMINIT_Show(nullptr, 1, 0); },
            [&](DXMODEMINIT* window) {
                QCOMPARE(window->windowTitle(), QStringLiteral("Modem init"));
                QCOMPARE(Control_Text(window->Control("Frame1")), QStringLiteral("PC port"));
                QCOMPARE(Control_Text(window->Control("Label5")), QStringLiteral("Answer:"));
                QCOMPARE(Control_Text(window->Control("cmdInit")), QStringLiteral("Initialise"));
                QCOMPARE(Control_Text(window->Control("lblBefehl")), QString());
                Choose_Port(window, Modem_Port);
                Click(window, "cmdInit");
                QCOMPARE(Control_Text(window->Control("txtAntwort")), QStringLiteral("Done"));
            }));
        QCOMPARE(boxes.boxes[0].text, QStringLiteral("Connect\r\nthe modem"));
    }
};

QTEST_MAIN(Tst_DXMODEMINIT)
#include "tst_dxmodeminit.moc"
