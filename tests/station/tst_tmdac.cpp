// The analog-outputs page in the station window: its controls and lists, the block shown and
// read back with its module record, and the row rules a user meets.
#include "dac_page.h"
#include "forms/tab_strip.h"
#include "platform/flag_guard.h"
#include "platform/leading_number.h"
#include "platform/program_state.h"
#include "records/cfg_build.h"
#include "records/channel_tables.h"
#include "records/dac_modul.h"
#include "station/station_windows.h"
#include "station_fixture.h"
#include "support/service_hooks.h"
#include "support/test_files.h"
#include "support/typing.h"

#include <QLabel>
#include <QLineEdit>

#include <cstring>

Q_DECLARE_METATYPE(DAC_Settings)

namespace {

// Raw bytes of the whole block, module record and reserve included, so a comparison also catches a
// change in a field that no control shows.
QByteArray Bytes_Of(const DAC_Settings& block) {
    return QByteArray(reinterpret_cast<const char*>(&block), sizeof block);
}

// The same for the embedded module record alone, for comparisons in which the rest of the block
// plays no part.
QByteArray Modul_Bytes(const DAC_Settings& block) {
    return QByteArray(reinterpret_cast<const char*>(&block.DAC_Modul), sizeof block.DAC_Modul);
}

QStringList Items(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->itemText(i));
    return items;
}

// Builds a complete station record around one analog-output block. The mode goes into Betriebsart,
// from which the module record's rate is taken: 0 gives rate 1, 1 gives rate 2.
StationRecord Station_With(const DAC_Settings& dac, qint32 mode = 0) {
    StationRecord station = Stored_Station(QStringLiteral("Nordmole"), 5);
    station.Betriebsart = mode;
    station.DAC_Settings = dac;
    return station;
}

// The block is zeroed before Init_DAC because the tests compare it as raw bytes, so bytes Init_DAC
// might not set still have a known value.
DAC_Settings Default_Block() {
    DAC_Settings dac{};
    Init_DAC(dac);
    return dac;
}

// True if no range field of row r is locked. This is not the negation of Ranges_Disabled: a row
// with some fields locked and others free fails both, so a half-locked row cannot pass either
// check.
bool Ranges_Enabled(int r) {
    for (const char* name : Range_Fields)
        if (!DAC_Control(name, r)->isEnabled())
            return false;
    return true;
}

bool Ranges_Disabled(int r) {
    for (const char* name : Range_Fields)
        if (DAC_Control(name, r)->isEnabled())
            return false;
    return true;
}

// The texts a fixed kind leaves, as the fields show them.
void Verify_Fixed(int r) {
    // The ends are compared as numbers because the fields differ in decimals: a zero output start
    // reads 0.00 on row 1 and 0.0000 on the other rows. A failing QCOMPARE returns from this
    // helper alone; the test is marked as failed, but its caller runs on.
    QCOMPARE(Leading_Number(DAC_Text("txtSensorAnfang", r)), 0.0);
    QCOMPARE(Leading_Number(DAC_Text("txtSensorEnde", r)), 1.0);
    QCOMPARE(Leading_Number(DAC_Text("txtAusgangAnfang", r)), 0.0);
    QCOMPARE(Leading_Number(DAC_Text("txtAusgangEnde", r)), 1.0);
    // The labels follow from the 0..1 onto 0..1 ranges: A = (1 - 0) / (1 - 0) = 1 and B = 0. The
    // module record can hold another factor for the same kind, such as 2.0 for kind 3.
    QCOMPARE(DAC_Text("lblAWert", r), QStringLiteral("1.0000"));
    QCOMPARE(DAC_Text("lblBWert", r), QStringLiteral("0.0000"));
    QVERIFY(Ranges_Disabled(r));
}

} // namespace

// Each test opens a fresh station window in its own station home, puts a record on the page with
// Show_Station, works the controls as a user would, and then checks either the controls or the
// block from Read_Page_Block. Rows count from 0, so row r is DAC r + 1, and rows 4 to 6 form the
// DAC 5 to 7 group that shares the three-row kinds.
class Tst_TMDAC : public QObject {
    Q_OBJECT

    std::unique_ptr<Station_Home> home;
    // Declared after home, so that it is also destroyed before it, the order cleanup follows.
    std::unique_ptr<Station_Form> window;

    // Opening is left to each test instead of init, because the language file, ExtDAC_Mode and
    // Channel_Tables have to be in place before the window is built.
    void Open() { window = std::make_unique<Station_Form>(); }
    QComboBox* List(const char* name, int r) const { return DAC_Combo(name, r); }

private slots:
    // Runs once, before the first test; the windows stay installed for all the tests that follow.
    void initTestCase() { Install_Station_Windows(); }
    void init() {
        home = std::make_unique<Station_Home>();
        // ExtDAC_Mode is a global, so it is reset before and after each test; the value 1 set by
        // the EXTDAC test would otherwise carry over into the next window.
        ExtDAC_Mode = 0;
    }
    void cleanup() {
        // The window goes first, while the station home it was opened in still exists.
        window.reset();
        home.reset();
        ExtDAC_Mode = 0;
    }

    // The lists the window fills, the channel items, DAC 5 to 7 in green, the interface only
    // for EXTDAC.
    void the_window_fills_the_page() {
        // Empties the shared tables before the window is built, so the lists checked below do not
        // depend on what an earlier test left there.
        Channel_Tables = {};
        Open();
        QCOMPARE(window->form->Page_Window(Page_DAC), HWND_TMDAC);
        for (int r = 0; r < DAC_Output_Count; ++r) {
            // No wind pair is active here, so the two mean entries read as dashes. They keep their
            // places, which leaves the raw value at index 3 for every channel.
            QCOMPARE(Items(List("cbDatenart", r)),
                     QStringList({"Momentanwert", "---", "---", "Rohwert"}));
            const QStringList kinds = Items(List("cbAusgabeart", r));
            QCOMPARE(kinds.size(), 16);
            QCOMPARE(kinds.at(0), QStringLiteral("mA freie Skalierung"));
            // Entry 10 is named on rows 4 to 6 alone. The other rows hold a placeholder at the
            // same index, so an index means the same kind on every row.
            QCOMPARE(kinds.at(10),
                     r >= 4 && r <= 6 ? QStringLiteral("V  U1 U2 U3 W64") : QStringLiteral("n/a"));
            // 60 channels plus the dashes at index 0, so the list index is the channel number
            // itself.
            QCOMPARE(List("cbSensor", r)->count(), 61);
            QCOMPARE(DAC_Text("lblDAC", r), QString::number(r + 1));
            const QColor back =
                qobject_cast<QLabel*>(DAC_Control("lblDAC", r))->palette().color(QPalette::Window);
            // Comparing two truth values checks both directions: rows 4 to 6 must be green and the
            // other rows must not be.
            QCOMPARE(back == QColor(0, 128, 0), r >= 4 && r <= 6);
        }
        QCOMPARE(List("cbSensor", 3)->itemText(0), QStringLiteral("---"));
        QCOMPARE(Items(List("cbInterface", 0)), QStringList({"DAC  Standard", "DAC  COM6"}));
        // Visibility is asked relative to the page, since the page itself may be hidden behind
        // another tab.
        QVERIFY(!DAC_Control("cbInterface")->isVisibleTo(HWND_TMDAC));
        QVERIFY(!DAC_Control("cbInterface")->isEnabled());
    }

    void channel_items_name_the_channels_sensors() {
        StationRecord station = Stored_Station(QStringLiteral("Nordmole"), 5);
        // The record's channel arrays count from 0 while DAC_Kanal counts from 1: element 6 is
        // channel 7, shown at list index 7 as S07.
        station.Kanal_Aktiv[6] = 1;
        Put_Text(station.Kanal_Sensor[6], QStringLiteral("TEMP"));
        station.DAC_Settings.DAC_Kanal[2] = 7;
        Open();
        Show_Station(station);
        // The sensor name is padded with blanks to 32 characters: 4 for TEMP and 28 blanks.
        QCOMPARE(List("cbSensor", 2)->itemText(7),
                 QStringLiteral("S07   TEMP") + QString(28, QLatin1Char(' ')));
        QCOMPARE(List("cbSensor", 2)->currentIndex(), 7);
        QCOMPARE(List("cbSensor", 0)->itemText(60).left(6), QStringLiteral("S60   "));
    }

    void the_interface_list_with_extdac() {
        // Has to be set before Open, as the test expects the list to be shown and enabled as soon
        // as the window is built.
        ExtDAC_Mode = 1;
        Open();
        QVERIFY(DAC_Control("cbInterface")->isVisibleTo(HWND_TMDAC));
        QVERIFY(DAC_Control("cbInterface")->isEnabled());
    }

    // Creation order, DAC 2's swapped pair, and the row a handler is given by any identifier.
    void identifiers_and_rows() {
        Open();
        const auto id = [](int id) { return HWND_TMDAC->Control(id); };
        QCOMPARE(id(1000), DAC_Control("chkDAC"));
        QCOMPARE(id(1012), DAC_Control("txtSensorEnde", 1));
        QCOMPARE(id(1013), DAC_Control("txtSensorAnfang", 1));
        QCOMPARE(id(1057), DAC_Control("txtAusgangEnde", 7));
        QCOMPARE(id(1060), DAC_Control("lblDAC", 4));
        QCOMPARE(id(1095), DAC_Control("Label1"));
        // Identifiers run without a gap from 1000 to 1095, so 1096 is the first one past the end
        // and finds no control.
        QCOMPARE(id(1096), nullptr);
        QCOMPARE(DAC_Control("txtSensorAnfang", 0)->geometry(), QRect(541, 103, 64, 20));
        // The swap on DAC 2 concerns the identifiers, not the layout: its sensor start still
        // stands in the same column as DAC 1's, 26 pixels lower.
        QCOMPARE(DAC_Control("txtSensorAnfang", 1)->geometry(), QRect(541, 129, 64, 20));
        // The range fields have the sunken edge of every numeric field.
        const auto* range =
            qobject_cast<QLineEdit*>(DAC_Control("txtAusgangEnde", 7)->focusProxy());
        QVERIFY(range && range->hasFrame());
        // On DAC 2 the focus chain follows the creation order, so Tab goes from the sensor end to
        // the sensor start.
        QCOMPARE(DAC_Control("txtSensorEnde", 1)->focusProxy()->nextInFocusChain(),
                 DAC_Control("txtSensorAnfang", 1));
        // Output kind 3 chosen on the row with identifiers 1039 and 1041: row 5, DAC 6.
        User_Chooses(qobject_cast<QComboBox*>(id(1039)), 3);
        Verify_Fixed(5);
        // The neighbouring rows stay free, which shows that the handler was given row 5 and that
        // kind 3 does not spread within the group.
        QVERIFY(Ranges_Enabled(4));
        QVERIFY(Ranges_Enabled(6));
    }

    // What the formats let a user type: no minus sign in DAC 2's sensor end, two decimals in its
    // output start.
    void typing_follows_each_fields_format() {
        Open();
        Type_Range("txtSensorEnde", 1, QStringLiteral("-12.3456"));
        QCOMPARE(DAC_Text("txtSensorEnde", 1), QStringLiteral("12.3456"));
        // Digits beyond the format are dropped, not rounded: -4.5678 becomes -4.56, where rounding
        // would give -4.57.
        Type_Range("txtAusgangAnfang", 1, QStringLiteral("-4.5678"));
        QCOMPARE(DAC_Text("txtAusgangAnfang", 1), QStringLiteral("-4.56"));
        Type_Range("txtSensorEnde", 0, QStringLiteral("-12.3456"));
        QCOMPARE(DAC_Text("txtSensorEnde", 0), QStringLiteral("-12.3456"));
    }

    // A click or a double-click into a range field selects the number as Tab does, so that a
    // number typed is the one kept.
    void a_number_typed_after_a_click_is_kept_data() {
        QTest::addColumn<bool>("double_click");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("a click") << false << "12"
                                 << "12.0000";
        QTest::newRow("a double-click in the fraction") << true << "12.5"
                                                        << "12.5000";
    }

    void a_number_typed_after_a_click_is_kept() {
        QFETCH(bool, double_click);
        QFETCH(QString, typed);
        Open();
        // Focus and key events need an active window; without it the selection made on entering
        // the field could not be tested.
        QVERIFY(QTest::qWaitForWindowActive(window->form.get()));
        Show_Station(Station_With(Default_Block(), 1));
        auto* strip = window->Control<Tab_Strip>(QStringLiteral("tabStation"));
        // The page has to be the visible tab before its fields can take real mouse clicks.
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(Page_DAC).center());
        // Kind 5 leaves the range fields enabled; a fixed kind would lock the field this test
        // types into.
        User_Chooses(List("cbAusgabeart", 2), 5);
        Set_Range(2, "0", "100", "0", "10");
        QCOMPARE(DAC_Text("txtSensorAnfang", 2), QStringLiteral("0.0000"));
        auto* edit = DAC_Control("txtSensorAnfang", 2)->findChild<QLineEdit*>();

        // In 0.0000, position 4 lies within the decimals and position 5 before the last digit. If
        // the click merely placed the cursor there, the typed digits would go in among the old
        // ones instead of replacing them.
        if (double_click)
            QTest::mouseDClick(edit, Qt::LeftButton, {}, Point_At(edit, 4));
        else
            QTest::mouseClick(edit, Qt::LeftButton, {}, Point_At(edit, 5));
        QTest::keyClicks(edit, typed);
        // Tab takes the focus away, so the text compared below is the one left after the entry has
        // ended: 12 reads as 12.0000.
        QTest::keyClick(edit, Qt::Key_Tab);

        QVERIFY(!edit->hasFocus());
        QTEST(DAC_Text("txtSensorAnfang", 2), "kept");
    }

    void the_default_block_shown() {
        Open();
        Show_Station(Station_With(Default_Block()));
        QVERIFY(!qobject_cast<QAbstractButton*>(DAC_Control("chkDAC"))->isChecked());
        QCOMPARE(List("cbInterface", 0)->currentText(), QStringLiteral("DAC  Standard"));
        for (int r = 0; r < DAC_Output_Count; ++r) {
            QCOMPARE(List("cbSensor", r)->currentText(), QStringLiteral("---"));
            QCOMPARE(List("cbDatenart", r)->currentIndex(), 0);
            QCOMPARE(List("cbAusgabeart", r)->currentIndex(), 0);
            QVERIFY(Ranges_Enabled(r));
            // The output start of row 1 is the one field with two decimals, so it alone shows
            // 0.00.
            for (const char* name : Range_Fields)
                QCOMPARE(DAC_Text(name, r), r == 1 && qstrcmp(name, "txtAusgangAnfang") == 0
                                                ? QStringLiteral("0.00")
                                                : QStringLiteral("0.0000"));
            QCOMPARE(DAC_Text("lblAWert", r), QStringLiteral("0.0000"));
            QCOMPARE(DAC_Text("lblBWert", r), QStringLiteral("0.0000"));
        }
        // Inside another fill the show leaves the flag to that fill's holder.
        {
            const Fill_Guard outer;
            Show_Temp_DAC();
            QCOMPARE(Filling_Controls, 1);
        }
        QCOMPARE(Filling_Controls, 0);
    }

    void the_default_block_read_back_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("check");
        QTest::newRow("standard 1 Hz") << 0 << 1 << 9;
        QTest::newRow("standard 2 Hz") << 1 << 2 << 10;
        QTest::newRow("ship 1 Hz") << 2 << 1 << 9;
        QTest::newRow("ship 2 Hz") << 3 << 2 << 10;
        // A mode outside 0 to 3 falls back to rate 1.
        QTest::newRow("no such mode") << 7 << 1 << 9;
    }
    void the_default_block_read_back() {
        QFETCH(int, mode);
        QFETCH(int, rate);
        QFETCH(int, check);
        DAC_Settings dac = Default_Block();
        // Filled with a value other than zero, as is the checksum, so that the zeros expected
        // after the read cannot simply have been carried over from the block shown.
        std::memset(dac.Reserve, 'r', sizeof dac.Reserve);
        dac.Checksumme = 0x01020304;
        Open();
        Show_Station(Station_With(dac, mode));
        const DAC_Settings read = Read_Page_Block();
        for (int r = 0; r < DAC_Output_Count; ++r) {
            // List index 0 is stored as module code 1; the module's codes are not the list's
            // indices.
            QCOMPARE(read.DAC_Modul.Modul_Ausgabeart[r], 1);
            QCOMPARE(read.DAC_Modul.Modul_Kanal_Ein[r], 0);
            QCOMPARE(read.DAC_Modul.Modul_A[r], 0.0f);
            QCOMPARE(read.DAC_Modul.Modul_B[r], 0.0f);
        }
        QCOMPARE(read.DAC_Modul.Modul_Rate, rate);
        // With channels and coefficients at 0, the check byte matches the eight codes of 1 plus
        // the rate: 8 + 1 = 9 and 8 + 2 = 10.
        QCOMPARE(read.DAC_Modul.Modul_Pruefbyte, check);
        // The reserve comes back as the caller's zeros.
        QCOMPARE(QByteArray(read.Reserve, sizeof read.Reserve), QByteArray(90, '\0'));
        QCOMPARE(read.Checksumme, 0u);
    }

    // Every field that fits its control's format, reserved bytes 0 and a computed module record:
    // shown, then read, the same bytes.
    void a_block_comes_back_byte_for_byte() {
        DAC_Settings dac{};
        dac.DAC_Aktiv = 1;
        dac.DAC_Schnittstelle = 1;
        // Rows 0 and 1 use channels 19 and 18, the wind pair set up below, because their data
        // kinds 1 and 2 are means and would be read back as 0 on another channel.
        const qint32 channels[DAC_Output_Count] = {19, 18, 0, 60, 1, 1, 1, 33};
        const qint32 data_kinds[DAC_Output_Count] = {1, 2, 0, 3, 0, 3, 3, 0};
        // Kinds 3 and 14 are fixed ones, yet their rows get ordinary ranges below. Showing a
        // stored block must therefore leave its ranges alone; only a user's choice writes 0..1
        // into them.
        const qint32 kinds[DAC_Output_Count] = {0, 7, 3, 14, 9, 9, 9, 5};
        for (int r = 0; r < DAC_Output_Count; ++r) {
            dac.DAC_Kanal[r] = channels[r];
            dac.DAC_Datenart[r] = data_kinds[r];
            dac.DAC_Sensor_Start[r] = -40.0 + r;
            dac.DAC_Sensor_Ende[r] = 123456.789 - r;
            // Row 1 gets -4.25 because its field keeps two decimals; 4.0001 would lose its last
            // digits there and the bytes would differ.
            dac.DAC_Ausgang_Start[r] = r == 1 ? -4.25 : 4.0001;
            dac.DAC_Ausgang_Ende[r] = 20.5 * r;
        }
        StationRecord station = Station_With(dac, 3);
        station.Wind1_Aktiv = 1;
        station.Wind1_WR_Kanal = 18;
        station.Wind1_WG_Kanal = 19;
        // The module record is computed with the same kinds and mode that the page will use, after
        // the ranges are set, since the coefficients come from them.
        Fill_DAC_Modul(station.DAC_Settings, kinds, station.Betriebsart);
        Open();
        Show_Station(station);
        COMPARE_BYTES(Bytes_Of(Read_Page_Block()), Bytes_Of(station.DAC_Settings));
    }

    // The means only on the channels of an active wind pair; others store the instant value.
    void data_kinds_of_wind_and_other_channels_data() {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("stored");
        QTest::newRow("pair 1 speed, 10 min") << 19 << 1 << 1;
        QTest::newRow("pair 1 direction, 2 min") << 18 << 2 << 2;
        QTest::newRow("pair 2 speed, 2 min") << 41 << 2 << 2;
        QTest::newRow("pair 2 direction, 10 min") << 40 << 1 << 1;
        QTest::newRow("other channel, 10 min") << 20 << 1 << 0;
        QTest::newRow("other channel, 2 min") << 20 << 2 << 0;
        QTest::newRow("other channel, raw") << 20 << 3 << 3;
        QTest::newRow("no channel, 10 min") << 0 << 1 << 0;
    }
    void data_kinds_of_wind_and_other_channels() {
        QFETCH(int, channel);
        QFETCH(int, kind);
        QFETCH(int, stored);
        DAC_Settings dac = Default_Block();
        dac.DAC_Kanal[3] = channel;
        dac.DAC_Datenart[3] = kind;
        StationRecord station = Station_With(dac);
        station.Wind1_Aktiv = 1;
        station.Wind1_WR_Kanal = 18;
        station.Wind1_WG_Kanal = 19;
        station.Wind2_Aktiv = 1;
        station.Wind2_WR_Kanal = 40;
        station.Wind2_WG_Kanal = 41;
        Open();
        Show_Station(station);
        // Derives from the row whether the channel offers means: channel 19 with kind 1 is stored
        // as 1, so yes; channel 20 with kind 1 is stored as 0, so no; channel 20 with kind 3 is
        // stored as 3, but raw is no mean, so no.
        const bool wind = stored == kind && (kind == 1 || kind == 2);
        QCOMPARE(List("cbDatenart", 3)->itemText(1),
                 wind ? QStringLiteral("Avr 10 Min.") : QStringLiteral("---"));
        QCOMPARE(Read_Page_Block().DAC_Datenart[3], stored);
    }

    // The coefficient rule as the module record takes it; lists without a selection.
    void coefficients_and_codes_read_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("ranges");
        QTest::addColumn<float>("a");
        QTest::addColumn<float>("b");
        QTest::addColumn<int>("code");
        // A = (20 - 4) / (50 - 0) = 0.32 and B = 4 - 0.32 * 0 = 4.
        QTest::newRow("0..50 onto 4..20")
            << 0 << QStringList({"0", "50", "4", "20"}) << 0.32f << 4.0f << 1;
        QTest::newRow("kind 3, fixed") << 3 << QStringList() << 2.0f << 0.0f << 51;
        QTest::newRow("kind 14, fixed") << 14 << QStringList() << 1.0f << 0.0f << 151;
        QTest::newRow("kind 9 on DAC 1") << 9 << QStringList() << 1.0f << 0.0f << 124;
        // The ranges are written after the kind is chosen, and A is still 2.0: a fixed kind's
        // factor comes from the kind, not from the fields.
        QTest::newRow("kind 4, equal ends")
            << 4 << QStringList({"3", "3", "0", "10"}) << 2.0f << 0.0f << 54;
        // On a free kind, equal sensor ends would mean a division by 3 - 3 = 0; A and B are both
        // stored as 0 instead.
        QTest::newRow("equal ends")
            << 5 << QStringList({"3", "3", "0", "10"}) << 0.0f << 0.0f << 101;
        // Without a selection the row is stored as kind 0, code 1, and still scaled from its
        // ranges: (20 - 0) / (10 - 0) = 2.
        QTest::newRow("no kind selected")
            << -1 << QStringList({"0", "10", "0", "20"}) << 2.0f << 0.0f << 1;
        // An empty field counts as 0, so 0..10 onto 5..25 gives A = 20 / 10 = 2 and B = 5.
        QTest::newRow("text without a number")
            << 0 << QStringList({"", "10", "5", "25"}) << 2.0f << 5.0f << 1;
    }
    void coefficients_and_codes_read() {
        QFETCH(int, kind);
        QFETCH(QStringList, ranges);
        QFETCH(float, a);
        QFETCH(float, b);
        QFETCH(int, code);
        Open();
        Show_Station(Station_With(Default_Block(), 1));
        // A user cannot choose "nothing" in the list, so the empty selection is set directly.
        if (kind >= 0)
            User_Chooses(List("cbAusgabeart", 0), kind);
        else
            List("cbAusgabeart", 0)->setCurrentIndex(-1);
        if (!ranges.isEmpty())
            Set_Range(0, ranges[0], ranges[1], ranges[2], ranges[3]);
        const DAC_Settings read = Read_Page_Block();
        QCOMPARE(read.DAC_Modul.Modul_A[0], a);
        QCOMPARE(read.DAC_Modul.Modul_B[0], b);
        QCOMPARE(int(read.DAC_Modul.Modul_Ausgabeart[0]), code);
        QCOMPARE(read.DAC_Modul.Modul_Rate, 2);
        QCOMPARE(read.DAC_Modul.Modul_Pruefbyte, DAC_Checksum(Modul_Bytes(read)));
    }

    // A channel list without a selection stores -1, not in use.
    void no_channel_selected() {
        Open();
        Show_Station(Station_With(Default_Block()));
        List("cbSensor", 6)->setCurrentIndex(-1);
        const DAC_Settings read = Read_Page_Block();
        QCOMPARE(read.DAC_Kanal[6], -1);
        QCOMPARE(read.DAC_Modul.Modul_Kanal_Ein[6], 0);
    }

    // Through the station window: the record read keeps the module bytes, and the logger's
    // block built from it carries them unchanged.
    void the_logger_block_carries_the_module_record() {
        DAC_Settings dac = Default_Block();
        dac.DAC_Kanal[0] = 4;
        dac.DAC_Sensor_Ende[0] = 50;
        dac.DAC_Ausgang_Start[0] = 4;
        dac.DAC_Ausgang_Ende[0] = 20;
        // A code set by hand on row 4. It has to survive being shown as a list entry and read
        // back, so the page must turn code into index and index into code without loss.
        dac.DAC_Modul.Modul_Ausgabeart[4] = 131;
        Open();
        Show_Station(Station_With(dac, 1));
        StationRecord record{};
        QVERIFY(Read_Data_DXSTATION(record));
        QCOMPARE(record.DAC_Settings.DAC_Modul.Modul_A[0], 0.32f);
        QCOMPARE(record.DAC_Settings.DAC_Modul.Modul_Ausgabeart[4], 131);
        // Reading the window also leaves the same block in Current_Station.
        QCOMPARE(Bytes_Of(Current_Station.DAC_Settings), Bytes_Of(record.DAC_Settings));

        Station_Block station_block{};
        Kunde_Block kunde{};
        OC_Settings oc{};
        NMEA_Settings nmea{};
        DAC_Settings logger{};
        DV_Block dv{};
        std::array<KanalBlock, Channel_Count> channels{};
        // Starts at -1 so that the 0 checked below must have been written by the build.
        qint32 err = -1;
        Build_CFG_Records(record, station_block, kunde, oc, nmea, logger, dv, channels, err);
        QCOMPARE(err, 0);
        QCOMPARE(Modul_Bytes(logger), Modul_Bytes(record.DAC_Settings));
    }

    // A tab change away from the page stores it into Current_Station; back on it, it is shown.
    void leaving_the_tab_stores_the_block() {
        Open();
        Show_Station(Station_With(Default_Block(), 1));
        const auto choose_tab = [this](int item) {
            auto* strip = window->Control<Tab_Strip>(QStringLiteral("tabStation"));
            QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(item).center());
        };
        // The page has to be the current tab first, because it is the change away from it that
        // stores the block.
        choose_tab(Page_DAC);
        User_Chooses(List("cbAusgabeart", 2), 5);
        Set_Range(2, "0", "100", "0", "10");
        choose_tab(Page_Allgemein);
        QCOMPARE(int(Current_Station.DAC_Settings.DAC_Modul.Modul_Ausgabeart[2]), 101);
        // (10 - 0) / (100 - 0) = 0.1, so the ranges were read from the fields at the tab change,
        // not kept from the block shown before.
        QCOMPARE(Current_Station.DAC_Settings.DAC_Modul.Modul_A[2], 0.1f);
    }

    void a_fixed_kind_locks_its_row_only() {
        Open();
        // Gives row 4 values of its own, so that a lock or a 0..1 spilling over from row 0 would
        // show.
        Set_Range(4, "1", "2", "3", "4");
        User_Chooses(List("cbAusgabeart", 0), 4);
        Verify_Fixed(0);
        QVERIFY(Ranges_Enabled(4));
        QCOMPARE(DAC_Text("txtSensorEnde", 4), QStringLiteral("2.0000"));
        // "n/a" on DAC 1 to 4 and 8 still acts as its kind, on that row only.
        User_Chooses(List("cbAusgabeart", 7), 11);
        Verify_Fixed(7);
        QCOMPARE(List("cbAusgabeart", 4)->currentIndex(), 0);
    }

    void three_row_kinds_in_the_group_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("spreads");
        QTest::newRow("kind 10 on DAC 6") << 5 << 10 << true;
        QTest::newRow("kind 14 on DAC 5") << 4 << 14 << true;
        QTest::newRow("kind 15 on DAC 7") << 6 << 15 << true;
        // Kinds 3 and 4 are fixed as well, but they concern one row even within the group; being
        // fixed and spreading are separate properties.
        QTest::newRow("kind 3 on DAC 5") << 4 << 3 << false;
        QTest::newRow("kind 4 on DAC 7") << 6 << 4 << false;
    }
    void three_row_kinds_in_the_group() {
        QFETCH(int, row);
        QFETCH(int, kind);
        QFETCH(bool, spreads);
        StationRecord station = Stored_Station(QStringLiteral("Nordmole"), 5);
        station.Wind1_Aktiv = 1;
        // Makes channel 12 a wind channel, so that its row offers the 2-minute mean chosen below.
        station.Wind1_WG_Kanal = 12;
        Open();
        Show_Station(station);
        User_Chooses(List("cbSensor", row), 12);
        List("cbDatenart", row)->setCurrentIndex(2);
        // The other two rows get ranges unlike 0..1 first, so Verify_Fixed passes on them only if
        // the spread really overwrote them.
        for (int r = 4; r <= 6; ++r)
            if (r != row)
                Set_Range(r, "5", "6", "7", "8");
        User_Chooses(List("cbAusgabeart", row), kind);
        for (int r = 4; r <= 6; ++r) {
            if (r == row || spreads) {
                QCOMPARE(List("cbAusgabeart", r)->currentIndex(), kind);
                QCOMPARE(List("cbSensor", r)->currentIndex(), 12);
                QCOMPARE(List("cbDatenart", r)->currentIndex(), 2);
                Verify_Fixed(r);
            } else {
                QCOMPARE(List("cbAusgabeart", r)->currentIndex(), 0);
                QCOMPARE(List("cbSensor", r)->currentIndex(), 0);
                QVERIFY(Ranges_Enabled(r));
            }
        }
        // The other rows keep the list they had: the copied index shows there as it reads.
        if (spreads)
            QCOMPARE(List("cbDatenart", row == 4 ? 5 : 4)->currentText(), QStringLiteral("---"));
        QCOMPARE(Filling_Controls, 0);
    }

    void a_free_kind_after_a_three_row_kind_frees_its_row() {
        Open();
        // Kind 12 spreads over rows 4 to 6; the free kind chosen afterwards releases row 5 and
        // leaves rows 4 and 6 locked with kind 12.
        User_Chooses(List("cbAusgabeart", 5), 12);
        Set_Range(5, "0", "1", "0", "1");
        User_Chooses(List("cbAusgabeart", 5), 6);
        QVERIFY(Ranges_Enabled(5));
        QCOMPARE(Leading_Number(DAC_Text("txtSensorEnde", 5)), 1.0);
        for (const int r : {4, 6}) {
            QCOMPARE(List("cbAusgabeart", r)->currentIndex(), 12);
            QVERIFY(Ranges_Disabled(r));
        }
        QVERIFY(Ranges_Enabled(3));
    }

    // The data kinds a channel offers follow the channel; the chosen index stays.
    void a_channel_change_refills_the_data_kinds() {
        StationRecord station = Stored_Station(QStringLiteral("Nordmole"), 5);
        station.Wind2_Aktiv = 1;
        station.Wind2_WR_Kanal = 44;
        Open();
        Show_Station(station);
        // Chosen while the entry still reads as dashes; the index then outlasts both refills of
        // the list.
        List("cbDatenart", 1)->setCurrentIndex(2);
        User_Chooses(List("cbSensor", 1), 44);
        QCOMPARE(List("cbDatenart", 1)->currentText(), QStringLiteral("Avr 2 Min."));
        User_Chooses(List("cbSensor", 1), 45);
        QCOMPARE(List("cbDatenart", 1)->currentIndex(), 2);
        QCOMPARE(List("cbDatenart", 1)->currentText(), QStringLiteral("---"));
        // The selected index is still 2, but channel 45 offers no means, so the instant value is
        // stored.
        QCOMPARE(Read_Page_Block().DAC_Datenart[1], 0);
    }

    void the_coefficient_button_shows_six_decimals() {
        Open();
        Set_Range(0, "0", "50", "4", "20");
        User_Chooses(List("cbAusgabeart", 1), 3);
        // Choosing the kind shows the 1 of the 0..1 ranges; the button replaces it with the
        // module's own factor for kind 3, which is 2.
        QCOMPARE(DAC_Text("lblAWert", 1), QStringLiteral("1.0000"));
        Set_Range(2, "7", "7", "0", "1");
        Click_DAC("cmdABWert");
        QCOMPARE(DAC_Text("lblAWert", 0), QStringLiteral("0.320000"));
        QCOMPARE(DAC_Text("lblBWert", 0), QStringLiteral("4.000000"));
        QCOMPARE(DAC_Text("lblAWert", 1), QStringLiteral("2.000000"));
        QCOMPARE(DAC_Text("lblBWert", 1), QStringLiteral("0.000000"));
        // Row 2 has equal sensor ends, 7 and 7, and so gets 0 instead of a division by zero.
        QCOMPARE(DAC_Text("lblAWert", 2), QStringLiteral("0.000000"));
        QCOMPARE(Read_Page_Block().DAC_Modul.Modul_A[1], 2.0f);
    }

    void erase_asks_first() {
        DAC_Settings dac = Default_Block();
        dac.DAC_Kanal[0] = 9;
        dac.DAC_Sensor_Ende[0] = 10;
        std::memset(dac.Reserve, 'r', sizeof dac.Reserve);
        Open();
        Show_Station(Station_With(dac));
        // Taken after the show, as the state a refused erase has to leave untouched, reserve bytes
        // included.
        const QByteArray before = Bytes_Of(Current_Station.DAC_Settings);
        {
            Msg_Box_Hook boxes;
            boxes.expect(Msg_Result::No);
            Click_DAC("cmdErasePage");
            QCOMPARE(boxes.boxes.size(), 1);
            const Msg_Box_Request& box = boxes.boxes.first();
            QCOMPARE(box.text,
                     QStringLiteral("Wollen Sie wirklich alle DAC Einstellungen löschen?"));
            QCOMPARE(box.caption, Msg_Caption);
            QCOMPARE(box.buttons, Msg_Buttons::Yes_No);
            QCOMPARE(box.icon, Msg_Icon::Question);
            // No is the default button, so confirming the box without a choice erases nothing.
            QCOMPARE(box.default_button, Msg_Result::No);
        }
        QCOMPARE(Bytes_Of(Current_Station.DAC_Settings), before);
        QCOMPARE(List("cbSensor", 0)->currentIndex(), 9);

        Msg_Box_Hook boxes;
        boxes.expect(Msg_Result::Yes);
        Click_DAC("cmdErasePage");
        // The expected block is a zeroed one passed through Init_DAC, so a confirmed erase also
        // clears the reserve bytes that were filled above.
        COMPARE_BYTES(Bytes_Of(Current_Station.DAC_Settings), Bytes_Of([] {
                          DAC_Settings zero{};
                          Init_DAC(zero);
                          return zero;
                      }()));
        QCOMPARE(List("cbSensor", 0)->currentIndex(), 0);
        QCOMPARE(DAC_Text("txtSensorEnde", 0), QStringLiteral("0.0000"));
    }

    void erase_in_another_language() {
        // In the language file an underscore stands for a blank and a bar for a line break, so
        // Erase_all?|Sure becomes two lines. The file has to exist before the window is opened.
        home->Language(QStringLiteral("ENGLISH"),
                       QStringLiteral("[DXSTATION]\nmsgText_49=Erase_all?|Sure\n"));
        Open();
        Msg_Box_Hook boxes;
        boxes.expect(Msg_Result::No);
        Click_DAC("cmdErasePage");
        // value(0) yields an empty request if no box came up, so the comparison fails instead of
        // the access running past the end.
        QCOMPARE(boxes.boxes.value(0).text, QStringLiteral("Erase all?\r\nSure"));
    }

    void captions_from_the_language_file() {
        home->Language(QStringLiteral("ENGLISH"),
                       QStringLiteral("[TMDAC]\nchkDAC=DAC on\nLabel1=No.\nLabel12=B value\n"
                                      "[BUTTONS]\ncmdErasePage=Erase all\ncmdABWert=Update\n"));
        Open();
        QCOMPARE(DAC_Text("chkDAC", 0), QStringLiteral("DAC on"));
        QCOMPARE(DAC_Text("Label1", 0), QStringLiteral("No."));
        QCOMPARE(DAC_Text("Label12", 0), QStringLiteral("B value"));
        // Label2 has no entry in the file, and a missing caption shows as section signs instead of
        // keeping its built-in text.
        QCOMPARE(DAC_Text("Label2", 0), QStringLiteral("§§§§§§"));
        QCOMPARE(DAC_Text("cmdErasePage", 0), QStringLiteral("Erase all"));
        QCOMPARE(DAC_Text("cmdABWert", 0), QStringLiteral("Update"));
        // The row numbers are no captions: they have no entry in the file either, but still show
        // their number.
        QCOMPARE(DAC_Text("lblDAC", 5), QStringLiteral("6"));
        QVERIFY(!DAC_Control("cbInterface")->isVisibleTo(HWND_TMDAC));
    }

    void f1_opens_help_1106() {
        Open();
        Help_Hook help;
        // The key is pressed in a list on the page, not on the page itself, so the help request
        // has to reach the page's context from one of its controls.
        QTest::keyClick(List("cbDatenart", 2), Qt::Key_F1);
        QVERIFY(!help.calls.isEmpty());
        QCOMPARE(help.calls.first().context, 1106);
    }
};

QTEST_MAIN(Tst_TMDAC)
#include "tst_tmdac.moc"
