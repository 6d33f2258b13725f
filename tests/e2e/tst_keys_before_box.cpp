// Keys the user gives about the moment a question comes, as the window system brings them: their
// X11 events to the native event filters, then what none of them took to Qt's key handling, for
// the question, which the window manager gave the focus as it mapped it. Both questions here ask
// before they change the records and have Yes as their default and focused button: Return and
// Space answer Yes at rest, as does the Yes button's letter. A key given before the question was
// drawn or within the platform's double-click interval after, one held from before it, and a run
// of typing begun before it answer nothing: the question waits for the user, who answers No. One
// given after that answers it as at rest. The same rows on a real display: tst_box_input_x11.
#include "forms/box/box_gate.h"
#include "question_scenes.h"
#include "support/event_spy.h"
#include "support/program_boxes.h"
#include "support/seen_boxes.h"
#include "support/wide_screen.h"
#include "support/window_system_events.h"

#include <QScopeGuard>
#include <QStyleHints>

#include <algorithm>
#include <vector>

using namespace close_race;

namespace {

// What a key is to the display and to Qt; the Yes button's letter is read off the button.
enum class Key { Space, Return, Yes_Letter };

struct Key_Row {
    const char* name;
    Key key;
    quint8 code; // the display's
};

const Key_Row Keys[] = {
    {"Space", Key::Space, 65}, {"Return", Key::Return, 36}, {"Yes's letter", Key::Yes_Letter, 29}};

// One report of the key: pressed or released, as the question is exposed before its first paint
// (Exposed) or some milliseconds after its first paint; a press or release that repeats a key
// held down carries Qt's mark of a repeat.
constexpr int Exposed = -1;

struct Key_Step {
    int after_paint;
    bool press;
    bool repeat = false;
};

struct Moment_Row {
    const char* name;
    std::vector<Key_Step> steps;
    bool answers;
    // The platform's double-click interval for the row; 0 leaves it. A long one keeps a step
    // meant within it clear of its end on a loaded machine.
    int grace_ms = 0;
};

// A key held from before the question for 1.5 s: the keyboard repeats it every 33 ms.
std::vector<Key_Step> Held_Down() {
    std::vector<Key_Step> steps{{Exposed, true}};
    for (int at = 500; at < 1500; at += 33) {
        steps.push_back({at, false, true});
        steps.push_back({at, true, true});
    }
    steps.push_back({1500, false});
    return steps;
}

// Long enough that no stall of a loaded machine breaks a run of typing at 40 ms a key.
constexpr int Long_Grace_Ms = 2500;

// Typing at a key every 40 ms, from before the question's first paint to past its grace.
std::vector<Key_Step> Typing_Through() {
    std::vector<Key_Step> steps{{Exposed, true}, {Exposed, false}};
    for (int at = 40; at <= Long_Grace_Ms + 600; at += 40) {
        steps.push_back({at, true});
        steps.push_back({at + 10, false});
    }
    return steps;
}

constexpr int Platform_Grace_Ms = 400;

const Moment_Row Moments[] = {
    {"before its first paint", {{Exposed, true}, {Exposed, false}}, false},
    {"2 ms after its first paint", {{2, true}, {3, false}}, false, Long_Grace_Ms},
    {"after the grace",
     {{Platform_Grace_Ms + 300, true}, {Platform_Grace_Ms + 301, false}},
     true,
     Platform_Grace_Ms},
    {"pressed before its first paint, released after it", {{Exposed, true}, {600, false}}, false},
    {"held from before the question for 1.5 s", Held_Down(), false},
    {"typed on through the question's appearance", Typing_Through(), false, Long_Grace_Ms},
};

// The question asked, not yet answered.
QMessageBox* Question() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box && box->button(QMessageBox::Yes) && box->button(QMessageBox::No) ? box : nullptr;
}

// The display's time of a step: its steps apart as they are, a repeat's release and press of one
// time.
quint32 Display_Time(const Key_Step& step) {
    constexpr quint32 Painted_At = 5000;
    return Painted_At + static_cast<quint32>(step.after_paint);
}

// The key's report as the xcb platform hands it over: the native filters first, what none of
// them took to Qt for the window with the focus.
void Give_Key(QMessageBox& box, const Key_Row& key, const Key_Step& step) {
    int qt_key = Qt::Key_Space;
    QString text = QStringLiteral(" ");
    if (key.key == Key::Return) {
        qt_key = Qt::Key_Return;
        text = QStringLiteral("\r");
    } else if (key.key == Key::Yes_Letter) {
        qt_key = box.button(QMessageBox::Yes)->shortcut()[0].key();
        text = QKeySequence(qt_key).toString().toLower();
    }
    if (window_system::Filter_Native(window_system::Core_Key(
            step.press, key.code, static_cast<quint32>(box.winId()), Display_Time(step))))
        return;
    qt_handleKeyEvent(box.windowHandle(), step.press ? QEvent::KeyPress : QEvent::KeyRelease,
                      qt_key, Qt::NoModifier, text, step.repeat);
}

// The user: answers a question on the screen No, once the keys were given and it takes the
// answer, and counts it. Any other box is unexpected and only dismissed.
class User : public QObject {
public:
    explicit User(const bool& keys_given) {
        QObject::connect(&timer_, &QTimer::timeout, this, [this, &keys_given] {
            if (!keys_given) {
                settled_.invalidate();
                return;
            }
            // A letter clicks its button a moment after its last press.
            if (!settled_.isValid())
                settled_.start();
            if (settled_.elapsed() < Settle_Ms)
                return;
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(top);
                if (!box || !seen_.To_Answer(box))
                    continue;
                if (QAbstractButton* no = box->button(QMessageBox::No)) {
                    ++answered;
                    QTest::mouseClick(no, Qt::LeftButton);
                } else {
                    others << box->text();
                    box->reject();
                }
            }
        });
        timer_.start(20);
    }

    int answered = 0;
    QStringList others;

private:
    static constexpr int Settle_Ms = 300;
    QTimer timer_;
    Seen_Boxes seen_;
    QElapsedTimer settled_;
};

} // namespace

class Tst_Keys_Before_Box : public QObject {
    Q_OBJECT

    std::optional<station_sweep::Sweep_Setup> setup;

private slots:
    void initTestCase() { setup.emplace(); }

    void a_key_about_the_question_data() {
        QTest::addColumn<int>("scene");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("moment");
        for (int scene = 0; scene < int(std::size(Scenes)); ++scene)
            for (int key = 0; key < int(std::size(Keys)); ++key)
                for (int moment = 0; moment < int(std::size(Moments)); ++moment)
                    QTest::addRow("%s: %s %s", Scenes[scene].raced.name, Keys[key].name,
                                  Moments[moment].name)
                        << scene << key << moment;
    }
    void a_key_about_the_question() {
        QFETCH(int, scene);
        QFETCH(int, key);
        QFETCH(int, moment);
        const Scene_Row& row = Scenes[scene];
        const Moment_Row& when = Moments[moment];
        // The records after a calm user's Yes.
        const std::map<QString, QByteArray> yes = Alone(row.raced).stored;

        const std::unique_ptr<Scene> made = row.raced.make();
        QVERIFY(made->Ok());
        const QPointer<Form> window = made->Window();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        std::map<QString, QByteArray> before = made->Stored();
        if (row.logger_stored) {
            QVERIFY(Store_Beforehand(before, yes));
            before = made->Stored();
        }
        QVERIFY(before != yes);
        const Scoped_Service<Msg_Box_Fn> real_boxes(Msg_Box_Service(), Real_Box());
        Install_Window_Watches();

        const int grace_before = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        if (when.grace_ms != 0)
            QGuiApplication::styleHints()->setMouseDoubleClickInterval(when.grace_ms);
        const auto grace_back = qScopeGuard([grace_before] {
            QGuiApplication::styleHints()->setMouseDoubleClickInterval(grace_before);
        });

        QObject timers; // outlives the question, which a key may answer before the last step
        bool mapped = false;
        bool painted = false;
        int steps_given = 0;
        bool given = false; // every report of the key
        const auto give = [&](QMessageBox* box, const Key_Step& step) {
            if (box)
                Give_Key(*box, Keys[key], step);
            given = ++steps_given == int(when.steps.size());
        };

        // The window manager takes the question under its care, and the display exposes it.
        const Event_Spy exposed(QEvent::Expose, [&](QObject* target) {
            QMessageBox* box = Question();
            if (mapped || !box || target != box->windowHandle() ||
                !box->windowHandle()->isExposed())
                return;
            mapped = true;
            for (const Key_Step& step : when.steps)
                if (step.after_paint == Exposed)
                    give(box, step);
        });
        // The rest from its first paint on, each at its time.
        const Event_Spy paint(QEvent::Paint, [&](QObject* target) {
            QMessageBox* box = Question();
            if (painted || !box || target != box)
                return;
            painted = true;
            const QPointer<QMessageBox> asked = box;
            for (const Key_Step& step : when.steps)
                if (step.after_paint != Exposed)
                    QTimer::singleShot(step.after_paint, &timers,
                                       [&give, asked, step] { give(asked, step); });
        });
        const User user(given);

        Window_Click(window->Control(QString::fromLatin1(row.start)));
        QCoreApplication::processEvents();
        QVERIFY(mapped);
        QVERIFY(given);
        QVERIFY2(user.others.isEmpty(), qPrintable(user.others.join(QStringLiteral(" | "))));
        QVERIFY(Form_Exists(window));
        if (when.answers) {
            QCOMPARE(user.answered, 0);
            QVERIFY(made->Stored() == yes);
        } else {
            QCOMPARE(user.answered, 1);
            QVERIFY(made->Stored() == before);
        }
    }
};

// Keys reach the question by the window that has the focus, wherever it lies; the station window
// lies whole on the screen, where its buttons are found under the pointer.
int main(int argc, char** argv) {
    return Run_On_Wide_Screen<Tst_Keys_Before_Box>(argc, argv);
}

#include "tst_keys_before_box.moc"
