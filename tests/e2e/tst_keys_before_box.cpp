// Keys the user gives about the moment a question comes, as the window system brings them: their
// X11 events to the native event filters, then what none of them took to Qt's key handling, for
// the question, which the window manager gave the focus as it mapped it. Both questions here ask
// before they change the records and have Yes as their default and focused button: Return and
// Space answer Yes at rest, as does the Yes button's letter. A key given before the question was
// drawn answers nothing: the question waits for the user, who answers No. One given once it was
// drawn answers it as at rest.
#include "close_race_station.h"
#include "support/event_spy.h"
#include "support/program_boxes.h"
#include "support/wide_screen.h"
#include "support/window_system_events.h"

#include <algorithm>
#include <vector>

using namespace close_race;

namespace {

const Raced Erase = Station_Race(station_sweep::Action::Erase);
const Raced Retrieve = Station_Race(station_sweep::Action::Retrieve);

struct Scene_Row {
    const Raced& raced;
    const char* start; // the button that asks the question
    // The retrieve asks only before it overwrites: the logger's station is stored already.
    bool logger_stored;
};

const Scene_Row Scenes[] = {{Erase, "cmdErase", false}, {Retrieve, "cmdRetrieve", true}};

// A station of its own under each name that the action stores anew, where it found none before.
bool Store_Beforehand(const std::map<QString, QByteArray>& before,
                      const std::map<QString, QByteArray>& after) {
    for (const auto& [name, bytes] : after)
        if (!before.contains(name) && Store(Stored_Station(name, 99)) != 0)
            return false;
    return true;
}

// What a key is to the display and to Qt; the Yes button's letter is read off the button.
enum class Key { Space, Return, Yes_Letter };

struct Key_Row {
    const char* name;
    Key key;
    quint8 code; // the display's
};

const Key_Row Keys[] = {
    {"Space", Key::Space, 65}, {"Return", Key::Return, 36}, {"Yes's letter", Key::Yes_Letter, 29}};

// The display's time at which the window manager took the question under its care, before it was
// drawn; the keys' times are told against it.
constexpr quint32 Mapped_Time = 5000;

// One report of the key: pressed or released, at the display's time; a press or release that
// repeats a key held down comes as a release and a press of one time.
struct Key_Step {
    bool press;
    quint32 time;
    bool repeat = false;
};

// When the keys come: as the question is exposed, before its first paint, and once it is drawn.
struct Moment_Row {
    const char* name;
    std::vector<Key_Step> before_paint;
    std::vector<Key_Step> after_paint;
    bool answers;
};

const Moment_Row Moments[] = {
    {"before its first paint", {{true, Mapped_Time + 5}, {false, Mapped_Time + 6}}, {}, false},
    {"after its first paint", {}, {{true, Mapped_Time + 10}, {false, Mapped_Time + 11}}, true},
    {"read after its first paint, timed before it was mapped",
     {},
     {{true, Mapped_Time - 10}, {false, Mapped_Time - 9}},
     false},
    {"pressed before its first paint, released after it",
     {{true, Mapped_Time + 5}},
     {{false, Mapped_Time + 600}},
     false},
    {"held from before its first paint, repeating after it",
     {{true, Mapped_Time + 5}},
     {{false, Mapped_Time + 600, true},
      {true, Mapped_Time + 600, true},
      {false, Mapped_Time + 700}},
     false},
};

// The question asked, not yet answered.
QMessageBox* Question() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box && box->button(QMessageBox::Yes) && box->button(QMessageBox::No) ? box : nullptr;
}

// The key's reports as the xcb platform hands them over: the native filters first, what none of
// them took to Qt for the window with the focus.
void Give_Key(QMessageBox& box, const Key_Row& key, const std::vector<Key_Step>& steps) {
    int qt_key = Qt::Key_Space;
    QString text = QStringLiteral(" ");
    if (key.key == Key::Return) {
        qt_key = Qt::Key_Return;
        text = QStringLiteral("\r");
    } else if (key.key == Key::Yes_Letter) {
        qt_key = box.button(QMessageBox::Yes)->shortcut()[0].key();
        text = QKeySequence(qt_key).toString().toLower();
    }
    QWindow* focus = box.windowHandle();
    const auto id = static_cast<quint32>(box.winId());
    for (const Key_Step& step : steps) {
        if (window_system::Filter_Native(
                window_system::Core_Key(step.press, key.code, id, step.time)))
            continue;
        qt_handleKeyEvent(focus, step.press ? QEvent::KeyPress : QEvent::KeyRelease, qt_key,
                          Qt::NoModifier, text, step.repeat);
    }
}

// The user: answers a question on the screen No, once the keys were given and none of its buttons
// is on its way to a click, and counts it. Any other box is unexpected and only dismissed.
class User : public QObject {
public:
    explicit User(const bool& keys_given) {
        QObject::connect(&timer_, &QTimer::timeout, this, [this, &keys_given] {
            if (!keys_given)
                return;
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(top);
                if (!box || !box->isVisible() || !box->windowHandle()->isExposed())
                    continue;
                const QList<QAbstractButton*> buttons = box->buttons();
                if (std::any_of(buttons.begin(), buttons.end(),
                                [](const QAbstractButton* b) { return b->isDown(); }))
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
    QTimer timer_;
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
        Install_Box_Gate();

        bool mapped = false;
        bool queued = false;
        bool given = false; // every report of the key

        // The window manager takes the question under its care, and the display exposes it.
        const Event_Spy exposed(QEvent::Expose, [&](QObject* target) {
            QMessageBox* box = Question();
            if (mapped || !box || target != box->windowHandle() ||
                !box->windowHandle()->isExposed())
                return;
            mapped = true;
            window_system::Filter_Native(
                window_system::Property_Changed(static_cast<quint32>(box->winId()), Mapped_Time));
            Give_Key(*box, Keys[key], when.before_paint);
            given = when.after_paint.empty();
        });
        // Read once the paint is done: at the next turn of the question's loop.
        const Event_Spy painted(QEvent::Paint, [&](QObject* target) {
            QMessageBox* box = Question();
            if (queued || !box || target != box || when.after_paint.empty())
                return;
            queued = true;
            QMetaObject::invokeMethod(
                box,
                [&given, &when, key, box] {
                    Give_Key(*box, Keys[key], when.after_paint);
                    given = true;
                },
                Qt::QueuedConnection);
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
