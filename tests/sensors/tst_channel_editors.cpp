// The channel details and virtual-sensor dialogs over the station window's channel tables: what
// they show, what OK stores and which row's label it sets.
#include "channel_fixture.h"

#include "forms/combo_items.h"
#include "forms/page.h"
#include "platform/leading_number.h"
#include "platform/services.h"
#include "station/station_pages.h"
#include "tables/serial_protocols.h"

#include <QLineEdit>

using namespace channel_fixture;

namespace {

// The serial-ports page as far as the details dialog reads it: one protocol list per port.
class Ports_Page : public Page {
public:
    // Build gets only names and indexes, so the six protocol lists start without items and a test
    // has to fill them. They share the name cbProtokoll, and the index 0 to 5 tells the ports
    // apart.
    explicit Ports_Page(QWidget* host) : Page(host, Def) { Build(this, Controls); }

private:
    static constexpr Form_Def Def{.form = "TMKOMMUNIKATION", .place = {0, 0, 970, 588}};
    // clang-format off
    static constexpr Control_Def Controls[] = {
        {1000, "cbProtokoll", Kind::Combo, "", {}},
        {1001, "cbProtokoll", Kind::Combo, "", {}, {.index = 1}},
        {1002, "cbProtokoll", Kind::Combo, "", {}, {.index = 2}},
        {1003, "cbProtokoll", Kind::Combo, "", {}, {.index = 3}},
        {1004, "cbProtokoll", Kind::Combo, "", {}, {.index = 4}},
        {1005, "cbProtokoll", Kind::Combo, "", {}, {.index = 5}},
    };
    // clang-format on
};

// The two numbers go unused; they are there so that the function fits the show callback of
// Station_Page_Fill.
QWidget* Ports_Page_Show(QWidget* parent, qint32, qint32) {
    return new Ports_Page(parent);
}

// Goes through the open station window, so a Channel_Home must exist first. The port counts from
// 0. The cast yields null when the page is absent or is no Control_Host, and the caller then gets
// nullptr instead of a list.
QComboBox* Port_Protocols(int port) {
    auto* page =
        dynamic_cast<Control_Host*>(Open_Station_Window()->Page_Window(Page_Kommunikation));
    return page ? page->Control<QComboBox>(QStringLiteral("cbProtokoll"), port) : nullptr;
}

// The index picks one control among several of the same name, such as the input lists of a
// formula. Without a template argument the result is a plain QWidget, enough for reading text or
// the enabled state.
template <class T = QWidget> T* In(Form* dialog, const char* name, int index = 0) {
    return dialog->Control<T>(QString::fromLatin1(name), index);
}

// Sends real key events, so the field's own input filter decides on each character. The keys add
// to what the field holds, so a caller that wants only the new text clears it first.
void Type_Into(QWidget* edit, const QString& text) {
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

// The row reaches the dialog only through the global Selected_Channel, which therefore has to be
// set before the show call. It counts from 0, so 19 means S20. The action works on the open dialog
// and ends by pressing a button that closes it.
void Open_Details(int ch, const std::function<void(Form*)>& action) {
    Selected_Channel = ch;
    VERIFY_DIALOG(Drive_Dialog<Form>([] { DXDETAILS_Show(TMMESSEN0140_Handle, 1, 0); }, action,
                                     Form_Window_Name(QStringLiteral("DXDETAILS"))));
}

// Same contract as Open_Details: a row counted from 0 in Selected_Channel, set first, and an
// action that closes the dialog.
void Open_Virtual(int ch, const std::function<void(Form*)>& action) {
    Selected_Channel = ch;
    VERIFY_DIALOG(Drive_Dialog<Form>([] { VIRTUELL_Show(TMMESSEN0140_Handle, 1, 0); }, action,
                                     Form_Window_Name(QStringLiteral("VIRTUELL"))));
}

// A click on a disabled button does nothing, so an action that relies on this to close the dialog
// needs the button enabled.
void Click(Form* dialog, const char* button) {
    In<QAbstractButton>(dialog, button)->click();
}

// Formulas exist only from First_Extension_Channel on, so a smaller channel would index before the
// array. The reference points into the live table; a call after OK sees what the dialog stored.
const Virtual_Formula& Formula(int ch) {
    return Channel_Tables.Channel_Formula[ch - First_Extension_Channel];
}

} // namespace

// The dialogs work on global tables, so every test builds its own Channel_Home to start from the
// same station. Values a test plants by hand go in after that and before the dialog opens; the
// checks then read the tables once it has closed.
class Tst_Channel_Editors : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        Install_Station_Windows();
        Install_Channel_Editors(&DXDETAILS_Show, &VIRTUELL_Show);
    }
    // Runs before every test. The mode is a global, and the master mode test sets it to 1 in its
    // last pass, which would otherwise reach the tests after it.
    void init() { Master_Mode = 0; }

    // A non-radiation analog channel shows EMF 0, greyed, and OK stores 0 whatever it held; a
    // radiation channel shows and stores its own.
    void details_emf() {
        Channel_Home home;
        // S03 holds an air temperature sensor, so an EMF of 7 is a leftover. Starting from a value
        // other than 0 shows that OK really writes the 0.
        Channel_Tables.Channel_EMK[2] = 7.0;
        Open_Details(2, [](Form* dialog) {
            QCOMPARE(Control_Text(In(dialog, "txtEMK")), QStringLiteral("0.000000"));
            QVERIFY(!In(dialog, "txtEMK")->isEnabled());
            QVERIFY(!In(dialog, "cbSchnittstelle")->isEnabled());
            QCOMPARE(Control_Text(In(dialog, "lblSensorName")), QStringLiteral("Lufttemperatur"));
            QCOMPARE(Control_Text(In(dialog, "txtKurzbezeichnung")), QStringLiteral("T aussen"));
            Click(dialog, "cmdOK");
        });
        QCOMPARE(Channel_Tables.Channel_EMK[2], 0.0);
        QCOMPARE(Channel_Tables.Channel_Offset[2], -1.25);
        QCOMPARE(Channel_Tables.Channel_Vector_Partner[2], 5);

        // The EMF field shows six decimals and 12.345678 has exactly six, so the way through the
        // text and back loses nothing.
        Open_Details(0, [](Form* dialog) {
            QVERIFY(In(dialog, "txtEMK")->isEnabled());
            QCOMPARE(Control_Text(In(dialog, "txtEMK")), QStringLiteral("12.345678"));
            Click(dialog, "cmdOK");
        });
        QCOMPARE(Channel_Tables.Channel_EMK[0], 12.345678);
    }

    // The port items name the protocol each port has now on the serial-ports page, saved or
    // not; without that page they name none.
    void details_interface_items() {
        // Registered before Channel_Home, whose constructor creates the station window, so that
        // the window can find the page.
        Register_Station_Pages(
            std::array{Station_Page_Fill{Page_Kommunikation, {.show = &Ports_Page_Show}}});
        Channel_Home home;
        for (int port = 0; port < Logger_Port_Count; ++port) {
            QComboBox* list = Port_Protocols(port);
            QVERIFY(list);
            for (int row = 0; row <= 3; ++row)
                Add_Combo_Item(list, Seriell_Protokoll.at(row));
            // Ports 0 to 5 get rows 0, 1, 2, 3, 0, 1. Item n of the dialog stands for port n - 1,
            // so COM2 names row 1 and COM4 names row 3.
            list->setCurrentIndex(port % 4);
        }
        // Takes the choice away from the fifth port, so the COM5 item has to end after its
        // separator.
        Port_Protocols(4)->setCurrentIndex(-1);
        Open_Details(19, [](Form* dialog) {
            auto* ports = In<QComboBox>(dialog, "cbSchnittstelle");
            QVERIFY(ports->isEnabled());
            QCOMPARE(ports->count(), 7);
            QCOMPARE(ports->itemText(0), QStringLiteral("---"));
            QCOMPARE(ports->itemText(2), QStringLiteral("COM2  |  ") + Seriell_Protokoll.at(1));
            QCOMPARE(ports->itemText(4), QStringLiteral("COM4  |  ") + Seriell_Protokoll.at(3));
            QCOMPARE(ports->itemText(5), QStringLiteral("COM5  |  "));
            QCOMPARE(ports->currentIndex(), 3);
            QCOMPARE(Control_Text(In(dialog, "lblProtokollName")), Seriell_Protokoll.at(2));
            // The stored port number equals the item's position, with "---" at 0: S20 opened on
            // item 3 from its stored 3, and picking item 5 stores 5.
            ports->setCurrentIndex(5);
            Click(dialog, "cmdOK");
        });
        QCOMPARE(Channel_Tables.Channel_Interface[19 - First_Extension_Channel], 5);
    }

    // The short name takes 0x20..0x7F without the double quote; OK stores it as typed, leading
    // blanks kept, and puts all 16 characters on the label of the channel's own row.
    void details_short_name_and_row_label() {
        Channel_Home home;
        // Taken before the dialog opens, so a label written to the wrong row would show up as a
        // change.
        const QString other_row = LCD_Label(4)->text();
        Open_Details(44, [](Form* dialog) {
            auto* edit = In<QLineEdit>(dialog, "txtKurzbezeichnung");
            edit->clear();
            Type_Into(edit, QStringLiteral(" W\"1"));
            // The field drops the quote from the typed text and then both of these characters, one
            // above and one below the allowed range. Only the final 2 is added, which leaves a
            // blank, W, 1 and 2.
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QStringLiteral("ä"), {});
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QStringLiteral("\x01"), {});
            QTest::keyClicks(edit, QStringLiteral("2"));
            QCOMPARE(edit->text(), QStringLiteral(" W12"));
            Click(dialog, "cmdOK");
        });
        // The name is padded with blanks to the full field: 4 typed characters plus 12 blanks make
        // 16.
        QCOMPARE(Text_Of(Channel_Tables.Channel_LCD[44], 16), Name32(" W12").left(16));
        QCOMPARE(LCD_Label(44)->text(), Name32(" W12").left(16));
        QCOMPARE(LCD_Label(4)->text(), other_row);
    }

    // A stored value the list lacks is written back as it was, not as -1.
    void details_keeps_values_without_an_item() {
        Channel_Home home;
        // Neither value has an item, so both lists open with index -1. OK must keep the old
        // numbers rather than take the index.
        Channel_Tables.Channel_Vector_Partner[44] = 77;
        Channel_Tables.Channel_Interface[44 - First_Extension_Channel] = 9;
        Open_Details(44, [](Form* dialog) {
            QCOMPARE(In<QComboBox>(dialog, "cbVektorpartner")->currentIndex(), -1);
            QCOMPARE(In<QComboBox>(dialog, "cbSchnittstelle")->currentIndex(), -1);
            Click(dialog, "cmdOK");
        });
        QCOMPARE(Channel_Tables.Channel_Vector_Partner[44], 77);
        QCOMPARE(Channel_Tables.Channel_Interface[44 - First_Extension_Channel], 9);
    }

    // The offset field keeps four decimals, rounded half to even.
    void details_offset_four_decimals() {
        Channel_Home home;
        // Lies midway between 1.2346 and 1.2347, and the even last digit wins. OK stores the
        // rounded text, so opening and confirming alone changes the table.
        Channel_Tables.Channel_Offset[2] = 1.23465;
        Open_Details(2, [](Form* dialog) {
            QCOMPARE(Control_Text(In(dialog, "txtOffset")), QStringLiteral("1.2346"));
            Click(dialog, "cmdOK");
        });
        QCOMPARE(Channel_Tables.Channel_Offset[2], 1.2346);
    }

    // S18's input lists offer S01..S17; a virtual channel shows its formula and stores it.
    void virtual_lists_and_store() {
        Channel_Home home;
        Open_Virtual(17, [](Form* dialog) {
            auto* list = In<QComboBox>(dialog, "cbFormelSensor", 2);
            // One leading item plus S01 to S17 makes 18, so an item's position is the channel
            // number counted from 1. That is also why the stored input 13 selects item 13 below.
            QCOMPARE(list->count(), 18);
            QCOMPARE(list->itemText(17).left(6), QStringLiteral("S17   "));
            Click(dialog, "cmdCancel");
        });
        Open_Virtual(24, [](Form* dialog) {
            QCOMPARE(Control_Text(In(dialog, "lblSensorname")), QStringLiteral("Taupunkt_V"));
            QCOMPARE(In<QComboBox>(dialog, "cbFormelSensor", 1)->currentIndex(), 13);
            QCOMPARE(Control_Text(In(dialog, "txtKonstante", 4)), QStringLiteral("-2.250000"));
            // Kind 3: #0 air temperature, #1 humidity; only the two inputs are shown.
            QVERIFY(!In(dialog, "cbFormelSensor", 2)->isVisible());
            QVERIFY(!In(dialog, "txtFormel")->isVisible());
            // Items 3 and 4 are S03, air temperature, and S04, humidity, the two inputs this kind
            // takes. The stored second input was S13, the rain gauge.
            In<QComboBox>(dialog, "cbFormelSensor", 0)->setCurrentIndex(3);
            In<QComboBox>(dialog, "cbFormelSensor", 1)->setCurrentIndex(4);
            Set_Control_Text(In(dialog, "txtKurzbezeichnung"), QStringLiteral("Taup"));
            Click(dialog, "cmdOK");
        });
        QCOMPARE(qint32(Formula(24).Eingang[0]), 3);
        QCOMPARE(qint32(Formula(24).Eingang[1]), 4);
        QCOMPARE(double(Formula(24).Konstante[4]), -2.25);
        QCOMPARE(qint32(Formula(24).Berechnungsart), 3);
        QCOMPARE(LCD_Label(24)->text(), Name32("Taup").left(16));
    }

    // A failed check shows the box and stores nothing; in master mode it stores anyway.
    void virtual_check_and_master_mode() {
        for (const qint32 master : {0, 1}) {
            // Built anew in each pass, so the second starts from the station's own formula and
            // label.
            Channel_Home home;
            Master_Mode = master;
            Msg_Box_Hook boxes;
            if (master == 0)
                boxes.expect();
            Open_Virtual(24, [master](Form* dialog) {
                // Item 0 names no channel, so the second input is missing and the check fails.
                In<QComboBox>(dialog, "cbFormelSensor", 1)->setCurrentIndex(0);
                Set_Control_Text(In(dialog, "txtKurzbezeichnung"), QStringLiteral("Neu"));
                Click(dialog, "cmdOK");
                // After the failed check the dialog stays open and has to be cancelled. In master
                // mode OK has already closed it.
                if (master == 0) {
                    QVERIFY(dialog->isVisible());
                    Click(dialog, "cmdCancel");
                }
            });
            if (master == 0) {
                QCOMPARE(boxes.boxes.size(), 1);
                QCOMPARE(boxes.boxes.at(0).text,
                         QStringLiteral("Bitte prüfen Sie Ihre Sensorauswahl!"));
                QCOMPARE(qint32(Formula(24).Eingang[1]), 13);
                // Still the sensor's own short name, so the typed "Neu" was dropped together with
                // the input.
                QCOMPARE(LCD_Label(24)->text(), QStringLiteral("TP"));
            } else {
                QCOMPARE(qint32(Formula(24).Eingang[1]), 0);
                QCOMPARE(LCD_Label(24)->text(), Name32("Neu").left(16));
            }
        }
    }

    // Kind 17 stores 1000.0 as constant #5; the sensor type goes by its row; a list without an
    // item for its value and a unit longer than typing allows come back as they were.
    void virtual_fixed_constant_and_type_row() {
        Channel_Home home;
        // S31 has no virtual sensor assigned by the fixture, so the kind is planted directly in
        // its formula.
        Channel_Tables.Channel_Formula[30 - First_Extension_Channel].Berechnungsart = 17;
        // Constant #5 is element 0 of this array. Starting from 5.0 shows that the fixed 1000.0
        // replaces a stored value.
        Channel_Tables.Channel_Formula[30 - First_Extension_Channel].Konstante[0] = 5.0;
        Channel_Tables.Channel_Sensor_Type[30] = 22;
        Channel_Tables.Channel_Decimals[30 - First_Extension_Channel] = 9;
        Put_Text(Channel_Tables.Channel_Unit[30 - First_Extension_Channel],
                 QStringLiteral("ABCDEFGH"));
        Open_Virtual(30, [](Form* dialog) {
            QCOMPARE(Control_Text(In(dialog, "txtEinheit")), QStringLiteral("ABCDEFGH"));
            QCOMPARE(Leading_Number(Control_Text(In(dialog, "txtKonstante", 0))), 1000.0);
            QVERIFY(!In(dialog, "txtKonstante", 0)->isEnabled());
            auto* types = In<QComboBox>(dialog, "cbSensortyp");
            // The type number is read from the item's data, not from its position in the list.
            QCOMPARE(types->currentData().toInt(), 22);
            QCOMPARE(In<QComboBox>(dialog, "cbDezimalstellen")->currentIndex(), -1);
            Click(dialog, "cmdOK");
        });
        QCOMPARE(double(Formula(30).Konstante[0]), 1000.0);
        QCOMPARE(qint32(Formula(30).Berechnungsart), 17);
        QCOMPARE(Channel_Tables.Channel_Sensor_Type[30], 22);
        QCOMPARE(Channel_Tables.Channel_Decimals[30 - First_Extension_Channel], 9);
        QCOMPARE(Text_Of(Channel_Tables.Channel_Unit[30 - First_Extension_Channel], 8),
                 QStringLiteral("ABCDEFGH"));
    }
};

// Supplies main with the application object the widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(Tst_Channel_Editors)
#include "tst_channel_editors.moc"
