// The numeric input's frame: its looks and the place of its edit, colours, focus and Tab, the
// notifications to its host and the host's veto on keys.
#include "numeric_host.h"

#include <QApplication>
#include <QtTest>

namespace {
using Selection = std::pair<int, int>;

// Grabs the widget with its children drawn in. The point counts image pixels, which match widget
// coordinates at a device pixel ratio of 1.
QColor Pixel(QWidget* widget, QPoint at) {
    return widget->grab().toImage().pixelColor(at);
}
} // namespace

// Each test builds its own Numeric_Host, so nothing carries over between tests. The host holds the
// field between two controls, before and after, and records what the field reports in log, keys
// and keys_reaching_host. A slot named like a test plus _data fills that test's table; QFETCH and
// QTEST find columns by name, so a column has to be renamed in both.
class Tst_Numeric_Input_Frame : public QObject {
    Q_OBJECT

private slots:
    // The frame is 100 wide in each row. Mode 1 starts the edit at x 7, which leaves 100 - 7 = 93
    // pixels; a shown button takes 14 more, 93 - 14 = 79.
    void look_and_place_data() {
        QTest::addColumn<bool>("border");
        QTest::addColumn<int>("mode");
        // How many times FTB_SHOWBUTTON(true) is called, not whether the button ends up shown.
        QTest::addColumn<int>("button_shown");
        QTest::addColumn<int>("height");
        QTest::addColumn<QRect>("edit");
        QTest::addColumn<bool>("edit_frame");

        QTest::newRow("as the program's windows make it: the edit fills the frame")
            << false << 0 << 0 << 21 << QRect(0, 0, 100, 21) << false;
        QTest::newRow("a caller's border goes to the edit")
            << true << 0 << 0 << 21 << QRect(0, 0, 100, 21) << true;
        QTest::newRow("underline look drops the border, 21 high")
            << true << 1 << 0 << 21 << QRect(7, 0, 93, 12) << false;
        // One pixel more of height gives the edit two more, 14 instead of 12.
        QTest::newRow("underline look, 22 high")
            << false << 1 << 0 << 22 << QRect(7, 0, 93, 14) << false;
        QTest::newRow("an unknown look is the standard look")
            << true << 5 << 0 << 21 << QRect(0, 0, 100, 21) << true;
        // Two calls take the 14 pixels once; narrowing again at the second would leave 65.
        QTest::newRow("the button narrows the edit once")
            << false << 1 << 2 << 21 << QRect(7, 0, 79, 12) << false;
        QTest::newRow("no button in the standard look")
            << false << 0 << 2 << 21 << QRect(0, 0, 100, 21) << false;
    }

    void look_and_place() {
        QFETCH(bool, border);
        QFETCH(int, mode);
        QFETCH(int, button_shown);
        QFETCH(int, height);
        Numeric_Host host(border ? VEVEDAROZOZ::Edit_Border::Border
                                 : VEVEDAROZOZ::Edit_Border::None);
        Set_Up_Number_Field(host.field, "6 2 YYNNN");
        host.field->resize(100, height);
        QVERIFY(host.Show());

        // The mode has to come first: a button asked for in the standard look is dropped, and the
        // row with two calls in mode 1 would then find the edit 93 wide, not 79.
        host.field->FTB_SETMODE(mode);
        for (int i = 0; i < button_shown; ++i)
            host.field->FTB_SHOWBUTTON(true);

        QTEST(host.Edit()->geometry(), "edit");
        QTEST(host.Edit()->hasFrame(), "edit_frame");
    }

    // The request made in mode 0 is not kept for later: after the change to mode 1 the edit is 93
    // wide, where a button would leave 79.
    void button_shown_in_the_standard_look_stays_off() {
        Numeric_Host host;
        QVERIFY(host.Show());
        host.field->FTB_SHOWBUTTON(true);
        host.field->FTB_SETMODE(1);
        QCOMPARE(host.Edit()->geometry(), QRect(7, 0, 93, 12));
    }

    void right_alignment_keeps_the_text() {
        Numeric_Host host;
        // Long enough that a length limit put on the edit along with the alignment would show as a
        // shortened text.
        const QString text(150, u'x');
        host.field->Set_Text(text);

        host.field->FTB_SETRIGHTALIGN(true);

        QCOMPARE(host.field->Text(), text);
        QVERIFY(host.Edit()->alignment() & Qt::AlignRight);
    }

    void set_input() {
        Numeric_Host host;
        host.field->Set_Text(QStringLiteral("12.5"));

        // A null format changes nothing: the type stays Free_Text and the text is left alone.
        host.field->FTB_SETINPUT(Input_Type::Number, nullptr);
        QCOMPARE(host.field->FTB_GETINPUTTYPE(), Input_Type::Free_Text);
        QCOMPARE(host.field->Text(), QStringLiteral("12.5"));

        // A usable format is applied at once to the text already there: two decimals turn 12.5
        // into 12.50.
        host.field->FTB_SETINPUT(Input_Type::Number, "6 2 YYNNN");
        QCOMPARE(host.field->FTB_GETINPUTTYPE(), Input_Type::Number);
        QCOMPARE(host.field->Text(), QStringLiteral("12.50"));
    }

    // Entered by Tab, by a click on the 2 or by a drag from the 2 to the 5.
    void select_on_focus_data() {
        QTest::addColumn<bool>("select");
        QTest::addColumn<QString>("entry");
        // Start and end in the text 12.50, which the format makes of 12.5. So 5 is the end of the
        // text, and two equal numbers are a caret.
        QTest::addColumn<Selection>("selection");
        QTest::newRow("on, Tab: the whole text") << true << "tab" << Selection(0, 5);
        QTest::newRow("off, Tab: no selection") << false << "tab" << Selection(5, 5);
        QTest::newRow("on, click: the whole text") << true << "click" << Selection(0, 5);
        QTest::newRow("off, click: the caret where clicked") << false << "click" << Selection(1, 1);
        // From 1 to 3 are the 2 and the point; selecting on entry must not override the drag.
        QTest::newRow("on, drag: what was dragged over") << true << "drag" << Selection(1, 3);
    }

    void select_on_focus() {
        QFETCH(bool, select);
        QFETCH(QString, entry);
        Numeric_Host host;
        Set_Up_Number_Field(host.field, "6 2 YYNNN");
        host.field->FTB_SETSELECTONFOCUS(select);
        host.field->Set_Text(QStringLiteral("12.5"));
        QVERIFY(host.Show());
        // The neighbour gets the focus first, so that the Tab, click or drag below is what enters
        // the field.
        host.before->setFocus();

        QLineEdit* edit = host.Edit();
        if (entry == QLatin1String("tab")) {
            QTest::keyClick(host.before, Qt::Key_Tab);
        } else if (entry == QLatin1String("click")) {
            QTest::mouseClick(edit, Qt::LeftButton, {}, Point_At(edit, 1));
        } else {
            QTest::mousePress(edit, Qt::LeftButton, {}, Point_At(edit, 1));
            QTest::mouseMove(edit, Point_At(edit, 3));
            QTest::mouseRelease(edit, Qt::LeftButton, {}, Point_At(edit, 3));
        }

        QVERIFY(edit->hasFocus());
        QTEST(host.field->Selection(), "selection");
    }

    // A double-click selects the whole number, as a click and Tab do, so that a number typed
    // replaces it: the edit's word would be the integer part or the fraction alone.
    void double_click_selects_the_number_data() {
        QTest::addColumn<bool>("entered");
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");

        QTest::newRow("in the fraction") << true << 4 << "12.5"
                                         << "12.5000";
        QTest::newRow("in the fraction, entering the field") << false << 4 << "12.5"
                                                             << "12.5000";
        QTest::newRow("in the integer part") << true << 1 << "-5"
                                             << "-5.0000";
    }

    void double_click_selects_the_number() {
        QFETCH(bool, entered);
        QFETCH(int, at);
        QFETCH(QString, typed);
        Numeric_Host host;
        Set_Up_Number_Field(host.field, "6 4 YYNNN");
        host.field->Set_Text(QStringLiteral("0"));
        QVERIFY(host.Show());
        QLineEdit* edit = host.Edit();
        if (entered) {
            host.field->setFocus();
            // Collapses a selection made on entry to a caret, so that the full selection found
            // below must come from the double-click.
            host.field->Set_Selection(at, at);
        } else {
            host.before->setFocus();
        }

        QTest::mouseDClick(edit, Qt::LeftButton, {}, Point_At(edit, at));

        // Four decimals make 0 into 0.0000, six characters, so (0, 6) is the whole number.
        QCOMPARE(host.field->Selection(), Selection(0, 6));
        Type(edit, typed);
        // The text stays as typed while the field has the focus; the missing decimals come on
        // leaving.
        QCOMPARE(host.field->Text(), typed);
        host.after->setFocus();
        QTEST(host.field->Text(), "left");
    }

    void tab_moves_between_the_host_controls() {
        Numeric_Host host;
        QVERIFY(host.Show());
        host.field->setFocus();

        // Tab goes to the inner edit, yet has to leave the field as a whole and type nothing into
        // it.
        QTest::keyClick(host.Edit(), Qt::Key_Tab);
        QVERIFY(host.after->hasFocus());

        host.field->setFocus();
        QTest::keyClick(host.Edit(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(host.before->hasFocus());
        QCOMPARE(host.field->Text(), QString());
    }

    void notifications_reach_the_host() {
        Numeric_Host host;
        Set_Up_Number_Field(host.field, "6 2 YYNNN");
        QVERIFY(host.Show());
        host.before->setFocus();

        host.field->setFocus();
        // The comma and the 5 make two of the expected changes; the third comes from the
        // formatting on leaving.
        QTest::keyClick(host.Edit(), ',');
        QTest::keyClick(host.Edit(), '5');
        host.after->setFocus();

        // The field is formatted before the host hears that it was left.
        QCOMPARE(host.log,
                 QStringList({"setfocus", "change", "change", "change", "killfocus 0.50"}));
        // Two keys, each reported as key down, character and key up: 2 * 3 = 6.
        QCOMPARE(host.keys.size(), 6);
        QCOMPARE(host.keys[0].Message, Key_Message::Key_Down);
        QCOMPARE(host.keys[0].Key, int(Qt::Key_Comma));
        QCOMPARE(host.keys[1].Message, Key_Message::Char);
        // Key down carries the comma as pressed, the character message the point it is turned
        // into.
        QCOMPARE(host.keys[1].Key, int(u'.'));
        QCOMPARE(host.keys[2].Message, Key_Message::Key_Up);
    }

    void host_veto_drops_every_key() {
        Numeric_Host host;
        Set_Up_Number_Field(host.field, "6 2 YYNNN");
        QVERIFY(host.Show());
        host.field->setFocus();
        host.veto = true;

        Type(host.Edit(), "12{del}{bs}");
        QTest::keyClick(host.Edit(), Qt::Key_Tab);

        QCOMPARE(host.field->Text(), QString());
        QVERIFY(host.Edit()->hasFocus());
        QVERIFY(host.keys_reaching_host.isEmpty());
    }

    void enter_and_escape_stay_in_the_field() {
        Numeric_Host host;
        Set_Up_Number_Field(host.field, "6 2 YYNNN");
        QVERIFY(host.Show());
        host.field->setFocus();

        Type(host.Edit(), "{ret}{esc}");
        // F1 is the counter-check: it shows that the host does record keys the field lets through.
        QTest::keyClick(host.Edit(), Qt::Key_F1);

        QCOMPARE(host.keys_reaching_host, QList<int>({Qt::Key_F1}));
    }

    void colours() {
        Numeric_Host host;
        Set_Up_Number_Field(host.field, "6 2 YYNNN");
        host.field->FTB_SETDISABLEDTEXTCOLOR(RGB(255, 0, 0));
        QVERIFY(host.Show());
        // A reference to the edit's own palette, not a copy, so the checks below see the colours
        // change.
        const QPalette& edit = host.Edit()->palette();

        QCOMPARE(edit.color(QPalette::Text), QColor(Qt::black));
        QCOMPARE(edit.color(QPalette::Base), QColor(Qt::white));
        host.field->setFocus();
        QCOMPARE(edit.color(QPalette::Text), QColor(0, 0, 128));

        host.field->setEnabled(false);
        QVERIFY(!host.Edit()->isEnabled());
        // The Disabled group is named because color(role) reads the palette's current group.
        // Expected is the application's colour, not the red given above.
        QCOMPARE(edit.color(QPalette::Disabled, QPalette::Text),
                 QApplication::palette(host.Edit()).color(QPalette::Disabled, QPalette::Text));
    }

    void underline_look_paints_line_and_marker() {
        Numeric_Host host;
        Set_Up_Number_Field(host.field, "6 2 YYNNN");
        host.field->FTB_SETMODE(1);
        host.field->FTB_SETLINECOLOR(RGB(0, 255, 0));
        host.field->FTB_SETFOCUSLINECOLOR(RGB(255, 0, 0));
        QVERIFY(host.Show());
        const QPoint on_line(50, 14); // edit 12 high: the line two below it
        // In the 7 pixels left of the edit: white without focus, the focus line's colour with it.
        const QPoint marker(1, 6);

        QCOMPARE(Pixel(host.field, on_line), QColor(Qt::green));
        QCOMPARE(Pixel(host.field, marker), QColor(Qt::white));

        host.field->setFocus();
        QCOMPARE(Pixel(host.field, on_line), QColor(Qt::red));
        QCOMPARE(Pixel(host.field, marker), QColor(Qt::red));
    }

    void hot_button_click() {
        Numeric_Host host;
        host.field->FTB_SETMODE(1);
        host.field->FTB_SHOWBUTTON(true);
        QVERIFY(host.Show());
        host.before->setFocus();

        // Outside the edit and the button: taking the focus or pressing the button here would
        // leave an entry in the log.
        QTest::mouseClick(host.field, Qt::LeftButton, {}, QPoint(3, 3)); // the marker's margin
        QVERIFY(host.log.isEmpty());

        // The edit ends at 7 + 79 = 86, so x 93 lies on the button. The focus is reported before
        // the press.
        QTest::mouseClick(host.field, Qt::LeftButton, {}, QPoint(93, 14));
        QVERIFY(host.Edit()->hasFocus());
        QCOMPARE(host.log, QStringList({"setfocus", "button"}));
    }
};

QTEST_MAIN(Tst_Numeric_Input_Frame)
#include "tst_numeric_input_frame.moc"
