// Input that is no Close, given in the first moments after the station window's Erase: as its
// question is asked, or after the question went modal and before the window system put it on the
// screen (the window system's own events, laid out by its headers). The question is asked and the
// user's answer heeded, the window stays. A Close of the window given then is kept: the question
// is not shown and nothing is erased. A click on a window that another modal window blocks is
// no Close of the window a question is asked for.
#include "close_race_station.h"
#include "forms/control_text.h"
#include "forms/unseen_box_close.h"
#include "forms/widget_services.h"
#include "platform/blanks.h"
#include "support/event_spy.h"

#include <QAbstractEventDispatcher>
#include <QCloseEvent>
#include <QWheelEvent>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <array>
#include <cstring>

using namespace close_race;

namespace {

enum class Moment { Asked, Unexposed };

enum class Input {
    Right_Click_On_Close,
    Middle_Click_On_Close,
    Wheel_On_Close,
    Drag_Off_Close,
    Click_On_Tab,
    Other_Window_Title_Close,
    Left_Click_On_Close,
    Title_Close,
};

constexpr Close_Request_Atoms Atoms{301, 302};

// Where on the window the input lands, in its coordinates.
QPoint Centre_Of(const Form& window, const char* control) {
    const QWidget* widget = window.Control(QString::fromLatin1(control));
    return widget->mapTo(&window, widget->rect().center());
}

// A press or release as the window system hands it to the window, which a modal box blocks.
void Post_Button(Form& window, QPoint at, Qt::MouseButton button, bool press) {
    QCoreApplication::postEvent(
        window.windowHandle(),
        new QMouseEvent(press ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, at,
                        window.mapToGlobal(at), button, press ? button : Qt::NoButton,
                        Qt::NoModifier));
}

void Post_Click(Form& window, QPoint at, Qt::MouseButton button) {
    Post_Button(window, at, button, true);
    Post_Button(window, at, button, false);
}

void Feed(const void* event) {
    qintptr result = 0;
    QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t",
                                                            const_cast<void*>(event), &result);
}

// As libxcb hands them over: the struct, with room behind it.
template <class Event> void Feed_Event(const Event& event) {
    std::array<char, sizeof(Event) + 64> bytes{};
    std::memcpy(bytes.data(), &event, sizeof event);
    Feed(bytes.data());
}

void Feed_Button(const Form& window, QPoint at, quint32 button, bool press) {
    xcb_input_button_press_event_t event{};
    event.response_type = XCB_GE_GENERIC;
    event.event_type = press ? XCB_INPUT_BUTTON_PRESS : XCB_INPUT_BUTTON_RELEASE;
    event.detail = button;
    event.event = static_cast<xcb_window_t>(window.internalWinId());
    event.event_x = at.x() * 65536;
    event.event_y = at.y() * 65536;
    Feed_Event(event);
}

void Feed_Click(const Form& window, QPoint at, quint32 button) {
    Feed_Button(window, at, button, true);
    Feed_Button(window, at, button, false);
}

void Feed_Title_Close(quintptr window) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE | 0x80;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window);
    event.type = Atoms.protocols;
    event.data.data32[0] = Atoms.delete_window;
    Feed_Event(event);
}

// The input at the window's level (Qt's events) while the question is asked.
void Post_Input(Form& window, Input input, const QWidget& other) {
    const QPoint close = Centre_Of(window, "cmdClose");
    switch (input) {
    case Input::Right_Click_On_Close:
        Post_Click(window, close, Qt::RightButton);
        break;
    case Input::Middle_Click_On_Close:
        Post_Click(window, close, Qt::MiddleButton);
        break;
    case Input::Wheel_On_Close:
        QCoreApplication::postEvent(window.windowHandle(),
                                    new QWheelEvent(close, window.mapToGlobal(close), {}, {0, -120},
                                                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                                                    false));
        break;
    case Input::Drag_Off_Close:
        Post_Button(window, close, Qt::LeftButton, true);
        Post_Button(window, Centre_Of(window, "tabStation"), Qt::LeftButton, false);
        break;
    case Input::Click_On_Tab:
        Post_Click(window, Centre_Of(window, "tabStation"), Qt::LeftButton);
        break;
    case Input::Other_Window_Title_Close:
        QCoreApplication::postEvent(other.windowHandle(), new QCloseEvent);
        break;
    case Input::Left_Click_On_Close:
        Post_Click(window, close, Qt::LeftButton);
        break;
    case Input::Title_Close:
        QCoreApplication::postEvent(window.windowHandle(), new QCloseEvent);
        break;
    }
}

// The same as the window system's own events, read before Qt drops them for the blocked window.
void Feed_Input(const Form& window, Input input, const QWidget& other) {
    const QPoint close = Centre_Of(window, "cmdClose");
    switch (input) {
    case Input::Right_Click_On_Close:
        Feed_Click(window, close, 3);
        break;
    case Input::Middle_Click_On_Close:
        Feed_Click(window, close, 2);
        break;
    case Input::Wheel_On_Close:
        Feed_Click(window, close, 5);
        break;
    case Input::Drag_Off_Close:
        Feed_Button(window, close, 1, true);
        Feed_Button(window, Centre_Of(window, "tabStation"), 1, false);
        break;
    case Input::Click_On_Tab:
        Feed_Click(window, Centre_Of(window, "tabStation"), 1);
        break;
    case Input::Other_Window_Title_Close:
        Feed_Title_Close(other.internalWinId());
        break;
    case Input::Left_Click_On_Close:
        Feed_Click(window, close, 1);
        break;
    case Input::Title_Close:
        Feed_Title_Close(window.internalWinId());
        break;
    }
}

bool Is_Close(Input input) {
    return input == Input::Left_Click_On_Close || input == Input::Title_Close;
}

// The program's own box service, in place of the test's.
Msg_Box_Fn Real_Box() {
    const Msg_Box_Fn before = Msg_Box_Service().get();
    Install_Widget_Services();
    return Msg_Box_Service().exchange(before);
}

const Raced& Erase() {
    static const Raced erase = Station_Race(station_sweep::Action::Erase);
    return erase;
}

// The user: answers each box once the window system has put it on the screen, and counts it.
class Exposed_Box_Answer {
public:
    explicit Exposed_Box_Answer(QMessageBox::StandardButton answer) {
        QObject::connect(&timer_, &QTimer::timeout, [this, answer] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(top);
                    box && box->isVisible() && box->windowHandle()->isExposed()) {
                    ++shown;
                    QTest::mouseClick(box->button(answer), Qt::LeftButton);
                }
        });
        timer_.start(20);
    }

    int shown = 0;

private:
    QTimer timer_;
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
        Install_Box_Gate();
        bool given = false;
        const Event_Spy box_shows(QEvent::Show, [&](QObject* target) {
            if (!given && window && qobject_cast<QMessageBox*>(target)) {
                given = true;
                Feed_Click(*window, Centre_Of(*window, "cmdClose"), 1);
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
        const std::pair<Input, const char*> inputs[] = {
            {Input::Right_Click_On_Close, "a right click on Close"},
            {Input::Middle_Click_On_Close, "a middle click on Close"},
            {Input::Wheel_On_Close, "a wheel turn on Close"},
            {Input::Drag_Off_Close, "a press on Close dragged off"},
            {Input::Click_On_Tab, "a click on a tab"},
            {Input::Other_Window_Title_Close, "another window's title-bar close"},
            {Input::Left_Click_On_Close, "a click on Close: kept"},
            {Input::Title_Close, "the title-bar close: kept"},
        };
        for (const auto& [input, name] : inputs) {
            QTest::addRow("as it is asked: %s", name) << int(Moment::Asked) << int(input);
            QTest::addRow("not yet on the screen: %s", name)
                << int(Moment::Unexposed) << int(input);
        }
    }
    void input_before_the_question() {
        QFETCH(int, moment);
        QFETCH(int, input);
        const auto given = static_cast<Input>(input);
        // The records after the user's Yes, as a calm user gives it.
        const std::map<QString, QByteArray> erased = Alone(Erase()).stored;

        const std::unique_ptr<Scene> scene = Erase().make();
        QVERIFY(scene->Ok());
        QPointer<Form> window = scene->Window();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QWidget other; // beside the station window, not over it
        other.setGeometry(window->frameGeometry().right() + 20, 0, 60, 40);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        const std::map<QString, QByteArray> before = scene->Stored();
        QVERIFY(before != erased);

        const Scoped_Service<Msg_Box_Fn> real_boxes(Msg_Box_Service(), Real_Box());
        Install_Box_Gate();
        bool given_yet = false;
        const Scoped_Service<Box_Gate_Fn> asked(
            Box_Gate_Service(),
            [&, gate = Box_Gate_Service().get()](const Msg_Box_Request& request) {
                if (static_cast<Moment>(moment) == Moment::Asked && !given_yet && window) {
                    given_yet = true;
                    Post_Input(*window, given, other);
                }
                return gate(request);
            });
        const Event_Spy box_shows(QEvent::Show, [&](QObject* target) {
            if (static_cast<Moment>(moment) == Moment::Unexposed && !given_yet && window &&
                qobject_cast<QMessageBox*>(target)) {
                given_yet = true;
                Feed_Input(*window, given, other);
            }
        });
        // The user answers the question once it is on the screen: Yes.
        const Exposed_Box_Answer user(QMessageBox::Yes);

        // Through the window, as the user clicks.
        Window_Click(window->Control(QStringLiteral("cmdErase")));
        QCoreApplication::processEvents();
        QVERIFY(given_yet);
        if (Is_Close(given)) {
            QCOMPARE(user.shown, 0);
            QVERIFY(!Form_Exists(window));
            QVERIFY(scene->Stored() == before);
        } else {
            QCOMPARE(user.shown, 1);
            QVERIFY(Form_Exists(window));
            QVERIFY(scene->Stored() == erased);
        }
    }
};

QTEST_MAIN(Tst_Close_Before_Box_Misfires)
#include "tst_close_before_box_misfires.moc"
