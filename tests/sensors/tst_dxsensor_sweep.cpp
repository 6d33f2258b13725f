// Every action of the sensor window against every input the user can give while it works: at
// each point where the action lets window messages run, another sensor picked in the list, a
// click on Save, Erase, New, Copy or Close, or a number typed. An input that the window took
// there must count as if it had come just after the action; one that it refused must leave
// everything as the action alone does, but for a number typed while an action that opens a form
// runs, which goes into that form. A Close that the action kept may instead leave what a No
// to its later questions leaves, those boxes unshown, and the window closed. The stored sensors
// byte for byte, the boxes, what the window shows, whether it is open and the stop flag tell.
#include "records/record_lists.h"
#include "sensor_fixture.h"
#include "sensors/dxsensorcopy.h"
#include "support/dispatch_points.h"
#include "support/event_spy.h"
#include "support/service_hooks.h"
#include "support/sweep_boxes.h"

#include <QApplication>
#include <QTimer>

namespace {

const QString Alpha = QStringLiteral("Alpha");
const QString Beta = QStringLiteral("Beta");

// Both carry a value that every save of the window writes as 0, so that a save that did or did
// not happen shows in the bytes. Beta is digital: its range list differs from Alpha's.
SensorRecord Alpha_Record() {
    return Sensor(Alpha, [](SensorRecord& r) {
        Put_Text(r.Bezeichnung, QStringLiteral("Druck"));
        r.Grenze_Min = 1;
        r.Grenze_Max = 9;
        r.Reserve_088 = 9;
        r.Logger_Parameter = 7;
    });
}

SensorRecord Beta_Record() {
    return Sensor(Beta, [](SensorRecord& r) {
        Put_Text(r.Bezeichnung, QStringLiteral("Wind"));
        r.Kanaltyp = 1;
        r.Messbereich = 2;
        r.Dezimalstellen = 3;
        r.Grenze_Min = 2;
        r.Reserve_088 = 9;
    });
}

QStringList Stored_Names() {
    QStringList names;
    qint32 count = 0;
    LoadSenArray(names, count);
    return names.mid(1, count);
}

QList<QByteArray> Every_Stored_Sensor() {
    QList<QByteArray> stored;
    for (const QString& name : Stored_Names())
        stored.append(Record_Bytes(Stored_Sensor(name)));
    return stored;
}

void Store_Alpha_And_Beta() {
    for (const QString& name : Stored_Names()) {
        SensorRecord record{};
        qint32 status = -1;
        TDF_Sensor(TDF_GetEqual, record, Record_Key(name), status);
        TDF_Sensor(TDF_Delete, record, Record_Key(name), status);
    }
    QCOMPARE(Insert_Sensor(Alpha_Record()), 0);
    QCOMPARE(Insert_Sensor(Beta_Record()), 0);
}

// What the user and the store see after a run.
struct Outcome {
    QList<QByteArray> stored;
    QStringList boxes;
    bool open = true;
    qint32 abort = 0;
    qint32 flags = 0; // the window's own guards, which must be down again
    qint32 new_mode = 0;
    QString shown_name;
    QByteArray shown_fields; // as a save reads them

    QStringList Differences(const Outcome& other) const {
        QStringList found;
        if (stored != other.stored)
            found << QStringLiteral("stored sensors");
        if (boxes != other.boxes)
            found << QStringLiteral("boxes [%1] / [%2]")
                         .arg(boxes.join(u'|').simplified(), other.boxes.join(u'|').simplified());
        if (open != other.open)
            found << QStringLiteral("open %1 / %2").arg(open).arg(other.open);
        if (abort != other.abort)
            found << QStringLiteral("Abort_Flag %1 / %2").arg(abort).arg(other.abort);
        if (flags != other.flags)
            found << QStringLiteral("guards %1 / %2").arg(flags).arg(other.flags);
        if (new_mode != other.new_mode)
            found << QStringLiteral("new mode %1 / %2").arg(new_mode).arg(other.new_mode);
        if (shown_name != other.shown_name)
            found << QStringLiteral("name shown '%1' / '%2'").arg(shown_name, other.shown_name);
        if (shown_fields != other.shown_fields)
            found << QStringLiteral("fields shown");
        return found;
    }
};

// One run: the two sensors stored, a new window, boxes answered as the user would (Yes to the
// erase and overwrite questions) and the copy dialog confirmed with its proposal.
class Session {
    // Before the window, which lists the stored names as it opens.
    struct Stored_Start {
        Stored_Start() {
            Abort_Flag = 0;
            Store_Alpha_And_Beta();
        }
    } start;

public:
    // typed: what the user types into the copy dialog before he confirms it.
    explicit Session(const QString& typed = {}) {
        // After a kept Close the dialog does not open: here it is cancelled, which leaves the same.
        // The user answers it a moment after it has the focus, once what he typed before it reached
        // it.
        QObject::connect(&copy_dialog, &QTimer::timeout, [this, typed] {
            auto* copy = qobject_cast<DXSENSORCOPY*>(QApplication::activeModalWidget());
            const bool active = copy && copy->isActiveWindow();
            if (!active || copy != seen_active_) {
                seen_active_ = active ? copy : nullptr;
                return;
            }
            if (!typed.isEmpty()) {
                QTest::keyClick(copy->focusWidget(), Qt::Key_Backspace);
                Type_Text(copy->focusWidget(), typed);
            }
            QTest::mouseClick(copy->Control<QPushButton>(
                                  told >= 0 && boxes.size() >= told ? "cmdCancel" : "cmdOK"),
                              Qt::LeftButton);
        });
        copy_dialog.start(5);
    }

    Outcome Result() const {
        Outcome result;
        result.stored = Every_Stored_Sensor();
        result.boxes = boxes;
        result.open = Form_Exists(window.form) && window.form->isVisible();
        result.abort = Abort_Flag;
        result.flags = DXSENSOR_Save_Guard * 10 + Filling_Controls;
        if (!result.open)
            return result;
        result.new_mode = New_Mode;
        result.shown_name =
            New_Mode == 1 ? window.text("txtName") : window.list("cbSensor")->currentText();
        result.shown_fields = Record_Bytes(window.read(SensorRecord{}));
        return result;
    }

    QStringList boxes;
    qsizetype told = -1; // Sweep_Answer's
    bool copy_shown = false;

    Sensor_Window window;

private:
    Scoped_Service<Msg_Box_Fn> answer{Msg_Box_Service(), [this](const Msg_Box_Request& request) {
                                          return Sweep_Answer(boxes, told, request);
                                      }};
    QTimer copy_dialog;
    QPointer<DXSENSORCOPY> seen_active_;
    Event_Spy shown_{QEvent::Show, [this](QObject* target) {
                         copy_shown = copy_shown || qobject_cast<DXSENSORCOPY*>(target);
                     }};
};

enum class Input { Pick, Save, Erase, New, Copy, Close, Type };

struct Input_Def {
    Input input;
    const char* name;
};

constexpr Input_Def Inputs[] = {
    {Input::Pick, "pick"},   {Input::Save, "Speichern"}, {Input::Erase, "Löschen"},
    {Input::New, "Neu"},     {Input::Copy, "Kopieren"},  {Input::Close, "Schließen"},
    {Input::Type, "typing"},
};

bool Click(const Sensor_Window& window, const char* name) {
    return Click_If_Open(window.form->Control<QPushButton>(QString::fromLatin1(name)));
}

// An item chosen as the list reports the user's pick. Not through the drop-down: rows that
// open and close a popup each would take the sweep far longer.
void Choose(const Sensor_Window& window, const char* name, int row) {
    QComboBox* list = window.list(name);
    list->setCurrentIndex(row);
    emit list->activated(row);
}

void Choose(const Sensor_Window& window, const char* name, const QString& item) {
    Choose(window, name, window.list(name)->findText(item, Qt::MatchExactly));
}

// The other of the two sensors picked; true when the list took it. A closed or hidden list
// opens no drop-down.
bool Pick_Other(const Sensor_Window& window) {
    QComboBox* list = window.list("cbSensor");
    if (!list->isVisible() || !list->isEnabled())
        return false;
    const QString before = list->currentText();
    Choose(window, "cbSensor", before == Beta ? Alpha : Beta);
    return list->currentText() != before;
}

// What Type_Number types.
const QString Typed_Number = QStringLiteral("7");

// A number typed into the lower limit; true when the field took it.
bool Type_Number(const Sensor_Window& window) {
    if (!window.control("txtGrenzwertMin")->isVisible())
        return false;
    const QString before = window.text("txtGrenzwertMin");
    window.type("txtGrenzwertMin", Typed_Number);
    return window.text("txtGrenzwertMin") != before;
}

bool Give(Input input, const Sensor_Window& window) {
    switch (input) {
    case Input::Pick:
        return Pick_Other(window);
    case Input::Save:
        return Click(window, "cmdSave");
    case Input::Erase:
        return Click(window, "cmdErase");
    case Input::New:
        return Click(window, "cmdNew");
    case Input::Copy:
        return Click(window, "cmdCopy");
    case Input::Close:
        return Click(window, "cmdClose");
    case Input::Type:
        return Type_Number(window);
    }
    return false;
}

using Step = std::function<void(const Sensor_Window&)>;

struct Action {
    const char* name;
    Step before;             // what the user did first
    Step act;                // the action under test
    bool opens_form = false; // what is typed meanwhile goes into the form it opens
};

void Show_Alpha(const Sensor_Window& window) {
    Choose(window, "cbSensor", Alpha);
}

const Action Actions[] = {
    {"pick", Show_Alpha, [](const Sensor_Window& w) { Choose(w, "cbSensor", Beta); }},
    {"Speichern",
     [](const Sensor_Window& w) {
         Show_Alpha(w);
         w.type("txtBezeichnung", QStringLiteral("geändert"));
     },
     [](const Sensor_Window& w) { w.click("cmdSave"); }},
    {"Speichern new",
     [](const Sensor_Window& w) {
         w.click("cmdNew");
         w.type("txtName", QStringLiteral("Gamma"));
         w.type("txtBezeichnung", QStringLiteral("neu"));
     },
     [](const Sensor_Window& w) { w.click("cmdSave"); }},
    {"Löschen", Show_Alpha, [](const Sensor_Window& w) { w.click("cmdErase"); }},
    {"Löschen in new mode", [](const Sensor_Window& w) { w.click("cmdNew"); },
     [](const Sensor_Window& w) { w.click("cmdErase"); }},
    {"Kopieren",
     [](const Sensor_Window& w) {
         Show_Alpha(w);
         w.type("txtBezeichnung", QStringLiteral("kopiert"));
     },
     [](const Sensor_Window& w) { w.click("cmdCopy"); }, true},
    {"Neu", Show_Alpha, [](const Sensor_Window& w) { w.click("cmdNew"); }},
    {"Neu again", [](const Sensor_Window& w) { w.click("cmdNew"); },
     [](const Sensor_Window& w) { w.click("cmdNew"); }},
    {"channel kind", Show_Alpha, [](const Sensor_Window& w) { Choose(w, "cbKanaltyp", 1); }},
};

struct Taken {
    Outcome outcome;
    bool given = false;
    bool accepted = false;
    bool before_form = false; // given before the action showed a form
};

int Count_Points(const Action& action) {
    Session session;
    action.before(session.window);
    const Dispatch_Points points;
    action.act(session.window);
    return points.count;
}

// typed_into_form: what the user types into the form the action opens, as at rest.
Outcome Alone(const Action& action, const QString& typed_into_form = {}) {
    Session session(typed_into_form);
    action.before(session.window);
    action.act(session.window);
    Settle();
    return session.Result();
}

Outcome Input_After(const Action& action, Input input) {
    Session session;
    action.before(session.window);
    action.act(session.window);
    Settle();
    Give(input, session.window);
    Settle();
    return session.Result();
}

// The action with its boxes after the first told answered as a kept Close leaves them, then the
// Close.
Outcome Close_Kept(const Action& action, qsizetype told) {
    Session session;
    session.told = told;
    action.before(session.window);
    action.act(session.window);
    Settle();
    Give(Input::Close, session.window);
    Settle();
    return session.Result();
}

Taken Input_At(const Action& action, int point, Input input) {
    Session session;
    action.before(session.window);
    Taken taken;
    {
        const Dispatch_Points points(point, [&] {
            taken.before_form = !session.copy_shown;
            taken.accepted = Give(input, session.window);
        });
        action.act(session.window);
        taken.given = points.given;
    }
    Settle();
    taken.outcome = session.Result();
    return taken;
}

} // namespace

class Tst_DXSENSOR_Sweep : public QObject {
    Q_OBJECT

private slots:
    // One table: action x point x input. A row fails when an input taken at the point does not
    // end as the same input after the action, or a refused one does not end as the action alone.
    void every_input_at_every_point() {
        Sensor_Store store;
        QVERIFY(store.open());
        QStringList failed;
        int rows = 0;
        for (const Action& action : Actions) {
            const int points = Count_Points(action);
            qInfo("%s: %d points", action.name, points);
            if (points == 0)
                continue;
            const Outcome alone = Alone(action);
            // Keys typed while the action runs, after the click, are the user's for its form.
            const Outcome typed_into_form = action.opens_form ? Alone(action, Typed_Number) : alone;
            for (const Input_Def& input : Inputs) {
                const Outcome after = Input_After(action, input.input);
                for (int point = 1; point <= points; ++point) {
                    ++rows;
                    const Taken taken = Input_At(action, point, input.input);
                    const QString row = QStringLiteral("%1 @%2 x %3")
                                            .arg(QString::fromUtf8(action.name))
                                            .arg(point)
                                            .arg(QString::fromUtf8(input.name));
                    if (!taken.given) {
                        failed << row + QStringLiteral(": point not reached");
                        continue;
                    }
                    const Outcome& refused =
                        input.input == Input::Type && taken.before_form ? typed_into_form : alone;
                    QStringList differences =
                        taken.outcome.Differences(taken.accepted ? after : refused);
                    // A Close the action kept tells and asks nothing more.
                    if (!differences.isEmpty() && taken.accepted && input.input == Input::Close &&
                        !taken.outcome.open &&
                        taken.outcome.Differences(Close_Kept(action, taken.outcome.boxes.size()))
                            .isEmpty())
                        differences.clear();
                    if (!differences.isEmpty())
                        failed << row +
                                      (taken.accepted
                                           ? QStringLiteral(": taken, not as after: ")
                                           : QStringLiteral(": refused, not as alone: ")) +
                                      differences.join(QStringLiteral("; "));
                }
            }
        }
        qInfo("%d rows, %lld wrong", rows, static_cast<long long>(failed.size()));
        for (const QString& line : failed)
            qInfo("%s", qPrintable(line));
        QVERIFY2(failed.isEmpty(),
                 qPrintable(QStringLiteral("%1 of %2 rows wrong").arg(failed.size()).arg(rows)));
    }
};

QTEST_MAIN(Tst_DXSENSOR_Sweep)
#include "tst_dxsensor_sweep.moc"
