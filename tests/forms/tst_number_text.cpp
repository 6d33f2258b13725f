// The texts of the numeric input's number type: format texts, the value formatting of a set or
// left field, and the character rules of typing.
#include "forms/numeric_input/chars_type.h"
#include "forms/numeric_input/number_keys.h"
#include "forms/numeric_input/number_text.h"

#include <QtTest>

namespace {
// Fixes the locale so that the "$" in the expected texts doesn't hang on the settings of the
// machine that runs the test.
const QLocale Dollar_Locale(QLocale::English, QLocale::UnitedStates);

// Takes a text down the path of a program's set: the format text is read first, because both the
// symbols and the conversion need the parsed format. This path goes by value, so it rounds and
// pads the decimals.
QString Set_Text(const QString& format_text, const QString& text) {
    const Number_Format format = Read_Number_Format(format_text);
    return VeveDaroZoz_Number_SetText(format, VeveDaroZoz_Locale_Symbols(format, Dollar_Locale),
                                      text);
}

// The same steps as Set_Text, but ending in the typing rules, which work on characters: surplus
// digits are cut, nothing is rounded and no decimals are added, so "12.5" stays "12.5" where
// Set_Text gives "12.50".
QString Normalize(const QString& format_text, const QString& text) {
    const Number_Format format = Read_Number_Format(format_text);
    return VeveDaroZoz_Normalize_Number(format, VeveDaroZoz_Locale_Symbols(format, Dollar_Locale),
                                        text);
}
} // namespace

// Each slot ending in _data fills the table for the slot of the same name, which Qt Test then runs
// once per row. The two conversion tables share some inputs on purpose: "12,5" becomes "125.00"
// when set but "12.5" when typed, and "1.2.3" becomes "1.20" or "1.23". A change that merges the
// two paths fails here.
class Tst_Number_Text : public QObject {
    Q_OBJECT

private slots:
    // The values of a row must follow the order of the addColumn calls. In the format text two
    // characters hold the integer digits, the next two the decimals, and the flags start at the
    // fifth character.
    void read_number_format_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("int_digits");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("point");
        QTest::addColumn<bool>("minus");
        QTest::addColumn<bool>("thousands");
        QTest::addColumn<bool>("currency");

        QTest::newRow("8 4 YYNNN") << "8 4 YYNNN" << 8 << 4 << true << true << false << false;
        // Both numbers fill their two characters, so no blank separates them: "10", "10", then the
        // flags.
        QTest::newRow("1010YYNNN") << "1010YYNNN" << 10 << 10 << true << true << false << false;
        QTest::newRow("6 4 YNNNN: no minus")
            << "6 4 YNNNN" << 6 << 4 << true << false << false << false;
        // The first flag is Y here and the point is still off, because there are 0 decimals.
        QTest::newRow("the decimals decide the point")
            << "6 0 YYNNN" << 6 << 0 << false << true << false << false;
        // The second and fourth flags are a small y, so minus and currency stay off, while the
        // third, a capital Y, turns the thousands on.
        QTest::newRow("only an upper-case Y sets a flag")
            << "6 2 YyYyN" << 6 << 2 << true << false << true << false;
        QTest::newRow("all flags") << "8 2 YYYYN" << 8 << 2 << true << true << true << true;
        QTest::newRow("missing positions read as empty")
            << "6" << 6 << 0 << false << false << false << false;
        QTest::newRow("empty") << "" << 0 << 0 << false << false << false << false;
    }

    void read_number_format() {
        QFETCH(QString, format);
        const Number_Format read = Read_Number_Format(format);
        // QTEST looks the column up with the type of the value it is given, so the casts are
        // needed to match the int columns.
        QTEST(int(read.IntDigits), "int_digits");
        QTEST(int(read.Decimals), "decimals");
        QTEST(read.DecimalPoint, "point");
        QTEST(read.AllowMinus, "minus");
        QTEST(read.Thousands, "thousands");
        QTEST(read.Currency, "currency");
    }

    void read_other_formats() {
        const Chars_Format chars = Read_Chars_Format(u"5         ;:");
        QCOMPARE(int(chars.MaxLength), 5);
        QCOMPARE(chars.ExcludedChars, QStringLiteral(";:"));
        // The length wraps at 256 instead of being capped: 300 reads as 44.
        QCOMPARE(int(Read_Chars_Format(u"300").MaxLength), 300 % 256);
        QCOMPARE(Read_Chars_Format(u"").ExcludedChars, QString());

        QCOMPARE(Read_Date_Order(u"ddmmYYYY"), Date_Order::Day_Month_Year);
        QCOMPARE(Read_Date_Order(u"MMDDYYYY"), Date_Order::Month_Day_Year);
        // With separators the text matches neither order above, and the result is year, month,
        // day.
        QCOMPARE(Read_Date_Order(u"DD.MM.YYYY"), Date_Order::Year_Month_Day);
    }

    // What a text set by program, or left by the user, becomes.
    void number_set_text_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");

        const QString two = QStringLiteral("6 2 YYNNN");
        const QString ten = QStringLiteral("1010YYNNN");
        const QString nines(400, u'9');
        QTest::newRow("rounded up") << two << "12.346"
                                    << "12.35";
        QTest::newRow("rounded down") << two << "12.344"
                                      << "12.34";
        // 0.125 and, in the next row, 0.375 are exact in binary, so they are true ties. A value
        // such as 0.145 is not, and would test the binary error instead of the tie rule.
        QTest::newRow("a tie goes to the even neighbour") << two << "0.125"
                                                          << "0.12";
        QTest::newRow("a tie goes up to the even neighbour") << two << "0.375"
                                                             << "0.38";
        QTest::newRow("whole number gets its decimals") << two << "7"
                                                        << "7.00";
        QTest::newRow("leading point") << two << ".5"
                                       << "0.50";
        QTest::newRow("minus and leading point") << two << "-.5"
                                                 << "-0.50";
        QTest::newRow("leading zeros dropped") << two << "007.5"
                                               << "7.50";
        QTest::newRow("letters only") << two << "abc"
                                      << "";
        QTest::newRow("lone minus") << two << "-"
                                    << "";
        // The integer part is limited to 6 digits by dropping from its end: 1234567 leaves 123456,
        // and the fraction .891 is still rounded to .89.
        QTest::newRow("seventh integer digit dropped, not rounded") << two << "1234567.891"
                                                                    << "123456.89";
        QTest::newRow("a comma is no decimal point") << two << "12,5"
                                                     << "125.00";
        QTest::newRow("reading stops at a second point") << two << "1.2.3"
                                                         << "1.20";
        // The sign is dropped and the digits stay; the value is not refused or set to zero.
        QTest::newRow("no minus allowed") << "6 4 YNNNN"
                                          << "-5"
                                          << "5.0000";
        // Ten integer digits and five decimals make fifteen, so all are kept and the other five
        // decimals are filled with zeros.
        QTest::newRow("fifteen significant digits kept") << ten << "1234567891.12345"
                                                         << "1234567891.1234500000";
        // The fifteenth digit is the fifth decimal: .12345|6789 rounds to .12346, and zeros follow
        // although the format has room for ten decimals.
        QTest::newRow("rounded at the fifteenth significant digit") << ten << "1234567891.123456789"
                                                                    << "1234567891.1234600000";
        QTest::newRow("ten decimals of a small value, not in exponent notation")
            << ten << "0.0000000001"
            << "0.0000000001";
        // Half-up rounding would give 3 here. The next row can't tell the two rules apart, since 4
        // is both the upper and the even neighbour of 3.5.
        QTest::newRow("no decimals: a tie goes to the even neighbour") << "6 0 YYNNN"
                                                                       << "2.5"
                                                                       << "2";
        QTest::newRow("no decimals: rounded") << "6 0 YYNNN"
                                              << "3.5"
                                              << "4";
        // 400 nines exceed the range of a double, so the text itself is cut to six integer digits
        // and two decimals. Rounding .129 would have given .13.
        QTest::newRow("beyond a double: digits dropped") << two << nines + ".129"
                                                         << "999999.12";
        QTest::newRow("below a double: zero") << two << "0." + QString(400, u'0') + "1"
                                              << "0.00";
        // The order is currency, sign, digits. Groups are parted by an apostrophe even though the
        // locale in use writes a comma.
        QTest::newRow("grouped with currency and sign") << "8 2 YYYYN"
                                                        << "-1234.5"
                                                        << "$-1'234.50";
    }

    void number_set_text() {
        QFETCH(QString, format);
        QFETCH(QString, text);
        QTEST(Set_Text(format, text), "shown");
    }

    void number_kill_focus_keeps_the_selection() {
        const Number_Format format = Read_Number_Format(u"6 2 YYNNN");
        const Number_Symbols symbols = VeveDaroZoz_Locale_Symbols(format);

        // The two numbers after the text are the selection's start and end. The text grows by a
        // zero, but the caret stays at 2.
        QCOMPARE(VeveDaroZoz_Number_KillFocus(format, symbols, {"12.5", 2, 2}),
                 Edit_State({"12.50", 2, 2}));
        // The selection covered the whole text before and still covers only the "7" after, so it
        // is not widened over the added decimals.
        QCOMPARE(VeveDaroZoz_Number_KillFocus(format, symbols, {"7", 0, 1}),
                 Edit_State({"7.00", 0, 1}));
    }

    // What typing may leave in the field.
    void normalize_number_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normal");

        const QString two = QStringLiteral("6 2 YYNNN");
        const QString grouped = QStringLiteral("8 2 YYYNN");
        QTest::newRow("a comma is the point") << two << "12,5"
                                              << "12.5";
        QTest::newRow("surplus integer digits dropped") << two << "1234567"
                                                        << "123456";
        QTest::newRow("fraction cut") << two << "12.345"
                                      << "12.34";
        QTest::newRow("later points dropped") << two << "1.2.3"
                                              << "1.23";
        // The first minus moves to the front and the second goes; a pair of signs does not cancel
        // out.
        QTest::newRow("one sign in front") << two << "1-2-"
                                           << "-12";
        QTest::newRow("a sign alone is nothing") << two << "-"
                                                 << "";
        QTest::newRow("no sign where none is allowed") << "6 4 YNNNN"
                                                       << "-12"
                                                       << "12";
        // Old group marks are removed before new ones are set, so marks left in the wrong place by
        // an edit don't survive: 1234567 is grouped afresh from the right.
        QTest::newRow("regrouped") << grouped << "1'2'34567.5"
                                   << "1'234'567.5";
        QTest::newRow("grouped with sign") << grouped << "-1234"
                                           << "-1'234";
        QTest::newRow("no group below a thousand") << grouped << "123"
                                                   << "123";
        // The digits after the point go with it. Removing the point alone would turn 12.5 into
        // 125.
        QTest::newRow("no decimals: the fraction ends the number") << "6 0 YYNNN"
                                                                   << "12.5"
                                                                   << "12";
        // Symbol and sign are taken from wherever they stand and put in front, in the same order
        // as for a set text.
        QTest::newRow("currency kept in front") << "8 2 YYNYN"
                                                << "12$-"
                                                << "$-12";
        QTest::newRow("a symbol alone is nothing") << "8 2 YYNYN"
                                                   << "$"
                                                   << "";
    }

    void normalize_number() {
        QFETCH(QString, format);
        QFETCH(QString, text);
        QTEST(Normalize(format, text), "normal");
    }

    // The rules keep the sign in front; a pasted text may have it elsewhere, and then the sign
    // goes, not the digit in front.
    void minus_toggle_takes_the_sign_away() {
        const Number_Format format = Read_Number_Format(u"6 2 YYNNN");
        const Number_Symbols symbols = VeveDaroZoz_Locale_Symbols(format);

        // The caret stood behind the removed sign, so it moves back by one, from 3 to 2, and stays
        // behind the same digit.
        QCOMPARE(VeveDaroZoz_Number_Char(format, symbols, {"1-2", 3, 3}, u'-'),
                 Edit_State({"12", 2, 2}));
        QCOMPARE(VeveDaroZoz_Number_Char(format, symbols, {"-12", 3, 3}, u'-'),
                 Edit_State({"12", 2, 2}));
    }

    void chars_format() {
        const Chars_Format format = Read_Chars_Format(u"5         ;:");
        QCOMPARE(VeveDaroZoz_Chars_Format(format, u"abcdefgh"), QStringLiteral("abcde"));
        // Cut first, then cleaned: the refused characters count against the limit.
        QCOMPARE(VeveDaroZoz_Chars_Format(format, u"a;b:cdef"), QStringLiteral("abc"));
        // A maximum length of 0 means no limit, not an empty field.
        QCOMPARE(VeveDaroZoz_Chars_Format(Read_Chars_Format(u"0"), u"any length at all"),
                 QStringLiteral("any length at all"));
    }
};

// The tests call only functions on texts and values, so a main without a GUI application is
// enough. A test that creates a widget would need QTEST_MAIN.
QTEST_GUILESS_MAIN(Tst_Number_Text)
#include "tst_number_text.moc"
