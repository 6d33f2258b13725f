#pragma once

// Every action of the station window against every input a user may give while it works: the
// points where an action dispatches window messages are counted through the dispatch hook, and
// each input is given at each of them. What the store, the logger simulator, the boxes, the
// window and the stop request show afterwards must be what the same user gets when the input
// comes just after the action, or, for an input the window showed closed at that moment, what the
// action gives alone. A close may also stop an action early: a job on the link with its own
// failure box or none and the window open, the stick writer quietly once its store has ended and
// the window closed; no stop request is left. A close that the action kept tells and asks nothing
// more: its later boxes are not shown, a question is answered No, and the window closes.
//
// Speed: the store's prescribed 500-ms wait runs on a clock that steps 200 ms at each dispatch
// while the store's label shows, so it has the same few points in every run and costs no time.
// The waits on the link stay real (and the query's and the retrieve's pauses after it): of a job
// on the link, one point inside it is taken. Of the store's wait, the points before and after
// the store and the wait's first and last: the points inside the wait all see the same. The table
// is spread over five test programs (tst_station_*_sweep.cpp), each a part of it.
#include "config_road_fixture.h"
#include "datafiles/datafiles_windows.h"
#include "datafiles/dxusblw.h"
#include "forms/tab_strip.h"
#include "platform/timeouts.h"
#include "platform/tst_sqlite_files.h"
#include "records/record_lists.h"
#include "station/dxstationcopy.h"
#include "support/env_var.h"
#include "support/sweep_boxes.h"
#include "sweep_clock.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <map>
#include <optional>

namespace station_sweep {

enum class Action {
    Pick,
    Save,
    Erase,
    Copy,
    New,
    Lock,
    Stick,
    Query,
    Retrieve,
    Send,
    Save_Refused
};
enum class Input { Pick, Save, Send, Erase, New, Close, Typed, Tab, Factory };

constexpr Action Actions[] = {Action::Pick,     Action::Save, Action::Erase,       Action::Copy,
                              Action::New,      Action::Lock, Action::Stick,       Action::Query,
                              Action::Retrieve, Action::Send, Action::Save_Refused};
constexpr Input Inputs[] = {Input::Pick,  Input::Save,  Input::Send, Input::Erase,  Input::New,
                            Input::Close, Input::Typed, Input::Tab,  Input::Factory};

inline const char* Name(Action action) {
    constexpr const char* names[] = {"pick",     "save", "erase",           "copy",
                                     "new",      "lock", "stick",           "ID ?",
                                     "retrieve", "send", "refused new save"};
    return names[static_cast<int>(action)];
}

inline const char* Name(Input input) {
    constexpr const char* names[] = {"another station", "Save",   "Send", "Erase",  "New",
                                     "Close",           "typing", "tab",  "factory"};
    return names[static_cast<int>(input)];
}

inline bool On_The_Link(Action action) {
    return action == Action::Query || action == Action::Retrieve || action == Action::Send;
}

inline bool May_Stop(Action action) {
    return On_The_Link(action) || action == Action::Stick;
}

const QString Other = QStringLiteral("OTHER");
const QString Phone_Before_Save = QStringLiteral("222");
const QString Typed = QStringLiteral("333");
const QString New_Name = QStringLiteral("NEU");

inline QString Station_File() {
    return Data_Directory + QStringLiteral("DX-STATION.TDF");
}

// A new station, named, that the store refuses to take until Take_Stations_Again.
inline void Refuse_New_Station(Config_Road& road) {
    road.Click("cmdNew");
    road.window->form->Control<QLineEdit>(QStringLiteral("txtStationName"))->setText(New_Name);
    Sqlite_Exec(Station_File(), {QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON dx_station "
                                                "BEGIN SELECT RAISE(ABORT, 'full'); END")});
}

inline void Take_Stations_Again() {
    Sqlite_Exec(Station_File(), {QStringLiteral("DROP TRIGGER refuse")});
}

// What a job on the link that a close ended may show: its own failure box.
const QStringList Stop_Boxes = {
    QStringLiteral("Die Konfiguration konnte nicht erfolgreich durchgeführt werden!\r\n"),
    QStringLiteral("Die Konfiguration konnte nicht abgerufen weden.!\r\n")};

// What a user and the store see once the action and the input are over. The next Save is part
// of it: it stores under the listed name what the pages show, and so tells a list and pages that
// went apart.
struct Outcome {
    std::map<QString, QByteArray> stored;
    std::map<QString, QByteArray> stored_after_next_save;
    QList<int> codes;
    QStringList boxes;
    bool open = false;
    qint32 abort = 0;
    qint32 busy = 0;

    bool operator==(const Outcome&) const = default;
};

inline QString Describe(const Outcome& o) {
    QStringList stored;
    for (const auto& [name, bytes] : o.stored)
        stored << name + QStringLiteral(":") + QString::number(qHash(bytes), 16);
    QStringList next;
    for (const auto& [name, bytes] : o.stored_after_next_save)
        next << name + QStringLiteral(":") + QString::number(qHash(bytes), 16);
    QStringList codes;
    for (int code : o.codes)
        codes << QString::number(code);
    return QStringLiteral("stored {%1} after next save {%2} codes %3 boxes [%4] open %5 stop %6 "
                          "busy %7")
        .arg(stored.join(u' '), next.join(u' '), QString::number(codes.size()),
             o.boxes.join(QStringLiteral(" | "))
                 .replace(QStringLiteral("\r\n"), QStringLiteral(" ")))
        .arg(o.open ? 1 : 0)
        .arg(o.abort)
        .arg(o.busy);
}

inline std::map<QString, QByteArray> Stored_Stations() {
    QStringList names;
    qint32 count = 0;
    LoadStatArray(names, count);
    std::map<QString, QByteArray> stored;
    for (qint32 i = 1; i <= count && i < names.size(); ++i) {
        qint32 status = -1;
        StationRecord record = Stored(names[i].trimmed(), status);
        // The send's instant and the simulator's port differ from run to run.
        record.Letzte_Konfiguration = 0;
        record.PC_SNAP_Port = 0;
        stored[names[i].trimmed()] =
            QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
    }
    return stored;
}

// One run: a fresh window on fresh files with the stations SIM (the simulator's, shown) and
// OTHER, the action started, the input given at a dispatch point (0: after the action), and the
// dialogs the action opens answered as a user would.
class Run {
public:
    // told: the boxes shown before a Close the action kept; the later ones are not shown and a
    // question is answered No, as the user gets it after that Close. -1: every box shows.
    Run(Action action, std::optional<Input> input, int at, qsizetype told = -1)
        : action(action), input(input), at(at), told(told) {}

    Outcome Go() {
        Config_Road road;
        if (!road.ok()) {
            QTest::qFail("the window or the simulator did not start", __FILE__, __LINE__);
            return {};
        }
        // A job on the link dispatches while it waits for a reply: started before, the simulator
        // adds no points to it. A run that stays off the link starts none.
        if (On_The_Link(action))
            road.sim.start();
        StationRecord other = Road_Station(road.sim.port(), 12);
        Put_Text(other.Stationsname, Other);
        Put_Text(other.Telefonnummer, QStringLiteral("0999"));
        other.OC_Settings.OC1.Prozess_Aktiv = 1;
        other.OC_Settings.OC1.Start_Zeit = {6, 30, 0};
        other.NMEA_Settings.NMEA_Aktiv = 1;
        Store(other);
        road.window->Stations()->addItem(Other);
        Master_Mode = 1; // the factory box takes input
        Apply_Protection(Current_Station);
        this->road = &road;
        window = road.window->form.get();

        const Scoped_Service<Tick_Source_Fn> ticks(Tick_Source(), [this] { return clock.Now(); });
        const Scoped_Service<Msg_Box_Fn> box_service(
            Msg_Box_Service(),
            [this](const Msg_Box_Request& request) { return Sweep_Answer(boxes, told, request); });
        QTimer dialogs;
        QObject::connect(&dialogs, &QTimer::timeout, [this] { Answer_Dialogs(); });
        dialogs.start(5);

        const Scoped_Service<Pump_Fn> pump(Pump_Service(), [this] { Dispatch(); });
        Prepare();
        counting = true;
        Start();
        counting = false;
        if (input && at == 0)
            Give();
        Outcome outcome;
        outcome.stored = Stored_Stations();
        outcome.codes = road.Codes();
        outcome.open = Form_Exists(window);
        outcome.abort = Abort_Flag;
        outcome.busy = Station_Busy;
        // A refused new station is kept as typed: the next Save, with the store taking again,
        // stores it.
        if (action == Action::Save_Refused)
            Take_Stations_Again();
        if (outcome.open && (New_Mode == 0 || action == Action::Save_Refused)) {
            road.Click("cmdSave");
            outcome.stored_after_next_save = Stored_Stations();
        }
        outcome.boxes = boxes;
        Master_Mode = 0;
        New_Mode = 0;
        Abort_Flag = 0;
        return outcome;
    }

    int points = 0;          // the dispatches of the action
    bool given = false;      // the input was given at its point
    bool took_input = false; // its control took input then
    QList<bool> link_points; // for each point: inside a job on the link
    QList<bool> wait_points; // for each point: inside the store's wait

private:
    // After a kept Close the copy and drive dialogs do not open: here they end as cancelled,
    // which leaves the same.
    void Answer_Dialogs() {
        const bool calm = told < 0 || boxes.size() < told;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* form = qobject_cast<Form*>(top);
            if (!form || !form->isVisible() || qobject_cast<DXSTATION*>(form) || !Form_Exists(form))
                continue;
            if (auto* countdown = qobject_cast<DXCONFIGMSG*>(form)) {
                for (int tick = 0; tick < 15 && Form_Exists(countdown); ++tick)
                    countdown->DXCONFIGMSG_TIMER1_WM_TIMER();
            } else if (calm &&
                       (qobject_cast<DXSTATIONCOPY*>(form) || qobject_cast<DXUSBLW*>(form))) {
                QTest::mouseClick(form->Control<QAbstractButton>(QStringLiteral("cmdOK")),
                                  Qt::LeftButton);
            }
            if (Form_Exists(form))
                Close_Form(form, 0);
        }
    }

    QLineEdit* Phone() const {
        return road->Page_Control<QLineEdit>(Page_Allgemein, QStringLiteral("txtTelefon"));
    }

    void Type(const QString& text) {
        QTest::keyClick(Phone(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(Phone(), text);
    }

    // What the user did before the action: a number typed for the Save to store; for the refused
    // Save a new station, named, and a store that refuses it.
    void Prepare() {
        if (action == Action::Save_Refused)
            Refuse_New_Station(*road);
        if (action == Action::Save || action == Action::Save_Refused)
            Type(Phone_Before_Save);
    }

    void Start() {
        switch (action) {
        case Action::Pick:
            Pick_Other();
            break;
        case Action::Save:
        case Action::Save_Refused:
            road->Click("cmdSave");
            break;
        case Action::Erase:
            road->Click("cmdErase");
            break;
        case Action::Copy:
            road->Click("cmdCopy");
            break;
        case Action::New:
            road->Click("cmdNew");
            break;
        case Action::Lock:
            QTest::mouseClick(window->Control(QStringLiteral("imgSchlossAuf")), Qt::LeftButton);
            break;
        case Action::Stick:
            road->Click("cmdCFGSchreiben");
            break;
        case Action::Query:
            road->Click("cmdID");
            break;
        case Action::Retrieve:
            road->Click("cmdRetrieve");
            break;
        case Action::Send:
            road->Click("cmdSend");
            break;
        }
    }

    void Pick_Other() {
        auto* list = road->window->Stations();
        QTest::keyClick(list, list->currentIndex() == 0 ? Qt::Key_Down : Qt::Key_Up);
    }

    // The control the input goes to; it takes input where the user can reach it.
    QWidget* Target() const {
        switch (*input) {
        case Input::Pick:
            return window->Control(QStringLiteral("cbStation"));
        case Input::Save:
            return window->Control(QStringLiteral("cmdSave"));
        case Input::Send:
            return window->Control(QStringLiteral("cmdSend"));
        case Input::Erase:
            return window->Control(QStringLiteral("cmdErase"));
        case Input::New:
            return window->Control(QStringLiteral("cmdNew"));
        case Input::Close:
            return window->Control(QStringLiteral("cmdClose"));
        case Input::Typed:
            return Phone();
        case Input::Tab:
            return window->Control(QStringLiteral("tabStation"));
        case Input::Factory:
            return window->Control(QStringLiteral("chkWerksdefinition"));
        }
        return nullptr;
    }

    void Give() {
        given = true;
        if (!Form_Exists(window))
            return;
        QWidget* target = Target();
        took_input = target->isEnabled() &&
                     (target->isVisible() || *input == Input::Typed || *input == Input::Tab);
        if (!took_input)
            return; // a closed or hidden control: out of the user's reach
        switch (*input) {
        case Input::Pick:
            Pick_Other();
            break;
        case Input::Typed:
            Type(Typed);
            break;
        case Input::Tab: {
            // To a page whose block a tab change reads and shows, and back.
            auto* tabs = static_cast<Tab_Strip*>(target);
            for (int step = 0; step < Page_OC1; ++step)
                QTest::keyClick(tabs, Qt::Key_Right);
            for (int step = 0; step < Page_OC1; ++step)
                QTest::keyClick(tabs, Qt::Key_Left);
            break;
        }
        default:
            QTest::mouseClick(target, Qt::LeftButton);
            break;
        }
    }

    void Dispatch() {
        // The store's wait: the label's dispatches after its first two (shown, stored).
        QWidget* label = window ? window->Control(QStringLiteral("lblSave")) : nullptr;
        if (label && label->isVisible()) {
            clock.Stand_And_Step();
            in_wait = ++label_dispatches > 2;
        } else {
            clock.Run();
            label_dispatches = 0;
            in_wait = false;
        }
        if (counting) {
            ++points;
            link_points << (Link_Busy != 0);
            wait_points << in_wait;
            if (input && points == at && !given)
                Give();
        }
        QCoreApplication::processEvents();
        // Wakes the store's wait at once: its time is the clock's.
        QCoreApplication::postEvent(&waker, new QEvent(QEvent::User));
    }

    Action action;
    std::optional<Input> input;
    int at;
    qsizetype told;
    Config_Road* road = nullptr;
    DXSTATION* window = nullptr;
    QStringList boxes;
    Sweep_Clock clock;
    QObject waker;
    bool counting = false;
    int label_dispatches = 0;
    bool in_wait = false;
};

struct Alone {
    Outcome outcome;
    QList<bool> link_points;
};

inline std::map<Action, Alone>& Alone_Runs() {
    static std::map<Action, Alone> runs;
    return runs;
}

inline std::map<std::pair<Action, Input>, Outcome>& After_Runs() {
    static std::map<std::pair<Action, Input>, Outcome> runs;
    return runs;
}

// The action, then the input once it has ended.
inline const Outcome& After(Action action, Input input) {
    auto& runs = After_Runs();
    const auto key = std::pair{action, input};
    if (!runs.contains(key))
        runs[key] = Run(action, input, 0).Go();
    return runs[key];
}

// The action with its boxes after the first told answered as a kept Close leaves them, then the
// Close.
inline const Outcome& After_Kept_Close(Action action, qsizetype told) {
    static std::map<std::pair<Action, qsizetype>, Outcome> runs;
    const auto key = std::pair{action, told};
    if (!runs.contains(key))
        runs[key] = Run(action, Input::Close, 0, told).Go();
    return runs[key];
}

// The sampled points of one run: all outside a job on the link but inside the store's wait only
// its first and its last; inside a job on the link its middle one.
inline QList<int> Sampled_Points(const QList<bool>& link, const QList<bool>& waiting) {
    QList<int> points;
    QList<int> inside;
    QList<int> wait;
    for (int p = 1; p <= link.size(); ++p) {
        if (link[p - 1])
            inside << p;
        else if (waiting[p - 1])
            wait << p;
        else
            points << p;
    }
    if (!inside.isEmpty())
        points << inside[inside.size() / 2];
    if (!wait.isEmpty())
        points << wait.first() << wait.last();
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

// The rows of the table for these actions: each action run alone once, its points counted.
inline void Add_Rows(std::initializer_list<Action> actions) {
    QTest::addColumn<int>("action_value");
    QTest::addColumn<int>("input_value");
    QTest::addColumn<int>("at");
    for (const Action action : actions) {
        Run alone(action, std::nullopt, 0);
        Alone_Runs()[action] = {alone.Go(), alone.link_points};
        for (const int at : Sampled_Points(alone.link_points, alone.wait_points))
            for (const Input input : Inputs)
                QTest::addRow("%s @ %d/%lld: %s", Name(action), at,
                              static_cast<long long>(alone.link_points.size()), Name(input))
                    << static_cast<int>(action) << static_cast<int>(input) << at;
    }
}

// One row: the input given at its point, the outcome compared.
inline void Check_Row() {
    QFETCH(int, action_value);
    QFETCH(int, input_value);
    QFETCH(int, at);
    const auto action = static_cast<Action>(action_value);
    const auto input = static_cast<Input>(input_value);

    Run run(action, input, at);
    const Outcome got = run.Go();
    QCOMPARE(got.abort, 0);
    QCOMPARE(got.busy, 0);
    if (!run.given)
        QSKIP("the run ended before this point");
    const Outcome& alone = Alone_Runs()[action].outcome;
    if (!run.took_input) {
        // Refused where the user sees it refused: nothing changed.
        if (got != alone)
            QFAIL(qPrintable(QStringLiteral("refused, yet changed:\n  got   %1\n  alone %2")
                                 .arg(Describe(got), Describe(alone))));
        return;
    }
    // While an action runs, only the Close and the tabs take input; the identity query leaves the
    // pages open, as it changes nothing on them.
    const bool open_input = input == Input::Close || input == Input::Tab ||
                            (action == Action::Query && input == Input::Typed);
    if (!open_input)
        QFAIL(qPrintable(QStringLiteral("%1 took input while the action ran").arg(Name(input))));
    const Outcome& after = After(action, input);
    if (got == after)
        return;
    // A close that the action kept (no job on the link ended by it): nothing more is told or
    // asked, the action ends as a No to its questions leaves it, and the window closes.
    if (input == Input::Close && !got.open && got == After_Kept_Close(action, got.boxes.size()))
        return;
    // A close that stopped the action at a step that may stop: its failure box or none; a job on
    // the link leaves the window open, the stick writer closes it once its store has ended.
    if (input == Input::Close && May_Stop(action) && got.open == On_The_Link(action)) {
        for (const QString& box : got.boxes)
            if (!alone.boxes.contains(box) && !Stop_Boxes.contains(box))
                QFAIL(qPrintable(QStringLiteral("a box after a stop: ") + box));
        return;
    }
    QFAIL(qPrintable(QStringLiteral("taken half-way:\n  got   %1\n  after %2")
                         .arg(Describe(got), Describe(after))));
}

// The windows the actions open, and the stick the writer writes to.
struct Sweep_Setup {
    Sweep_Setup() {
        Install_Station_Windows();
        Install_Datafiles_Windows();
    }
    QTemporaryDir stick;
    Env_Var drives{"KORVEL_DRIVES", QStringLiteral("E=") + stick.path()};
};

} // namespace station_sweep
