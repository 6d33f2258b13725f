// Input that is no Close, given in the first moments after the station window's Erase: as its
// question is asked, or after the question went modal and before the window system put it on the
// screen. Each input comes as the window system brings it: its X11 events (laid out by the
// display's headers) to the native event filters, then what is left of them to Qt's own input
// handling, which drops it for a window a modal box blocks. The question is asked and the user's
// answer heeded, the window stays. A Close of the window given then is kept: the question is not
// shown and nothing is erased. A click on a window that another modal window blocks is no Close
// of the window a question is asked for.
#include "close_race_station.h"
#include "forms/box/box_display.h"
#include "forms/box/box_gate.h"
#include "forms/control_text.h"
#include "forms/tab_strip.h"
#include "platform/blanks.h"
#include "support/event_spy.h"
#include "support/program_boxes.h"
#include "support/seen_boxes.h"
#include "support/wide_screen.h"
#include "support/window_system_input.h"

#include <QCloseEvent>
#include <QWheelEvent>

using namespace close_race;

namespace {

enum class Moment { Asked, Unexposed };

constexpr Close_Request_Atoms Atoms{301, 302};

// Where on the window input lands.
enum class Place { Close, Tab };

// One event of the window system: a button of the pointer (1 left, 2 middle, 3 right, 5 the
// wheel turned towards the user) pressed or released, or the title bar's close.
struct Step {
    enum Kind { Press, Release, Wheel, Title_Close } kind;
    int button = 0;
    Place at = Place::Close;
    bool other_window = false; // Title_Close: of the window beside, not the station window
    quint32 time = 0;          // Title_Close: the click's, as the window manager gives it
};

struct Input {
    const char* name;
    std::vector<Step> steps;
    bool closes = false;
    // Drawn without a close box, as many of the program's windows are: a window manager may
    // still draw a title-bar close, which closes nothing that the window does not close itself.
    bool without_close_box = false;
};

const Input Close_Click{"a click on Close: kept", {{Step::Press, 1}, {Step::Release, 1}}, true};

// clang-format off
const Input Inputs[] = {
    {"a right click on Close", {{Step::Press, 3}, {Step::Release, 3}}},
    {"a middle click on Close", {{Step::Press, 2}, {Step::Release, 2}}},
    {"a wheel turn on Close", {{Step::Wheel, 5}}},
    {"a press on Close dragged off", {{Step::Press, 1}, {Step::Release, 1, Place::Tab}}},
    {"a press on a tab dragged onto Close", {{Step::Press, 1, Place::Tab}, {Step::Release, 1}}},
    {"a click on a tab", {{Step::Press, 1, Place::Tab}, {Step::Release, 1, Place::Tab}}},
    {"another window's title-bar close", {{Step::Title_Close, 0, Place::Close, true}}},
    Close_Click,
    {"the title-bar close: kept", {{Step::Title_Close}}, true},
    {"the title-bar close of a window without a close box", {{Step::Title_Close}}, false, true},
};
// clang-format on

QPoint Place_Of(const Form& window, Place place) {
    if (place == Place::Tab) {
        const auto* tabs = window.Control<Tab_Strip>(QStringLiteral("tabStation"));
        return tabs->mapTo(&window, tabs->tabRect(1).center());
    }
    const QWidget* close = window.Control(QStringLiteral("cmdClose"));
    return close->mapTo(&window, close->rect().center());
}

// Qt drops a blocked window's wheel and close request as it drops its mouse; a box blocks every
// window but itself.
bool Blocked(const QWindow* window) {
    const QWindow* modal = QGuiApplication::modalWindow();
    return modal && modal != window;
}

// The xcb platform's way with one event: the native filters first; what none of them took is
// handed to Qt's input handling (the mouse's through the same entry the platform uses).
void Give_Step(Form& window, const Step& step, const QWidget* other) {
    using namespace window_system;
    QWindow* handle = window.windowHandle();
    const QPoint at = Place_Of(window, step.at);
    const auto id = static_cast<quint32>(window.internalWinId());
    switch (step.kind) {
    case Step::Press:
    case Step::Release:
        Give_Button(window, step.kind == Step::Press, step.button, at);
        break;
    case Step::Wheel: {
        // Without smooth scrolling a turn comes as a press and a release of its button.
        const bool taken = Filter_Native(Input_Extension_Button(true, step.button, id, at)) ||
                           Filter_Native(Input_Extension_Button(false, step.button, id, at));
        if (taken || Blocked(handle))
            return;
        QWheelEvent wheel(at, window.mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(handle, &wheel);
        break;
    }
    case Step::Title_Close: {
        QWindow* target = step.other_window ? other->windowHandle() : handle;
        if (Filter_Native(Close_Request(static_cast<quint32>(target->winId()), Atoms.protocols,
                                        Atoms.delete_window, step.time)) ||
            Blocked(target))
            return;
        QCloseEvent close;
        QCoreApplication::sendEvent(target, &close);
        break;
    }
    }
}

void Give(Form& window, const Input& input, const QWidget* other = nullptr) {
    for (const Step& step : input.steps)
        Give_Step(window, step, other);
}

const Raced& Erase() {
    static const Raced erase = Station_Race(station_sweep::Action::Erase);
    return erase;
}

// The station window of the erase's scene on the screen, the program's own boxes and the look
// before them in place.
struct Shown_Erase {
    // The records after the user's Yes, as a calm user gives it.
    const std::map<QString, QByteArray> erased = Alone(Erase()).stored;
    const std::unique_ptr<Scene> scene = Erase().make();
    QPointer<Form> window;
    std::map<QString, QByteArray> before;
    const Scoped_Service<Msg_Box_Fn> real_boxes{Msg_Box_Service(), Real_Box()};

    bool Shown() {
        if (!scene->Ok())
            return false;
        window = scene->Window();
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            return false;
        before = scene->Stored();
        Install_Window_Watches();
        return true;
    }
};

// The user: answers each box once it is on the screen and takes the answer, and counts it.
class Exposed_Box_Answer {
public:
    explicit Exposed_Box_Answer(QMessageBox::StandardButton answer) {
        QObject::connect(&timer_, &QTimer::timeout, [this, answer] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(top); box && seen_.To_Answer(box)) {
                    ++shown;
                    QTest::mouseClick(box->button(answer), Qt::LeftButton);
                }
        });
        timer_.start(20);
    }

    int shown = 0;

private:
    QTimer timer_;
    Seen_Boxes seen_;
};

} // namespace

class Tst_Close_Before_Box_Misfires : public QObject {
    Q_OBJECT

    std::optional<station_sweep::Sweep_Setup> setup;

private slots:
    void initTestCase() {
        setup.emplace();
        Display_Close_Request_Atoms() = Atoms;
    }

    // The copy dialog is modal over the station window and asks whether to overwrite; a click on
    // the station window's Close, which the dialog blocks, is dropped as Qt drops it at rest.
    void a_click_on_a_window_another_one_blocks() {
        const std::unique_ptr<Scene> scene = Station_Race(station_sweep::Action::Copy).make();
        QVERIFY(scene->Ok());
        QPointer<Form> window = scene->Window();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const std::map<QString, QByteArray> before = scene->Stored();
        bool answered = false; // the question came and went, shown or not
        const Scoped_Service<Msg_Box_Fn> real_boxes(
            Msg_Box_Service(), [&answered, real = Real_Box()](const Msg_Box_Request& request) {
                const Msg_Result answer = real(request);
                answered = true;
                return answer;
            });
        Install_Window_Watches();
        bool given = false;
        const Event_Spy box_shows(QEvent::Show, [&](QObject* target) {
            if (!given && window && qobject_cast<QMessageBox*>(target)) {
                given = true;
                Give(*window, Close_Click);
            }
        });
        // The user copies under the station's own name, answers the question No, and cancels.
        bool confirmed = false;
        const QString name =
            Trim_Blanks(Control_Text(window->Control(QStringLiteral("cbStation"))));
        // Two hands: a timer's turn does not come again while it runs, and the dialog's OK runs
        // while the question is asked.
        const Exposed_Box_Answer box_hand(QMessageBox::No);
        QTimer dialog_hand;
        QObject::connect(&dialog_hand, &QTimer::timeout, [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* copy = qobject_cast<DXSTATIONCOPY*>(top);
                if (!copy || !copy->isVisible() || !Form_Exists(copy))
                    continue;
                if (!confirmed) {
                    confirmed = true;
                    Set_Control_Text(copy->Control(QStringLiteral("txtZiel")), name);
                    QTest::mouseClick(copy->Control<QAbstractButton>(QStringLiteral("cmdOK")),
                                      Qt::LeftButton);
                }
                if (answered)
                    Close_Form(copy, 0);
            }
        });
        dialog_hand.start(20);
        Window_Click(window->Control(QStringLiteral("cmdCopy")));
        QCoreApplication::processEvents();
        QVERIFY(given);
        QCOMPARE(box_hand.shown, 1);
        QVERIFY(Form_Exists(window));
        QVERIFY(scene->Stored() == before);
    }

    void input_before_the_question_data() {
        QTest::addColumn<int>("moment");
        QTest::addColumn<int>("input");
        for (int input = 0; input < int(std::size(Inputs)); ++input) {
            // As it is asked, the window takes its close request as at rest.
            if (!Inputs[input].without_close_box)
                QTest::addRow("as it is asked: %s", Inputs[input].name)
                    << int(Moment::Asked) << input;
            QTest::addRow("not yet on the screen: %s", Inputs[input].name)
                << int(Moment::Unexposed) << input;
        }
    }
    void input_before_the_question() {
        QFETCH(int, moment);
        QFETCH(int, input);
        const Input& given = Inputs[input];
        // The records after the user's Yes, as a calm user gives it.
        const std::map<QString, QByteArray> erased = Alone(Erase()).stored;

        const std::unique_ptr<Scene> scene = Erase().make();
        QVERIFY(scene->Ok());
        QPointer<Form> window = scene->Window();
        if (given.without_close_box)
            window->setWindowFlag(Qt::WindowCloseButtonHint, false);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QWidget other; // beside the station window, not over it
        other.setGeometry(window->frameGeometry().right() + 20, 0, 60, 40);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        const std::map<QString, QByteArray> before = scene->Stored();
        QVERIFY(before != erased);

        const Scoped_Service<Msg_Box_Fn> real_boxes(Msg_Box_Service(), Real_Box());
        Install_Window_Watches();
        bool given_yet = false;
        // As it is asked: the window system's events come at the first dispatch of the look
        // before the question.
        const Scoped_Service<Box_Gate_Fn> asked(
            Box_Gate_Service(),
            [&, gate = Box_Gate_Service().get()](const Msg_Box_Request& request) {
                if (static_cast<Moment>(moment) == Moment::Asked && !given_yet && window) {
                    given_yet = true;
                    QMetaObject::invokeMethod(
                        window,
                        [&] {
                            if (window)
                                Give(*window, given, &other);
                        },
                        Qt::QueuedConnection);
                }
                return gate(request);
            });
        // Not yet on the screen: as the question blocks the window, before its own is exposed.
        bool unexposed = false;
        const Event_Spy blocked(QEvent::WindowBlocked, [&](QObject* target) {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (static_cast<Moment>(moment) != Moment::Unexposed || given_yet || !window || !box ||
                target != window->windowHandle())
                return;
            given_yet = true;
            unexposed = !box->windowHandle()->isExposed();
            Give(*window, given, &other);
        });
        // The user answers the question once it is on the screen: Yes.
        const Exposed_Box_Answer user(QMessageBox::Yes);

        // Through the window, as the user clicks.
        Window_Click(window->Control(QStringLiteral("cmdErase")));
        QCoreApplication::processEvents();
        QVERIFY(given_yet);
        QCOMPARE(unexposed, static_cast<Moment>(moment) == Moment::Unexposed);
        if (given.closes) {
            QCOMPARE(user.shown, 0);
            QVERIFY(!Form_Exists(window));
            QVERIFY(scene->Stored() == before);
        } else {
            QCOMPARE(user.shown, 1);
            QVERIFY(Form_Exists(window));
            QVERIFY(scene->Stored() == erased);
        }
    }

    // The window manager relays a title-bar close some time after the user's click, and may do
    // so after the question was drawn: the click's time that it gives tells whether the click
    // came before. The display's times seen before the question was drawn bound it.
    void a_title_bar_close_relayed_after_the_box_is_drawn_data() {
        QTest::addColumn<quint32>("click_time");
        QTest::addColumn<bool>("kept");
        QTest::newRow("clicked before the question was drawn: kept") << 4990u << true;
        QTest::newRow("clicked as it was drawn") << 5000u << false;
        QTest::newRow("clicked after it") << 5010u << false;
        QTest::newRow("no time given") << 0u << false;
    }
    void a_title_bar_close_relayed_after_the_box_is_drawn() {
        QFETCH(quint32, click_time);
        QFETCH(bool, kept);
        Shown_Erase erase;
        QVERIFY(erase.Shown());
        const QPointer<Form>& window = erase.window;
        bool given = false;
        // The window manager takes the question under its care at 5000 and maps it, the program
        // draws it, and then the window manager relays the close.
        const Event_Spy blocked(QEvent::WindowBlocked, [&](QObject* target) {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (given || !window || !box || target != window->windowHandle())
                return;
            given = true;
            const auto box_window = static_cast<quint32>(box->winId());
            window_system::Filter_Native(window_system::Property_Changed(box_window, 5000));
            QPaintEvent drawn(box->rect());
            QCoreApplication::sendEvent(box, &drawn);
            Step close{Step::Title_Close};
            close.time = click_time;
            Give_Step(*window, close, nullptr);
        });
        const Exposed_Box_Answer user(QMessageBox::Yes);
        Window_Click(window->Control(QStringLiteral("cmdErase")));
        QCoreApplication::processEvents();
        QVERIFY(given);
        QCOMPARE(user.shown, kept ? 0 : 1);
        QCOMPARE(Form_Exists(window), !kept);
        QVERIFY(erase.scene->Stored() == (kept ? erase.before : erase.erased));
    }

    // A press on Close held as the question is asked is waited for, in case its release comes and
    // clicks it; after a while it is a drag, and the question is shown. The wait is shared by
    // every look before the question: it holds the window once, not once per look.
    void a_press_held_on_close_holds_the_question_once() {
        Shown_Erase erase;
        QVERIFY(erase.Shown());
        const QPointer<Form>& window = erase.window;
        const Input press{"a press on Close", {{Step::Press, 1}}};
        const Input release_off{"its release off it", {{Step::Release, 1, Place::Tab}}};
        bool given = false;
        const Scoped_Service<Box_Gate_Fn> asked(
            Box_Gate_Service(),
            [&, gate = Box_Gate_Service().get()](const Msg_Box_Request& request) {
                if (!given && window) {
                    given = true;
                    QMetaObject::invokeMethod(
                        window,
                        [&] {
                            if (window)
                                Give(*window, press);
                        },
                        Qt::QueuedConnection);
                }
                return gate(request);
            });
        // The waits for a release, by the single bounds they run to: one of its full length, and
        // none but what is left of it after (load only makes what is left smaller).
        int long_waits = 0;
        const Event_Spy bounds(QEvent::Timer, [&](QObject* target) {
            const auto* timer = qobject_cast<QTimer*>(target);
            if (timer && timer->isSingleShot() && !timer->parent() && timer->interval() >= 500)
                ++long_waits;
        });
        const Exposed_Box_Answer user(QMessageBox::Yes);
        Window_Click(window->Control(QStringLiteral("cmdErase")));
        QCoreApplication::processEvents();
        QVERIFY(given);
        QCOMPARE(long_waits, 1);
        QCOMPARE(user.shown, 1);
        QVERIFY(Form_Exists(window));
        QVERIFY(erase.scene->Stored() == erase.erased);
        Give(*window, release_off);
    }
};

// Input is found by the widget under where it lands: the whole window lies on the screen, as on a
// desktop.
int main(int argc, char** argv) {
    return Run_On_Wide_Screen<Tst_Close_Before_Box_Misfires>(argc, argv);
}

#include "tst_close_before_box_misfires.moc"
