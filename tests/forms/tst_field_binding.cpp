// Page bindings: a record shown on a page and read back, and the page rules of each kind at its
// edges.
#include "binding_form.h"

#include "forms/control_text.h"

#include <QAbstractButton>
#include <QtTest>

#include <cstring>

namespace {
// Checks the functions that move data between records and form controls through tables of rows,
// each row pairing a control's name and index with a field of the record. A test starts from this
// sample or from a byte pattern, runs a whole table or a one-row span of it, and compares the
// bound field as well as the bytes around it. Put and State write and read controls as strings, so
// one test body can serve different kinds of control. Filling_Controls outlives a single test, so
// the tests that check it set it first.
Fixture_Record Sample() {
    Fixture_Record record;
    // Bytes that nothing below sets are zero, which makes comparing whole records byte by byte
    // meaningful.
    std::memset(&record, 0, sizeof record);
    // The literal is split because the e after \xDF would be read as another hexadecimal digit.
    // Four bytes and eight make the 12 of the field, and the literal's own terminator is not
    // copied.
    const char name[] = "Gr\xFC\xDF" // "Grüße 1" in code page 1252
                        "e 1     ";
    std::memcpy(record.Name, name, sizeof record.Name);
    // Five letters, two written zeros and the literal's terminator make exactly the eight bytes of
    // the field.
    std::memcpy(record.Note, "Pegel\0\0", sizeof record.Note);
    record.Count = 42;
    record.Factor = 12.5;
    record.Port = 8080;
    record.Kind = 2;
    record.Active = 1;
    record.Choice = 1;
    std::memcpy(record.Tail, "TAIL!!", sizeof record.Tail);
    return record;
}

// The array owns a copy of the bytes, so a snapshot taken before a call does not change when the
// record does.
QByteArray Bytes(const Fixture_Record& record) {
    return QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
}

// Returns a reference into the static table, not a copy, so that callers can build a one-row span
// on its address. An unknown name ends the program through qFatal, which is why no return follows.
const Field_Binding& Row(const char* control) {
    for (const Field_Binding& row : Fixture_Fields)
        if (qstrcmp(row.control, control) == 0)
            return row;
    qFatal("no row for %s", control);
}

// Cuts the field out by the offset and size of its row, so the expected bytes have to cover the
// whole field, padding included.
QByteArray Field_Bytes(const Fixture_Record& record, const char* control) {
    const Record_Field& field = Row(control).field;
    return Bytes(record).mid(qsizetype(field.offset), qsizetype(field.size));
}

// Gives the value as it lies in memory, in the machine's own byte order. The type argument has to
// match the field, since it sets the number of bytes: two for a qint16, four for a qint32.
template <class T> QByteArray Value_Bytes(T value) {
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
}

#pragma pack(push, 1)
// Packed, a pair takes 12 bytes with Value at offset 4. Natural alignment could put padding before
// the double and change both.
struct Element_Pair {
    qint32 Tag;
    double Value;
};
// Arrays of every bound type; each row of Element_Fields binds one element that is neither the
// first nor the last of its array where the array has room for that.
struct Element_Record {
    char Names[3][6];
    char Notes[3][5];
    // The two text arrays before it take 18 and 15 bytes, so Ports starts at the odd offset 33.
    // Field access by offset must therefore not count on alignment.
    qint32 Ports[4];
    Element_Pair Pairs[3];
    qint32 Kinds[3];
    qint16 Flags[3];
    qint32 Choices[3];
};
#pragma pack(pop)

// clang-format off
constexpr Field_Binding Element_Fields[] = {
    {"txtName", 0, Binding_Kind::Text, RECORD_ELEMENT(Element_Record, Names, 1), {.blanks = Blanks::Trimmed_When_Shown}},
    {"txtNote", 0, Binding_Kind::Zero_Text, RECORD_ELEMENT(Element_Record, Notes, 1)},
    {"txtPort", 0, Binding_Kind::Number, RECORD_ELEMENT(Element_Record, Ports, 2), {.mask = "0000"}},
    {"txtFactor", 0, Binding_Kind::Number, RECORD_ELEMENT(Element_Record, Pairs, 1, Value), {.mask = "#0.00"}},
    {"cbKind", 0, Binding_Kind::Combo_Index, RECORD_ELEMENT(Element_Record, Kinds, 1)},
    {"chkActive", 0, Binding_Kind::Check, RECORD_ELEMENT(Element_Record, Flags, 1)},
    {"optChoice", 0, Binding_Kind::Option, RECORD_ELEMENT(Element_Record, Choices, 1)},
};

// A loop over an array makes as many rows as the array has elements, each on its own element.
constexpr auto Port_Rows = Binding_Rows([](auto add) {
    // The loop takes its bound from the array itself, so a changed array length changes the number
    // of rows with it. The loop variable serves both as control index and as element number.
    constexpr Record_Array Ports = RECORD_ARRAY(Element_Record, Ports);
    for (int p = 0; p < Ports.size(); ++p)
        add({"txtPort", p, Binding_Kind::Number, Ports[p]});
});
// clang-format on
static_assert(Port_Rows.size() == 4);
static_assert(Port_Rows[3].index == 3);
// With the packed layout this is 33 + 3 * 4 = 45.
static_assert(Port_Rows[3].field.offset == offsetof(Element_Record, Ports) + 3 * sizeof(qint32));
static_assert(Port_Rows[3].field.size == sizeof(qint32));
// The offset adds the start of the array, the whole pairs skipped and the member's place within
// its pair: 49 + 2 * 12 + 4 = 77.
static_assert(RECORD_ELEMENT(Element_Record, Pairs, 2, Value).offset ==
              offsetof(Element_Record, Pairs) + 2 * sizeof(Element_Pair) +
                  offsetof(Element_Pair, Value));
// The type is that of the member Value, not of the pair around it.
static_assert(RECORD_ELEMENT(Element_Record, Pairs, 2, Value).type == Field_Type::Double);
// One element of a two-dimensional char array is a whole text of six bytes, neither a single
// character nor all 18 bytes.
static_assert(RECORD_ELEMENT(Element_Record, Names, 2).size == 6);

// Does for Element_Fields what Row does for Fixture_Fields. The control names are the same in both
// tables, so taking the wrong function would bind a field of the other record type.
const Field_Binding& Element_Row(const char* control) {
    for (const Field_Binding& row : Element_Fields)
        if (qstrcmp(row.control, control) == 0)
            return row;
    qFatal("no element row for %s", control);
}

// What a control shows: its text, a list's index, a check box's state, the checked option.
QString State(Binding_Form& form, const char* control) {
    const QString name = QString::fromLatin1(control);
    // The chain of branches relies on the typed lookup giving null when the control is of another
    // class.
    if (auto* list = form.Control<QComboBox>(name))
        return QString::number(list->currentIndex());
    // Options have to come before the general button branch. They are buttons too, and that branch
    // would report whether the first one is checked instead of which one is.
    if (qstrcmp(control, "optChoice") == 0) {
        for (int i = 0; i < 3; ++i)
            if (form.Control<QAbstractButton>(name, i)->isChecked())
                return QString::number(i);
        // A word rather than a number, so that an array with nothing checked cannot pass for a
        // valid index.
        return QStringLiteral("none");
    }
    if (auto* check = form.Control<QAbstractButton>(name))
        return check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return Control_Text(form.Control(name));
}

// How a test puts a value into a control as the user would leave it.
void Put(Binding_Form& form, const char* control, const QString& value) {
    const QString name = QString::fromLatin1(control);
    if (auto* list = form.Control<QComboBox>(name)) {
        // A value of -1 clears the selection, which is how the rows for an empty list choice are
        // set up.
        list->setCurrentIndex(value.toInt());
    } else if (qstrcmp(control, "optChoice") == 0) {
        // Only the matching option is touched. A value outside 0 to 2 checks nothing and leaves
        // the array as it was.
        for (int i = 0; i < 3; ++i)
            if (QString::number(i) == value)
                form.Control<QAbstractButton>(name, i)->setChecked(true);
    } else if (auto* check = form.Control<QAbstractButton>(name)) {
        check->setChecked(value == QStringLiteral("1"));
    } else {
        Set_Control_Text(form.Control(name), value);
    }
}
} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table first, and its
// partner then runs once for each row, with a new form where it needs one.
class Tst_Field_Binding : public QObject {
    Q_OBJECT

private slots:
    void a_shown_record_reads_back_byte_for_byte() {
        Binding_Form form;
        const Fixture_Record shown = Sample();
        // Starting from a known 0 makes the 1 recorded during the show and the 0 after it
        // attributable to this one call.
        Filling_Controls = 0;

        Show_Fields(form, Fixture_Fields, shown);

        QCOMPARE(State(form, "txtName"), QStringLiteral("Grüße 1"));
        QCOMPARE(State(form, "txtNote"), QStringLiteral("Pegel"));
        QCOMPARE(State(form, "txtCount"), QStringLiteral("42"));
        QCOMPARE(State(form, "txtFactor"), QStringLiteral("12.50"));
        QCOMPARE(State(form, "txtPort"), QStringLiteral("8080"));
        QCOMPARE(State(form, "cbKind"), QStringLiteral("2"));
        QCOMPARE(State(form, "chkActive"), QStringLiteral("1"));
        QCOMPARE(State(form, "optChoice"), QStringLiteral("1"));
        // The comparison also demands exactly one recorded entry, not merely that the value seen
        // was 1.
        QCOMPARE(form.filling, QList<qint32>{1}); // change handlers saw the filling
        QCOMPARE(Filling_Controls, 0);

        Fixture_Record read;
        // The zeros matter for the note: reading writes the text and one terminator, so the two
        // bytes after "Pegel" and its terminator must already be zero to match the sample. The
        // name needs no such help, because reading pads it with blanks to 12 bytes.
        std::memset(&read, 0, sizeof read);
        std::memcpy(read.Tail, shown.Tail, sizeof read.Tail); // bound to nothing: the caller's
        Read_Fields(form, Fixture_Fields, read);
        QCOMPARE(Bytes(read).toHex(' '), Bytes(shown).toHex(' '));
    }

    void showing_keeps_a_filling_caller_filling() {
        Binding_Form form;
        // Stands for a caller that is already filling. The count must come back to 1, so a show
        // that simply reset it to 0 would fail here.
        Filling_Controls = 1;
        Show_Fields(form, Fixture_Fields, Sample());
        QCOMPARE(Filling_Controls, 1);
        // Put back by hand because the counter outlives this test.
        Filling_Controls = 0;
    }

    // One row per kind and edge: what the control holds when read, and the field's bytes. The
    // record read into holds the sample's bytes, the note "OLDTEXT" and a zero byte.
    void read_rules_data() {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("bytes");

        const auto row = [](const char* name, const char* control, const QString& value,
                            const QByteArray& bytes) {
            QTest::newRow(name) << QByteArray(control) << value << bytes;
        };
        row("text: empty is all blanks", "txtName", {}, QByteArray(12, ' '));
        // Of the 16 letters typed, the first 12 fill the field and no terminator is written.
        row("text: over-long is cut", "txtName", QStringLiteral("ABCDEFGHIJKLMNOP"),
            "ABCDEFGHIJKL");
        row("text: read as typed, blanks kept", "txtName", QStringLiteral(" a b "), " a b        ");
        // The eight characters become eight bytes, the euro sign being 0x80 and the arrow a
        // question mark, and four blanks fill the rest.
        row("text: code page 1252, '?' for what it lacks", "txtName", QStringLiteral("Grüße €→"),
            QByteArray("Gr\xFC\xDF"
                       "e \x80?    "));
        // The two letters and the zero replace "OLD", so "TEXT" and the last zero of the old note
        // remain.
        row("zero text: stale bytes behind the terminator kept", "txtNote", QStringLiteral("xy"),
            QByteArray("xy\0TEXT\0", 8));
        row("zero text: empty is one zero byte", "txtNote", {}, QByteArray("\0LDTEXT\0", 8));
        // Seven of the ten letters fit, as the eighth byte is kept for the zero.
        row("zero text: over-long keeps room for the zero", "txtNote", QStringLiteral("ABCDEFGHIJ"),
            QByteArray("ABCDEFG\0", 8));
        row("number: \"12abc\" is 12", "txtPort", QStringLiteral("12abc"), Value_Bytes<qint32>(12));
        row("number: empty is 0", "txtPort", {}, Value_Bytes<qint32>(0));
        row("number: no leading number is 0", "txtPort", QStringLiteral("abc12"),
            Value_Bytes<qint32>(0));
        // Reading skips the blanks, takes the sign and stops at the x. The -7.6 is then rounded to
        // the nearest whole number, -8, not cut to -7.
        row("number: leading blanks and a sign", "txtPort", QStringLiteral("  -7.6x"),
            Value_Bytes<qint32>(-8));
        row("number: a tie rounds to even", "txtPort", QStringLiteral("2.5"),
            Value_Bytes<qint32>(2));
        // The value is clamped to the largest qint32 instead of wrapping round to an unrelated
        // number.
        row("number: beyond 32 bits is held at the top", "txtPort", QStringLiteral("99999999999"),
            Value_Bytes<qint32>(2147483647));
        row("number: a double field is not rounded", "txtFactor", QStringLiteral("3.75"),
            Value_Bytes<double>(3.75));
        // A leading zero does not mean octal; the text is read as decimal.
        row("number: the numeric field's own text", "txtCount", QStringLiteral("0815"),
            Value_Bytes<qint32>(815));
        row("list: no selection is -1", "cbKind", QStringLiteral("-1"), Value_Bytes<qint32>(-1));
        row("list: the selected index", "cbKind", QStringLiteral("0"), Value_Bytes<qint32>(0));
        row("check: ticked is 1", "chkActive", QStringLiteral("1"), Value_Bytes<qint16>(1));
        row("check: not ticked is 0", "chkActive", QStringLiteral("0"), Value_Bytes<qint16>(0));
        row("option: the chosen option's index", "optChoice", QStringLiteral("2"),
            Value_Bytes<qint32>(2));
    }

    void read_rules() {
        QFETCH(QByteArray, control);
        QFETCH(QString, value);
        Binding_Form form;
        Put(form, control.constData(), value);
        Fixture_Record record = Sample();
        // Seven nonzero letters and the terminator fill the field, so each byte that a read leaves
        // alone can be told from one it writes.
        std::memcpy(record.Note, "OLDTEXT", sizeof record.Note);
        // Has to be taken after the note is replaced and before the read, or the comparison below
        // would report the test's own change.
        const QByteArray before = Bytes(record);

        Read_Fields(form, std::span(&Row(control.constData()), 1), record);

        QTEST(Field_Bytes(record, control.constData()), "bytes");
        // Nothing outside the field changed.
        const Record_Field& field = Row(control.constData()).field;
        QByteArray outside = Bytes(record);
        // Puts the old field bytes back into the copy. Any difference that remains was written
        // outside the field.
        outside.replace(qsizetype(field.offset), qsizetype(field.size),
                        before.mid(qsizetype(field.offset), qsizetype(field.size)));
        QCOMPARE(outside, before);
    }

    void a_trimmed_text_row_trims_what_it_reads() {
        Binding_Form form;
        Put(form, "txtName", QStringLiteral("  a b  "));
        // A copy of the row, since the table is constant and shared with the other tests.
        Field_Binding trimmed = Row("txtName");
        trimmed.blanks = Blanks::Trimmed;
        Fixture_Record record = Sample();
        Read_Fields(form, std::span(&trimmed, 1), record);
        // Blanks at both ends go, the one inside stays, and nine blanks pad the three characters
        // to 12 bytes.
        QCOMPARE(Field_Bytes(record, "txtName"), QByteArray("a b         "));
    }

    void an_option_array_with_none_chosen_reads_as_its_last() {
        Binding_Form form;
        Fixture_Record record = Sample();
        Read_Fields(form, std::span(&Row("optChoice"), 1), record);
        // The new form has no option chosen and the sample holds 1, so the 2 can only come from
        // the read. It is the last index of three options, and it cannot be told from a real
        // choice of that option.
        QCOMPARE(record.Choice, 2);
    }

    // One row per kind and edge of showing: the field's value and what the control then shows.
    void show_rules_data() {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");

        const auto row = [](const char* name, const char* control, const QByteArray& bytes,
                            const QString& shown) {
            QTest::newRow(name) << QByteArray(control) << bytes << shown;
        };
        row("text: trimmed where the row says so", "txtName", "  Mitte     ",
            QStringLiteral("Mitte"));
        // The length is given because the literal holds a zero byte; without it the array would
        // end after "AB".
        row("text: a zero byte ends it", "txtName", QByteArray("AB\0CDEFGHIJK", 12),
            QStringLiteral("AB"));
        // All eight bytes are text here, so showing must stop at the field's size instead of
        // searching on for a terminator.
        row("zero text: a field without a zero byte shows whole", "txtNote", "ABCDEFGH",
            QStringLiteral("ABCDEFGH"));
        row("number: in the row's mask", "txtPort", Value_Bytes<qint32>(7), QStringLiteral("0007"));
        // The minus stands in front of the four digits and does not use up one of them.
        row("number: a negative value", "txtPort", Value_Bytes<qint32>(-12),
            QStringLiteral("-0012"));
        row("number: a numeric field formats it once more", "txtCount", Value_Bytes<qint32>(123456),
            QStringLiteral("1234"));
        row("number: decimals of the mask", "txtFactor", Value_Bytes<double>(-0.25),
            QStringLiteral("-0.25"));
        row("list: -1 selects nothing", "cbKind", Value_Bytes<qint32>(-1), QStringLiteral("-1"));
        // The sample's index 2 is valid and 3 is the first beyond the list. The selection made
        // before the show must be cleared, not kept.
        row("list: an index the list lacks selects nothing", "cbKind", Value_Bytes<qint32>(3),
            QStringLiteral("-1"));
        row("check: any value but 0 ticks", "chkActive", Value_Bytes<qint16>(-5),
            QStringLiteral("1"));
        row("check: 0 does not", "chkActive", Value_Bytes<qint16>(0), QStringLiteral("0"));
        row("option: the option of the value", "optChoice", Value_Bytes<qint32>(0),
            QStringLiteral("0"));
        row("option: a value it lacks is the last", "optChoice", Value_Bytes<qint32>(9),
            QStringLiteral("2"));
    }

    void show_rules() {
        QFETCH(QByteArray, control);
        QFETCH(QByteArray, bytes);
        Binding_Form form;
        // These three start at 1, so a show that did nothing would fail in the rows that expect
        // -1, 0 or 2.
        Put(form, "cbKind", QStringLiteral("1")); // the page's state before the show
        Put(form, "chkActive", QStringLiteral("1"));
        Put(form, "optChoice", QStringLiteral("1"));
        Fixture_Record record = Sample();
        const Record_Field& field = Row(control.constData()).field;
        // Must hold before the copy below, which takes the field's size in bytes from the array. A
        // failed comparison leaves the test at once.
        QCOMPARE(qsizetype(field.size), bytes.size());
        std::memcpy(reinterpret_cast<char*>(&record) + field.offset, bytes.constData(), field.size);

        Show_Fields(form, std::span(&Row(control.constData()), 1), record);

        QTEST(State(form, control.constData()), "shown");
    }

    // One row per kind: a page's reset, its enabling and the copy of its fields between records
    // reach the bound field and control and nothing beside them.
    void one_list_serves_reset_enable_and_copy_data() {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<int>("controls"); // the option array has three
        QTest::newRow("Text") << QByteArray("txtName") << 1;
        QTest::newRow("Zero_Text") << QByteArray("txtNote") << 1;
        QTest::newRow("Number") << QByteArray("txtPort") << 1;
        QTest::newRow("Combo_Index") << QByteArray("cbKind") << 1;
        QTest::newRow("Check") << QByteArray("chkActive") << 1;
        QTest::newRow("Option") << QByteArray("optChoice") << 3;
    }
    void one_list_serves_reset_enable_and_copy() {
        QFETCH(QByteArray, control);
        QFETCH(int, controls);
        const auto rows = std::span(&Row(control.constData()), 1);
        const Record_Field& field = rows.front().field;
        const Fixture_Record sample = Sample();
        // Takes its argument by value, so removing the field shortens a copy and the caller's
        // bytes stay whole.
        const auto outside = [&field](QByteArray bytes) {
            return bytes.remove(qsizetype(field.offset), qsizetype(field.size));
        };

        Fixture_Record cleared = sample;
        Clear_Fields(rows, cleared);
        // Clearing means zero bytes for each kind, also for the text that reading an empty control
        // would fill with blanks.
        QCOMPARE(Field_Bytes(cleared, control.constData()), QByteArray(qsizetype(field.size), 0));
        QCOMPARE(outside(Bytes(cleared)), outside(Bytes(sample)));

        Fixture_Record copied;
        // A pattern unlike the zeros and text of the sample, so that a copy reaching beyond the
        // field shows up in the comparison.
        std::memset(&copied, 0x55, sizeof copied);
        const QByteArray before = Bytes(copied);
        Copy_Fields(rows, sample, copied);
        QCOMPARE(Field_Bytes(copied, control.constData()),
                 Field_Bytes(sample, control.constData()));
        QCOMPARE(outside(Bytes(copied)), outside(before));

        Binding_Form form;
        // The disabled ones among every bound control.
        const auto disabled = [&form] {
            // Names carry the index, as in optChoice2, so the controls of an array are listed one
            // by one. The inner loop ends at the first index for which the form has no control.
            QStringList names;
            for (const Field_Binding& row : Fixture_Fields)
                for (int i = 0;
                     QWidget* control = form.Control(QString::fromLatin1(row.control), i); ++i)
                    if (!control->isEnabled())
                        names.append(QString::fromLatin1(row.control) + QString::number(i));
            return names;
        };
        // The form may start with some controls disabled, so the checks below compare with this
        // list instead of expecting an empty one.
        const QStringList already = disabled();
        Enable_Fields(form, rows, false);
        for (int i = 0; i < controls; ++i)
            QVERIFY(!form.Control(QString::fromLatin1(control), i)->isEnabled());
        // The list must grow by exactly the bound controls, three for the options and one
        // otherwise, which shows that no neighbour was disabled with them.
        QCOMPARE(disabled().size(), already.size() + controls);
        Enable_Fields(form, rows, true);
        QCOMPARE(disabled(), already);
    }

    // One row per kind: an element of an array shown from its own bytes, and read back into
    // them and no others.
    void an_array_element_is_shown_and_read_data() {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("read");

        const auto row = [](const char* control, const QByteArray& bytes, const QString& shown,
                            const QString& typed, const QByteArray& read) {
            QTest::newRow(control) << QByteArray(control) << bytes << shown << typed << read;
        };
        // "Süd" takes three bytes and three blanks complete the element of six. The literal is
        // split because d is a hexadecimal digit.
        row("txtName", " Nord ", QStringLiteral("Nord"), QStringLiteral("Süd"),
            QByteArray("S\xFC"
                       "d   "));
        // Typing W replaces the O with the letter and the s with the terminator; the t behind it
        // stays as a stale byte.
        row("txtNote", QByteArray("Ost\0\0", 5), QStringLiteral("Ost"), QStringLiteral("W"),
            QByteArray("W\0t\0\0", 5));
        row("txtPort", Value_Bytes<qint32>(81), QStringLiteral("0081"), QStringLiteral("502"),
            Value_Bytes<qint32>(502));
        row("txtFactor", Value_Bytes<double>(2.5), QStringLiteral("2.50"), QStringLiteral("-1.25"),
            Value_Bytes<double>(-1.25));
        row("cbKind", Value_Bytes<qint32>(2), QStringLiteral("2"), QStringLiteral("0"),
            Value_Bytes<qint32>(0));
        row("chkActive", Value_Bytes<qint16>(1), QStringLiteral("1"), QStringLiteral("0"),
            Value_Bytes<qint16>(0));
        row("optChoice", Value_Bytes<qint32>(0), QStringLiteral("0"), QStringLiteral("1"),
            Value_Bytes<qint32>(1));
    }

    void an_array_element_is_shown_and_read() {
        QFETCH(QByteArray, control);
        QFETCH(QByteArray, bytes);
        const auto rows = std::span(&Element_Row(control.constData()), 1);
        const Record_Field& field = rows.front().field;
        QCOMPARE(qsizetype(field.size), bytes.size());
        Element_Record record;
        // With the surroundings all 0x5A, a wrong offset shows or changes a neighbouring element
        // visibly.
        std::memset(&record, 0x5A, sizeof record); // every element the bound one is not
        std::memcpy(reinterpret_cast<char*>(&record) + field.offset, bytes.constData(), field.size);
        const QByteArray before(reinterpret_cast<const char*>(&record), sizeof record);
        Binding_Form form;

        Show_Fields(form, rows, record);
        QTEST(State(form, control.constData()), "shown");

        QFETCH(QString, typed);
        // Typed only after the shown state was checked, and different from it, so reading back the
        // old value cannot pass.
        Put(form, control.constData(), typed);
        Read_Fields(form, rows, record);
        const QByteArray after(reinterpret_cast<const char*>(&record), sizeof record);
        QTEST(after.mid(qsizetype(field.offset), qsizetype(field.size)), "read");
        // With the field removed from both copies, the rest must be equal, which covers the
        // neighbouring elements before and after it.
        QCOMPARE(QByteArray(after).remove(qsizetype(field.offset), qsizetype(field.size)),
                 QByteArray(before).remove(qsizetype(field.offset), qsizetype(field.size)));
    }

    void number_masks_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("text");

        QTest::newRow("0000") << 42.0 << "0000"
                              << "0042";
        // The mask sets the least number of digits, not the most, so the sixth digit is kept.
        QTest::newRow("#0000 wider than the mask") << 123456.0 << "#0000"
                                                   << "123456";
        QTest::newRow("####0 rounds to whole") << 7.4 << "####0"
                                               << "7";
        QTest::newRow("####0.000000") << -1.5 << "####0.000000"
                                      << "-1.500000";
        // The sign is settled after rounding: -0.0000001 to six decimals is 0.000000, which takes
        // no minus.
        QTest::newRow("no minus for a value that shows as 0") << -0.0000001 << "#0.000000"
                                                              << "0.000000";
        QTest::newRow("no mask: the plain whole number") << 30.0 << ""
                                                         << "30";
        QTest::newRow("no mask: the plain fraction") << 0.125 << ""
                                                     << "0.125";
    }

    void number_masks() {
        QFETCH(double, value);
        QFETCH(QString, mask);
        // The temporary byte array lives until the end of the full expression, so the pointer into
        // it is valid during the call.
        QTEST(Format_Number(value, mask.toLatin1().constData()), "text");
    }
};

// Supplies the main function and the application object, which has to exist before a test creates
// its first widget.
QTEST_MAIN(Tst_Field_Binding)
#include "tst_field_binding.moc"
