// What the user does to a form: dialog keys, the close box, choices and typing, against what the
// program does to the same controls.
#include "fixture_forms.h"
#include "support/pasting.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

namespace {
// Waiting for activation matters because setFocus gives a widget the real keyboard focus only in
// the active window. Tests that type, check selections or ask hasFocus depend on it.
void Show(QWidget& form) {
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
}

// A click on the item of the list's open drop-down, as the user picks it.
void Pick_In_Drop_Down(QComboBox* combo, int row) {
    combo->showPopup();
    // The view sits in a popup window of its own, so the wait is for view->window() and not for
    // the form. Item rectangles are reliable once that window is shown and laid out.
    QAbstractItemView* view = combo->view();
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    // visualRect counts from the viewport's corner, so the click has to go to the viewport and not
    // to the view around it.
    const QPoint where = view->visualRect(view->model()->index(row, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, where);
    // The popup closes through the event loop. Waiting for it ensures that the choice is finished
    // before the caller reads the recorded selections.
    QTRY_VERIFY(!view->window()->isVisible());
}

// Sends a press and a release for each character and does not empty the field first. Text goes in
// at the caret, or over the selection where taking the focus selects everything.
void Type_Into(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    QTest::keyClicks(edit, text);
}
} // namespace

// Each test builds its own form, so the counters and lists in which the form notes its handler
// calls start out empty. A test then acts once as the program, through setters, and once as the
// user, through synthetic key, mouse or input method events, and compares what was noted. The
// window has to be shown and active before keys are sent. Qt Test runs the slots and feeds them
// the rows of the matching _data slots.
class Tst_Form_Input : public QObject {
    Q_OBJECT

private slots:
    // The column commands says whether the buttons carry the ids 1 and 2, focus names the control
    // that gets the key, and the last two columns hold how often each button's handler must run.
    // Zero in both means that the key has no effect on either button.
    void dialog_keys_data() {
        QTest::addColumn<bool>("commands");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("ok_enabled");
        QTest::addColumn<int>("ok");
        QTest::addColumn<int>("cancel");

        const QString edit = QStringLiteral("txtName");
        const QString ok = QStringLiteral("cmdOK");
        const QString cancel = QStringLiteral("cmdCancel");
        // With an edit focused and no command ids there is nothing for Return or Escape to press.
        // The form must still stay open, which the checks at the end of the test cover for every
        // row.
        QTest::newRow("no id 1: Return") << false << int(Qt::Key_Return) << edit << true << 0 << 0;
        QTest::newRow("no id 2: Escape") << false << int(Qt::Key_Escape) << edit << true << 0 << 0;
        QTest::newRow("Return presses id 1")
            << true << int(Qt::Key_Return) << edit << true << 1 << 0;
        QTest::newRow("keypad Enter presses id 1")
            << true << int(Qt::Key_Enter) << edit << true << 1 << 0;
        QTest::newRow("Escape presses id 2")
            << true << int(Qt::Key_Escape) << edit << true << 0 << 1;
        // A disabled button swallows the command: neither handler runs, and the key does not go on
        // to the other button.
        QTest::newRow("disabled id 1 is not pressed")
            << true << int(Qt::Key_Return) << edit << false << 0 << 0;
        // A focused push button takes Return and Enter itself, as Space.
        QTest::newRow("Return on the focused id 2 presses it")
            << true << int(Qt::Key_Return) << cancel << true << 0 << 1;
        QTest::newRow("Return on the focused id 1 presses it once")
            << true << int(Qt::Key_Return) << ok << true << 1 << 0;
        QTest::newRow("keypad Enter on a focused button presses it")
            << true << int(Qt::Key_Enter) << cancel << true << 0 << 1;
        QTest::newRow("no id 1: Return on a focused button presses it")
            << false << int(Qt::Key_Return) << cancel << true << 0 << 1;
        QTest::newRow("Space on a focused button presses it")
            << false << int(Qt::Key_Space) << ok << true << 1 << 0;
        // Return and Enter are taken by the focused button, but Escape is not: with the focus on
        // cmdOK it still runs the cancel handler and leaves OK at 0.
        QTest::newRow("Escape on a focused button is still id 2")
            << true << int(Qt::Key_Escape) << ok << true << 0 << 1;
    }

    void dialog_keys() {
        QFETCH(bool, commands);
        QFETCH(int, key);
        QFETCH(QString, focus);
        QFETCH(bool, ok_enabled);
        Command_Form form(commands ? Command_Form::Ids::Commands : Command_Form::Ids::Plain,
                          Command_Form::Close_Box::Default);
        // Disabled before the form is shown, so the button is out of play when the window becomes
        // active and the focus is given out.
        form.Control(QStringLiteral("cmdOK"))->setEnabled(ok_enabled);
        Show(form);
        QWidget* target = form.Control(focus);
        target->setFocus();

        // A real Enter key on the keypad arrives with the keypad modifier, and the main Return key
        // without it. Sending Enter bare would test a key press that a keyboard does not produce.
        QTest::keyClick(target, static_cast<Qt::Key>(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);

        QTEST(form.ok, "ok");
        QTEST(form.cancel, "cancel");
        QVERIFY2(form.isVisible(), "the dialog's own Enter or Escape handling closed the form");
        // Being visible and being known as a form are separate things, so a form that was dropped
        // from the program's records but still showed would be caught here.
        QVERIFY(Form_Exists(&form));
    }

    // Return held down on a focused button presses it once, as Space does: its repeats press
    // nothing, neither the button nor the form's command 1.
    void held_return_on_a_focused_button() {
        // The form has ids 1 and 2, so a repeat that the focused button lets through would show up
        // as a press of OK. That is why both counters are checked at the end.
        Command_Form form(Command_Form::Ids::Commands, Command_Form::Close_Box::Default);
        Show(form);
        QWidget* cancel = form.Control(QStringLiteral("cmdCancel"));
        cancel->setFocus();
        // One true press followed by two that are marked as repeats. The events are built by hand
        // because keyClick cannot set the repeat flag.
        for (const bool repeat : {false, true, true}) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                            repeat);
            QApplication::sendEvent(cancel, &press);
        }
        QTest::keyRelease(cancel, Qt::Key_Return);
        QCOMPARE(form.cancel, 1);
        QCOMPARE(form.ok, 0);
    }

    // The display repeats a held key as a release and a press of one time; where Qt does not find
    // both at once it does not mark them. Such a press is a repeat all the same; a press of a time
    // of its own, after the release, is the user's again.
    void held_return_with_unmarked_repeats() {
        Command_Form form(Command_Form::Ids::Commands, Command_Form::Close_Box::Default);
        Show(form);
        QWidget* cancel = form.Control(QStringLiteral("cmdCancel"));
        cancel->setFocus();
        // Passed as the native scan code, so that the events look like those of a physical key and
        // carry more than Qt's own key value.
        constexpr quint32 Return_Code = 36;
        // The repeat flag is left at its default of false and the time is set by hand. What tells
        // a repeat from a new press is then the time it shares with the release before it.
        const auto give = [cancel](QEvent::Type type, quint64 time) {
            QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier, Return_Code, 0, 0,
                          QStringLiteral("\r"));
            key.setTimestamp(time);
            QApplication::sendEvent(cancel, &key);
        };
        give(QEvent::KeyPress, 1000);
        // The times run 1500, 1533 and so on up to 2490, which makes 31 pairs. In each pair the
        // release and the press bear the same time, so none of the 31 presses may count.
        for (quint64 time = 1500; time < 2500; time += 33) {
            give(QEvent::KeyRelease, time);
            give(QEvent::KeyPress, time);
        }
        // This release has no press of the same time after it, so the key is up for good. The
        // count is still 1, from the press at 1000.
        give(QEvent::KeyRelease, 2600);
        QCOMPARE(form.cancel, 1);
        // 2900 differs from the release at 2600, so this is a press of its own and brings the
        // count to 2. Code that ignored every later press would fail here.
        give(QEvent::KeyPress, 2900);
        give(QEvent::KeyRelease, 2950);
        QCOMPARE(form.cancel, 2);
        QCOMPARE(form.ok, 0);
    }

    void close_box_data() {
        QTest::addColumn<bool>("routed");
        QTest::newRow("routed to the form's handler") << true;
        QTest::newRow("without a route it closes") << false;
    }

    // With a route the request to close turns into one call of the handler and the form stays
    // open; without one the form closes. The window is closed by the program here, which takes the
    // same path as the user's close box.
    void close_box() {
        QFETCH(bool, routed);
        Command_Form form(Command_Form::Ids::Commands, routed ? Command_Form::Close_Box::Routed
                                                              : Command_Form::Close_Box::Default);
        Show(form);

        form.close(); // what the close box, the system menu and Alt+F4 send

        QCOMPARE(form.close_route, routed ? 1 : 0);
        QCOMPARE(form.ok + form.cancel, 0); // no button handler runs for the close box
        QCOMPARE(form.isVisible(), routed);
        // The form object lives on the stack until the test ends, so its address can still be
        // asked about after closing. Without a route it must no longer count as an existing form.
        QCOMPARE(Form_Exists(&form), routed);
    }

    void combo_choice_by_user_only() {
        Events_Form form;
        Show(form);
        auto* combo = form.Control<QComboBox>(QStringLiteral("cbKind"));
        // No item is chosen at the start, so setting index 1 below is a real change and would
        // raise an event if selections by program were passed on.
        QCOMPARE(combo->currentIndex(), -1);

        combo->setCurrentIndex(1);
        // Adding an item must neither move the selection nor raise an event, so index 1 is checked
        // again afterwards.
        Add_Combo_Item(combo, QStringLiteral("Virtuell"));
        QCOMPARE(combo->currentIndex(), 1);
        QVERIFY2(form.selections.isEmpty(), "a selection by program raised CBN_SELCHANGE");

        combo->setFocus();
        // The down arrow moves the choice from 1 to 2. The list then holds that one entry, which
        // shows that the user's move was reported and the program's earlier ones were not added
        // late.
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(form.selections, QList<int>{2});
    }

    // Picking the shown item again raises nothing, also after a selection by program; another
    // item does, each time.
    void combo_repick_of_the_shown_item() {
        Events_Form form;
        Show(form);
        auto* combo = form.Control<QComboBox>(QStringLiteral("cbKind"));

        // The first pick goes from no choice to 1 and is reported; the second finds 1 already
        // shown and is not.
        Pick_In_Drop_Down(combo, 1);
        Pick_In_Drop_Down(combo, 1);
        QCOMPARE(form.selections, QList<int>{1});

        // The selection by program has to count as the shown item. If the form compared with the
        // user's last pick, which was 1, the pick of 2 below would be reported by mistake.
        combo->setCurrentIndex(2);
        Pick_In_Drop_Down(combo, 2);
        QCOMPARE(form.selections, QList<int>{1});

        // The list goes from 2 to 0 by mouse and from 0 to 1 by key, and both are reported. The
        // last 1 was reported once before, so it is the item shown just before that matters, not
        // the history.
        Pick_In_Drop_Down(combo, 0);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(form.selections, QList<int>({1, 0, 1}));
    }

    void tab_choice_by_user_only() {
        Events_Form form;
        auto* tab = form.Control<QTabBar>(QStringLiteral("Tab"));
        // Adding the first tab to an empty bar makes it the current one, which is a change by
        // program too. The check for an empty list below covers this as well as setCurrentIndex.
        for (const char* text : {"Allgemein", "Kommunikation", "Messkanäle"})
            tab->addTab(QString::fromUtf8(text));
        Show(form);

        tab->setCurrentIndex(2);
        QVERIFY2(form.tabs.isEmpty(), "a tab chosen by program raised TCN_SELCHANGE");

        // Tab 1 is not the current one, since the program chose 2, so the click is a real change.
        // The tabs were added before the form was shown, which lets tabRect give their laid-out
        // places.
        QTest::mouseClick(tab, Qt::LeftButton, {}, tab->tabRect(1).center());
        QCOMPARE(form.tabs, QList<int>{1});
    }

    void clicks_by_user_carry_the_row() {
        Events_Form form;
        Show(form);
        auto* active = form.Control<QCheckBox>(QStringLiteral("chkActive"));

        // Checking the box by program runs no click handler. The mouse click that follows takes
        // the check away again, so both the count of 1 and the cleared box prove that it went
        // through.
        active->setChecked(true);
        QCOMPARE(form.active_clicks, 0);
        QTest::mouseClick(active, Qt::LeftButton);
        QCOMPARE(form.active_clicks, 1);
        QVERIFY(!active->isChecked());

        // The boxes share one handler, which gets the index of the clicked one. Clicking 2 before
        // 0 makes the order in the list significant and rules out a value that is merely counted
        // up.
        QTest::mouseClick(form.Control(QStringLiteral("chkRow"), 2), Qt::LeftButton);
        QTest::mouseClick(form.Control(QStringLiteral("chkRow"), 0), Qt::LeftButton);
        QCOMPARE(form.rows, (QList<int>{2, 0}));
    }

    // Unlike clicks and choices, a text change is reported whoever makes it. setText counts once
    // for the whole word and typing counts once a character: 1 + 2 = 3.
    void text_change_also_by_program() {
        Events_Form form;
        Show(form);
        auto* name = form.Control<QLineEdit>(QStringLiteral("txtName"));

        name->setText(QStringLiteral("Station"));
        QCOMPARE(form.name_changes, 1);
        Type_Into(name, QStringLiteral("ab"));
        QCOMPARE(form.name_changes, 3);
    }

    void typing_limit_keeps_text_set_by_program() {
        Events_Form form;
        Show(form);
        auto* edit = form.Control<QLineEdit>(QStringLiteral("txtShort"));
        // 40 characters are twice the limit of 20 for this field. QLineEdit's own maximum length
        // would cut text set by the program as well, which the next check does not allow.
        const QString forty = QStringLiteral("0123456789").repeated(4);

        edit->setText(forty);
        QCOMPARE(edit->text(), forty);
        edit->setFocus();
        // This field selects its whole text on focus, so without this step the x would replace all
        // 40 characters. Going to the end without marking drops the selection and puts the caret
        // behind the text.
        edit->end(false);
        QTest::keyClicks(edit, QStringLiteral("xy"));
        QCOMPARE(edit->text(), forty);

        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), forty.left(39)); // deleting is never held back

        // Now the limit shows itself: of 26 letters typed, a to t are taken and the last six are
        // dropped one by one.
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
        QCOMPARE(edit->text(), QStringLiteral("abcdefghijklmnopqrst"));

        // A paste beyond the limit is refused whole: no text is kept shortened.
        edit->clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), QString());
        // Exactly 20 letters, the largest paste that fits the empty field. Together with the 26
        // refused above it fixes the limit from both sides.
        QGuiApplication::clipboard()->setText(QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    }

    void select_all_on_focus() {
        Events_Form form;
        Show(form);
        auto* selecting = form.Control<QLineEdit>(QStringLiteral("txtShort"));
        auto* plain = form.Control<QLineEdit>(QStringLiteral("txtName"));
        selecting->setText(QStringLiteral("Wind"));
        plain->setText(QStringLiteral("Regen"));

        // A plain QLineEdit does not select its text when focus comes by mouse, so the selection
        // found here comes from the field's own style.
        selecting->setFocus(Qt::MouseFocusReason);
        QCOMPARE(selecting->selectedText(), QStringLiteral("Wind"));
        // The opposite case: QLineEdit by itself selects everything when focus comes by Tab, and
        // an edit without the style must not do so.
        plain->setFocus(Qt::TabFocusReason);
        QVERIFY2(!plain->hasSelectedText(), "an edit without the style selected its text");
    }

    // A real focus selects the whole text of a field that selects on focus; its own context menu
    // closing is none: caret and selection stay as the menu left them.
    void select_all_only_on_a_real_focus_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("selects");
        for (const char* way : {"Tab", "Backtab", "click", "shortcut", "window activated"})
            QTest::newRow(way) << QString::fromLatin1(way) << true;
        for (const char* way : {"menu left by Escape", "menu's copy"})
            QTest::newRow(way) << QString::fromLatin1(way) << false;
    }

    // The field starts with in selected out of Wind and the caret at 3. A way that selects all
    // must end with Wind and the caret at 4, so the two outcomes cannot be confused. The branches
    // differ in how the focus leaves and comes back.
    void select_all_only_on_a_real_focus() {
        QFETCH(QString, way);
        QFETCH(bool, selects);
        Events_Form form;
        Show(form);
        auto* field = form.Control<QLineEdit>(QStringLiteral("txtShort"));
        auto* before = form.Control<QLineEdit>(QStringLiteral("txtName"));
        auto* after = form.Control<QLineEdit>(QStringLiteral("txtDigits"));
        field->setText(QStringLiteral("Wind"));
        field->setFocus();
        field->setSelection(1, 2);
        if (way == QLatin1String("Tab")) {
            before->setFocus();
            // The Tab order puts this field between txtName and txtDigits, so Tab from the one and
            // Backtab from the other both arrive here.
            QTest::keyClick(before, Qt::Key_Tab);
        } else if (way == QLatin1String("Backtab")) {
            after->setFocus();
            QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
        } else if (way == QLatin1String("click")) {
            // Between the letters: the press alone would put the caret there.
            before->setFocus();
            // The point lies just right of Wi, inside the word. If the click set the caret after
            // the text was selected, the selection would be gone and the caret would stand in the
            // middle.
            const int x = field->fontMetrics().horizontalAdvance(QStringLiteral("Wi")) + 4;
            QTest::mouseClick(field, Qt::LeftButton, {}, {x, field->height() / 2});
        } else if (way == QLatin1String("shortcut")) {
            before->setFocus();
            field->setFocus(Qt::ShortcutFocusReason);
        } else if (way == QLatin1String("window activated")) {
            // The field stays the focus widget of its own window while the other one is active, so
            // bringing the form back gives it the focus again without any setFocus. The second
            // window is destroyed at the end of the branch, after the form is active.
            QWidget other;
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            form.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&form));
        } else {
            QMenu* menu = Open_Context_Menu(field);
            QVERIFY(menu);
            if (way == QLatin1String("menu's copy")) {
                QAction* copy = nullptr;
                // The menu text may carry its shortcut behind a tab character, so the part in
                // front is compared. The comparison goes through Qt's own translation, which keeps
                // it working when Qt's texts are translated.
                for (QAction* action : menu->actions())
                    if (action->text().section(u'\t', 0, 0) == QLineEdit::tr("&Copy"))
                        copy = action;
                QVERIFY(copy);
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(copy).center());
                // The clipboard holds in, so the menu's command worked on the part selection. Had
                // the closing menu selected all first, it would hold the whole word.
                QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("in"));
            } else {
                QTest::keyClick(menu, Qt::Key_Escape);
            }
            QVERIFY(!menu->isVisible());
        }
        // Checked before the selection, since a field that did not get the focus back would keep
        // its old selection and pass the menu rows for the wrong reason.
        QVERIFY(field->hasFocus());
        QCOMPARE(field->selectedText(), selects ? QStringLiteral("Wind") : QStringLiteral("in"));
        QCOMPARE(field->cursorPosition(), selects ? 4 : 3);
    }

    void digits_only_and_capitals() {
        Events_Form form;
        Show(form);

        auto* digits = form.Control<QLineEdit>(QStringLiteral("txtDigits"));
        // The letters, the hyphen and the point are dropped, which leaves 123456789, and the limit
        // of five stops the typing after 12345. A dropped character does not use up any of the
        // five.
        Type_Into(digits, QStringLiteral("1a2-b3.456789"));
        QCOMPARE(digits->text(), QStringLiteral("12345"));
        digits->setText(QStringLiteral("x9"));
        QCOMPARE(digits->text(), QStringLiteral("x9")); // the program may set anything

        auto* unit = form.Control<QLineEdit>(QStringLiteral("txtUnit"));
        // Typed letters are turned into capitals and the slash passes unchanged.
        Type_Into(unit, QStringLiteral("m/s"));
        QCOMPARE(unit->text(), QStringLiteral("M/S"));
    }

    // The rule judges the text the field would hold: a comma typed anywhere, or over a
    // selection, is dropped where the field would then hold two.
    void key_rule_judges_what_the_field_would_hold() {
        Events_Form form;
        Show(form);
        auto* unit = form.Control<QLineEdit>(QStringLiteral("txtUnit"));

        // Of the four keys the quote is refused and the letters become capitals, which leaves A,B.
        Type_Into(unit, QStringLiteral("a,\"b"));
        QGuiApplication::clipboard()->setText(QStringLiteral("xyz"));
        QTest::keyClick(unit, Qt::Key_V, Qt::ControlModifier); // does nothing in a ruled field
        // A paste at the end would have given A,BXYZ. This is about Ctrl+V; the test of pasted
        // text further down uses Shift+Insert, which does put text into this field.
        QCOMPARE(unit->text(), QStringLiteral("A,B"));
        QTest::keyClick(unit, Qt::Key_Home);
        // With the caret at the start the comma would give ,A,B and so a second comma. A rule that
        // looked only at the text left of the caret would let it through.
        QTest::keyClick(unit, Qt::Key_Comma);
        QCOMPARE(unit->text(), QStringLiteral("A,B"));
        // B is selected, and a comma over it would give A,, with two commas. The key is refused as
        // a whole, so the selected B stays in the field as well.
        unit->setSelection(2, 1);
        QTest::keyClick(unit, Qt::Key_Comma);
        QCOMPARE(unit->text(), QStringLiteral("A,B"));
        // The selection covers A and the comma. The old comma goes as the new one comes, so the
        // field holds a single one and the key is taken.
        unit->setSelection(0, 2); // over the comma: one stays
        QTest::keyClick(unit, Qt::Key_Comma);
        QCOMPARE(unit->text(), QStringLiteral(",B"));
        // The caret stands behind the comma at position 1, so Backspace removes the comma and
        // leaves B. Deleting is not held back by the rule.
        QTest::keyClick(unit, Qt::Key_Backspace);
        QCOMPARE(unit->text(), QStringLiteral("B"));
        unit->setText(QStringLiteral("\"1,5,\""));
        QCOMPARE(unit->text(), QStringLiteral("\"1,5,\"")); // rules see typing only
    }

    // Redo by its key, of a selection typed over with the caret at its start: Qt then reports a
    // selection starting before the text, and the next key still goes in at the caret.
    void key_after_redo_by_key_goes_in_at_the_caret() {
        Events_Form form;
        Show(form);
        auto* name = form.Control<QLineEdit>(QStringLiteral("txtName"));
        Type_Into(name, QStringLiteral("ab"));
        // Marks the b from right to left, which leaves the caret in front of it at position 1.
        // Marking it the other way would put the caret behind it and miss the case.
        QTest::keyClick(name, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(name, Qt::Key_C);
        QTest::keySequence(name, QKeySequence::Undo);
        QCOMPARE(name->text(), QStringLiteral("ab"));
        // Undo brings back ab and redo puts the c in place of the b again. The d typed next must
        // land at position 2, behind the c, which gives acd and a caret at 3.
        QTest::keySequence(name, QKeySequence::Redo);
        QCOMPARE(name->text(), QStringLiteral("ac"));
        QTest::keyClick(name, Qt::Key_D);
        QCOMPARE(name->text(), QStringLiteral("acd"));
        QCOMPARE(name->cursorPosition(), 3);
    }

    // Text that comes in otherwise than by keys meets the same rules, the edit's own first: taken
    // whole, or refused whole where a rule refuses or would change any character.
    void pasted_and_composed_text_is_taken_whole_or_refused_data() {
        // The result is what must stand in an empty field afterwards: the text itself, or nothing
        // when it is refused. Capitals are the exception to a change that refuses, as 1,5 m is
        // taken and becomes 1,5 M, while one quote in the text refuses all of it.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("the rule takes it") << "txtUnit"
                                           << "1,5 m"
                                           << "1,5 M";
        QTest::newRow("the rule drops a character") << "txtUnit"
                                                    << "1,5 \"m\""
                                                    << "";
        QTest::newRow("the rule refuses the result") << "txtUnit"
                                                     << "1,5,6"
                                                     << "";
        QTest::newRow("digits") << "txtDigits"
                                << "123"
                                << "123";
        QTest::newRow("a letter refuses") << "txtDigits"
                                          << "12a"
                                          << "";
        // Six digits are one more than the field holds. Typed by key the first five would stay,
        // but text that arrives in one piece is not shortened.
        QTest::newRow("past the limit refuses") << "txtDigits"
                                                << "123456"
                                                << "";
        QTest::newRow("quotes only") << "txtUnit"
                                     << "\"\""
                                     << "";
    }

    void pasted_and_composed_text_is_taken_whole_or_refused() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, result);
        // Each row runs once through the clipboard and once through an input method. The form is
        // built anew for each run, so text left by the first cannot count in the second.
        for (const bool composed : {false, true}) {
            Events_Form form;
            Show(form);
            auto* edit = form.Control<QLineEdit>(field);
            edit->setFocus();
            if (composed) {
                // A commit string without any composing before it is how an input method delivers
                // finished text in one event.
                QInputMethodEvent commit;
                commit.setCommitString(text);
                QApplication::sendEvent(edit, &commit);
            } else {
                QGuiApplication::clipboard()->setText(text);
                // Shift+Insert is the other paste key. Ctrl+V would not do here, since it has no
                // effect in the field with the key rule.
                QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
            }
            // The digits field is closed to input methods: it takes none of their text.
            const bool digits = field == QLatin1String("txtDigits");
            // ImEnabled is what the platform asks before it offers an input method. It is false
            // for the digits field and true for the other, and a commit sent to the digits field
            // all the same must leave it empty, even one of plain digits.
            QCOMPARE(edit->inputMethodQuery(Qt::ImEnabled).toBool(), !digits);
            QCOMPARE(edit->text(), composed && digits ? QString() : result);
        }
    }

    // An input method's commit that replaces a range: the selection goes first, then the range
    // counted from where the selection began, as in a plain edit; the rule judges that result.
    void input_method_replacement_goes_where_it_points_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start"); // selected start..end; the caret at end
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("from"); // the replaced range, from the caret
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("result");
        const QString letters = QStringLiteral("ABCDEFGHIJKLMNOP");
        // Removing the selection D to M leaves ABCNOP with the caret at 3. The range starts one
        // before it and is one long, so C gives way to z and ABzNOP results.
        QTest::newRow("over a selection, the character before")
            << "txtName" << letters << 3 << 13 << -1 << 1 << "ABzNOP";
        QTest::newRow("the character before the caret")
            << "txtName" << letters << 3 << 3 << -1 << 1 << "ABzDEFGHIJKLMNOP";
        // The same removal leaves ABCNOP, and offset 0 points at the character behind the caret,
        // so N is replaced.
        QTest::newRow("over a selection, the character after")
            << "txtName" << letters << 3 << 13 << 0 << 1 << "ABCzOP";
        // Caret 1 less 3 would be -2, so the range starts at 0 instead. Its length of 3 is kept,
        // and ABC is replaced, not just the A before the caret.
        QTest::newRow("reaching before the start") << "txtName"
                                                   << "ABCDEF" << 1 << 1 << -3 << 3 << "zDEF";
        // The range starts at 4 + 1 = 5 and would end at 10, past the six characters. Nothing is
        // removed then: z goes in at 5 and F stays behind it.
        QTest::newRow("reaching past the end") << "txtName"
                                               << "ABCDEF" << 4 << 4 << 1 << 5 << "ABCDEzF";
        // The range starts at 3 - 2 = 1 and covers the comma and the B. The comma put in their
        // place is the only one left, so the rule accepts A and a comma.
        QTest::newRow("the rule judges the result: a comma for a comma and more")
            << "txtUnit"
            << "A,B" << 3 << 3 << -2 << 2 << "A,";
        // Here just the B would be replaced, which would give A,, with two commas. The commit is
        // refused and the field keeps its text, the B included.
        QTest::newRow("the rule refuses a second comma") << "txtUnit"
                                                         << "A,B" << 3 << 3 << -1 << 1 << "A,B";
    }

    void input_method_replacement_goes_where_it_points() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, from);
        QFETCH(int, length);
        QFETCH(QString, result);
        Events_Form form;
        Show(form);
        auto* edit = form.Control<QLineEdit>(field);
        edit->setFocus();
        edit->setText(text);
        // Where start and end are equal the length is 0, which selects nothing and just puts the
        // caret there. The text is set and the focus given beforehand, because both move the caret
        // or the selection.
        edit->setSelection(start, end - start);
        // The field with the key rule needs a comma to put its rule to the test; the plain field
        // gets a letter that does not occur in its text.
        const QString commit =
            field == QLatin1String("txtUnit") ? QStringLiteral(",") : QStringLiteral("z");
        QInputMethodEvent event;
        // The offset counts from the caret and may be negative, and the length is counted from
        // that place on.
        event.setCommitString(commit, from, length);
        QApplication::sendEvent(edit, &event);
        QCOMPARE(edit->text(), result);
    }

    // The field must hand back what the program put in, even where it is no complete address.
    // Leading zeros stay, short and non-numeric texts are kept, and the blanks around an address
    // are not trimmed.
    void ip_address_gives_back_its_text_data() {
        QTest::addColumn<QString>("text");
        for (const char* text : {"192.168.1.10", "10.0.0.1", "255.255.255.255", "", "1.2.3",
                                 "192.168.001.010", "abc", " 10.0.0.1 "})
            QTest::newRow(text) << QString::fromLatin1(text);
    }

    void ip_address_gives_back_its_text() {
        QFETCH(QString, text);
        // The form is not shown, as setting and reading a text needs neither a visible window nor
        // the focus.
        Events_Form form;
        auto* address = form.Control<QLineEdit>(QStringLiteral("ipAdresse"));
        address->setText(text);
        QCOMPARE(address->text(), text);
    }

    void ip_address_typing_holds_to_an_address() {
        Events_Form form;
        Show(form);
        auto* address = form.Control<QLineEdit>(QStringLiteral("ipAdresse"));

        Type_Into(address, QStringLiteral("192.168.1.10"));
        QCOMPARE(address->text(), QStringLiteral("192.168.1.10"));

        address->clear();
        QTest::keyClicks(address, QStringLiteral("256.1x.2.3.4.5"));
        QCOMPARE(address->text(), QStringLiteral("25.1.2.34"));
    }
};

// Supplies main with a QApplication, which the widgets, the clipboard and the synthetic events
// need. The moc output for the class above is included after it.
QTEST_MAIN(Tst_Form_Input)
#include "tst_form_input.moc"
