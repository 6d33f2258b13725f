// The channel pages in the real station window: a station shown and read back, the sensor choice
// of a row with the editor it opens, and the two channel editors on the rows they edit.
#include "channel_fixture.h"

#include "platform/services.h"

using namespace channel_fixture;

namespace {

// Both offsets count bytes from the start of the record and both ends belong to the range, hence
// the + 1: 0x1A8 to 0x1CF gives 0x27 + 1 = 40 bytes. The bytes are copied, so the result doesn't
// follow later changes of the record.
QByteArray Range(const StationRecord& record, std::size_t first, std::size_t last) {
    return QByteArray(reinterpret_cast<const char*>(&record) + first, qsizetype(last - first + 1));
}

// Copies the raw bytes of the whole structure, so one comparison covers every field, and padding
// too if there is any.
QByteArray Tables_Bytes(const Station_Channels& tables) {
    return QByteArray(reinterpret_cast<const char*>(&tables), sizeof tables);
}

// A read-only view of the live global, not a snapshot. A test that needs the earlier state must
// copy it, as sensor_choice does with its before.
const Station_Channels& Tables() {
    return Channel_Tables;
}

} // namespace

// The tests share the global tables, the selected channel and the page handles, so each one builds
// its own Channel_Home first and works on the station shown there.
class Tst_Channel_Pages : public QObject {
    Q_OBJECT

private slots:
    // Runs once, ahead of the first test. The two editor functions are handed over here, and the
    // later tests expect the forms DXDETAILS and VIRTUELL to open from a sensor choice or a
    // details button.
    void initTestCase() {
        Install_Station_Windows();
        Install_Channel_Editors(&DXDETAILS_Show, &VIRTUELL_Show);
    }

    // Shown, then read into a fresh record: the channel part and the wind pairs come back byte
    // for byte; the rows show each channel's sensor and LCD name.
    void round_trip() {
        Channel_Home home;
        // Rows are numbered from 0 and the channel names from 1, so row 2 is S03 and row 44 is
        // S45.
        QCOMPARE(Sensor_List(2)->currentText(), Name32(QStringLiteral("Lufttemperatur")));
        QCOMPARE(LCD_Label(2)->text(), QStringLiteral("T aussen"));
        QVERIFY(Details(2)->isEnabled());
        QCOMPARE(Sensor_List(1)->currentIndex(), 0);
        QCOMPARE(LCD_Label(1)->text(), QString());
        QVERIFY(!Details(1)->isEnabled());
        QCOMPARE(Sensor_List(44)->currentText(), Name32(QStringLiteral("WIND_WS")));
        QCOMPARE(LCD_Label(44)->text(), QStringLiteral("Wind 45"));
        QCOMPARE(Sensor_List(30)->currentIndex(), 0); // a name with in-use 0 shows "---"
        // Entry 0 of a wind list comes before the channels, so the entry number equals the S
        // number: entry 20 is S20, which is row 19.
        QCOMPARE(cbWindKanalWR1->currentIndex(), 20);
        QCOMPARE(cbWindKanalWR1->currentText(),
                 QStringLiteral("S20   ") + Name32(QStringLiteral("WIND_WS")));
        QVERIFY(chkWGleiDu1->isChecked());
        QVERIFY(!chkWGleiDu2->isChecked());

        // The expected tables come straight from the record by the conversion function, without
        // passing through the window.
        Station_Channels expected{};
        Channels_From_Station(home.station, expected);
        QCOMPARE(Tables_Bytes(Tables()), Tables_Bytes(expected));

        // Starts zeroed, so any non-zero byte that matches below was put there by the read. The
        // two ranges compared are 40 and 14632 bytes long.
        StationRecord read{};
        QVERIFY(Read_Data_DXSTATION(read));
        QCOMPARE(Range(read, 0x1A8, 0x1CF), Range(home.station, 0x1A8, 0x1CF));
        QCOMPARE(Range(read, 0x238, 0x3B5F), Range(home.station, 0x238, 0x3B5F));
    }

    // A value the list lacks shows no selection and reads back -1.
    void stored_value_outside_the_lists() {
        StationRecord station = Channel_Station(QStringLiteral("Ausserhalb"));
        station.Wind1_WR_Berechnung = 2;
        // One past S60. The last check below shows that the neighbouring value 60 is still found
        // and read back.
        station.Wind2_WG_Kanal = 61;
        Channel_Home home(station);
        QCOMPARE(cbBerechnungsartWR1->currentIndex(), -1);
        QCOMPARE(cbWindKanalWG2->currentIndex(), -1);
        StationRecord read{};
        QVERIFY(Read_Data_DXSTATION(read));
        QCOMPARE(read.Wind1_WR_Berechnung, -1);
        QCOMPARE(read.Wind2_WG_Kanal, -1);
        QCOMPARE(read.Wind2_WR_Kanal, 60);
    }

    // A write-protected station disables both pages as a whole; the next station enables them.
    void protection_disables_the_pages() {
        StationRecord locked = Channel_Station(QStringLiteral("Gesperrt"));
        locked.Schreibschutz = 1;
        Channel_Home home(locked);
        QVERIFY(!TMMESSEN0140_Handle->isEnabled());
        QVERIFY(!TMMESSEN4160_Handle->isEnabled());
        // Shown in the same window after the locked one, so the test fails if showing a station
        // can disable the pages but not enable them again.
        StationRecord open = Channel_Station(QStringLiteral("Offen"));
        Show_Data_DXSTATION(open);
        QVERIFY(TMMESSEN0140_Handle->isEnabled());
        QVERIFY(TMMESSEN4160_Handle->isEnabled());
    }

    // The stored name is found as it stands first; a case-only match only without one.
    void shown_row_matches_exactly_first() {
        StationRecord station = Channel_Station(QStringLiteral("Fall"));
        // Row 45 has an exact match and must get it. Row 46 has none, and of the two names that
        // differ in case alone it gets "WIND_WS". Row 47 matches nothing: no selection, but its
        // LCD name appears without the outer blanks and its button works because the channel is in
        // use.
        Put_Text(station.Kanal_Sensor[45], QStringLiteral("wind_ws"));
        station.Kanal_Aktiv[45] = 1;
        Put_Text(station.Kanal_Sensor[46], QStringLiteral("Wind_Ws"));
        station.Kanal_Aktiv[46] = 1;
        Put_Text(station.Kanal_Sensor[47], QStringLiteral("Nicht da"));
        Put_Text(station.Kanal_LCD_Name[47], QStringLiteral("  verloren "));
        station.Kanal_Aktiv[47] = 1;
        Channel_Home home(station);
        QCOMPARE(Sensor_List(44)->currentText(), Name32(QStringLiteral("WIND_WS")));
        QCOMPARE(Sensor_List(45)->currentText(), Name32(QStringLiteral("wind_ws")));
        QCOMPARE(Sensor_List(46)->currentText(), Name32(QStringLiteral("WIND_WS")));
        QCOMPARE(Sensor_List(47)->currentIndex(), -1);
        QCOMPARE(LCD_Label(47)->text(), QStringLiteral("verloren"));
        QVERIFY(Details(47)->isEnabled());
    }

    // A sensor choice in a row: what it assigns, which editor opens, what the row shows after.
    void sensor_choice() {
        // One choice and its outcome. A null label means that the label isn't checked; QString()
        // is null, while an empty literal would not be.
        struct Case {
            const char* what;
            int ch;
            const char* pick;
            const char* editor; // null: none opens
            bool cancel;
            qint32 used;
            QString label;
        };
        // The rows with cancel set still expect the channel in use: leaving the virtual-sensor
        // dialog by its cancel button doesn't take the assignment back.
        const Case cases[] = {
            {"--- in S20", 19, "---", nullptr, false, 0, QString()},
            {"analog S03", 2, "Globalstrahlung", "DXDETAILS", false, 1, Name32("Global").left(16)},
            {"virtual S26", 25, "Taupunkt_V", "VIRTUELL", true, 1, Name32("TP").left(16)},
            {"virtual S50", 49, "Taupunkt_V", "VIRTUELL", true, 1, Name32("TP").left(16)},
            {"serial S50", 49, "WIND_WS", "DXDETAILS", false, 1, Name32("WS").left(16)},
            {"same sensor S45", 44, "WIND_WS", "DXDETAILS", false, 1, Name32("Wind 45").left(16)},
            {"case only S45", 44, "wind_ws", "DXDETAILS", false, 1, Name32("ws klein").left(16)},
            {"in use 0 S31", 30, "WIND_WS", "DXDETAILS", false, 1, Name32("WS").left(16)},
            {"same virtual S25", 24, "Taupunkt_V", "VIRTUELL", true, 1, QString()},
        };
        Channel_Home home;
        for (const Case& c : cases) {
            const QByteArray what = c.what;
            // Back to the fixture's station for each case, so that no case builds on the edits of
            // the one before. The copy in before has to be taken after this.
            Current_Station = home.station;
            Show_Data_DXSTATION(home.station);
            const Station_Channels before = Tables();
            const auto choose = [&c] { Pick(c.ch, QString::fromLatin1(c.pick)); };
            if (!c.editor) {
                // Must exist before the pick, since it watches for a form that opens during it.
                Dialog_Refused<Form> none;
                choose();
                QVERIFY2(!none.shown, what);
            } else {
                const QString form = QString::fromLatin1(c.editor);
                // The choice runs inside the driver because it opens the dialog; the second
                // function then works on the open form and ends it with the button of the case.
                VERIFY_DIALOG(Drive_Dialog<Form>(
                    choose,
                    [&c](Form* dialog) {
                        Pump_Messages();
                        const char* button = c.cancel ? "cmdCancel" : "cmdOK";
                        dialog->Control<QAbstractButton>(QString::fromLatin1(button))->click();
                    },
                    Form_Window_Name(form)));
            }
            // The row is noted as the selected channel even if no editor opens.
            QCOMPARE(Selected_Channel, c.ch);
            QVERIFY2(Tables().Channel_Used[c.ch] == c.used, what);
            if (!c.label.isNull())
                QVERIFY2(LCD_Label(c.ch)->text() == c.label,
                         qPrintable(what + " label " + LCD_Label(c.ch)->text()));
            QCOMPARE(Details(c.ch)->isEnabled(), c.used != 0);
            // The row's entry in the wind lists gets a new text, yet the selections have to stay
            // on S20 and S45, also where the changed row is the selected one.
            QCOMPARE(cbWindKanalWR1->currentIndex(), 20);
            QCOMPARE(cbWindKanalWG1->currentIndex(), 45);
            // The number is filled up to two digits: row 2 is entry 3 and reads "S03   " followed
            // by the sensor name.
            QCOMPARE(cbWindKanalWR1->itemText(c.ch + 1),
                     QStringLiteral("S%1   ").arg(c.ch + 1, 2, 10, QLatin1Char('0')) +
                         Text_Of(Tables().Channel_Sensor[c.ch], 32));

            // Formulas exist for extension channels and are indexed from the first of them. For a
            // lower row the pointer is null; the one case that uses it is "virtual S26", row 25.
            const Virtual_Formula* formula =
                c.ch >= First_Extension_Channel
                    ? &Tables().Channel_Formula[c.ch - First_Extension_Channel]
                    : nullptr;
            // These comparisons go by content because what is a QByteArray; two plain char
            // pointers would compare addresses.
            if (what == "--- in S20") {
                QCOMPARE(Text_Of(Tables().Channel_Sensor[19], 32), Name32("---"));
                QCOMPARE(Tables().Channel_Interface[19 - First_Extension_Channel], 0);
                QCOMPARE(cbWindKanalWR1->currentText(), QStringLiteral("S20   ") + Name32("---"));
            } else if (what == "analog S03") {
                QCOMPARE(Tables().Channel_Offset[2], 0.0);
                QCOMPARE(Tables().Channel_Vector_Partner[2], 0);
            } else if (what == "same sensor S45" || what == "same virtual S25") {
                // Nothing of the channel changes, the earlier edits included.
                QCOMPARE(Tables_Bytes(Tables()), Tables_Bytes(before));
            } else if (what == "case only S45") {
                // A name that differs in case alone counts as another sensor, so it is assigned,
                // unlike the same name picked again.
                QCOMPARE(Text_Of(Tables().Channel_Sensor[44], 32), Name32("wind_ws"));
                QCOMPARE(Tables().Channel_Interface[44 - First_Extension_Channel], 6);
            } else if (what == "virtual S26") {
                QCOMPARE(Text_Of(formula->Formeltext, 112).trimmed(), QString());
                QCOMPARE(qint32(formula->Berechnungsart), 3);
            }
        }
    }

    // With Filling_Controls set, a pick may note its row but must not assign the sensor, enable
    // the button or open an editor. Selected_Channel starts at 0 so that the 45 can come from the
    // pick alone.
    void choice_while_filling_only_notes_the_channel() {
        Channel_Home home;
        const Station_Channels before = Tables();
        Selected_Channel = 0;
        Filling_Controls = 1;
        Dialog_Refused<Form> none;
        Pick(45, QStringLiteral("Taupunkt_V"));
        // Reset before the checks: a failing check leaves the function at once, and the flag would
        // stay set for the tests that follow.
        Filling_Controls = 0;
        QVERIFY(!none.shown);
        QCOMPARE(Selected_Channel, 45);
        QCOMPARE(Tables_Bytes(Tables()), Tables_Bytes(before));
        QCOMPARE(LCD_Label(45)->text(), QString());
        QVERIFY(!Details(45)->isEnabled());
    }

    // Goes through the drop-down list as a user does, so the window has to be active and the page
    // with row 2 in front before the list is opened.
    void repick_of_the_shown_sensor_opens_nothing() {
        Channel_Home home;
        home.window->form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(home.window->form.get()));
        TMMESSEN0140_Handle->show();
        TMMESSEN0140_Handle->raise();
        QComboBox* list = Sensor_List(2);
        Dialog_Refused<Form> none;
        Pick_In_Drop_Down(list, list->currentIndex());
        QVERIFY(!none.shown);
    }

    // The details button: the details dialog for S01..S17 and every kind but virtual, the
    // virtual-sensor dialog for a virtual channel.
    void details_button_opens_the_channel_editor() {
        Channel_Home home;
        for (const auto& [ch, form] : {std::pair{2, "DXDETAILS"}, std::pair{44, "DXDETAILS"},
                                       std::pair{24, "VIRTUELL"}, std::pair{59, "VIRTUELL"}}) {
            // The capture makes a copy under the same name because a lambda can't portably capture
            // a structured binding in C++17. Closing the form is enough here; what counts is which
            // form opened and that the button noted its row.
            VERIFY_DIALOG(Drive_Dialog<Form>([ch = ch] { Details(ch)->click(); },
                                             [](Form* dialog) { Close_Form(dialog, 0); },
                                             Form_Window_Name(QString::fromLatin1(form))));
            QCOMPARE(Selected_Channel, ch);
        }
    }
};

QTEST_MAIN(Tst_Channel_Pages)
#include "tst_channel_pages.moc"
