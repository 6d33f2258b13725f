// Every field a window's typing rule is bound to, in every window and state that opens one, edited
// as a user edits (a key of each shape mid-text and over a selection, Delete, Backspace, the Ctrl
// keys, a paste each way, an input method's commit, the context menu between keys) against a
// model: the plain edit's result judged by the window's rule. The master-mode password after
// ordinary edits, then OK, and closed to input methods; a closed field taking nothing; the
// switching-output times after a chain of edits, then Save.
#include "app/install_program.h"
#include "registered_windows.h"
#include "ruled_edit_sweep.h"
#include "shell/dxmastermodus.h"
#include "shell/tst_start_fixture.h"
#include "shell/window_registry.h"
#include "station/pages/tmoc1.h"
#include "support/dialog_driver.h"
#include "support/master_password.h"
#include "support/typing.h"
#include "sweep_windows.h"

#include <QAbstractButton>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QMimeData>

#include <array>
#include <memory>
#include <optional>

using namespace ruled_edits;
using namespace sweep_windows;

namespace {

// One stored sensor, shown and picked in the sensor window, whose fields the rows edit.
struct Alpha_Sensor {
    Sensor_Store store;
    std::optional<Sensor_Window> window;

    void show() {
        QVERIFY(store.open());
        QCOMPARE(Insert_Sensor(Sensor(QStringLiteral("Alpha"))), 0);
        window.emplace();
        QVERIFY(QTest::qWaitForWindowActive(window->form));
        window->pick("cbSensor", 0);
    }
};

QString Upper_Ascii(QString text) {
    for (QChar& c : text)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return text;
}

const QString* Kept_Of(QWidget* window) {
    return dynamic_cast<DXMASTERMODUS*>(window) ? &Master_Password_Text : nullptr;
}

void Key(QLineEdit* edit, Qt::Key key, const QString& text = {},
         Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Send_Key(edit, key, text, modifiers);
}

const QString Del(QChar(0x7F));

// Ordinary edits of the password, each ending with what should be in the field.
struct Password_Script {
    const char* name;
    void (*edit)(QLineEdit* edit, const QString& right);
    bool right;
};

void Shift_Insert(QLineEdit* edit, const QString& clip) {
    QGuiApplication::clipboard()->setText(clip);
    QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
}

// clang-format off
const Password_Script Password_Scripts[] = {
    {"ABC, Ctrl+A, Delete, then the password", [](QLineEdit* e, const QString& r) {
         Type_Text(e, QStringLiteral("ABC")); QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
         Key(e, Qt::Key_Delete, Del); Type_Text(e, r); }, true},
    {"a character too many, Home, Delete", [](QLineEdit* e, const QString& r) {
         Type_Text(e, QStringLiteral("X") + r); Key(e, Qt::Key_Home); Key(e, Qt::Key_Delete, Del); }, true},
    {"two too many selected, Backspace", [](QLineEdit* e, const QString& r) {
         Type_Text(e, r + QStringLiteral("yz")); e->setSelection(static_cast<int>(r.size()), 2);
         Key(e, Qt::Key_Backspace, QStringLiteral("\b")); }, true},
    {"a forgotten character put in the middle", [](QLineEdit* e, const QString& r) {
         Type_Text(e, r.left(4) + r.mid(5)); e->setCursorPosition(4); Type_Text(e, r.mid(4, 1)); }, true},
    {"Backspace at the start changes nothing", [](QLineEdit* e, const QString& r) {
         Type_Text(e, r); Key(e, Qt::Key_Home); Key(e, Qt::Key_Backspace, QStringLiteral("\b")); }, true},
    {"typed with Alt held", [](QLineEdit* e, const QString& r) {
         for (const QChar c : r) Key(e, Key_Of(QString(c)), QString(c), Qt::AltModifier); }, true},
    {"its middle pasted", [](QLineEdit* e, const QString& r) {
         Type_Text(e, r.left(3) + r.mid(6)); e->setCursorPosition(3); Shift_Insert(e, r.mid(3, 3)); }, true},
    {"an umlaut typed is dropped", [](QLineEdit* e, const QString& r) {
         Type_Text(e, r.left(2) + QStringLiteral("ä") + r.mid(2)); }, true},
    {"a clip with an umlaut is refused whole", [](QLineEdit* e, const QString& r) {
         Type_Text(e, r.left(3)); Shift_Insert(e, QStringLiteral("ä") + r.mid(3)); }, false},
    {"an extra character at the start", [](QLineEdit* e, const QString& r) {
         Type_Text(e, r); Key(e, Qt::Key_Home); Type_Text(e, QStringLiteral("0")); }, false},
    {"Delete at the end changes nothing", [](QLineEdit* e, const QString& r) {
         Type_Text(e, r.chopped(1)); Key(e, Qt::Key_Delete, Del); }, false},
};
// clang-format on

// Every question an input method may ask a field.
constexpr Qt::InputMethodQuery Queries[] = {
    Qt::ImEnabled,
    Qt::ImCursorRectangle,
    Qt::ImFont,
    Qt::ImCursorPosition,
    Qt::ImSurroundingText,
    Qt::ImCurrentSelection,
    Qt::ImMaximumTextLength,
    Qt::ImAnchorPosition,
    Qt::ImHints,
    Qt::ImPreferredLanguage,
    Qt::ImAbsolutePosition,
    Qt::ImTextBeforeCursor,
    Qt::ImTextAfterCursor,
    Qt::ImEnterKeyType,
    Qt::ImAnchorRectangle,
    Qt::ImInputItemClipRectangle,
    Qt::ImReadOnly,
};

// What the field answers an input method, asked by event and by name, that it should not: any
// answer but "no" to whether it takes one.
QStringList Input_Method_Answers(QLineEdit* edit) {
    QStringList answers;
    for (const Qt::InputMethodQuery query : Queries) {
        QInputMethodQueryEvent asked(query);
        QApplication::sendEvent(edit, &asked);
        const QVariant by_name = QInputMethod::queryFocusObject(query, QVariant());
        for (const QVariant& answer : {asked.value(query), by_name}) {
            const bool closed =
                query == Qt::ImEnabled ? answer == QVariant(false) : !answer.isValid();
            if (!closed)
                answers.append(QStringLiteral("%1: %2").arg(query).arg(answer.toString()));
        }
    }
    return answers;
}

// A way text could come into a field.
struct Way_In {
    const char* name;
    void (*put)(QLineEdit* edit);
};

void Drop_Text(QLineEdit* edit) {
    QMimeData dragged;
    dragged.setText(QStringLiteral("X"));
    const QPointF at = edit->rect().center();
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &dragged, Qt::LeftButton, {});
    QApplication::sendEvent(edit, &enter);
    QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, {});
    QApplication::sendEvent(edit, &drop);
}

// clang-format off
const Way_In Ways_In[] = {
    {"key", [](QLineEdit* e) { Key(e, Qt::Key_X, QStringLiteral("X")); }},
    {"key with AltGr", [](QLineEdit* e) {
         Key(e, Qt::Key_X, QStringLiteral("X"), Qt::ControlModifier | Qt::AltModifier); }},
    {"input method's commit", [](QLineEdit* e) { (void)Paste_Into(e, QStringLiteral("X"), Paste_Way::Input_Method); }},
    {"input method's replacing commit", [](QLineEdit* e) {
         QInputMethodEvent commit; commit.setCommitString(QStringLiteral("X"), -1, 1);
         QApplication::sendEvent(e, &commit); }},
    {"input method composing", [](QLineEdit* e) {
         QInputMethodEvent composing(QStringLiteral("X"), {});
         QApplication::sendEvent(e, &composing); }},
    {"Shift+Insert", [](QLineEdit* e) { (void)Paste_Into(e, QStringLiteral("X"), Paste_Way::Shift_Insert); }},
    {"menu", [](QLineEdit* e) { (void)Paste_Into(e, QStringLiteral("X"), Paste_Way::Menu); }},
    {"middle button", [](QLineEdit* e) { (void)Paste_Into(e, QStringLiteral("X"), Paste_Way::Middle_Button); }},
    {"drop", Drop_Text},
};
// clang-format on

// The line edit of a control: itself, or the edit inside a numeric field.
QLineEdit* Edit_Of(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit;
    return control ? qobject_cast<QLineEdit*>(control->focusProxy()) : nullptr;
}

// A step as a user takes it: "type" and "paste" a text, "menu" and a choice of QLineEdit's menu
// (its source caption), or a key such as "Shift+Left". The field's menu is opened by a right
// click; a plain edit beside it, never shown, has its menu's choice triggered.
void Take_Step(QLineEdit* edit, const QString& step, bool shown) {
    const QString word = step.section(u' ', 0, 0);
    const QString rest = step.section(u' ', 1);
    if (word == QLatin1String("type")) {
        Key(edit, Key_Of(rest), rest);
    } else if (word == QLatin1String("paste")) {
        Shift_Insert(edit, rest);
    } else if (word == QLatin1String("menu")) {
        const QByteArray caption = rest.toLatin1();
        if (!shown) {
            const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
            if (QAction* action = Menu_Action(*menu, caption.constData()))
                action->trigger();
            return;
        }
        QMenu* menu = Open_Context_Menu(edit);
        QAction* action = menu ? Menu_Action(*menu, caption.constData()) : nullptr;
        if (action && action->isEnabled())
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        if (menu && menu->isVisible())
            QTest::keyClick(menu, Qt::Key_Escape);
    } else {
        QTest::keySequence(edit, QKeySequence(step));
    }
}

} // namespace

class Tst_Ruled_Edits : public QObject {
    Q_OBJECT

    Edit_Sweep total;

    void Report(const Edit_Sweep& sweep) {
        if (!sweep.faults.isEmpty())
            qWarning("%s", qPrintable(sweep.faults.join(u'\n')));
        total.faults += sweep.faults;
        total.ruled += sweep.ruled;
        total.edits += sweep.edits;
        QCOMPARE(sweep.faults.size(), 0);
    }

private slots:
    void initTestCase() {
        Install_Program();
        Test_Handler = qInstallMessageHandler(&Without_Platform_Notes);
    }
    void cleanupTestCase() {
        qInstallMessageHandler(Test_Handler);
        qWarning("%d ruled fields, %d edits, %d faulty", static_cast<int>(total.ruled.size()),
                 total.edits, static_cast<int>(total.faults.size()));
    }

    void every_registered_window_data() { Add_Registered_Window_Rows(); }

    void every_registered_window() {
        QFETCH(QString, form);
        QFETCH(int, boxes);
        QVERIFY(Window_Registered(form));
        Start_Home start;
        start.boxes.expect(boxes);
        DXSTART* main_window = start.Start(QStringLiteral("NOSS"));
        Edit_Sweep sweep;
        VERIFY_DIALOG(
            Drive_Dialog([&] { Open_Window(form, main_window); },
                         [&](Form* window) { Edit_Window(sweep, window, Kept_Of(window)); },
                         Form_Window_Name(form)));
        Report(sweep);
    }

    void station_window() {
        Station_Home home;
        QCOMPARE(Store(Standard_Station(QStringLiteral("Nordmole"))), 0);
        home.Workplace(QStringLiteral("Nordmole"));
        Station_Form window;
        Edit_Sweep sweep;
        for (int item = 0; item < Station_Page_Count; ++item) {
            Choose_Tab(*window.form, item);
            Edit_Window(sweep, window.form->Page_Window(Station_Page_Item(item)));
        }
        for (QLineEdit* edit : Fields(window.form.get()))
            if (!In_A_Page(*window.form, edit))
                Edit_Field(sweep, edit);
        Report(sweep);
    }

    void channel_dialogs_data() {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("details S01") << 0 << QStringLiteral("DXDETAILS");
        QTest::newRow("virtual free formula") << Free_Formula_Channel << QStringLiteral("VIRTUELL");
    }

    void channel_dialogs() {
        QFETCH(int, channel);
        QFETCH(QString, dialog);
        Channel_Dialog_Home home;
        Choose_Tab(*home.window->form, channel < 40 ? Page_Messen0140 : Page_Messen4160);
        QAbstractButton* details = channel_fixture::Details(channel);
        QVERIFY(details->isEnabled());
        Edit_Sweep sweep;
        VERIFY_DIALOG(Drive_Dialog([&] { QTest::mouseClick(details, Qt::LeftButton); },
                                   [&](Form* window) {
                                       QVERIFY(QTest::qWaitForWindowActive(window));
                                       Edit_Window(sweep, window);
                                   },
                                   Form_Window_Name(dialog)));
        Report(sweep);
    }

    void sensor_window() {
        Alpha_Sensor alpha;
        alpha.show();
        if (QTest::currentTestFailed())
            return;
        DXSENSOR* const form = alpha.window->form;
        Edit_Sweep sweep;
        Edit_Window(sweep, form);
        Report(sweep);
    }

    // A field that selects its text on focus, after its menu: a key goes where the menu's choice
    // left the caret, as in a plain edit.
    void menu_then_key_where_the_field_selects_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("before"); // typed before the menu
        QTest::addColumn<QString>("choice"); // QLineEdit's caption; empty: Escape
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("expected");
        const QString name = QStringLiteral("txtKurzbezeichnung");
        const QString unit = QStringLiteral("txtEinheit");
        QTest::newRow("paste, then a key") << name << 2 << QString() << QStringLiteral("&Paste")
                                           << QStringLiteral("x") << QStringLiteral("Abxy");
        QTest::newRow("Escape, then a key")
            << name << 1 << QString() << QString() << QString() << QStringLiteral("Ayb");
        QTest::newRow("undo, then a key")
            << name << 2 << QStringLiteral("c") << QStringLiteral("&Undo") << QString()
            << QStringLiteral("Aby");
        QTest::newRow("unit: paste, then a key")
            << unit << 2 << QString() << QStringLiteral("&Paste") << QStringLiteral("a")
            << QStringLiteral("Abay");
    }

    void menu_then_key_where_the_field_selects() {
        QFETCH(QString, field);
        QFETCH(int, caret);
        QFETCH(QString, before);
        QFETCH(QString, choice);
        QFETCH(QString, clip);
        QFETCH(QString, expected);
        Alpha_Sensor alpha;
        alpha.show();
        if (QTest::currentTestFailed())
            return;
        DXSENSOR* const form = alpha.window->form;
        auto* edit = form->Control<QLineEdit>(field);
        edit->setFocus(Qt::TabFocusReason);
        QVERIFY(edit->hasFocus());
        edit->setText(QStringLiteral("Ab"));
        edit->setCursorPosition(caret);
        Type_Text(edit, before);
        QGuiApplication::clipboard()->setText(clip);
        QMenu* menu = Open_Context_Menu(edit);
        QVERIFY(menu);
        if (choice.isEmpty()) {
            QTest::keyClick(menu, Qt::Key_Escape);
        } else {
            QAction* action = Menu_Action(*menu, qPrintable(choice));
            QVERIFY(action && action->isEnabled());
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        }
        QVERIFY(!menu->isVisible());
        Type_Text(edit, QStringLiteral("y"));
        QCOMPARE(edit->text(), expected);
    }

    // Redo of a selection removed with the caret at its start leaves Qt reporting a selection
    // that starts before the text: a key then goes in at the caret, judged by the rule, in a
    // ruled field and in a numeric field. A plain edit given the same steps holds the same text
    // and caret up to the last step; what that leaves is written from what the user selected,
    // since the plain edit slips there too.
    void key_after_undo_then_redo_data() {
        QTest::addColumn<QString>("field"); // window.control
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("steps"); // as Take_Step reads them, apart by "; "
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caret");
        const QString unit = QStringLiteral("DXSENSOR.txtEinheit");
        const QString minute = QStringLiteral("TMOC1.txtMM");
        const QString number = QStringLiteral("DXSENSOR.txtSignalMin");
        const QString word_removed =
            QStringLiteral("End; Shift+Left; type M; Ctrl+Backspace; menu &Undo; menu &Redo");
        const QString pasted_over =
            QStringLiteral("type 1; type 2; Shift+Left; paste 5; menu &Undo; menu &Redo");
        QTest::newRow("unit, a character")
            << unit << "m/s" << word_removed + QStringLiteral("; type $") << "m/$" << 3;
        QTest::newRow("unit, Backspace")
            << unit << "m/s" << word_removed + QStringLiteral("; Backspace") << "m" << 1;
        QTest::newRow("minute, a digit past the limit")
            << minute << ""
            << "type 1; type 2; type 4; Shift+Left; type 5; menu &Undo; menu &Redo; type 7"
            << "15" << 2;
        QTest::newRow("minute, a digit at the caret")
            << minute << ""
            << "type 3; Shift+Left; type 1; menu &Undo; menu &Redo; type 2"
            << "12" << 2;
        QTest::newRow("number, a digit at the caret")
            << number << "" << pasted_over + QStringLiteral("; type 7") << "157" << 3;
        QTest::newRow("number, Backspace")
            << number << "" << pasted_over + QStringLiteral("; Backspace") << "1" << 1;
    }

    void key_after_undo_then_redo() {
        QFETCH(QString, field);
        QFETCH(QString, start);
        QFETCH(QString, steps);
        QFETCH(QString, expected);
        QFETCH(int, caret);
        std::optional<Alpha_Sensor> sensor;
        std::optional<Station_Home> home;
        std::optional<Station_Form> station;
        const Control_Host* window = nullptr;
        if (field.startsWith(QLatin1String("TMOC1."))) {
            home.emplace();
            QCOMPARE(Store(Standard_Station(QStringLiteral("Nordmole"))), 0);
            home->Workplace(QStringLiteral("Nordmole"));
            station.emplace();
            Choose_Tab(*station->form, Page_OC1);
            window = dynamic_cast<const Control_Host*>(station->form->Page_Window(Page_OC1));
        } else {
            sensor.emplace();
            sensor->show();
            window = sensor->window ? sensor->window->form : nullptr;
        }
        QVERIFY(window);
        QWidget* control = window->Control(field.section(u'.', 1));
        QLineEdit* edit = Edit_Of(control);
        QVERIFY(edit);
        edit->setFocus();
        QVERIFY(edit->hasFocus());
        Set_Control_Text(control, start);
        edit->setCursorPosition(0);
        QLineEdit plain;
        plain.setText(start);
        plain.setCursorPosition(0);
        if (const int limit = Limit_Of(edit); limit > 0)
            plain.setMaxLength(limit);
        const QStringList step_list = steps.split(QStringLiteral("; "));
        for (const QString& step : step_list.mid(0, step_list.size() - 1)) {
            Take_Step(edit, step, true);
            Take_Step(&plain, step, false);
            QVERIFY2(edit->text() == plain.text() &&
                         edit->cursorPosition() == plain.cursorPosition(),
                     qPrintable(QStringLiteral("%1: %2[%3], a plain edit %4[%5]")
                                    .arg(step, edit->text())
                                    .arg(edit->cursorPosition())
                                    .arg(plain.text())
                                    .arg(plain.cursorPosition())));
        }
        Take_Step(edit, step_list.last(), true);
        QCOMPARE(edit->text(), expected);
        QCOMPARE(edit->cursorPosition(), caret);
        QVERIFY(!edit->hasSelectedText());
    }

    // An input method's composition over a selection: a commit the rule refuses, or none, leaves
    // the text, the caret and the selection as they were before it began; one it takes replaces
    // the selection as in a plain edit.
    void composition_over_a_selection_data() {
        QTest::addColumn<bool>("caret_in_front"); // of the selection, or behind it
        QTest::addColumn<QString>("commit");      // empty: the composition is given up
        QTest::addColumn<bool>("taken");
        for (const bool in_front : {false, true}) {
            const char* caret = in_front ? "caret in front" : "caret behind";
            QTest::addRow("refused, %s", caret) << in_front << QStringLiteral("é") << false;
            QTest::addRow("given up, %s", caret) << in_front << QString() << false;
            QTest::addRow("taken, %s", caret) << in_front << QStringLiteral("^") << true;
        }
    }

    void composition_over_a_selection() {
        QFETCH(bool, caret_in_front);
        QFETCH(QString, commit);
        QFETCH(bool, taken);
        Alpha_Sensor alpha;
        alpha.show();
        if (QTest::currentTestFailed())
            return;
        auto* edit = alpha.window->form->Control<QLineEdit>(QStringLiteral("txtKurzbezeichnung"));
        QVERIFY(Is_Ruled(edit));
        edit->setFocus();
        QLineEdit plain;
        for (QLineEdit* e : {edit, &plain}) {
            e->setText(QStringLiteral("LT"));
            if (caret_in_front)
                e->setSelection(2, -1);
            else
                e->setSelection(1, 1);
        }
        const int caret = edit->cursorPosition();
        QCOMPARE(caret, caret_in_front ? 1 : 2);
        for (QLineEdit* e : {edit, &plain}) {
            QInputMethodEvent composing(commit.isEmpty() ? QStringLiteral("´") : commit, {});
            QApplication::sendEvent(e, &composing);
            QInputMethodEvent ends;
            ends.setCommitString(commit);
            QApplication::sendEvent(e, &ends);
        }
        if (taken) {
            QCOMPARE(plain.text(), QStringLiteral("L") + commit);
            QCOMPARE(edit->text(), plain.text());
            QCOMPARE(edit->cursorPosition(), plain.cursorPosition());
            QCOMPARE(edit->hasSelectedText(), plain.hasSelectedText());
            return;
        }
        QCOMPARE(edit->text(), QStringLiteral("LT"));
        QCOMPARE(edit->selectedText(), QStringLiteral("T"));
        QCOMPARE(edit->cursorPosition(), caret);
    }

    // The password answers no input method, whatever it asks and however, also after being
    // read-only a while, and takes none of its text, composed or committed.
    void password_closed_to_input_methods() {
        Start_Home start;
        DXMASTERMODUS window(nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* edit = window.Control<QLineEdit>("txtPasswort");
        edit->setFocus();
        QVERIFY(edit->hasFocus());
        Type_Text(edit, QStringLiteral("geheim"));
        QStringList answers = Input_Method_Answers(edit);
        edit->setReadOnly(true);
        edit->setReadOnly(false);
        answers += Input_Method_Answers(edit);
        QVERIFY2(answers.isEmpty(), qPrintable(answers.join(u'\n')));

        QInputMethodEvent composing(QStringLiteral("abc"), {});
        QApplication::sendEvent(edit, &composing);
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("x"), -1, 1);
        QApplication::sendEvent(edit, &commit);
        QCOMPARE(edit->text(), QStringLiteral("geheim"));
        QCOMPARE(edit->displayText(), QString(6, u'*'));
        QCOMPARE(Master_Password_Text, QStringLiteral("geheim"));
    }

    // A ruled field greyed by a running job, or read-only, takes no text by any way; an open one
    // takes none by a drop.
    void closed_field_takes_nothing_data() {
        QTest::addColumn<int>("way");
        QTest::addColumn<QString>("closed");
        for (int i = 0; i < static_cast<int>(std::size(Ways_In)); ++i)
            for (const char* closed : {"disabled", "read-only"})
                QTest::addRow("%s, %s", closed, Ways_In[i].name)
                    << i << QString::fromLatin1(closed);
        QTest::newRow("open, drop") << static_cast<int>(std::size(Ways_In)) - 1 << QString();
    }

    void closed_field_takes_nothing() {
        QFETCH(int, way);
        QFETCH(QString, closed);
        Alpha_Sensor alpha;
        alpha.show();
        if (QTest::currentTestFailed())
            return;
        DXSENSOR* const form = alpha.window->form;
        auto* edit = form->Control<QLineEdit>(QStringLiteral("txtEinheit"));
        QVERIFY(Is_Ruled(edit));
        edit->setFocus();
        edit->setText(QStringLiteral("hPa"));
        edit->setCursorPosition(3);
        if (closed == QLatin1String("disabled"))
            edit->setEnabled(false);
        else if (closed == QLatin1String("read-only"))
            edit->setReadOnly(true);
        Ways_In[way].put(edit);
        QCOMPARE(edit->text(), QStringLiteral("hPa"));
        QCOMPARE(edit->displayText(), QStringLiteral("hPa"));
    }

    // Every rule the models describe met a field: no model stands for a field the sweep missed.
    void every_model_met_its_field() {
        QStringList missed;
        for (const Model& model : Models()) {
            const QString prefix = QStringLiteral("%1.%2").arg(QLatin1String(model.form),
                                                               QLatin1String(model.control));
            if (std::none_of(total.ruled.cbegin(), total.ruled.cend(), [&](const QString& name) {
                    return name == prefix || name.startsWith(prefix + u'[');
                }))
                missed.append(prefix);
        }
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(u' ')));
    }

    // OK accepts exactly when the field's characters, upper-cased, are the password.
    void password_edited_then_ok_data() {
        QTest::addColumn<int>("script");
        for (int i = 0; i < static_cast<int>(std::size(Password_Scripts)); ++i)
            QTest::newRow(Password_Scripts[i].name) << i;
    }

    void password_edited_then_ok() {
        QFETCH(int, script);
        const Password_Script& row = Password_Scripts[script];
        Master_Mode = 0;
        Start_Home start;
        if (!row.right)
            start.boxes.expect();
        DXSTART* main_window = start.Start(QStringLiteral("NOSS"));
        const QString form = QStringLiteral("DXMASTERMODUS");
        QString held;
        VERIFY_DIALOG(Drive_Dialog([&] { Open_Window(form, main_window); },
                                   [&](Form* window) {
                                       auto* edit = window->Control<QLineEdit>("txtPasswort");
                                       edit->setFocus();
                                       row.edit(edit, Right_Password());
                                       held = edit->text();
                                       QCOMPARE(edit->displayText(), QString(held.size(), u'*'));
                                       QTest::mouseClick(window->Control<QAbstractButton>("cmdOK"),
                                                         Qt::LeftButton);
                                   },
                                   Form_Window_Name(form)));
        const qint32 mode = Master_Mode;
        Master_Mode = 0;
        QCOMPARE(Upper_Ascii(held) == Right_Password(), row.right);
        QCOMPARE(mode, row.right ? 1 : 0);
    }

    // Each time and delay field of both outputs, a chain of the edits that gave values past the
    // caps, then Save: neither the store nor the block for the logger nor the stick's file holds
    // an hour above 24 or a minute, second or delay above 59.
    void switching_output_edits_saved() {
        Station_Home home;
        QCOMPARE(Store(Standard_Station(QStringLiteral("Nordmole"))), 0);
        home.Workplace(QStringLiteral("Nordmole"));
        Station_Form window;
        Choose_Tab(*window.form, Page_OC1);
        QWidget* page = window.form->Page_Window(Page_OC1);
        int fields = 0;
        for (QLineEdit* edit : Fields(page)) {
            if (!Is_Ruled(edit))
                continue;
            ++fields;
            edit->setFocus();
            // 5, Home, 9; over a selection 3; Alt+9 twice; 30 pasted; Delete; 1 in front of 9.
            Set_Control_Text(edit, QStringLiteral("5"));
            edit->setCursorPosition(1);
            Key(edit, Qt::Key_Home);
            Type_Text(edit, QStringLiteral("9"));
            edit->selectAll();
            Type_Text(edit, QStringLiteral("3"));
            Key(edit, Qt::Key_9, QStringLiteral("9"), Qt::AltModifier);
            Key(edit, Qt::Key_9, QStringLiteral("9"), Qt::AltModifier);
            edit->selectAll();
            Shift_Insert(edit, QStringLiteral("30"));
            Key(edit, Qt::Key_End);
            Key(edit, Qt::Key_Backspace, QStringLiteral("\b"));
            Key(edit, Qt::Key_Home);
            Key(edit, Qt::Key_7, QStringLiteral("7"), Qt::ControlModifier | Qt::AltModifier);
        }
        QCOMPARE(fields, 32);
        QTest::mouseClick(window.Control<QAbstractButton>(QStringLiteral("cmdSave")),
                          Qt::LeftButton);

        qint32 status = -1;
        const StationRecord stored = Stored(QStringLiteral("Nordmole"), status);
        QCOMPARE(status, 0);
        const Outputs_Sent sent = Outputs_Of(stored);
        QStringList over;
        using Block = std::pair<const char*, const OC_Settings*>;
        for (const auto& [where, block] : {Block{"store", &sent.store}, Block{"block", &sent.block},
                                           Block{"stick", &sent.stick}}) {
            for (const OC_Ausgang* output : {&block->OC1, &block->OC2}) {
                for (const auto* time : {&output->Start_Zeit, &output->Ende_Zeit,
                                         &output->Zykluszeit, &output->Vorlauf, &output->Nachlauf})
                    if (time->HH > 24 || time->MM > 59 || time->SS > 59)
                        over.append(QStringLiteral("%1 %2:%3:%4")
                                        .arg(QLatin1String(where))
                                        .arg(time->HH)
                                        .arg(time->MM)
                                        .arg(time->SS));
                if (output->Fehler_Verzoegerung > 59)
                    over.append(QStringLiteral("%1 delay %2")
                                    .arg(QLatin1String(where))
                                    .arg(output->Fehler_Verzoegerung));
            }
        }
        QVERIFY2(over.isEmpty(), qPrintable(over.join(u' ')));
    }
};

QTEST_MAIN(Tst_Ruled_Edits)
#include "tst_ruled_edits.moc"
