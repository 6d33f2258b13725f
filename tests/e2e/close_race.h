#pragma once

// A Close the user gives at any moment from an action's click to its box, as the window system
// brings it: a click on the window's Close that waits in the queue behind what the program does,
// and reaches the window at whichever dispatch comes next, the box's own loop included. The boxes
// are real modal boxes, whose loop drops input for the windows they block; the dialogs an action
// opens are answered as a user would. Sound: the Close is never lost. It closes the window, after
// which nothing but a failure is told or asked and the records are those of a calm user who gave
// the same answers and then closed; or it came while a job on the link ran, which it stopped as a
// Stop does, and the window stays.
//
// A test program names its windows and actions as scenes (Raced) and runs the table with
// Add_Race_Rows and Check_Race_Row.

#include "forms/box/box_gate.h"
#include "forms/form.h"
#include "maintenance/dxconfigmsg.h"
#include "platform/program_state.h"
#include "platform/services.h"
#include "platform/timeouts.h"
#include "support/dispatch_points.h"
#include "support/modal_boxes.h"
#include "sweep_clock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>

namespace close_race {

// One window with its records, made fresh for each run, and the action raced in it.
class Scene {
public:
    Scene() = default;
    virtual ~Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // False when the window or what it needs did not come up.
    virtual bool Ok() const { return true; }
    virtual Form* Window() const = 0;
    // The control the user's Close is given to.
    virtual QWidget* Close_Control() const { return Window()->Control(QStringLiteral("cmdClose")); }
    // The click that starts the action.
    virtual void Start() = 0;
    // Every record the action may change, by name, byte for byte.
    virtual std::map<QString, QByteArray> Stored() const = 0;
    // A store's prescribed wait runs now: the clock stands and steps.
    virtual bool Store_Waits() const { return false; }
    // A dialog the action opened that a calm user confirms (with its OK); any other is cancelled.
    virtual bool Confirmed(const Form&) const { return false; }
};

struct Raced {
    const char* name;
    std::function<std::unique_ptr<Scene>()> make;
};

// Where the click waits: queued before the action's first step, or at a dispatch point before or
// after that point has run its queue (the gap in which the program works without dispatching), or
// as a box is asked for, before anything of it has run (a job on the link may still hold the link).
enum class Gap { Before_Start, Before_Point, After_Point, Before_Box };

struct Shown {
    QString text; // a dialog: its window's name
    bool failure = false;
};

// A dispatch point: after the step-th dispatch outside a job on the link, that dispatch or the
// first of the job that follows it. Before a box: step is the box's number, from 1.
struct Point {
    int step = 0;
    bool in_job = false;
};

struct Race_Outcome {
    QList<Shown> shown;
    std::map<QString, QByteArray> stored;
    // Boxes and dialogs before the Close reached the window; -1: never.
    qsizetype shown_at_close = -1;
    bool link_at_close = false;
    bool open = false;
    QList<Point> points;
    int boxes_asked = 0; // shown or not
    bool queued = false; // the Close was queued: its point came
};

class Race {
public:
    // at: the dispatch point of the Close; told: for a calm run without Close, the boxes and
    // dialogs answered as the user does, the later ones as a kept Close leaves them (-1: all).
    Race(const Raced& raced, std::optional<Gap> gap, Point at, qsizetype told = -1)
        : raced(raced), gap(gap), at(at), told(told) {}

    Race_Outcome Go() {
        const std::unique_ptr<Scene> made = raced.make();
        scene = made.get();
        if (!scene->Ok()) {
            QTest::qFail("the window or what it needs did not start", __FILE__, __LINE__);
            return {};
        }
        window = scene->Window();
        close_control = scene->Close_Control();
        close_control->installEventFilter(&watch);
        watch.seen = [this] {
            if (outcome.shown_at_close < 0) {
                outcome.shown_at_close = outcome.shown.size();
                outcome.link_at_close = Link_Busy != 0;
            }
        };

        const Scoped_Service<Tick_Source_Fn> ticks(Tick_Source(), [this] { return clock.Now(); });
        const Scoped_Service<Msg_Box_Fn> boxes(
            Msg_Box_Service(), [this](const Msg_Box_Request& request) { return Box(request); });
        QTimer dialogs;
        QObject::connect(&dialogs, &QTimer::timeout, [this] { Answer_Dialogs(); });
        dialogs.start(5);
        const Scoped_Service<Pump_Fn> pump(Pump_Service(), [this] { Dispatch(); });
        Install_Window_Watches();
        const Box_Gate_Fn gate = Box_Gate_Service().get();
        const Scoped_Service<Box_Gate_Fn> asked(Box_Gate_Service(),
                                                [this, gate](const Msg_Box_Request& request) {
                                                    Asked();
                                                    return gate(request);
                                                });

        if (gap == Gap::Before_Start)
            Queue_Close();
        counting = true;
        scene->Start();
        counting = false;
        Settle();
        outcome.stored = scene->Stored();
        outcome.open = Form_Exists(window);
        outcome.queued = queued || gap == Gap::Before_Start;
        Master_Mode = 0;
        New_Mode = 0;
        Abort_Flag = 0;
        return outcome;
    }

private:
    class Release_Watch : public QObject {
    public:
        std::function<void()> seen;

    protected:
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::MouseButtonRelease && seen)
                seen();
            return false;
        }
    };

    // What the user sees from now on is after a kept Close: it changes nothing.
    bool Calm() const { return told < 0 || outcome.shown.size() < told; }

    Msg_Result Box(const Msg_Box_Request& request) {
        const bool calm = Calm();
        outcome.shown.append({request.text, request.kind == Msg_Kind::Failure});
        if (!calm)
            return Unshown_Answer(request.buttons);
        // A real box: its loop runs the queue, and drops what the windows it blocks had coming.
        QMessageBox box(QMessageBox::Information, request.caption, request.text, QMessageBox::Ok,
                        request.owner);
        QMetaObject::invokeMethod(&box, &QDialog::accept, Qt::QueuedConnection);
        box.exec();
        return request.buttons == Msg_Buttons::Yes_No ? Msg_Result::Yes : request.default_button;
    }

    void Answer_Dialogs() {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* form = qobject_cast<Form*>(top);
            if (!form || !form->isVisible() || form == window || !Form_Exists(form) ||
                answered.contains(form))
                continue;
            answered.append(form);
            const bool calm = Calm();
            outcome.shown.append({form->objectName(), false});
            if (auto* countdown = qobject_cast<DXCONFIGMSG*>(form)) {
                for (int tick = 0; tick < 15 && Form_Exists(countdown); ++tick)
                    countdown->DXCONFIGMSG_TIMER1_WM_TIMER();
            } else if (calm && scene->Confirmed(*form)) {
                QTest::mouseClick(form->Control<QAbstractButton>(QStringLiteral("cmdOK")),
                                  Qt::LeftButton);
            }
            if (Form_Exists(form))
                Close_Form(form, 0);
        }
    }

    // The click on Close as the window system hands it over: to the window, at the next dispatch.
    void Queue_Close() {
        QMetaObject::invokeMethod(
            &context,
            [this] {
                if (Form_Exists(window))
                    Window_Click(close_control);
            },
            Qt::QueuedConnection);
    }

    void Asked() {
        if (!counting)
            return;
        ++outcome.boxes_asked;
        if (gap == Gap::Before_Box && !queued && outcome.boxes_asked == at.step) {
            queued = true;
            Queue_Close();
        }
    }

    // The points are counted by the steps outside a job on the link, whose number does not
    // depend on how fast the logger answers; inside a job its first dispatch stands for it.
    void Dispatch() {
        if (window && scene->Store_Waits())
            clock.Stand_And_Step();
        else
            clock.Run();
        bool here = false;
        if (counting) {
            const bool inside = Link_Busy != 0;
            if (!inside) {
                ++step;
                in_job = false;
                outcome.points.append({step, false});
            } else if (!in_job) {
                in_job = true;
                outcome.points.append({step, true});
            }
            here = gap != Gap::Before_Box && !queued && step == at.step && inside == at.in_job;
            queued = queued || here;
        }
        if (here && gap == Gap::Before_Point)
            Queue_Close();
        QCoreApplication::processEvents();
        if (here && gap == Gap::After_Point)
            Queue_Close();
        QCoreApplication::postEvent(&context, new QEvent(QEvent::User));
    }

    const Raced& raced;
    std::optional<Gap> gap;
    Point at;
    qsizetype told;
    int step = 0;
    bool in_job = false;
    bool queued = false;
    Scene* scene = nullptr;
    QPointer<Form> window;
    QWidget* close_control = nullptr;
    Release_Watch watch;
    QList<QPointer<Form>> answered;
    Race_Outcome outcome;
    Sweep_Clock clock;
    QObject context;
    bool counting = false;
};

inline QString Texts(const QList<Shown>& shown, qsizetype from) {
    QStringList texts;
    for (qsizetype i = from; i < shown.size(); ++i)
        texts << QString(shown[i].text).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return texts.join(QStringLiteral(" | "));
}

// The run without a Close, its first told boxes and dialogs answered as the user does (-1: all),
// once per program: many rows end on the same one.
inline const Race_Outcome& Calm(const Raced& raced, qsizetype told) {
    static std::map<std::pair<QString, qsizetype>, Race_Outcome> runs;
    const auto key = std::pair{QString::fromUtf8(raced.name), told};
    if (!runs.contains(key))
        runs[key] = Race(raced, std::nullopt, {}, told).Go();
    return runs[key];
}

inline const Race_Outcome& Alone(const Raced& raced) {
    return Calm(raced, -1);
}

// The columns every row of the race gives Check_Race_Row.
inline void Add_Race_Columns() {
    QTest::addColumn<int>("scene");
    QTest::addColumn<int>("gap_value");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("in_job");
}

// The rows: each scene run once alone, its points counted; the Close queued with the click, before
// each point, and after the last, where it meets the box.
inline void Add_Race_Rows(std::span<const Raced> scenes) {
    Add_Race_Columns();
    for (qsizetype index = 0; index < std::ssize(scenes); ++index) {
        const Raced& raced = scenes[index];
        const Race_Outcome& alone = Alone(raced);
        const int scene = static_cast<int>(index);
        QTest::addRow("%s: queued with the click", raced.name)
            << scene << static_cast<int>(Gap::Before_Start) << 0 << false;
        // Queued after a point has run is queued before the next; after the last, it meets the
        // box.
        for (const Point at : alone.points)
            for (const Gap gap : {Gap::Before_Point, Gap::After_Point})
                if (gap == Gap::Before_Point || (at.step == alone.points.constLast().step &&
                                                 at.in_job == alone.points.constLast().in_job))
                    QTest::addRow("%s @ %d%s %s", raced.name, at.step,
                                  at.in_job ? " in its job" : "",
                                  gap == Gap::Before_Point ? "before" : "after")
                        << scene << static_cast<int>(gap) << at.step << at.in_job;
    }
}

// The rows of a Close that comes as each box of a calm run is asked for.
inline void Add_Box_Rows(std::span<const Raced> scenes) {
    Add_Race_Columns();
    for (qsizetype index = 0; index < std::ssize(scenes); ++index) {
        const Raced& raced = scenes[index];
        const Race_Outcome& alone = Alone(raced);
        for (int box = 1; box <= alone.boxes_asked; ++box)
            QTest::addRow("%s: just before box %d", raced.name, box)
                << static_cast<int>(index) << static_cast<int>(Gap::Before_Box) << box << false;
    }
}

// One row: the Close kept, nothing but a failure told after it, the records a calm user's.
inline void Check_Race_Row(std::span<const Raced> scenes) {
    QFETCH(int, scene);
    QFETCH(int, gap_value);
    QFETCH(int, step);
    QFETCH(bool, in_job);
    const Raced& raced = scenes[scene];
    const Race_Outcome got = Race(raced, static_cast<Gap>(gap_value), {step, in_job}).Go();
    if (!got.queued)
        QSKIP("the run did not come to this point");
    if (got.shown_at_close < 0) {
        if (!got.open)
            QSKIP("the action closed the window before this point");
        QFAIL(qPrintable(QStringLiteral("the Close was lost; shown: ") + Texts(got.shown, 0)));
    }
    // Whether it closed the window or stopped a job on the link, after it only a failure is told.
    for (qsizetype i = got.shown_at_close; i < got.shown.size(); ++i)
        QVERIFY2(got.shown[i].failure,
                 qPrintable(QStringLiteral("shown after the Close: ") + got.shown[i].text));
    if (got.open) {
        // A Stop of a job on the link: the window stays, as after the Stop button. A box comes
        // after the job's last step, when nothing is left to stop.
        QVERIFY2(got.link_at_close, "the window stayed after a Close outside a job on the link");
        QVERIFY2(static_cast<Gap>(gap_value) != Gap::Before_Box,
                 "the window stayed after a Close given as its box was asked for");
        return;
    }
    const Race_Outcome& calm = Calm(raced, got.shown_at_close);
    QVERIFY2(got.stored == calm.stored,
             qPrintable(QStringLiteral("records differ from a calm user's; shown: ") +
                        Texts(got.shown, 0)));
}

} // namespace close_race
