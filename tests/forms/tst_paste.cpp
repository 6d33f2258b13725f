// Pastes into the numeric input and the plain edits: the result of replacing the selection with
// the pasted text is taken whole where the field's rules allow it, or nothing changes; and every
// way a user pastes gives the same result over the same selection. The middle button pastes the
// selection clipboard where the platform keeps one, and nothing elsewhere.
#include "fixture_forms.h"
#include "forms/numeric_input/pasted_text.h"
#include "numeric_host.h"
#include "support/pasting.h"

#include <QtTest>

#include <algorithm>

namespace {
// Offscreen, as on Windows, the middle button pastes nothing.
bool Pastes(Paste_Way way) {
    // The platform is asked at run time, so the middle-button rows stay in the tables everywhere:
    // with a selection clipboard they expect the paste, without one the text as it was before.
    return way != Paste_Way::Middle_Button || QGuiApplication::clipboard()->supportsSelection();
}

using Selection = std::pair<int, int>;

// The tests expect Paste_Into to return false for a refused paste only by this way; by the other
// three it returns true even where the field takes nothing.
constexpr Paste_Way Menu = Paste_Way::Menu;
constexpr Paste_Way Keys = Paste_Way::Shift_Insert;
constexpr Paste_Way Middle = Paste_Way::Middle_Button;
constexpr Paste_Way Ctrl_V = Paste_Way::Ctrl_V;

// shown: the text after the paste, the caret behind what went in; nullptr: refused.
struct Number_Paste {
    const char* name;
    const char* format;
    // Handed to the rule as it stands, with no field to format it first, so it must be written as
    // a field would show it: "12.00", not "12".
    const char* held;
    // Start and end, not start and length: {3, 5} in "12.50" covers "50". Equal numbers are a bare
    // caret.
    Selection selection;
    const char* clip;
    // nullptr and an empty string are not the same here: only the pointer marks a refusal.
    const char* shown;
    // Counted in the text after the paste: "1'234" with "5" added at 5 becomes "12'345", and the
    // caret goes to 6 because the text is formatted anew. Refused rows carry a 0 that is not
    // compared.
    int caret;
};

// clang-format off
constexpr Number_Paste Number_Pastes[] = {
    {"the comma is the point", "6 2 YYNNN", "", {0, 0}, "12,5", "12.5", 4},
    {"the point", "6 2 YYNNN", "", {0, 0}, "12.5", "12.5", 4},
    {"a sign", "6 2 YYNNN", "0.00", {0, 4}, "-5", "-5", 2},
    {"a whole number", "6 2 YYNNN", "0.00", {0, 4}, "7", "7", 1},
    {"six integer digits", "6 2 YYNNN", "", {0, 0}, "123456", "123456", 6},
    {"the decimals alone", "6 2 YYNNN", "", {0, 0}, ",5", ".5", 2},
    {"a lone point", "6 2 YYNNN", "", {0, 0}, ".", nullptr, 0},
    {"grouped with the point", "6 2 YYNNN", "", {0, 0}, "1.234,5", nullptr, 0},
    {"grouped with the comma", "6 2 YYNNN", "", {0, 0}, "1,234.5", nullptr, 0},
    {"two points", "6 2 YYNNN", "", {0, 0}, "12.3.4", nullptr, 0},
    {"an exponent", "6 2 YYNNN", "", {0, 0}, "1e9", nullptr, 0},
    {"letters", "6 2 YYNNN", "", {0, 0}, "abc", nullptr, 0},
    {"blanks around", "6 2 YYNNN", "", {0, 0}, " 12 ", nullptr, 0},
    {"a plus", "6 2 YYNNN", "", {0, 0}, "+5", nullptr, 0},
    {"a sign behind", "6 2 YYNNN", "", {0, 0}, "5-", nullptr, 0},
    {"no sign in the format", "6 4 YNNNN", "", {0, 0}, "-5", nullptr, 0},
    {"a point where the format has none", "6 0 YYNNN", "", {0, 0}, "5.0", nullptr, 0},
    {"more integer digits than the format", "6 2 YYNNN", "", {0, 0}, "1234567", nullptr, 0},
    {"more decimals than the format", "6 2 YYNNN", "", {0, 0}, "12.345", nullptr, 0},
    {"a spreadsheet cell", "6 2 YYNNN", "", {0, 0}, "12,5\r\n", "12.5", 4},
    {"a cell with a line feed", "6 2 YYNNN", "", {0, 0}, "7\n", "7", 1},
    {"two lines", "6 2 YYNNN", "", {0, 0}, "7\n8\n", nullptr, 0},
    {"two line breaks", "6 2 YYNNN", "", {0, 0}, "7\n\n", nullptr, 0},
    {"a tab", "6 2 YYNNN", "", {0, 0}, "7\t", nullptr, 0},
    {"nothing", "6 2 YYNNN", "0.00", {0, 4}, "", nullptr, 0},
    {"a line break alone", "6 2 YYNNN", "0.00", {0, 4}, "\n", nullptr, 0},
    {"at the caret", "6 2 YYNNN", "12.00", {2, 2}, "3", "123.00", 3},
    {"over the decimals", "6 2 YYNNN", "12.50", {3, 5}, "75", "12.75", 5},
    {"over the integer part", "6 2 YYNNN", "12.50", {0, 2}, "-3", "-3.50", 2},
    {"a number over the decimals alone", "6 4 YYNNN", "0.0000", {2, 6}, "12.5", nullptr, 0},
    {"a sign inside the number", "6 2 YYNNN", "12.50", {1, 1}, "-", nullptr, 0},
    {"a sign in front", "6 2 YYNNN", "12.50", {0, 0}, "-", "-12.50", 1},
    {"regrouped, the caret behind its digit", "6 2 YYYNN", "1'234", {5, 5}, "5", "12'345", 6},
};

// held: set by program; the selection is then made and clip pasted. text: what the field then
// shows; left: the text once the field is left, which its window reads and saves.
struct Field_Paste {
    const char* name;
    const char* format;
    // The field formats this when it is set, so "0" shows as "0.00" under two decimals and as
    // "0.0000" under four.
    const char* held;
    // Counted in the formatted text, not in held: {0, 4} covers the whole of "0.00", though held
    // is just "0".
    Selection selection;
    const char* clip;
    Paste_Way way;
    const char* text;
    // Differs from text where the paste leaves decimals out: "-7" stays as pasted while the field
    // has the focus and becomes "-7.00" when it is left.
    const char* left;
};

// A refused row repeats the formatted held value in both text and left, as with "1", which must
// still read "1.0000" after the refused "-5".
constexpr Field_Paste Field_Pastes[] = {
    {"menu over the whole", "6 2 YYNNN", "0", {0, 4}, "12,5", Menu, "12.5", "12.50"},
    {"keys over the whole", "6 2 YYNNN", "0", {0, 4}, "12,5", Keys, "12.5", "12.50"},
    {"middle over the whole", "6 2 YYNNN", "0", {0, 4}, "12,5", Middle, "12.5", "12.50"},
    {"menu over the decimals", "6 2 YYNNN", "12.5", {3, 5}, "75", Menu, "12.75", "12.75"},
    {"keys over the decimals", "6 2 YYNNN", "12.5", {3, 5}, "75", Keys, "12.75", "12.75"},
    {"middle over the decimals", "6 2 YYNNN", "12.5", {3, 5}, "75", Middle, "12.75", "12.75"},
    {"menu at the caret", "6 2 YYNNN", "12", {2, 2}, "3", Menu, "123.00", "123.00"},
    {"menu, a spreadsheet cell", "6 2 YYNNN", "0", {0, 4}, "-7\r\n", Menu, "-7", "-7.00"},
    {"menu, grouped: refused", "6 2 YYNNN", "3.25", {0, 4}, "1.234,5", Menu, "3.25", "3.25"},
    {"keys, grouped: refused", "6 2 YYNNN", "3.25", {0, 4}, "1,234.5", Keys, "3.25", "3.25"},
    {"middle, two points: refused", "6 2 YYNNN", "3.25", {0, 4}, "12.3.4", Middle, "3.25", "3.25"},
    {"menu, a number over the decimals alone: refused", "6 4 YYNNN", "0", {2, 6}, "12.5", Menu, "0.0000", "0.0000"},
    {"menu, a sign the format has not: refused", "6 4 YNNNN", "1", {0, 6}, "-5", Menu, "1.0000", "1.0000"},
    {"Ctrl+V stays refused", "6 2 YYNNN", "0", {0, 4}, "12,5", Ctrl_V, "0.00", "0.00"},
};

// The edit takes at most five digits. held: typed first; then the selection is made.
struct Digits_Paste {
    const char* name;
    const char* held;
    Selection selection;
    // Read as UTF-8, because one row pastes Arabic-Indic digits. Unicode counts these as digits
    // too, so a check by QChar::isDigit alone would let them in.
    const char* clip;
    Paste_Way way;
    const char* text;
};

// The length counts for the result, not for the pasted text: "47" over {1, 3} of "46504" gives "4"
// + "47" + "04" = "44704" and fits, while "12" over {0, 1} would give "126504", six digits, and is
// refused instead of cut.
constexpr Digits_Paste Digits_Pastes[] = {
    {"menu over a whole digit", "1", {0, 1}, "4711", Menu, "4711"},
    {"keys over a whole digit", "1", {0, 1}, "4711", Keys, "4711"},
    {"middle over a whole digit", "1", {0, 1}, "4711", Middle, "4711"},
    {"menu over the whole port", "46504", {0, 5}, "4711", Menu, "4711"},
    {"keys over the whole port", "46504", {0, 5}, "4711", Keys, "4711"},
    {"middle over the whole port", "46504", {0, 5}, "4711", Middle, "4711"},
    {"menu over two digits", "46504", {1, 3}, "47", Menu, "44704"},
    {"keys over two digits", "46504", {1, 3}, "47", Keys, "44704"},
    {"middle over two digits", "46504", {1, 3}, "47", Middle, "44704"},
    {"menu at the caret", "12", {2, 2}, "345", Menu, "12345"},
    {"menu, beyond the length: refused", "46504", {0, 1}, "12", Menu, "46504"},
    {"keys, beyond the length: refused", "46504", {0, 1}, "12", Keys, "46504"},
    {"middle, beyond the length: refused", "46504", {0, 1}, "12", Middle, "46504"},
    {"menu, letters: refused", "46504", {0, 5}, "4x6y", Menu, "46504"},
    {"menu, a blank: refused", "46504", {0, 5}, " 42", Menu, "46504"},
    {"menu, other digits: refused", "46504", {0, 5}, "\u0664\u0667", Menu, "46504"},
    {"menu, a spreadsheet cell", "46504", {0, 5}, "4711\r\n", Menu, "4711"},
    {"Ctrl+V over the whole port", "46504", {0, 5}, "4711", Ctrl_V, "4711"},
    {"Ctrl+V, letters: refused", "46504", {0, 5}, "47a", Ctrl_V, "46504"},
};

// Events_Form's edits: txtName plain, txtShort at most 20 characters, txtUnit capitals,
// ipAdresse an address. held: set by program; then the selection is made.
struct Text_Paste {
    const char* name;
    // The object name by which the test finds the edit in the form; it decides which rule the row
    // meets.
    const char* control;
    const char* held;
    Selection selection;
    const char* clip;
    Paste_Way way;
    const char* text;
};

// One line break at the end is dropped before the length is judged: 19 characters and "0\r\n" make
// 20 and fit in txtShort. With 21 characters the edit must stay empty; a paste cut down to 20
// would fail the row.
constexpr Text_Paste Text_Pastes[] = {
    {"menu, a host copied with its line break", "txtName", "", {0, 0}, "127.0.0.1\n", Menu, "127.0.0.1"},
    {"keys, a spreadsheet cell", "txtName", "", {0, 0}, "0401234567\r\n", Keys, "0401234567"},
    {"Ctrl+V, a spreadsheet cell", "txtName", "", {0, 0}, "0401234567\r\n", Ctrl_V, "0401234567"},
    {"middle, a spreadsheet cell", "txtName", "", {0, 0}, "0401234567\r\n", Middle, "0401234567"},
    {"menu over a word", "txtName", "Nord mole", {5, 9}, "hafen\n", Menu, "Nord hafen"},
    {"menu, a tab inside: refused", "txtName", "Nordmole", {0, 8}, "a\tb", Menu, "Nordmole"},
    {"keys, a line break inside: refused", "txtName", "Nordmole", {0, 8}, "a\nb", Keys, "Nordmole"},
    {"Ctrl+V, two lines: refused", "txtName", "Nordmole", {0, 8}, "a\r\nb\r\n", Ctrl_V, "Nordmole"},
    {"middle, two line breaks: refused", "txtName", "Nordmole", {0, 8}, "a\n\n", Middle, "Nordmole"},
    {"menu, a line break alone: refused", "txtName", "Nordmole", {0, 8}, "\n", Menu, "Nordmole"},
    {"menu, within the length", "txtShort", "", {0, 0}, "12345678901234567890", Menu, "12345678901234567890"},
    {"menu, one too many: refused whole", "txtShort", "", {0, 0}, "123456789012345678901", Menu, ""},
    {"keys, one too many: refused whole", "txtShort", "", {0, 0}, "123456789012345678901", Keys, ""},
    {"menu, a full edit: refused", "txtShort", "12345678901234567890", {20, 20}, "x", Menu, "12345678901234567890"},
    {"menu, a line break in the last place", "txtShort", "1234567890123456789", {19, 19}, "0\r\n", Menu, "12345678901234567890"},
    {"menu, capitals", "txtUnit", "", {0, 0}, "mm/s\n", Menu, "MM/S"},
    {"menu, an address", "ipAdresse", "", {0, 0}, "10.0.0.1\r\n", Menu, "10.0.0.1"},
    {"menu, a part above 255: refused", "ipAdresse", "10.0.0.1", {0, 8}, "10.0.0.256", Menu, "10.0.0.1"},
    {"keys, letters: refused", "ipAdresse", "10.0.0.1", {0, 8}, "host", Keys, "10.0.0.1"},
    {"menu, five parts: refused", "ipAdresse", "10.0.0.1", {8, 8}, ".5", Menu, "10.0.0.1"},
};
// clang-format on

// One test row for each row of the table, by its name.
template <typename Row, std::size_t N> void Add_Rows(const Row (&rows)[N]) {
    // The rows carry just their index, and the test looks the rest up itself. A data slot and its
    // test must therefore name the same table, or the index picks a wrong row.
    QTest::addColumn<int>("row");
    // The cast matters: QFETCH(int, row) needs the stored type to match the column's type exactly.
    for (std::size_t row = 0; row < N; ++row)
        QTest::newRow(rows[row].name) << int(row);
}
} // namespace

// The tables are run at two levels: number_rule calls the rule as a plain function, with no
// widget, while the other table tests paste into real edits through Paste_Into. A failure in
// numeric_field alone points to the way into the field, one in both to the rule.
class Tst_Paste : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this with number_rule by the _data ending and runs it first; rename both
    // together.
    void number_rule_data() { Add_Rows(Number_Pastes); }

    void number_rule() {
        QFETCH(int, row);
        const Number_Paste& paste = Number_Pastes[row];
        const Number_Format format = Read_Number_Format(QString::fromLatin1(paste.format));
        // Text, selection start and selection end. The expected state below has the caret in both
        // places, so a paste must also leave nothing selected.
        const Edit_State held{QString::fromUtf8(paste.held), paste.selection.first,
                              paste.selection.second};

        const std::optional<Edit_State> pasted = VeveDaroZoz_Number_Paste(
            format, VeveDaroZoz_Locale_Symbols(format), held, QString::fromUtf8(paste.clip));

        // Compared first, since QCOMPARE leaves the test when it fails; a wrongly accepted or
        // refused paste is reported as such before any text is looked at.
        QCOMPARE(pasted.has_value(), paste.shown != nullptr);
        // A refused paste holds no value to read. The parentheses around the expected state keep
        // the macro from splitting it at the commas inside the braces.
        if (pasted)
            QCOMPARE(*pasted,
                     (Edit_State{QString::fromUtf8(paste.shown), paste.caret, paste.caret}));
    }

    void numeric_field_data() { Add_Rows(Field_Pastes); }

    void numeric_field() {
        QFETCH(int, row);
        const Field_Paste& paste = Field_Pastes[row];
        Numeric_Host host;
        // The format comes before the text, so that held is shown by the row's own format.
        Set_Up_Number_Field(host.field, paste.format);
        host.field->Set_Text(QString::fromUtf8(paste.held));
        QVERIFY(host.Show());
        host.field->setFocus();
        // Read back from the field instead of taken from held, because formatting has changed it:
        // "12.5" is "12.50" by now.
        const QString before = host.field->Text();
        // Takes start and end as the table has them, unlike QLineEdit::setSelection below. It
        // follows the focus, so that a selection changed by focusing cannot replace the row's.
        host.field->Set_Selection(paste.selection.first, paste.selection.second);
        const bool pastes = Pastes(paste.way);
        const QString text = pastes ? QString::fromUtf8(paste.text) : before;

        const bool offered = Paste_Into(host.Edit(), QString::fromUtf8(paste.clip), paste.way);

        // For the menu, an unchanged text is read as "not offered". A menu row whose paste gives
        // back the very text it replaces would thus fail, even if the paste worked.
        QCOMPARE(offered, paste.way != Menu || text != before);
        QCOMPARE(host.field->Text(), text);
        // Moving the focus away is what completes the number, so the second comparison sees "12.5"
        // turned into "12.50".
        host.after->setFocus();
        QCOMPARE(host.field->Text(), pastes ? QString::fromUtf8(paste.left) : before);
    }

    void digits_only_edit_data() { Add_Rows(Digits_Pastes); }

    void digits_only_edit() {
        QFETCH(int, row);
        const Digits_Paste& paste = Digits_Pastes[row];
        Events_Form form;
        form.show();
        // Without an active window the edit would not really get the focus that the typing and
        // pasting rely on.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto* digits = form.Control<QLineEdit>(QStringLiteral("txtDigits"));
        digits->setFocus();
        // Typed, not set, so held has to pass the edit's own rule; a held text with a letter or a
        // sixth digit would not arrive as written.
        QTest::keyClicks(digits, QString::fromLatin1(paste.held));
        // QLineEdit wants a length, so {1, 3} becomes start 1 and length 2.
        digits->setSelection(paste.selection.first, paste.selection.second - paste.selection.first);
        const QString held = QString::fromLatin1(paste.held);
        const QString text = Pastes(paste.way) ? QString::fromLatin1(paste.text) : held;

        const bool offered = Paste_Into(digits, QString::fromUtf8(paste.clip), paste.way);

        QCOMPARE(offered, paste.way != Menu || text != held);
        QCOMPARE(digits->text(), text);
    }

    void text_edit_data() { Add_Rows(Text_Pastes); }

    void text_edit() {
        QFETCH(int, row);
        const Text_Paste& paste = Text_Pastes[row];
        // A new form for each row, so no text, selection or undo step is carried over from the row
        // before.
        Events_Form form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto* edit = form.Control<QLineEdit>(QString::fromLatin1(paste.control));
        edit->setFocus();
        const QString held = QString::fromUtf8(paste.held);
        // Must come before the selection, because setText clears it and moves the caret to the
        // end.
        edit->setText(held);
        edit->setSelection(paste.selection.first, paste.selection.second - paste.selection.first);
        const QString text = Pastes(paste.way) ? QString::fromUtf8(paste.text) : held;

        const bool offered = Paste_Into(edit, QString::fromUtf8(paste.clip), paste.way);

        QCOMPARE(offered, paste.way != Menu || text != held);
        QCOMPARE(edit->text(), text);
    }

    // Ctrl+A is no typed character: the receivers hear it, and the number rules still refuse
    // Ctrl+C, Ctrl+X and Ctrl+V.
    void select_all_keeps_the_key_rules() {
        Numeric_Host host;
        Set_Up_Number_Field(host.field, "6 2 YYNNN");
        host.field->Set_Text(QStringLiteral("12.5"));
        QVERIFY(host.Show());
        host.field->setFocus();
        // A text unlike the field's, so each refused key would show: copying or cutting would put
        // "12.50" on the clipboard, and pasting would bring "7" into the field.
        QGuiApplication::clipboard()->setText(QStringLiteral("7"));

        // Ctrl+A goes first: with nothing selected, copy and cut would do nothing even if they
        // were let through.
        Type(host.Edit(), QStringLiteral("{^a}{^c}{^x}{^v}"));

        QCOMPARE(host.Edit()->selectedText(), QStringLiteral("12.50"));
        QCOMPARE(host.field->Text(), QStringLiteral("12.50"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("7"));
        // 0x01 is the control character of Ctrl+A; finding it among the recorded keys shows that
        // selecting did not swallow the key.
        QVERIFY(std::any_of(host.keys.cbegin(), host.keys.cend(), [](const auto& key) {
            return key.Message == Key_Message::Char && key.Key == 0x01;
        }));
    }

    // Ctrl+Z, Ctrl+X, Ctrl+C and Ctrl+V type characters that the number field refuses: its menu
    // names none of them, and Ctrl+A, which selects there too.
    void the_number_field_menu_names_only_select_all() {
        Numeric_Host host;
        Set_Up_Number_Field(host.field, "6 2 YYNNN");
        QVERIFY(host.Show());
        host.field->setFocus();
        QMenu* menu = Open_Context_Menu(host.Edit());
        QVERIFY(menu);
        QStringList named;
        // Qt's edit menu writes the shortcut behind a tab in the caption, so a caption without a
        // tab names no key.
        for (const QAction* action : menu->actions())
            if (action->text().contains(QLatin1Char('\t')))
                named.append(action->text());
        // Closed before the comparison, which leaves the test on failure and would leave the menu
        // open.
        menu->close();
        QCOMPARE(
            named,
            QStringList{QLineEdit::tr("Select All") + QLatin1Char('\t') +
                        QKeySequence(QKeySequence::SelectAll).toString(QKeySequence::NativeText)});
    }

    // Ctrl+V types a character that the numeric field refuses: its menu does not name the key.
    void the_menu_names_ctrl_v_only_where_it_pastes() {
        Numeric_Host host;
        Set_Up_Number_Field(host.field, "6 2 YYNNN");
        Events_Form form;
        QVERIFY(host.Show());
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Both windows are open, so each edit's window is activated before its menu is asked for.
        const auto paste_caption = [](QLineEdit* edit) {
            edit->activateWindow();
            edit->setFocus();
            QMenu* menu = Open_Context_Menu(edit);
            // QVERIFY cannot be used in a lambda that returns a value; a menu that did not open
            // gives an empty caption, and the comparisons below fail on it.
            const QString caption = menu ? Paste_Action(menu)->text() : QString();
            if (menu)
                menu->close();
            return caption;
        };

        // The whole caption is compared, so a tab with any key behind it fails here.
        QCOMPARE(paste_caption(host.Edit()), QLineEdit::tr("&Paste"));
        QVERIFY(paste_caption(form.Control<QLineEdit>(QStringLiteral("txtDigits")))
                    .startsWith(QLineEdit::tr("&Paste") + QLatin1Char('\t')));
    }

    void read_only_numeric_field_takes_no_paste() {
        Numeric_Host host;
        Set_Up_Number_Field(host.field, "6 2 YYNNN");
        host.field->Set_Text(QStringLiteral("1.5"));
        host.field->FTB_SETREADONLY(true);
        QVERIFY(host.Show());
        host.field->setFocus();

        // Only the menu can tell beforehand that nothing will be pasted. The two other ways return
        // true although the field stays as it is, so the text at the end is the real check for
        // them.
        QVERIFY(!Paste_Into(host.Edit(), QStringLiteral("7"), Paste_Way::Menu));
        QVERIFY(Paste_Into(host.Edit(), QStringLiteral("7"), Paste_Way::Shift_Insert));
        QVERIFY(Paste_Into(host.Edit(), QStringLiteral("7"), Paste_Way::Middle_Button));

        QCOMPARE(host.field->Text(), QStringLiteral("1.50"));
    }

    // Ctrl+V is the edit's paste in this type: the whole result must keep the type's rule.
    void limited_characters_field() {
        Numeric_Host host;
        host.field->FTB_SETINPUT(Input_Type::Limited_Chars, "5         ;:");
        QVERIFY(host.Show());
        host.field->setFocus();

        // Refused as a whole because of the semicolon: the field stays empty and does not keep
        // "abc" without it.
        QVERIFY(Paste_Into(host.Edit(), QStringLiteral("ab;c"), Paste_Way::Ctrl_V));
        QCOMPARE(host.field->Text(), QString());
        QVERIFY(Paste_Into(host.Edit(), QStringLiteral("abc"), Paste_Way::Ctrl_V));
        QCOMPARE(host.field->Text(), QStringLiteral("abc"));
        // The result would be "abcdef", which the field refuses; not even a part of "def" may be
        // added.
        QVERIFY(Paste_Into(host.Edit(), QStringLiteral("def"), Paste_Way::Shift_Insert));
        QCOMPARE(host.field->Text(), QStringLiteral("abc"));
    }
};

QTEST_MAIN(Tst_Paste)
#include "tst_paste.moc"
