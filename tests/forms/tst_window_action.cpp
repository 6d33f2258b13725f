// One action of a window: its inputs closed for its length and given back as they were or as the
// action set them, one action at a time, no stop request outliving it, and a close that came
// meanwhile heeded at its end unless a job on the link ended by it, and no box that eats a close.
#include "forms/box/box_loop.h"
#include "forms/tab_strip.h"
#include "forms/window_action.h"
#include "platform/program_state.h"
#include "platform/services.h"
#include "support/window_system_input.h"
#include "support/window_system_keys.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include <map>
#include <optional>

namespace {

// A window whose close waits for its running action, as the program's windows route it.
class Action_Window : public QDialog {
public:
    qint32 busy = 0;
    int closes = 0; // the close handler's runs that closed the window

protected:
    void closeEvent(QCloseEvent* event) override {
        if (Window_Action::Defer_Close(this)) {
            event->ignore();
            return;
        }
        // The inputs are back when the close that waited runs.
        QVERIFY(open_input->isEnabled());
        ++closes;
        event->accept();
    }

public:
    QLineEdit* open_input = new QLineEdit(this);
    QPushButton* closed_input = new QPushButton(this);
};

// A window as a form of the program has it: a field, the button that starts the action and a
// button that stays open while it runs, which the focus falls to as the others close.
class Typing_Window : public QDialog {
public:
    Typing_Window() {
        field->move(0, 0);
        start->move(0, 30);
        stays_open->move(0, 60);
        resize(200, 100);
        QObject::connect(stays_open, &QPushButton::clicked, [this] { ++presses; });
    }
    qint32 busy = 0;
    int presses = 0; // of the button that stays open
    QLineEdit* field = new QLineEdit(this);
    QPushButton* start = new QPushButton(this);
    QPushButton* stays_open = new QPushButton(this);
};

// A window whose action closes its field and its two buttons: the one that started it, with the
// focus, and the next in the Tab order. Its label takes no input. Below them a drop-down list and a
// number field on a panel, which an action closes whole, and a button and a field greyed before
// the action. On its right the controls an action leaves open: a tab strip that takes the focus as
// the user changes its tab, as the program's windows have it, a check box, a list and a button.
class Clicked_Window : public QDialog {
public:
    Clicked_Window() {
        field->setGeometry(0, 0, 120, 24);
        start->setGeometry(0, 30, 100, 24);
        next->setGeometry(0, 60, 100, 24);
        label->setGeometry(130, 0, 60, 24);
        panel->setGeometry(0, 140, 100, 54);
        list->setGeometry(0, 0, 100, 24);
        number->setGeometry(0, 30, 100, 24);
        greyed_button->setGeometry(110, 140, 80, 24);
        greyed_field->setGeometry(110, 170, 80, 24);
        tabs->setGeometry(200, 0, 200, 24);
        box->setGeometry(200, 30, 100, 24);
        open_button->setGeometry(310, 30, 80, 24);
        items->setGeometry(200, 60, 100, 90);
        resize(400, 200);
        for (const char* tab : {"A", "B", "C"})
            tabs->addTab(QString::fromLatin1(tab));
        items->addItems({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
        items->setCurrentRow(0);
        QObject::connect(tabs, &Tab_Strip::selected, [this] { tabs->setFocus(); });
        QObject::connect(open_button, &QPushButton::clicked, [this] { ++open_presses; });
        QObject::connect(items, &QListWidget::itemDoubleClicked, [this] { ++items_opened; });
        field->setText(QStringLiteral("12"));
        list->addItems({QStringLiteral("1 sec"), QStringLiteral("2 sec"), QStringLiteral("3 sec")});
        number->setValue(3);
        greyed_button->setEnabled(false);
        greyed_field->setEnabled(false);
        QObject::connect(start, &QPushButton::clicked, [this] { ++start_presses; });
        QObject::connect(next, &QPushButton::clicked, [this] { ++next_presses; });
    }
    qint32 busy = 0;
    int start_presses = 0;
    int next_presses = 0;
    QLineEdit* field = new QLineEdit(this);
    QPushButton* start = new QPushButton(this);
    QPushButton* next = new QPushButton(this);
    QLabel* label = new QLabel(QStringLiteral("Label"), this);
    QWidget* panel = new QWidget(this);
    QComboBox* list = new QComboBox(panel);
    QSpinBox* number = new QSpinBox(panel);
    QPushButton* greyed_button = new QPushButton(this);
    QLineEdit* greyed_field = new QLineEdit(this);
    Tab_Strip* tabs = new Tab_Strip(this);
    QCheckBox* box = new QCheckBox(this);
    QPushButton* open_button = new QPushButton(this);
    QListWidget* items = new QListWidget(this);
    int open_presses = 0;
    int items_opened = 0; // by a double click

    // What the controls left open show.
    QString Open_State() const {
        return QStringLiteral("tab %1, box %2, row %3, pressed %4, opened %5")
            .arg(tabs->currentIndex())
            .arg(box->isChecked() ? 1 : 0)
            .arg(items->currentRow())
            .arg(open_presses)
            .arg(items_opened);
    }
};

// The centre of the list's row in window.
QPoint Row_At(Clicked_Window& window, int row) {
    const QRect item = window.items->visualItemRect(window.items->item(row));
    return window.items->viewport()->mapTo(&window, item.center());
}

// Input given to the window of Clicked_Window as the window system gives it: 'F' a click into
// the field, 'f' one at its left end, 'D' a double click and 'T' a triple click into it right of
// its text, 'S' a press at its left end dragged to its right end, 'R' a right click into it, 'N' a
// click on the next button, 'L' one on the label, 'W' one beside the controls, 'G' one on the
// greyed button and 'g' into the greyed field; 'M' a notch of the wheel over the list and 'U' one
// over the number field; of the controls left open, 'B' a click on the tab strip's second tab, 'C'
// one on the check box, 'O' one on the button, 'I' one on the list's second row, 'J' a double click
// there and 'K' a press on its first row dragged to its last; '<' and '>' Space pressed and
// released; '\x1b' Escape; any other character struck.
void Give_Input(Clicked_Window& window, const QString& input) {
    const QPoint right_of_text(110, 12);
    for (const QChar step : input) {
        switch (step.unicode()) {
        case 'F':
            window_system::Give_Click(*window.field);
            break;
        case 'D':
        case 'T':
            window_system::Give_Click_At(window, right_of_text);
            for (int again = step == u'D' ? 1 : 2; again > 0; --again) {
                window_system::Give_Button(window, true, 1, right_of_text, 20);
                window_system::Give_Button(window, false, 1, right_of_text, 20);
            }
            break;
        case 'S':
            window_system::Give_Button(window, true, 1, QPoint(2, 12));
            for (const int x : {30, 60, 90, 116})
                window_system::Give_Move(window, QPoint(x, 12));
            window_system::Give_Button(window, false, 1, QPoint(116, 12));
            break;
        case 'R':
            window_system::Give_Button(window, true, 3, right_of_text);
            window_system::Give_Button(window, false, 3, right_of_text, 20);
            break;
        case 'L':
            window_system::Give_Click(*window.label);
            break;
        case 'f':
            window_system::Give_Click_At(window, QPoint(2, 12));
            break;
        case 'N':
            window_system::Give_Click(*window.next);
            break;
        case 'W':
            window_system::Give_Click_At(window, QPoint(180, 120));
            break;
        case 'G':
            window_system::Give_Click(*window.greyed_button);
            break;
        case 'g':
            window_system::Give_Click(*window.greyed_field);
            break;
        case 'B':
            window_system::Give_Click_At(
                window, window.tabs->mapTo(&window, window.tabs->tabRect(1).center()));
            break;
        case 'C': // on its square, where it takes a click
            window_system::Give_Click_At(window, window.box->mapTo(&window, QPoint(6, 12)));
            break;
        case 'O':
            window_system::Give_Click(*window.open_button);
            break;
        case 'I':
            window_system::Give_Click_At(window, Row_At(window, 1));
            break;
        case 'J':
            window_system::Give_Click_At(window, Row_At(window, 1));
            window_system::Give_Button(window, true, 1, Row_At(window, 1), 20);
            window_system::Give_Button(window, false, 1, Row_At(window, 1), 20);
            break;
        case 'K':
            window_system::Give_Button(window, true, 1, Row_At(window, 0));
            for (const int row : {1, 2})
                window_system::Give_Move(window, Row_At(window, row));
            window_system::Give_Button(window, false, 1, Row_At(window, 2));
            break;
        case 'M':
        case 'U': {
            QWidget& over = step == u'M' ? static_cast<QWidget&>(*window.list) : *window.number;
            window_system::Give_Wheel(window, over.mapTo(&window, over.rect().center()));
            break;
        }
        case '<':
        case '>':
            window_system::Give_Key_Half(window, u' ', step == u'<');
            break;
        default:
            window_system::Give_Key(window, step);
        }
    }
}

const QString Typed = QStringLiteral("Station Z");

// A form with a field, asked for window through the gate and shown in its loop until it has had
// the focus a while; what its field then holds. own_step: a step of the program's own opens it.
QString Run_Form(QWidget& window, bool own_step) {
    std::optional<Program_Step> step;
    if (own_step)
        step.emplace();
    QDialog form(&window);
    auto* field = new QLineEdit(&form);
    int active_turns = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &form, [&] {
        if (form.isActiveWindow() && ++active_turns > 10)
            form.reject();
    });
    poll.start(20);
    Run_Box(form, &window, false, [&form] { form.reject(); });
    return field->text();
}

} // namespace

class Tst_Window_Action : public QObject {
    Q_OBJECT

private slots:
    void init() {
        Link_Busy = 0;
        Abort_Flag = 0;
    }

    // Keys given while the action runs, as the window system gives them to the window (a dispatch
    // of the action's brings them in): they reach the field the action leaves with the focus, in
    // order. Meanwhile the focus stays with the window, so that no key reaches the button that
    // stays open (Space would press it). What came before a box or form that the action asked for
    // answers nothing; while a job holds the link keys are not held; keys for another window are
    // that window's. A form that the user's command opens gets them; one that a step of the
    // program's own opens leaves them the window's.
    void keys_typed_while_it_runs_data() {
        QTest::addColumn<QString>("when");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("presses"); // of the button the focus fell to: Space presses it
        QTest::addColumn<QString>("other_field");
        QTest::addColumn<QString>("form_field");
        QTest::newRow("no box, no link") << "plain" << Typed << 0 << QString() << QString();
        QTest::newRow("the action asks a form") << "form" << QString() << 0 << QString() << Typed;
        QTest::newRow("a step of the program's own opens a form")
            << "program's form" << Typed << 0 << QString() << QString();
        QTest::newRow("a job holds the link") << "link" << QString() << 0 << QString() << QString();
        QTest::newRow("typed into another window")
            << "other" << QString() << 0 << Typed << QString();
    }
    void keys_typed_while_it_runs() {
        QFETCH(QString, when);
        QString form_field;
        Typing_Window window;
        Typing_Window other;
        other.move(300, 0);
        other.show();
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.start->setFocus();
        {
            const Window_Action action(&window, window.busy, {window.field, window.start});
            QCOMPARE(window.focusWidget(), &window);
            Set_Input_Focus(window.field);
            Link_Busy = when == QLatin1String("link") ? 1 : 0;
            QWidget& typed_into = when == QLatin1String("other") ? other : window;
            for (const QChar character : Typed)
                window_system::Give_Key(typed_into, character);
            if (when.endsWith(QLatin1String("form")))
                form_field = Run_Form(window, when != QLatin1String("form"));
            Link_Busy = 0;
        }
        QTEST(form_field, "form_field");
        QTEST(window.field->text(), "field");
        QCOMPARE(window.focusWidget(), window.field);
        QTEST(window.presses, "presses");
        QTEST(other.field->text(), "other_field");
    }

    // Another window of the program is not the action's: a click on its button presses it at once,
    // while the action runs, and the keys typed into the action's window still wait for its end.
    void a_click_on_another_window() {
        Typing_Window window;
        Typing_Window other;
        other.move(300, 0);
        other.show();
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.field->setFocus();
        {
            const Window_Action action(&window, window.busy, {window.field, window.start});
            window_system::Give_Click(*other.stays_open);
            QCOMPARE(other.presses, 1);
            window_system::Give_Key(window, u'a');
            QCOMPARE(window.field->text(), QString());
        }
        QCOMPARE(window.field->text(), QStringLiteral("a"));
        QCOMPARE(window.presses, 0);
    }

    // A click given while the action runs is kept among the keys: one into the field moves the
    // focus there at its turn, the caret where the click put it, and the keys after it go there;
    // after a click on anything else the keys are dropped, not given to the button the user left
    // (Space would press it). Tab moves the focus as at rest. A click into a field that the
    // action leaves closed goes nowhere, nor do the keys after it; a Space pressed before a click
    // on a button and let go after it presses nothing.
    void a_click_among_the_keys_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("field_closed"); // by the action, for good
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("start_presses");
        QTest::addColumn<int>("next_presses");
        QTest::addColumn<QString>("focus");
        const auto row = [](const char* name, const char* input, const char* field, int start,
                            int next, const char* focus, bool closed = false) {
            QTest::newRow(name) << QString::fromLatin1(input) << closed
                                << QString::fromLatin1(field) << start << next
                                << QString::fromLatin1(focus);
        };
        row("into the field, then Space", "F ", "12 ", 0, 0, "field");
        row("into the field, then letters", "Fab", "12ab", 0, 0, "field");
        row("at the field's left end", "fx", "x12", 0, 0, "field");
        row("alone: the focus moves", "F", "12", 0, 0, "field");
        row("Space before it stays with the button", " Fa", "12a", 1, 0, "field");
        row("on the next button, then Space", "N ", "12", 0, 0, "start");
        row("on the next button, then into the field", "N Fa", "12a", 0, 0, "field");
        row("into the field, then on the next button", "FaN b", "12a", 0, 0, "field");
        row("beside the controls, then Space", "W ", "12", 1, 0, "start");
        row("Space held over a click on the next button", "<N>", "12", 0, 0, "start");
        row("Tab in place of the click", "\t ", "12", 0, 1, "next");
        row("into a field that the action closes", "F ", "12", 0, 0, "start", true);
    }
    void a_click_among_the_keys() {
        QFETCH(QString, input);
        QFETCH(bool, field_closed);
        Clicked_Window window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.start->setFocus();
        {
            const Window_Action action(&window, window.busy,
                                       {window.field, window.start, window.next});
            if (field_closed)
                Set_Input_Enabled(window.field, false);
            Give_Input(window, input);
        }
        QTEST(window.field->text(), "field");
        QTEST(window.start_presses, "start_presses");
        QTEST(window.next_presses, "next_presses");
        QVERIFY(!window.start->isDown());
        const std::map<QString, QWidget*> controls = {{QStringLiteral("field"), window.field},
                                                      {QStringLiteral("start"), window.start},
                                                      {QStringLiteral("next"), window.next}};
        QFETCH(QString, focus);
        QCOMPARE(window.focusWidget(), controls.at(focus));
    }

    // A click into the field is given back whole, as it came, in its place among the keys: the
    // field does what it does at rest, and the keys after it act on that. A click on nothing that
    // takes the focus, or on a control greyed before the action, changes nothing: the keys go where
    // the focus is. A wheel turn steps the list or number under it and gives it the focus, as at
    // rest, and the keys after it go there. A click on a control the action leaves open acts in its
    // place among the keys, as at rest: the tab, the check, the row or the press it gives, the
    // focus where it puts it, and the keys after it go there. Each row runs at rest as well.
    void a_click_as_given_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("from_field"); // the focus in the field, at its end; else on start
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("start_presses");
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("open"); // Clicked_Window::Open_State
        const auto row = [](const char* name, const char* input, bool from_field, const char* field,
                            const char* focus, int start_presses = 0, const char* list = "1 sec",
                            int number = 3,
                            const char* open = "tab 0, box 0, row 0, pressed 0, opened 0") {
            QTest::newRow(name) << QString::fromUtf8(input) << from_field
                                << QString::fromLatin1(field) << QString::fromLatin1(focus)
                                << start_presses << QString::fromLatin1(list) << number
                                << QString::fromLatin1(open);
        };
        const auto open_row = [&row](const char* name, const char* input, const char* field,
                                     const char* focus, int start_presses, const char* open) {
            row(name, input, false, field, focus, start_presses, "1 sec", 3, open);
        };
        row("a double click on a word, then a word", "D999", false, "12345 999", "field");
        row("a triple click, then a word", "T999", false, "999", "field");
        row("dragged across the text, then a letter", "Sx", false, "x", "field");
        row("a right click, Escape, then letters",
            "R\x1b"
            "ab",
            false, "12345 678ab", "field");
        row("on an empty spot, the focus in the field", "W9", true, "12345 6789", "field");
        row("on the label, the focus in the field", "L9", true, "12345 6789", "field");
        row("on the label, then Space", "L ", false, "12345 678", "start", 1);
        row("a wheel turn over the list, then 9", "M9", true, "12345 678", "list", 0, "2 sec");
        row("a wheel turn over the number field alone", "U", true, "12345 678", "number", 0,
            "1 sec", 2);
        row("on the greyed button, then 9", "G9", true, "12345 6789", "field");
        row("into the greyed field, then 9", "g9", true, "12345 6789", "field");
        row("on the greyed button, then a wheel turn over the list", "GM", true, "12345 678",
            "list", 0, "2 sec");
        row("on the next button, then a wheel turn over the list and 9", "NM9", true, "12345 678",
            "list", 0, "2 sec");
        open_row("on a tab, then Right", "B→", "12345 678", "tabs", 0,
                 "tab 2, box 0, row 0, pressed 0, opened 0");
        open_row("Space, then on a tab and Right", " B→", "12345 678", "tabs", 1,
                 "tab 2, box 0, row 0, pressed 0, opened 0");
        open_row("on a tab, then into the field and 9", "BF9", "12345 6798", "field", 0,
                 "tab 1, box 0, row 0, pressed 0, opened 0");
        open_row("on the next button, then on a tab and Right", "NB→", "12345 678", "tabs", 0,
                 "tab 2, box 0, row 0, pressed 0, opened 0");
        open_row("on the check box, then Space", "C ", "12345 678", "box", 0,
                 "tab 0, box 0, row 0, pressed 0, opened 0");
        open_row("on the check box, then 9", "C9", "12345 678", "box", 0,
                 "tab 0, box 1, row 0, pressed 0, opened 0");
        open_row("on the button, then Space", "O ", "12345 678", "open button", 0,
                 "tab 0, box 0, row 0, pressed 2, opened 0");
        open_row("on a row of the list, then Down", "I↓", "12345 678", "items", 0,
                 "tab 0, box 0, row 2, pressed 0, opened 0");
        open_row("a double click on a row of the list", "J", "12345 678", "items", 0,
                 "tab 0, box 0, row 1, pressed 0, opened 1");
        open_row("dragged down the list", "K", "12345 678", "items", 0,
                 "tab 0, box 0, row 2, pressed 0, opened 0");
    }
    void a_click_as_given() {
        QFETCH(QString, input);
        QFETCH(bool, from_field);
        for (const bool during : {false, true}) {
            const QString when =
                during ? QStringLiteral("during the action: ") : QStringLiteral("at rest: ");
            Clicked_Window window;
            window.field->setText(QStringLiteral("12345 678"));
            window.show();
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            if (from_field)
                window.field->setFocus();
            else
                window.start->setFocus();
            {
                std::optional<Window_Action> action;
                if (during)
                    action.emplace(&window, window.busy,
                                   QList<QWidget*>{window.field, window.start, window.next,
                                                   window.panel, window.greyed_button,
                                                   window.greyed_field});
                Give_Input(window, input);
            }
            QCoreApplication::processEvents();
            QVERIFY2(window.isVisible(), qPrintable(when));
            QVERIFY2(!QApplication::activePopupWidget(), qPrintable(when));
            QFETCH(QString, field);
            QCOMPARE(when + window.field->text(), when + field);
            QFETCH(int, start_presses);
            QCOMPARE(window.start_presses, start_presses);
            QFETCH(QString, list);
            QCOMPARE(when + window.list->currentText(), when + list);
            QFETCH(int, number);
            QCOMPARE(window.number->value(), number);
            QFETCH(QString, open);
            QCOMPARE(when + window.Open_State(), when + open);
            const std::map<QString, QWidget*> controls = {
                {QStringLiteral("field"), window.field},
                {QStringLiteral("start"), window.start},
                {QStringLiteral("list"), window.list},
                {QStringLiteral("number"), window.number},
                {QStringLiteral("tabs"), window.tabs},
                {QStringLiteral("box"), window.box},
                {QStringLiteral("open button"), window.open_button},
                {QStringLiteral("items"), window.items}};
            QFETCH(QString, focus);
            QVERIFY2(window.focusWidget() == controls.at(focus), qPrintable(when + focus));
        }
    }

    void holds_the_inputs_and_gives_them_back() {
        Action_Window window;
        window.closed_input->setEnabled(false);
        Abort_Flag = 1; // left from before: not this action's stop
        {
            const Window_Action action(&window, window.busy,
                                       {window.open_input, window.closed_input, nullptr});
            QVERIFY(action.Owns());
            QCOMPARE(window.busy, 1);
            QCOMPARE(Abort_Flag, 0);
            QVERIFY(!window.open_input->isEnabled());
            QVERIFY(!window.closed_input->isEnabled());
            // A second action of the window does nothing, its inputs included.
            const Window_Action second(&window, window.busy, {window.open_input});
            QVERIFY(!second.Owns());
        }
        QCOMPARE(window.busy, 0);
        QVERIFY(window.open_input->isEnabled());
        QVERIFY(!window.closed_input->isEnabled());
    }

    void what_the_action_opens_or_closes_waits_for_its_end() {
        Action_Window window;
        window.closed_input->setEnabled(false);
        {
            const Window_Action action(&window, window.busy,
                                       {window.open_input, window.closed_input});
            Set_Input_Enabled(window.open_input, false);
            Set_Input_Enabled(window.closed_input, true);
            QVERIFY(!window.closed_input->isEnabled());
        }
        QVERIFY(!window.open_input->isEnabled());
        QVERIFY(window.closed_input->isEnabled());
        // At rest the change is made at once.
        Set_Input_Enabled(window.open_input, true);
        QVERIFY(window.open_input->isEnabled());
    }

    void a_close_during_the_action_data() {
        QTest::addColumn<bool>("on_the_link"); // a job on the link runs as the close comes
        QTest::addColumn<bool>("closed");
        QTest::newRow("no job on the link: closed after the action") << false << true;
        QTest::newRow("the job on the link ends by it: the window stays") << true << false;
    }
    void a_close_during_the_action() {
        QFETCH(bool, on_the_link);
        QFETCH(bool, closed);
        Action_Window window;
        window.show();
        {
            const Window_Action action(&window, window.busy, {window.open_input});
            Link_Busy = on_the_link ? 1 : 0;
            window.close();
            QVERIFY(window.isVisible());
            QCOMPARE(Abort_Flag, 1);
            // The job's guard clears the stop it ended by.
            if (on_the_link) {
                Link_Busy = 0;
                Abort_Flag = 0;
            }
        }
        QCOMPARE(window.closes, closed ? 1 : 0);
        QCOMPARE(window.isVisible(), !closed);
        QCOMPARE(Abort_Flag, 0);
        QCOMPARE(window.busy, 0);
    }

    // A box that a step asks for: the Close the user queued before it reaches the window first,
    // and is kept; the box is then not shown and answers as it changes nothing, whatever its
    // default; the window closes after the action. A box of a page of the window counts as its.
    void a_box_after_a_close_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("default_button");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("by_a_page");
        const auto row = [](const char* name, Msg_Buttons buttons, Msg_Result default_button,
                            Msg_Result answer, bool by_a_page = false) {
            QTest::newRow(name) << int(buttons) << int(default_button) << int(answer) << by_a_page;
        };
        row("telling", Msg_Buttons::Ok, Msg_Result::Ok, Msg_Result::Ok);
        row("yes/no, default yes", Msg_Buttons::Yes_No, Msg_Result::Yes, Msg_Result::No);
        row("yes/no, by a page", Msg_Buttons::Yes_No, Msg_Result::Yes, Msg_Result::No, true);
        row("ok/cancel, default ok", Msg_Buttons::Ok_Cancel, Msg_Result::Ok, Msg_Result::Cancel);
        row("yes/no/cancel", Msg_Buttons::Yes_No_Cancel, Msg_Result::Yes, Msg_Result::Cancel);
        row("retry/cancel", Msg_Buttons::Retry_Cancel, Msg_Result::Retry, Msg_Result::Cancel);
    }
    void a_box_after_a_close() {
        QFETCH(int, buttons);
        QFETCH(int, default_button);
        QFETCH(int, answer);
        QFETCH(bool, by_a_page);
        Action_Window window;
        window.show();
        QList<Msg_Box_Request> shown;
        const Scoped_Service<Msg_Box_Fn> boxes(Msg_Box_Service(),
                                               [&shown](const Msg_Box_Request& request) {
                                                   shown.append(request);
                                                   return request.default_button;
                                               });
        Msg_Result got = Msg_Result::Ok;
        {
            const Window_Action action(&window, window.busy, {window.open_input});
            QMetaObject::invokeMethod(
                &window, [&window] { window.close(); }, Qt::QueuedConnection);
            QWidget* owner = by_a_page ? static_cast<QWidget*>(window.open_input) : &window;
            got = Msg_Box({QStringLiteral("?"), Msg_Caption, static_cast<Msg_Buttons>(buttons),
                           Msg_Icon::Question, static_cast<Msg_Result>(default_button), owner});
            QVERIFY(window.isVisible());
        }
        QCOMPARE(shown.size(), 0);
        QCOMPARE(got, static_cast<Msg_Result>(answer));
        QCOMPARE(window.closes, 1);
        QCOMPARE(Abort_Flag, 0);
    }

    // Boxes that still show: no close came; the close ended a job on the link, whose failure the
    // window tells while it lives; a step failed after a kept close, which must not pass for a
    // success; the box belongs to a window that runs no action; no action runs.
    void boxes_that_show_data() {
        QTest::addColumn<QString>("when");
        QTest::newRow("no close") << "no close";
        QTest::newRow("a failure after a kept close") << "failure";
        QTest::newRow("a close that ended a job on the link") << "link";
        QTest::newRow("another window's box") << "other";
        QTest::newRow("no action") << "none";
    }
    void boxes_that_show() {
        QFETCH(QString, when);
        Action_Window window;
        Action_Window other;
        window.show();
        other.show();
        int shown = 0;
        const Scoped_Service<Msg_Box_Fn> boxes(Msg_Box_Service(),
                                               [&shown](const Msg_Box_Request& request) {
                                                   ++shown;
                                                   return request.default_button;
                                               });
        {
            std::optional<Window_Action> action;
            if (when != QLatin1String("none"))
                action.emplace(&window, window.busy, QList<QWidget*>{window.open_input});
            if (when != QLatin1String("no close")) {
                Link_Busy = when == QLatin1String("link") ? 1 : 0;
                QMetaObject::invokeMethod(
                    &window, [&window] { window.close(); }, Qt::QueuedConnection);
            }
            QWidget* owner = when == QLatin1String("other") ? &other : &window;
            if (when == QLatin1String("failure"))
                QCOMPARE(Msg_Box(QStringLiteral("!"), Msg_Caption, Msg_Buttons::Ok, Msg_Icon::None,
                                 owner, Msg_Kind::Failure),
                         Msg_Result::Ok);
            else
                QCOMPARE(Msg_Box(QStringLiteral("?"), Msg_Caption, Msg_Buttons::Yes_No,
                                 Msg_Icon::Question, owner),
                         Msg_Result::No);
            QCOMPARE(shown, 1);
            Link_Busy = 0;
            Abort_Flag = 0;
        }
        QCoreApplication::processEvents();
        QCOMPARE(window.isVisible(),
                 when == QLatin1String("link") || when == QLatin1String("no close"));
    }
};

QTEST_MAIN(Tst_Window_Action)
#include "tst_window_action.moc"
