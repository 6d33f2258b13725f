// Code page 1252, fixed text fields, blanks, the number text, the leading number of a text and
// the fault line.
#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "platform/leading_number.h"
#include "platform/str.h"
#include "support/debug_capture.h"

#include <QtTest>

// Checks how text turns into the bytes of fixed fields and back, and how numbers are written and
// read as text. The slots share no state; a slot with a _data partner runs once for each row of
// that table. Blanks are trimmed in both forms, as QString and as bytes, and must give the same
// result.
class Tst_Text : public QObject {
    Q_OBJECT
private slots:
    void every_byte_survives_a_round_trip() {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(static_cast<char>(b));
        // This includes bytes such as 0x81 to which the code page assigns no character; they too
        // must come back unchanged.
        QCOMPARE(To_Cp1252(From_Cp1252(all)), all);
    }

    void characters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // The literal is split because a hex escape takes every hex digit that follows: "\xDFe"
        // would be read as one escape.
        QTest::newRow("umlauts") << QStringLiteral("Größe Ä")
                                 << QByteArray("Gr\xF6\xDF"
                                               "e \xC4");
        QTest::newRow("euro and quotes")
            << QStringLiteral("\u20AC \u201Ex\u201C") << QByteArray("\x80 \x84x\x93");
        QTest::newRow("section sign") << QStringLiteral("§§") << QByteArray("\xA7\xA7");
        // One question mark per character, not per UTF-16 unit: U+1F600 takes two units in the
        // QString but gives a single '?'.
        QTest::newRow("not in the code page")
            << QStringLiteral("a\u4E2Db\U0001F600c") << QByteArray("a?b?c");
    }
    void characters() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(To_Cp1252(text), bytes);
        // The '?' has lost the character, so that row is checked in one direction only.
        if (!text.contains(QChar(0x4E2D)))
            QCOMPARE(From_Cp1252(bytes), text);
    }

    void fixed_fields_pad_cut_and_stop_at_zero() {
        // Six bytes with no room set aside for a closing zero. Put_Text takes the length from the
        // array and fills what the text leaves over, with blanks unless told otherwise.
        char field[6];
        Put_Text(field, QStringLiteral("Ab"));
        QCOMPARE(QByteArray(field, 6), QByteArray("Ab    "));
        Put_Text(field, QStringLiteral("Überlänge"), '\0');
        QCOMPARE(QByteArray(field, 6), QByteArray("\xDC"
                                                  "berl\xE4"));
        // "Überlänge" was cut to six bytes and fills the field, so no zero ends it and Get_Text
        // must stop at the end of the array.
        QCOMPARE(Get_Text(field), QStringLiteral("Überlä"));
        Put_Text(field, QStringLiteral("x"), '\0');
        QCOMPARE(Get_Text(field), QStringLiteral("x"));
    }

    void blanks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("both ends") << "  COM1  "
                                   << "COM1";
        QTest::newRow("inner blanks stay") << " a  b "
                                           << "a  b";
        QTest::newRow("blanks only") << "   "
                                     << "";
        // Only code 32 is a blank: other white space belongs to the text.
        QTest::newRow("tab, line break, no-break space")
            << QStringLiteral("\t a\u00A0 \r\n") << QStringLiteral("\t a\u00A0 \r\n");
    }
    void blanks() {
        QFETCH(QString, text);
        QTEST(Trim_Blanks(text), "trimmed");
        // The characters in the table all exist in code page 1252, so the way through bytes loses
        // nothing.
        QTEST(From_Cp1252(Trim_Blanks(To_Cp1252(text))), "trimmed");
    }

    void blanks_of_a_field_count_every_byte() {
        // No closing zero here, and one in the middle: the length comes from the array. The
        // expected value states its length 3, since a QByteArray made from the bare literal would
        // end at the zero.
        const char field[8] = {' ', 'A', '\0', 'B', ' ', ' ', ' ', ' '};
        QCOMPARE(Trim_Blanks(field), QByteArray("A\0B", 3));
    }

    // The blank stands where a minus would; 0 counts as not negative.
    void number_text_has_a_leading_blank_unless_negative() {
        QCOMPARE(Str(98), QStringLiteral(" 98"));
        QCOMPARE(Str(0), QStringLiteral(" 0"));
        QCOMPARE(Str(-99), QStringLiteral("-99"));
    }

    // What a text begins with, as every edit that holds a number is read.
    void leading_number_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("no number") << "abc12" << 0.0;
        QTest::newRow("a sign alone") << "-x" << 0.0;
        // The blank after the point ends the number before any digit was read.
        QTest::newRow("a point alone") << " . 5" << 0.0;
        QTest::newRow("blanks, sign, digits, then text") << "  -7.6x" << -7.6;
        QTest::newRow("a leading point") << "+.5" << 0.5;
        QTest::newRow("one point only") << "1.2.3" << 1.2;
        QTest::newRow("an exponent") << "2.5e3kg" << 2500.0;
        QTest::newRow("an exponent with its sign") << "25E-1" << 2.5;
        QTest::newRow("a letter without exponent digits") << "2e+" << 2.0;
        // The point needs no digits after it: 3 times 10 is 30.
        QTest::newRow("an exponent after a point") << "3.e1" << 30.0;
        QTest::newRow("beyond the double range") << "1e999" << 0.0;
        QTest::newRow("blanks inside end it") << "1 000" << 1.0;
    }
    void leading_number() {
        QFETCH(QString, text);
        QFETCH(double, number);
        QCOMPARE(Leading_Number(text), number);
    }

    void fault_line() {
        // Must exist before the call, as it collects only lines written while it lives.
        Debug_Capture capture;
        Fault_Line(6, QStringLiteral("Init_Global_Array"));
        QCOMPARE(capture.lines,
                 QStringList{QStringLiteral("***  Runtime Error : 6 in KORVEL_Cmd   procedure: "
                                            "Init_Global_Array")});
    }
};

QTEST_GUILESS_MAIN(Tst_Text)
#include "tst_text.moc"
