// The general page and its site-information dialog, driven through their controls: the
// station-number confirmation, the operating-mode rule, the lists, the typing limits, the
// language texts, and the customer block the dialog writes.
#include "platform/blanks.h"
#include "station/pages/dxanlageinfo.h"
#include "station/station_windows.h"
#include "station_fixture.h"
#include "support/dialog_driver.h"
#include "support/service_hooks.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>

#include <cstring>

namespace {

// The modes the page reported to the window, as "ship variant", since the last look.
QStringList Taken(QSignalSpy& rule) {
    QStringList calls;
    for (const QList<QVariant>& call : rule)
        calls.append(QStringLiteral("%1 %2").arg(call.at(0).toInt()).arg(call.at(1).toInt()));
    // Emptying the spy makes each look start afresh, so a later comparison lists only the reports
    // that came after the one before it.
    rule.clear();
    return calls;
}

// The page is reached through the global HWND_TMALLGEMEIN, so a Station_Form has to exist. The
// default QWidget is enough for focus, visibility and enabling; a test names the type when it
// needs text or a click.
template <class T = QWidget> T* General(const char* name) {
    return HWND_TMALLGEMEIN->Control<T>(QString::fromLatin1(name));
}

QStringList Items(const char* list) {
    QStringList items;
    auto* combo = General<QComboBox>(list);
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

// The user's choice of a list item.
void Choose(const char* list, int item) {
    auto* combo = General<QComboBox>(list);
    combo->setCurrentIndex(item);
    // QComboBox emits activated only for a user's action, not for setCurrentIndex, so the signal
    // is sent by hand for the page's handler to see a choice.
    emit combo->activated(item);
}

// The keys go through the edit's own input handling, which setText does not do, and are inserted
// at the cursor. Text already there stays, so tests of a limit clear the field first.
void Type_Into(QWidget* edit, const QString& text) {
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

} // namespace

class Tst_TMALLGEMEIN : public QObject {
    Q_OBJECT

    std::unique_ptr<Station_Home> home;
    // Declared after home, so it is also destroyed before it, the same order cleanup() keeps.
    std::unique_ptr<Station_Form> window;

    // Show_Data_DXSTATION takes the record by reference and may change it, so Current_Station is
    // set once before the show and again with the record as the show left it. The caller's own
    // record is a copy and stays as it was.
    StationRecord Show(StationRecord station) {
        Current_Station = station;
        Show_Data_DXSTATION(station);
        Current_Station = station;
        return station;
    }
    StationRecord Read() {
        // Starts from zeros, so any other value a test finds was put there by the read.
        StationRecord record{};
        Read_Data_DXSTATION(record);
        return record;
    }

private slots:
    void initTestCase() { Install_Station_Windows(); }
    void init() {
        home = std::make_unique<Station_Home>();
        window = std::make_unique<Station_Form>();
    }
    void cleanup() {
        // The window goes first, while the home it was made in still exists.
        window.reset();
        home.reset();
    }

    // Values are compared, not texts; once shown, the button stays until the next show.
    void the_enter_button_follows_the_number() {
        Show(Stored_Station(QStringLiteral("A"), 12));
        auto* number = General<QLineEdit>("txtStation");
        QWidget* enter = General("cmdEnter");
        number->setFocus();
        // A loaded 12 is shown as "0012". The "12" set here differs from it as text but not as a
        // number, so the button has to stay hidden.
        number->setText(QStringLiteral("12"));
        // Moving the focus away ends the entry in txtStation; the button is looked at only after
        // that.
        General("txtTelefon")->setFocus();
        QVERIFY(!enter->isVisible());
        number->setFocus();
        number->setText(QStringLiteral("13"));
        General("txtTelefon")->setFocus();
        QVERIFY(enter->isVisible());
        number->setFocus();
        number->setText(QStringLiteral("12"));
        General("txtTelefon")->setFocus();
        // The number equals the loaded one again, yet the button stays; only the show below hides
        // it.
        QVERIFY(enter->isVisible());
        Show(Stored_Station(QStringLiteral("A"), 12));
        QVERIFY(!enter->isVisible());
    }

    // OK confirms, Cancel withdraws an earlier OK.
    void the_number_question() {
        Show(Stored_Station(QStringLiteral("A"), 12));
        // The number is unchanged, so nothing else would show the button, and the last check of
        // this test is that answering the question leaves it visible.
        General("cmdEnter")->show();
        Msg_Box_Hook boxes;
        // The answers are used in the order given: the first click gets OK and sets
        // Station_Number_Change to 1, the second gets Cancel and sets it back to 0.
        boxes.expect(Msg_Result::Ok);
        boxes.expect(Msg_Result::Cancel);
        auto* enter = General<QAbstractButton>("cmdEnter");
        enter->click();
        QCOMPARE(Station_Number_Change, 1);
        enter->click();
        QCOMPARE(Station_Number_Change, 0);
        const Msg_Box_Request& box = boxes.boxes.value(0);
        QCOMPARE(box.text, QStringLiteral(
                               "Benutzen Sie diese Funktion nur wenn Sie die Stationsnummer ändern "
                               "müssen um einen KORVEL anzusprechen.\r\nIst dies der Fall, dann "
                               "klicken Sie auf OK ansonsten auf Abbrechen.\r\n"));
        QCOMPARE(box.buttons, Msg_Buttons::Ok_Cancel);
        // With Cancel as the default, pressing Return at the question does not confirm the number.
        QCOMPARE(box.default_button, Msg_Result::Cancel);
        QCOMPARE(box.icon, Msg_Icon::Warning);
        QCOMPARE(box.owner, HWND_TMALLGEMEIN);
        QVERIFY(enter->isVisible());
    }

    // A standard mode after a ship mode hides the variant box and keeps its tick; the window
    // runs the rule that the page reports, which shows the ship picture in the ship modes.
    void the_operating_mode_rule() {
        // The spy is connected before the show, because the show itself makes the first report:
        // mode 2 with the variant ticked gives "1 1".
        QSignalSpy rule(HWND_TMALLGEMEIN, &TMALLGEMEIN::Betriebsart_Chosen);
        QWidget* picture = window->Control(QStringLiteral("imgSchiff"));
        StationRecord ship = Stored_Station(QStringLiteral("S"), 1);
        ship.Betriebsart = 2;
        ship.Sensorvariante = 1;
        Show(ship);
        auto* variant = General<QAbstractButton>("chkVariante");
        QVERIFY(variant->isVisible());
        QCOMPARE(Taken(rule), QStringList({"1 1"}));
        QVERIFY(picture->isVisible());
        Choose("cbBetriebsart", 0);
        QVERIFY(!picture->isVisible());
        QVERIFY(!variant->isVisible());
        QVERIFY(variant->isChecked());
        QCOMPARE(Current_Station.Betriebsart, 0);
        // The read takes the tick of the hidden box, so the variant outlasts a standard mode.
        QCOMPARE(Read().Sensorvariante, 1);
        Choose("cbBetriebsart", 3);
        QVERIFY(variant->isVisible());
        QVERIFY(variant->isEnabled());
        variant->click();
        // Mode 0 reports variant 0 although the box is still ticked; mode 3 brings the tick back
        // as "1 1"; the click then removes it, "1 0".
        QCOMPARE(Taken(rule), QStringList({"0 0", "1 1", "1 0"}));
        QVERIFY(picture->isVisible());

        // While the window fills its controls neither rule runs.
        Filling_Controls = 1;
        // Outside a fill, mode 1 would hide the picture and be stored. Here the list moves to item
        // 1 while Current_Station keeps mode 3.
        Choose("cbBetriebsart", 1);
        variant->click();
        Filling_Controls = 0;
        QVERIFY(Taken(rule).isEmpty());
        QVERIFY(picture->isVisible());
        QCOMPARE(Current_Station.Betriebsart, 3);
    }

    void the_lists() {
        QCOMPARE(Items("cbTimeout").value(0), QStringLiteral("1 sec"));
        QCOMPARE(Items("cbTimeout").size(), 60);
        QCOMPARE(Items("cbMittelwertzeit").value(0), QStringLiteral(" 1 min"));
        QCOMPARE(Items("cbMittelwertzeit").value(9), QStringLiteral(" 60 min"));
        QCOMPARE(Items("cbAufbaudauer").size(), 121);
        // The list starts at 0 sec, so an item's index is its number of seconds; that takes 121
        // items to reach 120.
        QCOMPARE(Items("cbAufbaudauer").value(120), QStringLiteral("120 sec"));
        QCOMPARE(Items("cbPause").value(0), QStringLiteral("0 sec"));
        QCOMPARE(Items("cbFehlerzahl"), Items("cbWahlwiederholung"));
        QCOMPARE(Items("cbFehlerzahl").value(15), QStringLiteral("15"));
        QCOMPARE(Items("cbBaudrate").value(10), QStringLiteral("115200"));
        QCOMPARE(Items("cbBetriebsart").size(), 4);
        QCOMPARE(Items("cbComPort").value(0), Trim_Blanks(Get_Text(Port_List[0].Name)));
        // Port_List_Last is the index of the last entry, not a count, hence the 1 added.
        QCOMPARE(Items("cbComPort").size(), Port_List_Last + 1);
    }

    // Typing stops at the limits; a longer text set by program is read cut to its field.
    void typing_limits() {
        Show(Stored_Station(QStringLiteral("A"), 1));
        auto* host = General<QLineEdit>("txtHost");
        host->clear();
        Type_Into(host, QString(60, QLatin1Char('h')));
        QCOMPARE(host->text().size(), 56);
        auto* number = General<QLineEdit>("txtStation");
        number->clear();
        // The letter is refused and the digits around it are kept: 1, 2, 3 and 4 fill the field,
        // and the 5 finds no room.
        Type_Into(number, QStringLiteral("12a345"));
        QCOMPARE(number->text(), QStringLiteral("1234"));
        General<QLineEdit>("txtTelefon")->setText(QStringLiteral("0123456789 0123456789 0123"));
        // The text has 26 characters, of which the first 20 are stored. They leave no zero byte at
        // the end, so the length is given explicitly.
        QCOMPARE(QByteArray(Read().Telefonnummer, 20), QByteArray("0123456789 012345678"));
    }

    void the_info_button_data() {
        QTest::addColumn<int>("in_house");
        QTest::newRow("in house") << 1;
        QTest::newRow("outside") << 0;
    }
    void the_info_button() {
        QFETCH(int, in_house);
        // init() has already made the window, so the mode has to take effect at the show that
        // follows.
        InHouse_Mode = in_house;
        Show(Stored_Station(QStringLiteral("A"), 1));
        QCOMPARE(General("cmdInfo")->isVisible(), in_house == 1);
        QCOMPARE(General("cmdInfo")->isEnabled(), in_house == 1);
    }

    void language_texts() {
        // The window from init() was made before the language file was there. It is dropped first,
        // because assigning a new one directly would build the second form while the first still
        // lives.
        window.reset();
        home->Language(QStringLiteral("ENGLISH"),
                       QStringLiteral("[TMALLGEMEIN]\r\nLabel21=SNAP:\r\nLabel22=UDP:\r\n"
                                      "Frame1=Identity\r\n[BUTTONS]\r\ncmdEnter=Apply\r\n"));
        window = std::make_unique<Station_Form>();
        const auto text = [](const char* name) {
            return HWND_TMALLGEMEIN->Control<QLabel>(QString::fromLatin1(name))->text();
        };
        // Label21 exists in two frames, so its name is qualified by the frame; the single entry in
        // the language file serves both.
        QCOMPARE(text("frLAN.Label21"), QStringLiteral("SNAP:"));
        QCOMPARE(text("Frame2.Label21"), QStringLiteral("SNAP:"));
        QCOMPARE(text("frLAN.Label22"), QStringLiteral("UDP:"));
        QCOMPARE(text("Frame2.Label22"), QStringLiteral("UDP:"));
        // A label without an entry shows this mark, whereas the buttons below without one keep a
        // readable text.
        QCOMPARE(text("Label23"), QStringLiteral("§§§§§§"));
        QCOMPARE(General<QAbstractButton>("cmdEnter")->text(), QStringLiteral("Apply"));
        QCOMPARE(General<QAbstractButton>("cmdInfo")->text(), QStringLiteral("Info"));
        QCOMPARE(General<QAbstractButton>("chkUSBHost")->text(), QStringLiteral("USB Host  ON"));
    }

    // The dialog edits Current_Station's customer block; each text ends in a zero byte and the
    // bytes behind it stay; the field at +240 becomes 0.
    void site_information() {
        // The dialog is opened through cmdInfo, which is enabled only in this mode; a click on a
        // disabled button does nothing.
        InHouse_Mode = 1;
        StationRecord station = Stored_Station(QStringLiteral("A"), 1);
        Kunde_Block& kunde = station.Kunde_Block;
        // The filler makes every byte the dialog leaves alone recognisable afterwards, and leaves
        // the fields not set below without a zero byte.
        std::memset(&kunde, 'z', sizeof kunde);
        std::memcpy(kunde.Auftrag, "123456\0", 7);
        std::memcpy(kunde.Schaltplan, "SP-0815-LONG\0", 13);
        std::memcpy(kunde.Kunde_Text, "Zeile 1\r\nZeile 2\0", 17);
        Show(station);
        QCOMPARE(General<QLabel>("lblSchaltplan")->text(), QStringLiteral("SP-0815-LONG"));
        VERIFY_DIALOG(Drive_Dialog<DXANLAGEINFO>(
            [] { General<QAbstractButton>("cmdInfo")->click(); },
            [](DXANLAGEINFO* dialog) {
                const auto edit = [dialog](const char* name) {
                    return dialog->Control(QString::fromLatin1(name));
                };
                QCOMPARE(qobject_cast<QLineEdit*>(edit("txtAuftrag"))->text(), "123456");
                QCOMPARE(qobject_cast<QLineEdit*>(edit("txtKunde"))->text(),
                         QString(32, QLatin1Char('z')));
                // The record separates lines with CR LF, the edit with a single line feed.
                QCOMPARE(qobject_cast<QPlainTextEdit*>(edit("txtKundeInfo"))->toPlainText(),
                         QStringLiteral("Zeile 1\nZeile 2"));
                QCOMPARE(
                    qobject_cast<QPlainTextEdit*>(edit("txtSchaltplanInfo"))->toPlainText().size(),
                    232);
                // Neither the close box nor Escape closes it.
                dialog->close();
                QTest::keyClick(dialog, Qt::Key_Escape);
                QVERIFY(dialog->isVisible());

                auto* order = qobject_cast<QLineEdit*>(edit("txtAuftrag"));
                order->clear();
                Type_Into(order, QStringLiteral("1234567"));
                QCOMPARE(order->text(), QStringLiteral("123456"));
                order->setText(QStringLiteral("77"));
                qobject_cast<QLineEdit*>(edit("txtSchaltplan"))->setText(QStringLiteral("SP-1"));
                qobject_cast<QLineEdit*>(edit("txtKunde"))->clear();
                auto* info = qobject_cast<QPlainTextEdit*>(edit("txtKundeInfo"));
                info->setPlainText(QString());
                info->setFocus();
                QTest::keyClicks(info, QString(198, QLatin1Char('x')));
                QTest::keyClick(info, Qt::Key_Return);
                // A line break takes two bytes in the record. After 198 characters it would fill
                // all 200 and leave none for the closing zero, so Return is refused while the
                // single y still fits.
                QCOMPARE(info->toPlainText().size(), 198);
                QTest::keyClick(info, Qt::Key_Y);
                QCOMPARE(info->toPlainText().size(), 199);
                QTest::keyClick(info, Qt::Key_Return);
                QCOMPARE(info->toPlainText().size(), 199);
                // The dialog has to be closed here, as this button is the way out that the test
                // has left.
                qobject_cast<QAbstractButton*>(edit("cmdClose"))->click();
            }));
        const Kunde_Block& written = Current_Station.Kunde_Block;
        // "77" and its zero cover the first three bytes of "123456"; the old "456", its zero and
        // one filler byte follow. The literal is split because "\0456" would be read as the octal
        // escape \045 and a 6.
        QCOMPARE(QByteArray(written.Auftrag, 8), QByteArray("77\0"
                                                            "456\0z",
                                                            8));
        QCOMPARE(written.Kunde_Name[0], '\0');
        QCOMPARE(written.Kunde_Name[1], 'z');
        // The same split keeps "\015" from being read as one carriage return.
        QCOMPARE(QByteArray(written.Schaltplan, 13), QByteArray("SP-1\0"
                                                                "15-LONG\0",
                                                                13));
        QCOMPARE(QByteArray(written.Kunde_Text, 200), QByteArray(198, 'x') + QByteArray("y\0", 2));
        QCOMPARE(written.Reserve, 0);
        // A field without a zero byte is cut to leave room for one.
        QCOMPARE(QByteArray(written.Schaltplan_Text, 232), QByteArray(231, 'z') + '\0');
        // The page's label follows the dialog without another show.
        QCOMPARE(General<QLabel>("lblSchaltplan")->text(), QStringLiteral("SP-1"));
    }
};

QTEST_MAIN(Tst_TMALLGEMEIN)
#include "tst_tmallgemein.moc"
