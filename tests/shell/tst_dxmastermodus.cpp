// The master-mode dialog offscreen: its password field, what it gives away (nothing), and what a
// right and a wrong password do to the master-mode flag and to the main window's
// caption.
#include "shell/dxmastermodus.h"
#include "shell/dxstart.h"
#include "shell/main_menu.h"

#include "platform/program_state.h"
#include "support/dialog_driver.h"
#include "support/master_password.h"
#include "support/pasting.h"
#include "support/service_hooks.h"
#include "support/typing.h"

#include <QAccessible>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <initializer_list>
#include <memory>

namespace {

const QString Base = QStringLiteral("KORVEL-Zentaro");
// Built from Base, which is defined above it and therefore initialised first.
const QString Marked = Base + QStringLiteral("   *** MASTERMODE ***");

// A main window with the real menu, for the caption and the master-mode items.
struct Main_Window_Stand_In {
    static constexpr Form_Def Window{.form = "DXSTART", .caption = "", .place = {0, 0, 600, 400}};
    Form window{nullptr, Window};

    Main_Window_Stand_In() {
        // The expected marked caption is this base title plus the marker, so the title is set
        // before any dialog runs. Main_Window is set last, when the window already has its caption
        // and menu.
        Base_Title = Base;
        window.setWindowTitle(Base);
        Create_Main_Menu(&window);
        Main_Window = &window;
    }
    ~Main_Window_Stand_In() {
        // Runs before the member window is destroyed, so the global does not point to a dead
        // window at any time.
        Main_Window = nullptr;
        Base_Title.clear();
    }
    // Main_Window holds the address of this object's own window, and a copy's destructor would
    // clear the globals while the original still lives.
    Main_Window_Stand_In(const Main_Window_Stand_In&) = delete;
    Main_Window_Stand_In& operator=(const Main_Window_Stand_In&) = delete;

    // The item is looked up by id for the whole program, not through the window member, and the
    // result is used unchecked: the menu must exist and contain the id.
    QString item(int id) const { return Main_Menu_Item(id)->text(); }
};

// Shows the form without a modal loop, so a test can go on line by line and drive it directly. The
// member form must stay ahead of edit, whose initialiser uses it.
struct Dialog {
    std::unique_ptr<DXMASTERMODUS> form = std::make_unique<DXMASTERMODUS>(nullptr);
    QLineEdit* edit = form->Control<QLineEdit>("txtPasswort");

    Dialog() {
        form->show();
        // setFocus() takes effect at once only in an active window, so showing and activating come
        // first.
        form->activateWindow();
        edit->setFocus();
    }
    bool open() const { return form->isVisible(); }
};

} // namespace

class Tst_DXMASTERMODUS : public QObject {
    Q_OBJECT

    Msg_Box_Hook* boxes = nullptr;

private slots:
    void init() {
        Master_Mode = 0;
        // New for each row, so its list holds the message boxes of that row alone. Tests call
        // expect() ahead of a step that is due to raise one.
        boxes = new Msg_Box_Hook;
    }
    void cleanup() {
        delete boxes;
        Master_Mode = 0;
    }

    void window() {
        Dialog dialog;
        QCOMPARE(dialog.form->windowTitle(), QStringLiteral("Mastermodus"));
        QVERIFY(!(dialog.form->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(dialog.form->Control<QPushButton>(1)->text(), QStringLiteral("OK"));
        QCOMPARE(dialog.form->focusWidget(), dialog.edit);
    }

    void entries_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("master_mode");

        const QString right = Right_Password();
        QTest::newRow("right") << right << 1;
        // The comparison ignores case: all lower case and a mixture both count as right.
        QTest::newRow("lower case") << right.toLower() << 1;
        QTest::newRow("mixed case") << right.left(4).toLower() + right.mid(4) << 1;
        // The field drops the umlaut typed after the third character, and what remains is the
        // right password.
        QTest::newRow("umlaut refused, the rest right")
            << right.left(3) + QStringLiteral("ä") + right.mid(3) << 1;
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("shorter") << right.chopped(1) << 0;
        QTest::newRow("right and more") << right + QStringLiteral("0") << 0;
        // A blank is a character the field accepts, unlike the umlaut, so it stays in the entry
        // and spoils the match. Nothing is trimmed or cut to length.
        QTest::newRow("blank inside") << right.left(4) + QStringLiteral(" ") + right.mid(4) << 0;
    }

    void entries() {
        QFETCH(QString, typed);
        QFETCH(int, master_mode);
        Main_Window_Stand_In main;
        // Announced before the click, because the box for a wrong password comes up while the
        // click is being handled.
        if (master_mode == 0)
            boxes->expect();
        Dialog dialog;
        Type_Text(dialog.edit, typed);
        QTest::mouseClick(dialog.form->Control<QPushButton>("cmdOK"), Qt::LeftButton);

        // OK closes the dialog after a wrong entry too. The form object is still owned by dialog,
        // so it can be asked afterwards and compared with the owner of the box.
        QVERIFY(!dialog.open());
        QCOMPARE(Master_Mode, master_mode);
        if (master_mode == 1) {
            QVERIFY(boxes->boxes.isEmpty());
            QCOMPARE(main.window.windowTitle(), Marked);
            // Before a right entry the item reads "---", as the other branch shows; the right
            // password gives these master-mode items their texts.
            QCOMPARE(main.item(6010), QStringLiteral("Status-Codes"));
            QCOMPARE(main.item(6030), QStringLiteral("Identität"));
            QCOMPARE(main.item(6020), QStringLiteral("KORVEL Terminate"));
        } else {
            QCOMPARE(boxes->boxes.size(), 1);
            const Msg_Box_Request& box = boxes->boxes[0];
            QCOMPARE(box.text, QStringLiteral("Ungültiges Passwort!\r\n"));
            QCOMPARE(box.caption, QStringLiteral("KORVEL_Cmd"));
            QCOMPARE(box.buttons, Msg_Buttons::Ok);
            QCOMPARE(box.icon, Msg_Icon::Error);
            QCOMPARE(box.owner, dialog.form.get());
            QCOMPARE(main.window.windowTitle(), Base);
            QCOMPARE(main.item(6010), QStringLiteral("---"));
        }
    }

    void wrong_entry_in_master_mode_leaves_the_main_window() {
        Main_Window_Stand_In main;
        {
            // The block destroys the first dialog before the second one is opened; the main window
            // outlives both.
            Dialog dialog;
            QTest::keyClicks(dialog.edit, Right_Password());
            QTest::keyClick(dialog.edit, Qt::Key_Return); // Enter checks as OK does
            QVERIFY(!dialog.open());
        }
        QCOMPARE(Master_Mode, 1);

        // Announced only now, since the right entry above must not raise a box. The count of 1
        // further down covers both entries.
        boxes->expect();
        Dialog dialog;
        QTest::keyClicks(dialog.edit, QStringLiteral("falsch"));
        QTest::keyClick(dialog.edit, Qt::Key_Return);
        QVERIFY(!dialog.open());
        // The wrong entry clears the flag but does not undo the caption or the menu texts that the
        // right one set.
        QCOMPARE(Master_Mode, 0);
        QCOMPARE(boxes->boxes.size(), 1);
        QCOMPARE(main.window.windowTitle(), Marked);
        QCOMPARE(main.item(6010), QStringLiteral("Status-Codes"));
    }

    // The field holds what was entered and shows a star for each character; OK compares what it
    // holds, whatever the edit.
    void password_field() {
        Dialog dialog;
        QTest::keyClicks(dialog.edit, QStringLiteral("abc"));
        QTest::keyClick(dialog.edit, Qt::Key_Home);
        // Typed at the start after Home, so "abc" becomes "dabc". Stars alone would not show where
        // the character went, hence the checks of the text itself.
        QTest::keyClick(dialog.edit, Qt::Key_D);
        QCOMPARE(dialog.edit->displayText(), QStringLiteral("****"));
        QCOMPARE(dialog.edit->text(), QStringLiteral("dabc"));
        // Master_Password_Text follows the field with every edit, without waiting for OK.
        QCOMPARE(Master_Password_Text, QStringLiteral("dabc"));

        // Backspace at the start: nothing to delete.
        QTest::keyClick(dialog.edit, Qt::Key_Home);
        QTest::keyClick(dialog.edit, Qt::Key_Backspace);
        QCOMPARE(Master_Password_Text, QStringLiteral("dabc"));

        // The caret is at the start, so each Delete takes the first character: "dabc" becomes
        // "abc", then "bc". The DEL character sent with the second one must not be inserted.
        QTest::keyClick(dialog.edit, Qt::Key_Delete);
        // As X11 reports the key: with the character DEL.
        QTest::sendKeyEvent(QTest::Click, dialog.edit, Qt::Key_Delete, QString(QChar(0x7F)),
                            Qt::NoModifier);
        QCOMPARE(dialog.edit->displayText(), QStringLiteral("**"));
        QCOMPARE(Master_Password_Text, QStringLiteral("bc"));

        // Control characters, Tab and characters above 127 never reach the field.
        QTest::keyClick(dialog.edit, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(dialog.edit, Qt::Key_Z, Qt::ControlModifier);
        Type_Text(dialog.edit, QStringLiteral("äß€"));
        QCOMPARE(Master_Password_Text, QStringLiteral("bc"));

        // A paste goes in where the caret is, or not at all.
        QVERIFY(Paste_Into(dialog.edit, QStringLiteral("xäy"), Paste_Way::Shift_Insert));
        QCOMPARE(Master_Password_Text, QStringLiteral("bc"));
        // The caret still stands at the start, so "xy" goes in front of "bc".
        QVERIFY(Paste_Into(dialog.edit, QStringLiteral("xy"), Paste_Way::Shift_Insert));
        QCOMPARE(Master_Password_Text, QStringLiteral("xybc"));
        QCOMPARE(dialog.edit->displayText(), QStringLiteral("****"));

        QTest::keyClick(dialog.edit, Qt::Key_Escape);
        QVERIFY(dialog.open());
        QCOMPARE(Master_Mode, 0);
    }

    // No character of the password leaves the field: not by copy, cut, drag or the selection
    // clipboard, not to an input method composing in clear, not to the accessible text.
    void password_stays_in_the_field() {
        Dialog dialog;
        Type_Text(dialog.edit, Right_Password());
        QCOMPARE(dialog.edit->echoMode(), QLineEdit::Password);
        const Qt::InputMethodHints hints = dialog.edit->inputMethodHints();
        // Either the field takes no input method at all, or it has to give all three hints.
        QVERIFY(!dialog.edit->testAttribute(Qt::WA_InputMethodEnabled) ||
                (hints.testFlag(Qt::ImhHiddenText) && hints.testFlag(Qt::ImhSensitiveData) &&
                 hints.testFlag(Qt::ImhNoPredictiveText)));
        QVERIFY(!dialog.edit->dragEnabled());

        QClipboard* clipboard = QGuiApplication::clipboard();
        // A known text as a marker: anything copied from the field would replace it. The selection
        // clipboard exists on some platforms only, so it is asked for first.
        clipboard->setText(QStringLiteral("leer"));
        if (clipboard->supportsSelection())
            clipboard->setText(QStringLiteral("leer"), QClipboard::Selection);
        // Copy and cut act on a selection; without one they would do nothing and the checks would
        // prove nothing.
        dialog.edit->selectAll();
        dialog.edit->copy();
        dialog.edit->cut();
        QTest::keyClick(dialog.edit, Qt::Key_Insert, Qt::ControlModifier);
        QTest::keyClick(dialog.edit, Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(clipboard->text(), QStringLiteral("leer"));
        if (clipboard->supportsSelection())
            QCOMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("leer"));

        // The cuts may have emptied the field. If the text is still there it is still selected,
        // and typing replaces it, so the field holds the password once either way.
        Type_Text(dialog.edit, Right_Password());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(dialog.edit);
        QVERIFY(accessible);
        // Case is ignored because the password counts in any case, so a lower-case copy would give
        // it away just as well.
        QVERIFY(
            !accessible->text(QAccessible::Value).contains(Right_Password(), Qt::CaseInsensitive));
        // The text interface is optional; where there is none, the value checked above is the only
        // text to look at.
        if (QAccessibleTextInterface* text = accessible->textInterface())
            QVERIFY(!text->text(0, text->characterCount())
                         .contains(Right_Password(), Qt::CaseInsensitive));
        // Selected again so that the query for the current selection has something it could give
        // away.
        dialog.edit->selectAll();
        if (dialog.edit->testAttribute(Qt::WA_InputMethodEnabled))
            for (const Qt::InputMethodQuery query : {Qt::ImSurroundingText, Qt::ImCurrentSelection,
                                                     Qt::ImTextBeforeCursor, Qt::ImTextAfterCursor})
                QVERIFY(!dialog.edit->inputMethodQuery(query).toString().contains(
                    Right_Password(), Qt::CaseInsensitive));
    }

    // The right password pasted, each way the field takes a paste, is the right password; Ctrl+V
    // types its control character, which the field drops, as typing does.
    void right_password_pasted_data() {
        QTest::addColumn<Paste_Way>("way");
        QTest::addColumn<int>("master_mode");
        QTest::newRow("menu") << Paste_Way::Menu << 1;
        QTest::newRow("Shift+Insert") << Paste_Way::Shift_Insert << 1;
        // Nothing reaches the field this way, so OK compares an empty entry, which is wrong and
        // raises the box.
        QTest::newRow("Ctrl+V") << Paste_Way::Ctrl_V << 0;
    }

    void right_password_pasted() {
        QFETCH(Paste_Way, way);
        QFETCH(int, master_mode);
        Main_Window_Stand_In main;
        if (master_mode == 0)
            boxes->expect();
        Dialog dialog;
        (void)Paste_Into(dialog.edit, Right_Password() + QStringLiteral("\r\n"), way);
        // The pasted text ends with a line break, but the stars count the password alone, so the
        // break is not kept in the field. For Ctrl+V the field must be empty.
        QCOMPARE(dialog.edit->displayText(),
                 QString(master_mode ? Right_Password().size() : 0, u'*'));
        QTest::mouseClick(dialog.form->Control<QPushButton>("cmdOK"), Qt::LeftButton);
        QCOMPARE(Master_Mode, master_mode);
    }

    void show_runs_modally_and_keeps_the_text() {
        // Starts at 1 because a check of the wrong text "abc" would set the flag to 0; only then
        // does an unchanged flag prove that closing checks nothing.
        Master_Mode = 1;
        QString at_opening;
        Master_Password_Text = QStringLiteral("left over");
        VERIFY_DIALOG(Drive_Dialog<DXMASTERMODUS>(
            [] { QCOMPARE(DXMASTERMODUS_Show(nullptr, 1, 0), 0); },
            [&at_opening](DXMASTERMODUS* form) {
                // Taken while the dialog is open and before the typing, which changes the same
                // variable. An empty string here shows that opening cleared "left over".
                at_opening = Master_Password_Text;
                QTest::keyClicks(form->Control<QLineEdit>("txtPasswort"), QStringLiteral("abc"));
                // The close shortcut: no check, the flag stays.
                form->close();
            }));
        QCOMPARE(at_opening, QString());
        QCOMPARE(Master_Mode, 1);
        QVERIFY(boxes->boxes.isEmpty());
        // Closing does not clear the text: it remains in the variable until the next opening
        // empties it.
        QCOMPARE(Master_Password_Text, QStringLiteral("abc"));
    }
};

QTEST_MAIN(Tst_DXMASTERMODUS)
#include "tst_dxmastermodus.moc"
