// Pastes into the numeric input and the digits-only edit by each way a user pastes: a paste goes
// in only where typing its characters would, and then as typing puts it in.
#include "fixture_forms.h"
#include "numeric_host.h"
#include "support/pasting.h"

#include <QtTest>

namespace {
using Selection = std::pair<int, int>;
} // namespace

class Tst_Paste : public QObject {
    Q_OBJECT

private slots:
    // before: typed into the entered field first; then the selection is set and clip pasted.
    // left: the text once the field is left.
    void numeric_field_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("before");
        QTest::addColumn<Selection>("selection");
        QTest::addColumn<QString>("clip");
        QTest::addColumn<Paste_Way>("way");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("left");

        const QString two = QStringLiteral("6 2 YYNNN");
        const Selection empty{0, 0};
        const auto menu = Paste_Way::Menu;
        QTest::newRow("the comma is the point") << two << "" << empty << "12,5" << menu << "12.5"
                                                << "12.50";
        QTest::newRow("the point") << two << "" << empty << "12.5" << menu << "12.5"
                                   << "12.50";
        QTest::newRow("Shift+Insert")
            << two << "" << empty << "12,5" << Paste_Way::Shift_Insert << "12.5"
            << "12.50";
        QTest::newRow("Ctrl+V stays refused")
            << two << "" << empty << "12,5" << Paste_Way::Ctrl_V << ""
            << "";
        QTest::newRow("an exponent refuses the whole paste")
            << two << "" << empty << "1e9" << menu << ""
            << "";
        QTest::newRow("letters") << two << "" << empty << "abc" << menu << ""
                                 << "";
        QTest::newRow("over the whole text")
            << two << "3.25" << Selection(0, 4) << "-7,5" << menu << "-7.5"
            << "-7.50";
        QTest::newRow("a refused paste leaves the text and its selection")
            << two << "3.25" << Selection(0, 4) << "1e9" << menu << "3.25"
            << "3.25";
        QTest::newRow("at the caret") << two << "12" << Selection(2, 2) << "3,5" << menu << "123.5"
                                      << "123.50";
        QTest::newRow("more integer digits than typing takes")
            << two << "" << empty << "1234567" << menu << ""
            << "";
        QTest::newRow("more decimals than typing takes")
            << two << "" << empty << "12.345" << menu << ""
            << "";
        QTest::newRow("a minus where the format has none") << "6 4 YNNNN"
                                                           << "" << empty << "-5" << menu << ""
                                                           << "";
        QTest::newRow("a line break is a key, not text") << two << "" << empty << "12\n"
                                                         << menu << ""
                                                         << "";
        QTest::newRow("ten decimals") << "1010YYNNN"
                                      << "" << empty << "-0,0000000001" << menu << "-0.0000000001"
                                      << "-0.0000000001";
    }

    void numeric_field() {
        QFETCH(QString, format);
        QFETCH(QString, before);
        QFETCH(Selection, selection);
        QFETCH(QString, clip);
        QFETCH(Paste_Way, way);
        Numeric_Host host;
        Set_Up_Number_Field(host.field, qPrintable(format));
        QVERIFY(host.Show());
        host.field->setFocus();
        Type(host.Edit(), before);
        host.field->Set_Selection(selection.first, selection.second);

        QVERIFY(Paste_Into(host.Edit(), clip, way));

        QTEST(host.field->Text(), "text");
        QVERIFY(host.Edit()->hasFocus());
        host.after->setFocus();
        QTEST(host.field->Text(), "left");
    }

    void read_only_numeric_field_takes_no_paste() {
        Numeric_Host host;
        Set_Up_Number_Field(host.field, "6 2 YYNNN");
        host.field->Set_Text(QStringLiteral("1.5"));
        host.field->FTB_SETREADONLY(true);
        QVERIFY(host.Show());
        host.field->setFocus();

        QVERIFY(Paste_Into(host.Edit(), QStringLiteral("7"), Paste_Way::Shift_Insert));

        QCOMPARE(host.field->Text(), QStringLiteral("1.50"));
    }

    // Ctrl+V is the edit's paste in this type: it goes through the same rules.
    void limited_characters_field() {
        Numeric_Host host;
        host.field->FTB_SETINPUT(Input_Type::Limited_Chars, "5         ;:");
        QVERIFY(host.Show());
        host.field->setFocus();

        QVERIFY(Paste_Into(host.Edit(), QStringLiteral("ab;c"), Paste_Way::Ctrl_V));
        QCOMPARE(host.field->Text(), QString());
        QVERIFY(Paste_Into(host.Edit(), QStringLiteral("abc"), Paste_Way::Ctrl_V));
        QCOMPARE(host.field->Text(), QStringLiteral("abc"));
    }

    // The edit takes at most five digits. before: typed first; whole: then selected whole.
    void digits_only_edit_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<QString>("clip");
        QTest::addColumn<Paste_Way>("way");
        QTest::addColumn<QString>("text");

        QTest::newRow("digits") << "" << false << "46504" << Paste_Way::Menu << "46504";
        QTest::newRow("Shift+Insert within the length")
            << "12" << false << "345" << Paste_Way::Shift_Insert << "12345";
        QTest::newRow("Ctrl+V with letters") << "" << false << "4x6y" << Paste_Way::Ctrl_V << "";
        QTest::newRow("letters by the menu") << "12" << false << "4x6y" << Paste_Way::Menu << "12";
        QTest::newRow("beyond the length, not cut")
            << "12" << false << "3456" << Paste_Way::Menu << "12";
        QTest::newRow("a blank is no digit") << "" << false << " 42" << Paste_Way::Menu << "";
        QTest::newRow("over the whole text")
            << "12345" << true << "678" << Paste_Way::Ctrl_V << "678";
    }

    void digits_only_edit() {
        QFETCH(QString, before);
        QFETCH(bool, whole);
        QFETCH(QString, clip);
        QFETCH(Paste_Way, way);
        Events_Form form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto* digits = form.Control<QLineEdit>(QStringLiteral("txtDigits"));
        digits->setFocus();
        QTest::keyClicks(digits, before);
        if (whole)
            digits->selectAll();

        QVERIFY(Paste_Into(digits, clip, way));

        QTEST(digits->text(), "text");
    }
};

QTEST_MAIN(Tst_Paste)
#include "tst_paste.moc"
