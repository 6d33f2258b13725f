// The two switching-output pages in the station window: the block shown and read back, the key
// filters of the time edits, the ON pair of the range rows and the reset.
#include "forms/control_text.h"
#include "platform/language_texts.h"
#include "station/pages/tmoc1.h"
#include "station/pages/tmoc2.h"
#include "station/station_windows.h"
#include "station_fixture.h"
#include "support/service_hooks.h"
#include "support/test_files.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>

#include <cstring>

namespace {

// Drives the two switching-output pages through their controls and compares what comes back with a
// block worked out in the test. Odd_Block supplies values the pages must keep or normalise, and
// Read_Back gives that block as the read should return it, so the two have to be changed together.
// Apart from the typing test, a test puts a station on the pages with Show, works on controls
// found through TMOC1_Handle and TMOC2_Handle, and checks the result through Read or the controls.
// The window is rebuilt for each test and data row, so no control state carries over.
QByteArray Bytes_Of(const OC_Settings& block) {
    // The bytes are copied, so the array may outlive the block. Comparing the whole object takes
    // in Reserve and Checksumme as well, and a field added to OC_Settings later is covered without
    // a line here.
    return QByteArray(reinterpret_cast<const char*>(&block), sizeof block);
}

// Every field of both outputs set, with the values the read normalises.
OC_Settings Odd_Block() {
    OC_Settings block{};
    // Reserve and Checksumme get values that must not come back: the expected block has zeros in
    // both.
    std::memset(block.Reserve, 'r', sizeof block.Reserve);
    block.Checksumme = 0xDEADBEEF;
    // One counter runs through the 21 time parts of each output, so neighbouring parts differ and
    // a swapped pair shows up. The first output goes from 01:02:03 to 19:20:21; the second starts
    // at 22:23:24, and its end hour is 25 % 24 = 1.
    qint32 value = 1;
    for (OC_Ausgang* output : {&block.OC1, &block.OC2}) {
        // 7 and -1 are set flags other than 1; both are expected back as 1.
        output->Prozess_Aktiv = 7;
        output->Zyklus_Aktiv = 0;
        output->Fehler_Aktiv = -1;
        output->Bereich_Aktiv = 1;
        for (OC_Zeit* time :
             {&output->Start_Zeit, &output->Ende_Zeit, &output->Zykluszeit, &output->Vorlauf,
              &output->Nachlauf, &output->Einschaltverzoegerung, &output->Ausschaltverzoegerung}) {
            time->HH = value++ % 24;
            time->MM = value++ % 60;
            time->SS = value++ % 60;
        }
        output->Fehler_Verzoegerung = 42;
        // Channel 60 still has an item and comes back unchanged, unlike the 61 given to the second
        // output below.
        output->Fehler_Kanal = 60;
        for (int r = 0; r < 3; ++r) {
            output->Bereich[r].Bereich_Kanal = r * 20;
            output->Bereich[r].Bereich_Ausserhalb = r == 1 ? 5 : 0;
            // These limits need at most two decimals, so they survive the trip through the text:
            // -12.5, -25 and -37.5 at the lower end, 100.25 to 102.25 at the upper.
            output->Bereich[r].Bereich_Min = -12.5 * (r + 1);
            output->Bereich[r].Bereich_Max = 100.25 + r;
        }
    }
    block.OC1.Start_Zeit.HH = 100; // above what typing allows: shown whole, read unchanged
    block.OC2.Ende_Zeit.SS = -5;
    block.OC2.Fehler_Kanal = 61; // no item
    block.OC2.Bereich[2].Bereich_Kanal = -3;
    // The single-precision neighbours of -999.99 and 9999.99. The edits show two decimals, so the
    // read returns the rounded values and not the stored ones.
    block.OC2.Bereich[0].Bereich_Min = -999.989990234375;
    block.OC2.Bereich[0].Bereich_Max = 9999.990234375;
    // Less than half of the last decimal shown, so it comes back as 0.
    block.OC1.Bereich[2].Bereich_Min = 0.004;
    return block;
}

// Works on its own copy. The flags are reduced to 0 or 1 by rule, while the last five assignments
// name single odd values of Odd_Block and fit no other input.
OC_Settings Read_Back(OC_Settings block) {
    std::memset(block.Reserve, 0, sizeof block.Reserve);
    block.Checksumme = 0;
    for (OC_Ausgang* output : {&block.OC1, &block.OC2}) {
        for (qint32* flag : {&output->Prozess_Aktiv, &output->Zyklus_Aktiv, &output->Fehler_Aktiv,
                             &output->Bereich_Aktiv})
            *flag = *flag != 0 ? 1 : 0;
        for (OC_Bereich& row : output->Bereich)
            row.Bereich_Ausserhalb = row.Bereich_Ausserhalb != 0 ? 1 : 0;
    }
    // Neither 61 nor -3 has an item in its list, and a list without a selection is read as -1.
    block.OC2.Fehler_Kanal = -1;
    block.OC2.Bereich[2].Bereich_Kanal = -1;
    block.OC2.Bereich[0].Bereich_Min = -999.99;
    block.OC2.Bereich[0].Bereich_Max = 9999.99;
    block.OC1.Bereich[2].Bereich_Min = 0;
    return block;
}

QLineEdit* Edit(Page* page, const char* name, int index) {
    return page->Control<QLineEdit>(QString::fromLatin1(name), index);
}

QAbstractButton* Box(Page* page, const char* name, int index) {
    return page->Control<QAbstractButton>(QString::fromLatin1(name), index);
}

} // namespace

class Tst_OC_Pages : public QObject {
    Q_OBJECT

    std::unique_ptr<Station_Home> home;
    // Declared after home and so destroyed before it, the same order that cleanup keeps.
    std::unique_ptr<Station_Form> window;

    // Passes a copy, because the argument is const, and makes that copy Current_Station afterwards
    // so that changes made to it while showing are kept there too.
    void Show(const StationRecord& station) {
        Current_Station = station;
        StationRecord shown = station;
        Show_Data_DXSTATION(shown);
        Current_Station = shown;
    }
    // Starts from a zeroed record, so a field the read leaves alone is 0. A refused read ends the
    // whole test program, since QVERIFY returns without a value and cannot be used in a function
    // that returns a record.
    StationRecord Read() {
        StationRecord record{};
        if (!Read_Data_DXSTATION(record))
            qFatal("the read stopped");
        return record;
    }
    static StationRecord Standard_Station(const OC_Settings& block) {
        StationRecord station = Stored_Station(QStringLiteral("Nordmole"), 4711);
        station.OC_Settings = block;
        return station;
    }

private slots:
    void initTestCase() { Install_Station_Windows(); }
    // Runs before each test function and each data row; the home has to stand before the window is
    // built.
    void init() {
        home = std::make_unique<Station_Home>();
        window = std::make_unique<Station_Form>();
    }
    void cleanup() {
        window.reset();
        home.reset();
    }

    void a_standard_block_comes_back() {
        Show(Standard_Station(Odd_Block()));
        QCOMPARE(Edit(TMOC1_Handle, "txtHH", 0)->text(), QStringLiteral("100"));
        // Index 6 is the end time of the second output, whose seconds were set to -5: the sign is
        // followed by two digits.
        QCOMPARE(Edit(TMOC1_Handle, "txtSS", 6)->text(), QStringLiteral("-05"));
        // The range rows count on across the outputs, three to each, so index 3 is the first row
        // of the second output.
        QCOMPARE(Control_Text(TMOC2_Handle->Control(QStringLiteral("txtMinimum"), 3)),
                 QStringLiteral("-999.99"));
        const StationRecord read = Read();
        COMPARE_BYTES(Bytes_Of(read.OC_Settings), Bytes_Of(Read_Back(Odd_Block())));
        COMPARE_BYTES(Bytes_Of(Current_Station.OC_Settings), Bytes_Of(read.OC_Settings));
        // Of each pair exactly the box of the flag is ticked.
        QVERIFY(Box(TMOC2_Handle, "chkOnAusserhalb", 1)->isChecked());
        QVERIFY(!Box(TMOC2_Handle, "chkOnInnerhalb", 1)->isChecked());
        // Row 0 has 0 in Bereich_Ausserhalb and row 1 has 5, so the ticked box changes sides
        // between them.
        QVERIFY(Box(TMOC2_Handle, "chkOnInnerhalb", 0)->isChecked());
    }

    void typing_into_times_and_delays_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("after");
        QTest::newRow("hour 2 then 3") << "txtHH" << 0 << "2" << false << int(Qt::Key_3) << "23";
        // 25 is over the limit and is cut to 24, so the hour edit accepts 24 itself.
        QTest::newRow("hour 2 then 5") << "txtHH" << 3 << "2" << false << int(Qt::Key_5) << "24";
        // The key replaces the selected text: the result is 1, not 081 or a value cut to the
        // limit.
        QTest::newRow("08 selected, 1") << "txtHH" << 9 << "08" << true << int(Qt::Key_1) << "1";
        QTest::newRow("12 selected, 3") << "txtMM" << 4 << "12" << true << int(Qt::Key_3) << "3";
        QTest::newRow("00 selected, 7") << "txtHH" << 1 << "00" << true << int(Qt::Key_7) << "7";
        QTest::newRow("24 then 0") << "txtHH" << 0 << "24" << false << int(Qt::Key_0) << "24";
        QTest::newRow("minute 5 then 9") << "txtMM" << 2 << "5" << false << int(Qt::Key_9) << "59";
        // 67 is cut to 59; the delay edit in the next row has the same limit.
        QTest::newRow("second 6 then 7") << "txtSS" << 7 << "6" << false << int(Qt::Key_7) << "59";
        QTest::newRow("delay 6 then 7")
            << "txtVerzoegerung" << 1 << "6" << false << int(Qt::Key_7) << "59";
        QTest::newRow("letter") << "txtMM" << 0 << "1" << false << int(Qt::Key_A) << "1";
        QTest::newRow("blank") << "txtSS" << 0 << "1" << false << int(Qt::Key_Space) << "1";
        // A refused key leaves the text alone and does not trigger the limit, so a 99 that was set
        // by the program stays.
        QTest::newRow("99 then a letter")
            << "txtHH" << 0 << "99" << false << int(Qt::Key_A) << "99";
        QTest::newRow("99 then backspace")
            << "txtHH" << 0 << "99" << false << int(Qt::Key_Backspace) << "9";
    }
    void typing_into_times_and_delays() {
        QFETCH(QString, field);
        QFETCH(int, index);
        QFETCH(QString, before);
        QFETCH(bool, selected);
        QFETCH(int, key);
        QFETCH(QString, after);
        QLineEdit* edit = TMOC1_Handle->Control<QLineEdit>(field, index);
        // The text is set directly and not typed, so a value beyond the limit such as 99 can be
        // the starting point.
        edit->setText(before);
        if (selected)
            edit->selectAll();
        else
            edit->end(false);
        QTest::keyClick(edit, Qt::Key(key));
        QCOMPARE(edit->text(), after);
        // Ctrl+V brings nothing in.
        QApplication::clipboard()->setText(QStringLiteral("1"));
        // The edit is emptied first, and the clipboard holds a digit that could be typed here. An
        // empty edit afterwards therefore means that the paste was stopped, not that its text was
        // unsuitable.
        edit->setText(QString());
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), QString());
    }

    // A click toggles the box, then its partner takes the opposite; no other row moves.
    void the_on_pair_of_a_row_data() {
        // The two inside columns describe the chkOnInnerhalb box even where the outside box is
        // clicked; the outside box is expected to be its opposite before and after.
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("inside_before");
        QTest::addColumn<bool>("inside_after");
        QTest::newRow("inside unticked") << "chkOnInnerhalb" << 2 << true << false;
        QTest::newRow("inside ticked") << "chkOnInnerhalb" << 4 << false << true;
        QTest::newRow("outside ticked") << "chkOnAusserhalb" << 0 << true << false;
        QTest::newRow("outside unticked") << "chkOnAusserhalb" << 5 << false << true;
    }
    void the_on_pair_of_a_row() {
        QFETCH(QString, clicked);
        QFETCH(int, row);
        QFETCH(bool, inside_before);
        QFETCH(bool, inside_after);
        Show(Standard_Station(Odd_Block()));
        for (int i = 0; i < 6; ++i) {
            // Both boxes of all six rows are set here, so the start does not depend on the station
            // shown. setChecked does not emit clicked, which leaves the mouse click below as the
            // one real click.
            Box(TMOC2_Handle, "chkOnInnerhalb", i)->setChecked(i == row ? inside_before : true);
            Box(TMOC2_Handle, "chkOnAusserhalb", i)->setChecked(i == row ? !inside_before : false);
        }
        QTest::mouseClick(TMOC2_Handle->Control<QAbstractButton>(clicked, row), Qt::LeftButton);
        for (int i = 0; i < 6; ++i) {
            const bool inside = i == row ? inside_after : true;
            QCOMPARE(Box(TMOC2_Handle, "chkOnInnerhalb", i)->isChecked(), inside);
            QCOMPARE(Box(TMOC2_Handle, "chkOnAusserhalb", i)->isChecked(), !inside);
        }
    }

    void the_reset_on_either_page_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("yes");
        QTest::newRow("page 1, No") << 1 << false;
        QTest::newRow("page 2, Yes") << 2 << true;
        QTest::newRow("page 1, Yes") << 1 << true;
    }
    void the_reset_on_either_page() {
        QFETCH(int, page);
        QFETCH(bool, yes);
        Show(Standard_Station(Odd_Block()));
        Msg_Box_Hook boxes;
        // The answer has to be queued before the click, because the question is asked while the
        // click is handled.
        boxes.expect(yes ? Msg_Result::Yes : Msg_Result::No);
        // The handles point to different page classes; casting one branch gives the conditional
        // the common type Page*.
        Page* on = page == 1 ? static_cast<Page*>(TMOC1_Handle) : TMOC2_Handle;
        QTest::mouseClick(on->Control<QAbstractButton>(QStringLiteral("cmdErasePage")),
                          Qt::LeftButton);
        // Stops the test before first() is called on an empty list, if no box came up.
        QCOMPARE(boxes.boxes.size(), 1);
        const Msg_Box_Request& box = boxes.boxes.first();
        QCOMPARE(box.text,
                 QStringLiteral("Wollen Sie wirklich alle Schaltausgang Einstellungen löschen?"));
        QCOMPARE(box.buttons, Msg_Buttons::Yes_No);
        QCOMPARE(box.icon, Msg_Icon::Question);
        QCOMPARE(box.default_button, Msg_Result::No);
        // After No the pages must still give the block that was shown, so this stays the
        // expectation unless yes is set.
        OC_Settings expected = Read_Back(Odd_Block());
        if (yes) {
            Init_OC(expected);
            // The read gives a zeroed Reserve whatever Init_OC puts there.
            std::memset(expected.Reserve, 0, sizeof expected.Reserve);
            for (OC_Ausgang* output : {&expected.OC1, &expected.OC2})
                for (OC_Bereich& row : output->Bereich) {
                    // The limits are expected as the two-decimal texts give them, as in Read_Back.
                    row.Bereich_Min = -999.99;
                    row.Bereich_Max = 9999.99;
                }
            QCOMPARE(Control_Text(TMOC2_Handle->Control(QStringLiteral("txtMaximum"), 4)),
                     QStringLiteral("9999.99"));
            // Looks at the first page too: with the row "page 2, Yes" this shows that one button
            // resets both pages.
            QCOMPARE(Edit(TMOC1_Handle, "txtVerzoegerung", 1)->text(), QStringLiteral("00"));
            QCOMPARE(
                TMOC1_Handle->Control<QComboBox>(QStringLiteral("cbOCKanal"), 1)->currentText(),
                QStringLiteral("alle Kanäle"));
        }
        COMPARE_BYTES(Bytes_Of(Read().OC_Settings), Bytes_Of(expected));
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included here,
// after the class.
QTEST_MAIN(Tst_OC_Pages)
#include "tst_oc_pages.moc"
