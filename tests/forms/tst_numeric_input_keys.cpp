// Typing into a numeric input, key by key: the caret rules of the number type, leaving the
// field, the read-only field, the currency prefix and the date and limited-characters types.
#include "forms/numeric_input/user_locale.h"
#include "numeric_host.h"

#include <QScopeGuard>
#include <QtTest>

namespace {
using Selection = std::pair<int, int>;

// Sets the user's locale for one test: the currency symbol and the date separator come from it.
class Locale_Scope {
public:
    // The member initialiser of saved_ runs before this body, so the old locale is read before the
    // new one is set.
    explicit Locale_Scope(const QLocale& locale) { Set_User_Locale(locale); }
    // Runs also when a failed QCOMPARE or QVERIFY returns early from the test, so later tests do
    // not inherit the locale.
    ~Locale_Scope() { Set_User_Locale(saved_); }
    // A copy would put the saved locale back a second time, at the end of its own life.
    Locale_Scope(const Locale_Scope&) = delete;
    Locale_Scope& operator=(const Locale_Scope&) = delete;

private:
    QLocale saved_ = User_Locale();
};

} // namespace

// The tests share one course: make a Numeric_Host, give its field a format, show it, focus the
// field, type, then compare text and selection. Focus comes before typing because entering can
// select the whole text, and leaving formats it, so a check made before leaving sees the raw text
// and one made after it the finished number.
class Tst_Numeric_Input_Keys : public QObject {
    Q_OBJECT

private slots:
    // typed: what is typed into the empty field first, so that the text stands as typing left
    // it; then the selection is set and keys are typed.
    void number_keys_data() {
        // For numbers the format holds the integer digits, the decimals and five flags. As the
        // rows here and in the other tests show, the second flag allows a minus, the third groups
        // the digits and the fourth adds the currency symbol.
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        // Selection after the keys as start and end; two equal numbers are a caret.
        QTest::addColumn<Selection>("caret");

        const QString two = QStringLiteral("6 2 YYNNN");
        const QString grouped = QStringLiteral("8 2 YYYNN");
        QTest::newRow("a comma types the point") << two << "" << 0 << 0 << "12,5"
                                                 << "12.5" << Selection(4, 4);
        QTest::newRow("behind a full integer part a digit is refused")
            << two << "123456" << 6 << 6 << "7"
            << "123456" << Selection(6, 6);
        // The caret stands before the point. The 9 neither overwrites the 7 behind it nor becomes
        // a seventh integer digit.
        QTest::newRow("behind a full integer part a digit leaves the fraction")
            << two << "123456.78" << 6 << 6 << "9"
            << "123456.78" << Selection(6, 6);
        // Room is counted without the selected digits: with 456 gone three are left, and the 7
        // makes 1237.
        QTest::newRow("a digit over a selection of a full integer part replaces it")
            << two << "123456" << 3 << 6 << "7"
            << "1237" << Selection(4, 4);
        // Replacing the sign would free no digit, and 7123456 has seven. The refusal keeps both
        // the sign and the selection.
        QTest::newRow("a digit over the sign of a full integer part is refused")
            << two << "-123456" << 0 << 1 << "7"
            << "-123456" << Selection(0, 1);
        // With no room to insert, the 3 behind the caret gives way to the 9 and the caret steps on
        // to 3.
        QTest::newRow("a full integer part is overwritten") << two << "123456" << 2 << 2 << "9"
                                                            << "129456" << Selection(3, 3);
        QTest::newRow("no digit beyond the decimals") << two << "12.34" << 5 << 5 << "5"
                                                      << "12.34" << Selection(5, 5);
        QTest::newRow("a digit behind the point overwrites") << two << "12.34" << 3 << 3 << "9"
                                                             << "12.94" << Selection(4, 4);
        // The second decimal is still free, but the digit replaces the 3 rather than making 12.93.
        QTest::newRow("one decimal short, a digit overwrites") << two << "12.3" << 3 << 3 << "9"
                                                               << "12.9" << Selection(4, 4);
        // No second point goes in; the caret jumps from 1 to 3, so that the next digit typed is a
        // decimal.
        QTest::newRow("a point moves behind the point there is") << two << "12.34" << 1 << 1 << "."
                                                                 << "12.34" << Selection(3, 3);
        // The sign moves the text by one, so the caret goes from 2 to 3 and stays before the same
        // character.
        QTest::newRow("minus anywhere puts the sign in front") << two << "12.5" << 2 << 2 << "-"
                                                               << "-12.5" << Selection(3, 3);
        QTest::newRow("minus again takes it away") << two << "12.5" << 2 << 2 << "--"
                                                   << "12.5" << Selection(2, 2);
        QTest::newRow("minus at the start") << two << "12" << 0 << 0 << "-"
                                            << "-12" << Selection(1, 1);
        QTest::newRow("no minus where none is allowed") << "6 4 YNNNN"
                                                        << "12" << 0 << 0 << "-"
                                                        << "12" << Selection(0, 0);
        QTest::newRow("letters, blank, Enter, Escape and Ctrl+V refused")
            << two << "12.5" << 4 << 4 << "a {ret}{esc}{^v}"
            << "12.5" << Selection(4, 4);
        QTest::newRow("backspace") << two << "12.34" << 5 << 5 << "{bs}"
                                   << "12.3" << Selection(4, 4);
        QTest::newRow("the whole selection is replaced") << two << "12.34" << 0 << 5 << "7"
                                                         << "7" << Selection(1, 1);
        // The key is judged before the selection is removed; otherwise a refused letter would
        // empty the field.
        QTest::newRow("a refused key leaves the whole selection")
            << two << "12.34" << 0 << 5 << "a{ret}"
            << "12.34" << Selection(0, 5);
        QTest::newRow("delete at the start works as in a plain edit")
            << two << "12.5" << 0 << 0 << "{del}"
            << "2.5" << Selection(0, 0);
        QTest::newRow("no decimals: point and digit behind a full part refused")
            << "6 0 YYNNN"
            << "123456" << 6 << 6 << ".7"
            << "123456" << Selection(6, 6);
        // The separator put in after the fourth digit moves the end from 4 to 5, and the caret has
        // to follow it.
        QTest::newRow("typing groups, the caret stays at the end")
            << grouped << "" << 0 << 0 << "1234"
            << "1'234" << Selection(5, 5);
        // Typing leaves 1'234.5, with position 3 behind the 2. Without the 2 no separator is
        // needed, so the caret lands at 1, behind the first digit.
        QTest::newRow("backspace regroups, the caret stays by its digit")
            << grouped << "1234.5" << 3 << 3 << "{bs}"
            << "134.5" << Selection(1, 1);
        // The caret stands before the separator in 1'234. Deleting just the separator would be
        // undone by the regrouping, so the 2 behind it goes.
        QTest::newRow("delete steps over the separator") << grouped << "1234" << 1 << 1 << "{del}"
                                                         << "134" << Selection(1, 1);
    }

    void number_keys() {
        QFETCH(QString, format);
        QFETCH(QString, typed);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, keys);
        Numeric_Host host;
        Set_Up_Number_Field(host.field, qPrintable(format));
        QVERIFY(host.Show());
        host.field->setFocus();
        // Typed rather than set: Set_Text formats at once and would make 123456 into 123456.00,
        // and the rows without a fraction could not be tested.
        Type(host.Edit(), typed);

        host.field->Set_Selection(start, end);
        Type(host.Edit(), keys);

        QTEST(host.field->Text(), "text");
        QTEST(host.field->Selection(), "caret");
    }

    // The field as the windows make it, entered by Tab or by a mouse click on a character
    // position, typed into and left: a number typed whole is the number kept, within the
    // format's limits.
    void a_typed_number_is_kept_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("entry");
        // Character position of the click; the rows entered by Tab do not use it.
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("held");

        const QString range = QStringLiteral("6 4 YYNNN");
        const QString sensor = QStringLiteral("8 4 YYNNN");
        const QString two = QStringLiteral("6 2 YYNNN");
        // Entry by click selects the whole text, so 12 replaces 0.0000 although the click was on
        // the last decimal, where typing at a caret would overwrite that decimal.
        QTest::newRow("DAC range, click on the last decimal") << range << "0.0000"
                                                              << "mouse" << 5 << "12"
                                                              << "12.0000";
        QTest::newRow("DAC range, click behind the text") << range << "0.0000"
                                                          << "mouse" << 6 << "12"
                                                          << "12.0000";
        QTest::newRow("DAC range, Tab") << range << "0.0000"
                                        << "tab" << 0 << "12"
                                        << "12.0000";
        // The refused minus leaves the selection standing, so the 3 still replaces the whole
        // 5.0000.
        QTest::newRow("DAC 2 sensor end takes no minus") << "6 4 YNNNN"
                                                         << "5.0000"
                                                         << "mouse" << 6 << "-3"
                                                         << "3.0000";
        QTest::newRow("sensor value, click behind the text") << sensor << "0.0000"
                                                             << "mouse" << 6 << "80"
                                                             << "80.0000";
        QTest::newRow("sensor value, click before the text") << sensor << "0.0000"
                                                             << "mouse" << 0 << "80"
                                                             << "80.0000";
        // Ten integer digits and ten decimals: with two digits each, the numbers fill their places
        // and no blank stands between them.
        QTest::newRow("sensor coefficient, click in the decimals") << "1010YYNNN"
                                                                   << "0.0000000000"
                                                                   << "mouse" << 4 << "-2,5"
                                                                   << "-2.5000000000";
        QTest::newRow("output range, a full number with decimals") << two << "0.00"
                                                                   << "tab" << 0 << "123456.78"
                                                                   << "123456.78";
        QTest::newRow("a seventh integer digit is refused") << two << "0.00"
                                                            << "tab" << 0 << "1234567"
                                                            << "123456.00";
        // The 9 replaces the selected number, 87654 fills the integer part up to six digits, and
        // 321 is refused at its end.
        QTest::newRow("typing over a full number, too many digits") << two << "123456.00"
                                                                    << "mouse" << 3 << "987654321"
                                                                    << "987654.00";
        // The first click selects the whole text and the second leaves a caret at 3, behind the
        // point, where the 9 overwrites the 3.
        QTest::newRow("a second click places the caret: the digit overwrites")
            << two << "12.34"
            << "mouse twice" << 3 << "9"
            << "12.94";
        // Ctrl+A brings the selection back after the second click, so the old sign goes too and
        // 12.5 does not become negative.
        QTest::newRow("Ctrl+A after the second click: typing replaces the number")
            << range << "-5.0000"
            << "mouse twice" << 3 << "{^a}12.5"
            << "12.5000";
    }

    void a_typed_number_is_kept() {
        QFETCH(QString, format);
        QFETCH(QString, shown);
        QFETCH(QString, entry);
        QFETCH(int, at);
        QFETCH(QString, keys);
        Numeric_Host host;
        Set_Up_Number_Field(host.field, qPrintable(format));
        host.field->Set_Text(shown);
        QVERIFY(host.Show());
        // Makes sure that the format leaves the starting text as it is, since the click positions
        // in the table count on it.
        QCOMPARE(host.field->Text(), shown);
        host.before->setFocus();

        if (entry == QLatin1String("tab")) {
            QTest::keyClick(host.before, Qt::Key_Tab);
        } else {
            // Worked out once, before the first click, so that a second click hits the same spot
            // whatever the first one did to the selection.
            const QPoint point = Point_At(host.Edit(), at);
            QTest::mouseClick(host.Edit(), Qt::LeftButton, {}, point);
            if (entry == QLatin1String("mouse twice"))
                QTest::mouseClick(host.Edit(), Qt::LeftButton, {}, point);
        }
        QVERIFY(host.Edit()->hasFocus());
        Type(host.Edit(), keys);
        // Leaving by Tab fills in the decimals; the held text is compared after that.
        QTest::keyClick(host.Edit(), Qt::Key_Tab);

        QVERIFY(host.after->hasFocus());
        QTEST(host.field->Text(), "held");
    }

    void leaving_the_field_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");

        QTest::newRow("decimals filled in") << "12,5"
                                            << "12.50";
        // Without a digit the sign is dropped and the field is left empty, not 0.00, whereas a
        // lone point counts as zero.
        QTest::newRow("a lone minus is nothing") << "-"
                                                 << "";
        QTest::newRow("an empty field stays empty") << ""
                                                    << "";
        QTest::newRow("a point alone is zero") << "."
                                               << "0.00";
    }

    void leaving_the_field() {
        QFETCH(QString, keys);
        Numeric_Host host;
        Set_Up_Number_Field(host.field, "6 2 YYNNN");
        QVERIFY(host.Show());
        host.field->setFocus();
        Type(host.Edit(), keys);

        host.after->setFocus();

        QTEST(host.field->Text(), "shown");
    }

    void read_only_refuses_every_key() {
        Numeric_Host host;
        Set_Up_Number_Field(host.field, "6 2 YYNNN");
        host.field->FTB_SETREADONLY(true);
        QVERIFY(host.Show());
        // Read-only stops keys, not the program: Set_Text still goes in and is formatted.
        host.field->Set_Text(QStringLiteral("12.5"));
        QCOMPARE(host.field->Text(), QStringLiteral("12.50"));
        host.field->setFocus();
        host.field->Set_Selection(2, 2);

        // The arrow key is refused as well, which is why the caret is still at 2 afterwards.
        Type(host.Edit(), "1{left}{del}{bs}-");

        QCOMPARE(host.field->Text(), QStringLiteral("12.50"));
        QCOMPARE(host.field->Selection(), Selection(2, 2));
    }

    void currency_prefix() {
        // Stands before the host, so the locale is in place when the field is made and is put back
        // after the host is destroyed.
        const Locale_Scope locale(QLocale(QLocale::English, QLocale::UnitedStates));
        Numeric_Host host;
        Set_Up_Number_Field(host.field, "6 2 YYNYN");
        QVERIFY(host.Show());
        host.field->setFocus();

        // An empty field has no prefix yet: the digit goes in as it is.
        Type(host.Edit(), "5");
        QCOMPARE(host.field->Text(), QStringLiteral("5"));
        host.after->setFocus();
        QCOMPARE(host.field->Text(), QStringLiteral("$5.00"));

        host.field->setFocus();
        host.field->Set_Selection(0, 0);
        // The caret stands before the $. Delete removes neither the $ nor the 5, and the 7 goes in
        // behind the prefix, which gives $75.00 with the caret at 2.
        Type(host.Edit(), "{del}7");
        QCOMPARE(host.field->Text(), QStringLiteral("$75.00"));
        QCOMPARE(host.field->Selection(), Selection(2, 2));
    }

    void date_type() {
        const Locale_Scope locale(QLocale(QLocale::German, QLocale::Germany));
        // The program's language does not change the user's separator.
        const QLocale language = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Puts the default locale back on every way out of the test, a failed check included.
        const auto restore = qScopeGuard([&language] { QLocale::setDefault(language); });
        Numeric_Host host;
        host.field->FTB_SETINPUT(Input_Type::Date, "DDMMYYYY");
        QVERIFY(host.Show());
        host.field->setFocus();

        // Eight digits are typed and ten characters result: the field puts in the two points, the
        // separator of the German locale.
        Type(host.Edit(), "12032024");
        QCOMPARE(host.field->Text(), QStringLiteral("12.03.2024"));
        // The date is full, so a ninth digit is refused.
        Type(host.Edit(), "1");
        QCOMPARE(host.field->Text(), QStringLiteral("12.03.2024"));

        host.field->Set_Selection(5, 5);
        // In a date backspace moves the caret and deletes nothing: from 5 to 4, before the 3 of
        // the month. The 4 typed next overwrites that 3, and 03 becomes 04.
        Type(host.Edit(), "{bs}");
        QCOMPARE(host.field->Text(), QStringLiteral("12.03.2024"));
        QCOMPARE(host.field->Selection(), Selection(4, 4));
        Type(host.Edit(), "4");
        QCOMPARE(host.field->Text(), QStringLiteral("12.04.2024"));
    }

    void limited_characters_type() {
        Numeric_Host host;
        // At most five characters, and the ones listed at the end, here ; and :, are refused.
        host.field->FTB_SETINPUT(Input_Type::Limited_Chars, "5         ;:");
        QVERIFY(host.Show());
        host.field->setFocus();

        // The two listed characters drop out without using up room, so a to e fill the five places
        // and the f is refused.
        Type(host.Edit(), "a;b:cdef");
        QCOMPARE(host.field->Text(), QStringLiteral("abcde"));

        // The limit holds for text set by the program too; it is cut to five characters, not
        // refused.
        host.field->Set_Text(QStringLiteral("abcdefgh"));
        QCOMPARE(host.field->Text(), QStringLiteral("abcde"));
    }
};

QTEST_MAIN(Tst_Numeric_Input_Keys)
#include "tst_numeric_input_keys.moc"
