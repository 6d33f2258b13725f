// The modem editor's Save and Erase with the user's input given at each point where they let
// window messages run: another modem picked, a click on Save, Erase or New, a dial command typed,
// or Close. An input the editor took there must end as the same input just after the action; one
// it refused must leave everything as the action alone does. A Close that the action kept may
// instead leave what a No to its later questions leaves, those boxes unshown, and the editor
// closed.
#include "maintenance/dxmodem.h"
#include "maintenance/dxmodeminit.h"

#include "forms/control_text.h"
#include "platform/blanks.h"
#include "records/modem_record.h"
#include "records/record_lists.h"
#include "records/tst_tdf_fixture.h"
#include "shell/language_fixture.h"
#include "shell/settings_files.h"
#include "support/dialog_driver.h"
#include "support/dispatch_points.h"
#include "support/service_hooks.h"
#include "support/sweep_boxes.h"
#include "support/typing.h"
#include "tables/init_global_array.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <cstring>
#include <functional>
#include <memory>

namespace {

const QString Hayes = QStringLiteral("Hayes");
const QString Isdn = QStringLiteral("ISDN");

QByteArray Bytes(const ModemRecord& modem) {
    return QByteArray(reinterpret_cast<const char*>(&modem), sizeof modem);
}

// Bytes the window never shows are not zero, so that a save that did or did not happen shows.
ModemRecord Modem(const QString& name, const QString& init, const QString& dial) {
    ModemRecord modem;
    std::memset(&modem, 0x5A, sizeof modem);
    Put_Text(modem.Modemname, name);
    for (auto& field : modem.Init_String)
        Put_Text(field, QString());
    Put_Text(modem.Init_String[0], init);
    Put_Text(modem.Anwahlbefehl, dial);
    modem.Kommandopause = 2;
    modem.Wahlpause = 40;
    return modem;
}

QStringList Stored_Names() {
    QStringList names;
    qint32 count = 0;
    LoadModemArray(names, count);
    return names.mid(1, count);
}

QList<QByteArray> Every_Stored_Modem() {
    QList<QByteArray> stored;
    for (const QString& name : Stored_Names()) {
        ModemRecord modem{};
        qint32 status = -1;
        TDF_Modem(TDF_GetEqual, modem, Key(name, Modem_Key_Size), status);
        stored.append(Bytes(modem));
    }
    return stored;
}

void Store_Two_Modems() {
    for (const QString& name : Stored_Names()) {
        ModemRecord modem{};
        qint32 status = -1;
        TDF_Modem(TDF_GetEqual, modem, Key(name, Modem_Key_Size), status);
        TDF_Modem(TDF_Delete, modem, Key(name, Modem_Key_Size), status);
    }
    for (ModemRecord modem : {Modem(Hayes, QStringLiteral("ATZ"), QStringLiteral("ATDP")),
                              Modem(Isdn, QStringLiteral("AT&V"), QStringLiteral("ATD"))}) {
        qint32 status = -1;
        TDF_Modem(TDF_Insert, modem, QByteArray(modem.Modemname, Modem_Key_Size), status);
        QCOMPARE(status, 0);
    }
}

struct Outcome {
    QList<QByteArray> stored;
    QByteArray current_modem;
    QStringList boxes;
    bool open = true;
    qint32 abort = 0;
    qint32 flags = 0;
    qint32 new_mode = 0;
    QString shown_name;
    QStringList shown_fields;

    QStringList Differences(const Outcome& other) const {
        QStringList found;
        if (stored != other.stored)
            found << QStringLiteral("stored modems");
        if (current_modem != other.current_modem)
            found << QStringLiteral("Current_Modem");
        if (boxes != other.boxes)
            found << QStringLiteral("boxes");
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
            found << QStringLiteral("fields shown [%1] / [%2]")
                         .arg(shown_fields.join(u','), other.shown_fields.join(u','));
        return found;
    }
};

// One run: the two modems stored, the editor open on Hayes, the erase question answered Yes.
class Session {
public:
    Session() {
        Abort_Flag = 0;
        Current_Modem = Modem(QStringLiteral("Workplace"), QStringLiteral("ATI"), "ATDT");
        Store_Two_Modems();
        ArbeitsplatzRecord = Arbeitsplatz_Defaults();
        Put_Text(ArbeitsplatzRecord.Modem_Name, Hayes);
        form = std::make_unique<DXMODEM>(nullptr);
        form->show();
    }

    QLineEdit* edit(const char* name, int index = 0) const {
        return form->Control<QLineEdit>(QString::fromLatin1(name), index);
    }
    QComboBox* list() const { return form->Control<QComboBox>("cbModem"); }

    Outcome Result() const {
        Outcome result;
        result.stored = Every_Stored_Modem();
        result.current_modem = Bytes(Current_Modem);
        result.boxes = boxes;
        result.open = Form_Exists(form.get()) && form->isVisible();
        result.abort = Abort_Flag;
        result.flags = Modem_Busy * 10 + Filling_Controls;
        if (!result.open)
            return result;
        result.new_mode = New_Mode;
        result.shown_name = New_Mode == 1 ? edit("txtName")->text() : list()->currentText();
        for (int i = 0; i < Modem_Init_Count; ++i)
            result.shown_fields << edit("txtInit", i)->text();
        for (const char* name : {"txtAnwahl", "txtPause", "txtWahlpause"})
            result.shown_fields << edit(name)->text();
        return result;
    }

    QStringList boxes;
    qsizetype told = -1; // Sweep_Answer's

    std::unique_ptr<DXMODEM> form;

private:
    Scoped_Service<Msg_Box_Fn> answer{Msg_Box_Service(), [this](const Msg_Box_Request& request) {
                                          return Sweep_Answer(boxes, told, request);
                                      }};
};

bool Click(const Session& session, const char* name) {
    return Click_If_Open(session.form->Control<QPushButton>(QString::fromLatin1(name)));
}

// The other modem, picked in the list's drop-down as the user does; true when the list took it.
bool Pick_Other(const Session& session) {
    QComboBox* list = session.list();
    if (!list->isVisible() || !list->isEnabled())
        return false;
    const QString before = list->currentText();
    const int row = list->findText(before == Isdn ? Hayes : Isdn);
    list->showPopup();
    QAbstractItemView* view = list->view();
    if (!QTest::qWaitForWindowExposed(view->window()))
        return false;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(row, 0)).center());
    for (int wait = 0; wait < 100 && view->window()->isVisible(); ++wait)
        QTest::qWait(5);
    return list->currentText() != before;
}

// A dial command typed over the shown one; true when the edit took it.
bool Type_Dial(const Session& session) {
    QLineEdit* dial = session.edit("txtAnwahl");
    if (!dial->isVisible())
        return false;
    const QString before = dial->text();
    dial->setFocus();
    dial->selectAll();
    QTest::keyClick(dial, Qt::Key_Backspace);
    Type_Text(dial, QStringLiteral("ATX9"));
    return dial->text() != before;
}

enum class Input { Pick, Save, Erase, New, Close, Type };

bool Give(Input input, const Session& session) {
    switch (input) {
    case Input::Pick:
        return Pick_Other(session);
    case Input::Save:
        return Click(session, "cmdSave");
    case Input::Erase:
        return Click(session, "cmdErase");
    case Input::New:
        return Click(session, "cmdNew");
    case Input::Close:
        return Click(session, "cmdClose");
    case Input::Type:
        return Type_Dial(session);
    }
    return false;
}

struct Action {
    std::function<void(const Session&)> before;
    const char* button;
};

Outcome Alone(const Action& action) {
    Session session;
    action.before(session);
    Click(session, action.button);
    Settle();
    return session.Result();
}

Outcome Input_After(const Action& action, Input input) {
    Session session;
    action.before(session);
    Click(session, action.button);
    Settle();
    Give(input, session);
    Settle();
    return session.Result();
}

// The action with its boxes after the first told answered as a kept Close leaves them, then the
// Close.
Outcome Close_Kept(const Action& action, qsizetype told) {
    Session session;
    session.told = told;
    action.before(session);
    Click(session, action.button);
    Settle();
    Give(Input::Close, session);
    Settle();
    return session.Result();
}

} // namespace

class Tst_DXMODEM_Dispatch : public QObject {
    Q_OBJECT

    std::unique_ptr<Data_Store> store;
    std::unique_ptr<Language_Fixture> language;

private slots:
    void initTestCase() {
        language = std::make_unique<Language_Fixture>(QStringLiteral("DEUTSCH"), QString());
        Init_Global_Array();
    }
    void init() {
        store = std::make_unique<Data_Store>(false);
        QVERIFY(store->open());
    }
    void cleanup() {
        store.reset();
        ArbeitsplatzRecord = Arbeitsplatz_Defaults();
        New_Mode = 0;
        Filling_Controls = 0;
        Modem_Busy = 0;
    }

    // Among the rows: Hayes saved and ISDN picked while the list reloads shows Hayes again
    // with ISDN's strings; a New click then is dropped; a dial command typed during an erase
    // is replaced by the defaults.
    void input_at_each_point_data() {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("input");
        const char* actions[] = {"Speichern", "Löschen"};
        const char* inputs[] = {"pick", "Speichern", "Löschen", "Neu", "Schließen", "typing"};
        for (int a = 0; a < 2; ++a)
            for (int i = 0; i < 6; ++i)
                QTest::addRow("%s x %s", actions[a], inputs[i]) << a << i;
    }
    void input_at_each_point() {
        QFETCH(int, action);
        QFETCH(int, input);
        const Action actions[] = {
            {[](const Session& s) { s.edit("txtInit", 1)->setText(QStringLiteral("AT&C1")); },
             "cmdSave"},
            {[](const Session&) {}, "cmdErase"},
        };
        const Action& run = actions[action];
        const auto given = static_cast<Input>(input);

        int points = 0;
        {
            Session session;
            run.before(session);
            const Dispatch_Points counting;
            Click(session, run.button);
            points = counting.count;
        }
        const Outcome alone = Alone(run);
        const Outcome after = Input_After(run, given);
        for (int point = 1; point <= points; ++point) {
            Session session;
            run.before(session);
            bool accepted = false;
            bool reached = false;
            {
                const Dispatch_Points at(point, [&] { accepted = Give(given, session); });
                Click(session, run.button);
                reached = at.given;
            }
            Settle();
            QVERIFY(reached);
            const Outcome got = session.Result();
            QStringList differences = got.Differences(accepted ? after : alone);
            // A Close the action kept tells and asks nothing more.
            if (!differences.isEmpty() && accepted && given == Input::Close && !got.open &&
                got.Differences(Close_Kept(run, got.boxes.size())).isEmpty())
                differences.clear();
            QVERIFY2(
                differences.isEmpty(),
                qPrintable(QStringLiteral("point %1, input %2: %3")
                               .arg(point)
                               .arg(accepted ? QStringLiteral("taken") : QStringLiteral("refused"),
                                    differences.join(QStringLiteral("; ")))));
        }
    }

    // "Konfiguration" saves, then opens the terminal. A Close during the save closes the editor
    // once the save is done, and no terminal opens for a window that is gone.
    void close_during_configure() {
        Session session;
        session.edit("txtInit", 1)->setText(QStringLiteral("AT&C1"));
        const Dialog_Refused<DXMODEMINIT> no_terminal;
        {
            const Dispatch_Points at(1, [&] { Click(session, "cmdClose"); });
            Click(session, "cmdConfig");
            QVERIFY(at.given);
        }
        Settle();
        QVERIFY(!no_terminal.shown);
        QVERIFY(!Form_Exists(session.form.get()));
        QCOMPARE(Get_Text(Current_Modem.Init_String[1]).trimmed(), QStringLiteral("AT&C1"));
        QCOMPARE(Abort_Flag, 0);
        QCOMPARE(Modem_Busy, 0);
    }
};

QTEST_MAIN(Tst_DXMODEM_Dispatch)
#include "tst_dxmodem_dispatch.moc"
