// The user's keys and clicks about the moment a question comes, on a real X display: given
// through the display's test extension, stamped with its times, sent by it to the window under
// the pointer or with the focus, as a hand's are. Both questions ask before they change the
// records and have Yes as their default and focused button. A click where Yes appears as the
// question is mapped, a key within the platform's double-click interval after it was drawn, a key
// held from before it and a run of typing begun before it answer nothing: the question waits for
// the user, who answers No. A key and a click given past that interval answer it as at rest. A
// form the user's click opened takes what is typed at once into its field, in order.
#include "forms/box/box_gate.h"
#include "forms/control_text.h"
#include "platform/window_events.h"
#include "question_scenes.h"
#include "support/display_input.h"
#include "support/event_spy.h"
#include "support/program_boxes.h"
#include "support/virtual_display.h"

#include <QAbstractNativeEventFilter>
#include <QScopeGuard>
#include <QStyleHints>

#include <functional>
#include <vector>

using namespace close_race;

namespace {

constexpr quint32 Space = 0x20;
constexpr quint32 Return = 0xff0d;

// The question asked, shown or about to be.
QMessageBox* Asked() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(top);
            box && box->button(QMessageBox::Yes) && box->button(QMessageBox::No))
            return box;
    return nullptr;
}

void Strike(quint32 keysym) {
    display_input::Key(keysym, true);
    display_input::Key(keysym, false);
    display_input::Flush();
}

// The Yes button's letter, as its text marks it; the German one until the question is made.
quint32 Yes_Letter() {
    const QMessageBox* box = Asked();
    if (!box)
        return 'j';
    const QString text = box->button(QMessageBox::Yes)->text();
    const qsizetype mark = text.indexOf(u'&');
    return mark >= 0 && mark + 1 < text.size() ? text.at(mark + 1).toLower().unicode() : 'y';
}

// When the user acts: as the question is asked (before the program makes it), as the display maps
// it, or as the display answers its first paint (the drawn mark), and then after a delay. The
// question is given where there is one by then.
enum class When { Asked, Mapped, Drawn };

struct Input_Row {
    const char* name;
    When when;
    int delay_ms;
    std::function<void(QMessageBox*)> act;
    bool answers;
    int grace_ms; // the platform's double-click interval for the row
    // How long the input goes on once it began: the user answers only after it.
    int lasts_ms = 0;
};

constexpr int Platform_Grace_Ms = 400;
// Long enough that the press meant within it stays clear of its end on a loaded machine.
constexpr int Long_Grace_Ms = 2500;
constexpr int Hold_Ms = 1500;
constexpr int Typing_Ms = Long_Grace_Ms + 500;
// A letter clicks its button 100 ms after its last press.
constexpr int Settle_Ms = 300;

// Types the Yes letter at a key every 40 ms, from as the question is asked (before the program
// makes it) to past its grace.
void Type_Through(QMessageBox*) {
    Strike(Yes_Letter());
    // The display stamps the key before it takes the requests that make the question.
    QGuiApplication::sync();
    auto* typing = new QTimer(qApp);
    auto* elapsed = new QElapsedTimer;
    elapsed->start();
    QObject::connect(typing, &QTimer::timeout, [typing, elapsed] {
        if (elapsed->elapsed() > Typing_Ms) {
            typing->deleteLater();
            delete elapsed;
            return;
        }
        Strike(Yes_Letter());
    });
    typing->start(40);
}

// Return struck at once and again 350 ms later, while the question stays: the first within the
// grace, the second past it.
void Return_Twice(QMessageBox*) {
    Strike(Return);
    QTimer::singleShot(350, qApp, [] {
        if (Asked())
            Strike(Return);
    });
}

void Hold_Return(QMessageBox*) {
    display_input::Key(Return, true);
    display_input::Flush();
    QTimer::singleShot(Hold_Ms, qApp, [] {
        display_input::Key(Return, false);
        display_input::Flush();
    });
}

// clang-format off
const Input_Row Inputs[] = {
    {"a click where Yes appears, as the question is mapped", When::Mapped, 0,
     [](QMessageBox* box) { display_input::Click(*box->button(QMessageBox::Yes)); }, false, Platform_Grace_Ms},
    {"Space 2 ms after the drawn mark", When::Drawn, 2,
     [](QMessageBox*) { Strike(Space); }, false, Long_Grace_Ms},
    {"Return held from before the question for 1.5 s", When::Asked, 0, Hold_Return, false, Platform_Grace_Ms,
     Hold_Ms + Settle_Ms},
    {"typing on through the question's appearance", When::Asked, 0, Type_Through, false, Long_Grace_Ms,
     Typing_Ms + Settle_Ms},
    {"Return 300 ms after the drawn mark and 350 ms after that", When::Drawn, 300, Return_Twice, true,
     Platform_Grace_Ms, 350},
    {"Space past the grace", When::Drawn, Platform_Grace_Ms + 300,
     [](QMessageBox*) { Strike(Space); }, true, Platform_Grace_Ms},
    {"a click on Yes past the grace", When::Drawn, Platform_Grace_Ms + 300,
     [](QMessageBox* box) { display_input::Click(*box->button(QMessageBox::Yes)); }, true, Platform_Grace_Ms},
};
// clang-format on

// The display's answers to a window's first paint (the drawn mark of the program's boxes), each
// given to seen: when it says so, the program never gets it, as from a display that never answers.
class Paint_Answers : public QAbstractNativeEventFilter {
public:
    explicit Paint_Answers(std::function<bool(quintptr window)> seen) : seen_(std::move(seen)) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~Paint_Answers() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    Paint_Answers(const Paint_Answers&) = delete;
    Paint_Answers& operator=(const Paint_Answers&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        const Window_Event event = Decode_Window_Event(type, message, {});
        return event.kind == Window_Event::Kind::Property && event.property == property_ &&
               seen_(event.window);
    }

private:
    std::function<bool(quintptr)> seen_;
    quint32 property_ = Find_Time_Property(
        qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection());
};

// The user: once every input was given, clicks No on a question that has been on the screen past
// its grace, again after as long while it stays, and counts the questions answered.
class User : public QObject {
public:
    explicit User(const bool& inputs_given) {
        QObject::connect(&timer_, &QTimer::timeout, this, [this, &inputs_given] {
            QMessageBox* box = Asked();
            if (!inputs_given || !box || !box->isVisible() || !box->windowHandle()->isExposed())
                return;
            if (box != seen_) {
                seen_ = box;
                since_.start();
                clicked_ = false;
            }
            const int calm = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 300;
            if (since_.elapsed() < calm)
                return;
            if (!clicked_)
                ++answered;
            clicked_ = true;
            since_.start();
            display_input::Click(*box->button(QMessageBox::No));
        });
        timer_.start(20);
    }

    int answered = 0;

private:
    QTimer timer_;
    QPointer<QMessageBox> seen_;
    QElapsedTimer since_;
    bool clicked_ = false;
};

} // namespace

class Tst_Box_Input_X11 : public QObject {
    Q_OBJECT

    std::optional<station_sweep::Sweep_Setup> setup;

private slots:
    void initTestCase() { setup.emplace(); }

    void input_about_the_question_data() {
        QTest::addColumn<int>("scene");
        QTest::addColumn<int>("input");
        for (int scene = 0; scene < int(std::size(Scenes)); ++scene)
            for (int input = 0; input < int(std::size(Inputs)); ++input)
                QTest::addRow("%s: %s", Scenes[scene].raced.name, Inputs[input].name)
                    << scene << input;
    }
    void input_about_the_question() {
        QFETCH(int, scene);
        QFETCH(int, input);
        const Scene_Row& row = Scenes[scene];
        const Input_Row& given = Inputs[input];
        // The records after a calm user's Yes.
        const std::map<QString, QByteArray> yes = Alone(row.raced).stored;

        const std::unique_ptr<Scene> made = row.raced.make();
        QVERIFY(made->Ok());
        const QPointer<Form> window = made->Window();
        QVERIFY(Show_Active(*window));
        std::map<QString, QByteArray> before = made->Stored();
        if (row.logger_stored) {
            QVERIFY(Store_Beforehand(before, yes));
            before = made->Stored();
        }
        QVERIFY(before != yes);
        const int grace_before = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(given.grace_ms);
        const auto grace_back = qScopeGuard([grace_before] {
            QGuiApplication::styleHints()->setMouseDoubleClickInterval(grace_before);
        });
        const Scoped_Service<Msg_Box_Fn> real_boxes(Msg_Box_Service(), Real_Box());
        Install_Window_Watches();

        bool asked = false;
        bool acted = false;
        bool given_yet = false;
        QObject context; // the delayed input's, outliving the question
        const auto act = [&](QMessageBox* box) {
            if (acted)
                return;
            acted = true;
            const QPointer<QMessageBox> question = box;
            const auto give = [&, question, box] {
                if (question || !box)
                    given.act(question);
                QTimer::singleShot(given.lasts_ms, &context, [&given_yet] { given_yet = true; });
            };
            // As the question is asked: before the program goes on to make it.
            if (given.when == When::Asked && given.delay_ms == 0)
                give();
            else
                QTimer::singleShot(given.delay_ms, &context, give);
        };
        const Scoped_Service<Box_Gate_Fn> gate(
            Box_Gate_Service(),
            [&, real_gate = Box_Gate_Service().get()](const Msg_Box_Request& request) {
                asked = true;
                if (given.when == When::Asked)
                    act(nullptr);
                return real_gate(request);
            });
        const Event_Spy mapped(QEvent::Expose, [&](QObject* target) {
            QMessageBox* box = Asked();
            if (given.when == When::Mapped && box && target == box->windowHandle() &&
                box->windowHandle()->isExposed())
                act(box);
        });
        const Paint_Answers drawn([&](quintptr drawn_window) {
            QMessageBox* box = Asked();
            if (given.when == When::Drawn && box && drawn_window == box->internalWinId())
                act(box);
            return false;
        });
        const User user(given_yet);

        display_input::Click(*window->Control(QString::fromLatin1(row.start)));
        // The question is asked and goes; the held key's and the typing's own time runs out.
        QTRY_VERIFY_WITH_TIMEOUT(asked && given_yet && !Asked(), 20000);
        QVERIFY(Form_Exists(window));
        if (given.answers) {
            QCOMPARE(user.answered, 0);
            QVERIFY(made->Stored() == yes);
        } else {
            QCOMPARE(user.answered, 1);
            QVERIFY(made->Stored() == before);
        }
    }

    // The box the program shows at its start when it cannot open its data files, with no window
    // of its own under it: Return once, past the grace, answers it, also where the display never
    // answers its first paint.
    void start_up_box_takes_return_data() {
        QTest::addColumn<bool>("display_answers");
        QTest::addColumn<int>("after_paint_ms");
        QTest::newRow("the display answers its first paint") << true << Platform_Grace_Ms + 300;
        // Past the second the program waits for the answer.
        QTest::newRow("the display never answers") << false << 2000;
    }
    void start_up_box_takes_return() {
        QFETCH(bool, display_answers);
        QFETCH(int, after_paint_ms);
        const int grace_before = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(Platform_Grace_Ms);
        const auto grace_back = qScopeGuard([grace_before] {
            QGuiApplication::styleHints()->setMouseDoubleClickInterval(grace_before);
        });
        const Scoped_Service<Msg_Box_Fn> real_boxes(Msg_Box_Service(), Real_Box());
        Install_Window_Watches();
        QObject context; // the timers', outliving the box
        QPointer<QMessageBox> shown;
        std::unique_ptr<Paint_Answers> unanswered;
        bool struck = false;
        bool left_open = false;
        // Installed as the box shows, after the program's own watch: it sees the answer first.
        const Event_Spy showing(QEvent::Show, [&](QObject* target) {
            auto* box = qobject_cast<QMessageBox*>(target);
            if (shown || !box)
                return;
            shown = box;
            const quintptr window = box->internalWinId();
            if (!display_answers)
                unanswered = std::make_unique<Paint_Answers>(
                    [window](quintptr answered) { return answered == window; });
        });
        const Event_Spy painted(QEvent::Paint, [&](QObject* target) {
            if (struck || !shown || target != shown)
                return;
            struck = true;
            QTimer::singleShot(after_paint_ms, &context, [] { Strike(Return); });
            // A box that took no Return is ended for the row to tell.
            QTimer::singleShot(after_paint_ms + 3000, &context, [&shown, &left_open] {
                left_open = shown;
                if (shown)
                    shown->done(QMessageBox::Cancel);
            });
        });
        std::optional<Msg_Result> answer;
        QTimer::singleShot(0, &context, [&answer] {
            answer = Msg_Box(QStringLiteral("Dateien können nicht geöffnet werden!"), QString(),
                             Msg_Buttons::Ok, Msg_Icon::None, nullptr, Msg_Kind::Failure);
        });
        QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 20000);
        QVERIFY(struck);
        QVERIFY2(!left_open, "Return answered nothing");
        QCOMPARE(*answer, Msg_Result::Ok);
    }

    // "Kopieren" opens the copy dialog with the name in its field and the caret at its end; what
    // the user types at once after the click goes there, in order, none of it lost while the
    // display maps the dialog and gives it the focus.
    void typed_at_once_into_the_copy_dialog() {
        const std::unique_ptr<Scene> made = Station_Race(station_sweep::Action::Copy).make();
        QVERIFY(made->Ok());
        const QPointer<Form> window = made->Window();
        QVERIFY(Show_Active(*window));
        const Scoped_Service<Msg_Box_Fn> real_boxes(Msg_Box_Service(), Real_Box());
        Install_Window_Watches();
        QString proposed;
        QString typed;
        bool shown = false;
        const Event_Spy opened(QEvent::Show, [&](QObject* target) {
            auto* copy = qobject_cast<DXSTATIONCOPY*>(target);
            if (shown || !copy)
                return;
            shown = true;
            proposed = Control_Text(copy->Control(QStringLiteral("txtZiel")));
            display_input::Type("Copy1");
            display_input::Flush();
            const QPointer<DXSTATIONCOPY> dialog = copy;
            // Once the dialog is on the screen and the typing long done: what the field holds.
            QTimer::singleShot(1500, dialog, [&typed, dialog] {
                typed = Control_Text(dialog->Control(QStringLiteral("txtZiel")));
                Close_Form(dialog, 0);
            });
        });
        display_input::Click(*window->Control(QStringLiteral("cmdCopy")));
        QTRY_VERIFY_WITH_TIMEOUT(shown && !typed.isEmpty(), 20000);
        QCOMPARE(typed, proposed + QStringLiteral("Copy1"));
    }
};

int main(int argc, char** argv) {
    return Run_On_Virtual_Display<Tst_Box_Input_X11>(argc, argv);
}

#include "tst_box_input_x11.moc"
