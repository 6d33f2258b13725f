// What the sensor window's buttons and list do with a real sensor file: the way in from the main
// menu, save, erase and copy with their rules and boxes, letter case in names, a store that
// refuses writes, and clicks that arrive while an action runs.
#include "sensor_fixture.h"
#include "sensors/sensors_windows.h"
#include "shell/tst_start_fixture.h"
#include "support/dialog_driver.h"
#include "support/pasting.h"
#include "support/service_hooks.h"
#include "support/window_system_input.h"

#include <QLabel>

namespace {

struct Box {
    QString text;
    Msg_Buttons buttons;
    Msg_Icon icon;
    Msg_Result default_button;
};

void Compare_Box(const Msg_Box_Request& shown, const Box& expected) {
    QCOMPARE(shown.text, expected.text);
    QCOMPARE(shown.caption, QStringLiteral("KORVEL_Cmd"));
    QCOMPARE(shown.buttons, expected.buttons);
    QCOMPARE(shown.icon, expected.icon);
    QCOMPARE(shown.default_button, expected.default_button);
}

const Box Name_Exists{QStringLiteral("Ein Sensor mit diesem Namen existiert bereits!\r\n"),
                      Msg_Buttons::Ok, Msg_Icon::Error, Msg_Result::Ok};
const Box Not_Stored{QStringLiteral("Datensatz konnte nicht gespeichert werden!\r\n"),
                     Msg_Buttons::Ok, Msg_Icon::Error, Msg_Result::Ok};
const Box Erase_Question{QStringLiteral("Wollen Sie den Sensor wirklich löschen?\r\n"),
                         Msg_Buttons::Yes_No, Msg_Icon::Question, Msg_Result::Yes};
const Box Factory_Kept{QStringLiteral("Werksdefinitionen können nicht gelöscht werden!\r\n"),
                       Msg_Buttons::Ok, Msg_Icon::Warning, Msg_Result::Ok};
const Box Only_Stored{QStringLiteral("Es können nur gespeicherte Sensoren kopiert werden!\r\n"),
                      Msg_Buttons::Ok, Msg_Icon::Warning, Msg_Result::Ok};
const Box Processing_Error{QStringLiteral("Auswahlfehler Messwertverarbeitung"), Msg_Buttons::Ok,
                           Msg_Icon::Error, Msg_Result::Ok};

SensorRecord Marked(const QString& name, const QString& bezeichnung,
                    const std::function<void(SensorRecord&)>& more = {}) {
    return Sensor(name, [&](SensorRecord& r) {
        Put_Text(r.Bezeichnung, bezeichnung);
        r.Wippenfaktor = 0.1; // as its field shows it
        r.Logger_Parameter = 7;
        std::memset(r.Reserve_134, 0x5A, sizeof r.Reserve_134);
        if (more)
            more(r);
    });
}

QStringList Items(const QComboBox* list) {
    QStringList items;
    for (int row = 0; row < list->count(); ++row)
        items.append(list->itemText(row));
    return items;
}

} // namespace

class Tst_DXSENSOR_Actions : public QObject {
    Q_OBJECT

private slots:
    // "Sensor" of "Einstellungen" opens the window modally over the main window; a new definition
    // typed there is stored with the logger parameter of a new one and the line of its points.
    void new_definition_from_the_main_menu() {
        Install_Sensor_Windows();
        Start_Home start;
        DXSTART* main_window = start.Start(QStringLiteral("NOSS"));
        QAction* item = Main_Menu_Item(6027);
        QCOMPARE(item->text(), QStringLiteral("Sensor"));
        QVERIFY(item->isEnabled());

        QWidget* owner = nullptr;
        VERIFY_DIALOG(Drive_Dialog<DXSENSOR>(
            [item] { item->trigger(); },
            [&](DXSENSOR* form) {
                owner = form->parentWidget();
                const Sensor_Window window(form);
                window.click("cmdNew");
                window.type("txtName", QStringLiteral("Druck 4-20"));
                window.type("txtBezeichnung", QStringLiteral("Luftdruck"));
                window.type("txtSignalMin", QStringLiteral("4"));
                window.type("txtSignalMax", QStringLiteral("20"));
                window.type("txtWertMin", QStringLiteral("0"));
                window.type("txtWertMax", QStringLiteral("100"));
                window.pick("cbSensortyp", QStringLiteral("Luftdruck"));
                window.click("cmdSave");
                QCOMPARE(New_Mode, 0);
                QVERIFY(window.control("cbSensor")->isVisible());
                QCOMPARE(window.list("cbSensor")->currentText(), QStringLiteral("Druck 4-20"));
                QCOMPARE(window.text("txtBezeichnung"), QStringLiteral("Luftdruck"));
                QVERIFY(window.control("lblSave")->isHidden());
            }));
        QCOMPARE(owner, static_cast<QWidget*>(main_window));

        const std::optional<SensorRecord> stored = Stored_Sensor(QStringLiteral("Druck 4-20"));
        QVERIFY(stored);
        QCOMPARE(stored->Logger_Parameter, 3);
        QCOMPARE(double(stored->Faktor_A), 6.25);
        QCOMPARE(double(stored->Offset_B), -25.0);
        QCOMPARE(stored->Sensortyp, 16);
        QCOMPARE(Get_Text(stored->Bezeichnung).trimmed(), QStringLiteral("Luftdruck"));
    }

    // A save starts from the stored definition: the logger parameter and the reserve that the
    // window never shows survive an edit; the two values it always writes are 0.
    void save_keeps_what_the_window_does_not_show() {
        Sensor_Store store;
        QVERIFY(store.open());
        QCOMPARE(Insert_Sensor(Marked(QStringLiteral("Wind"), QStringLiteral("alt"),
                                      [](SensorRecord& r) {
                                          r.Reserve_088 = 9;
                                          r.Reserve_0A0 = 4;
                                      })),
                 0);
        Sensor_Window window;
        window.pick("cbSensor", 0);
        window.type("txtBezeichnung", QStringLiteral("neu"));
        window.click("cmdSave");

        SensorRecord expected = Marked(QStringLiteral("Wind"), QStringLiteral("neu"));
        Set_Scaling_Line(expected);
        COMPARE_BYTES(Record_Bytes(Stored_Sensor(QStringLiteral("Wind"))), Record_Bytes(expected));
        QCOMPARE(window.list("cbSensor")->currentText(), QStringLiteral("Wind"));
        QCOMPARE(DXSENSOR_Save_Guard, 0);
    }

    // New twice, as two clicks or a double click, goes back to the listed sensor as stored: a
    // Save then stores it unchanged, and an edit made after it is stored on top of it, never on
    // top of the new definition's defaults.
    void new_twice_then_save_data() {
        QTest::addColumn<bool>("double_click");
        QTest::addColumn<QString>("edit"); // typed into txtBezeichnung; empty: none
        QTest::newRow("two clicks") << false << QString();
        QTest::newRow("a double click") << true << QString();
        QTest::newRow("two clicks, an edit") << false << QStringLiteral("Luft 2 m");
        QTest::newRow("a double click, an edit") << true << QStringLiteral("Luft 2 m");
    }
    void new_twice_then_save() {
        QFETCH(bool, double_click);
        QFETCH(QString, edit);
        Sensor_Store store;
        QVERIFY(store.open());
        // As a Save stores it: what the window shows of it reads back to the same bytes.
        SensorRecord s01 =
            Marked(QStringLiteral("S01"), QStringLiteral("Lufttemperatur"), [](SensorRecord& r) {
                r.Dezimalstellen = 2;
                r.Wert_Min = -40;
                r.Wert_Max = 60;
            });
        Set_Scaling_Line(s01);
        QCOMPARE(Insert_Sensor(s01), 0);
        Sensor_Window window;
        window.pick("cbSensor", QStringLiteral("S01"));
        auto* new_button = window.form->Control<QPushButton>("cmdNew");
        if (double_click) {
            window_system::Give_Click(*new_button, true);
        } else {
            window_system::Give_Click(*new_button);
            QCOMPARE(New_Mode, 1);
            window_system::Give_Click(*new_button);
        }
        QCOMPARE(New_Mode, 0);
        QCOMPARE(window.list("cbSensor")->currentText(), QStringLiteral("S01"));
        QCOMPARE(window.text("txtBezeichnung"), QStringLiteral("Lufttemperatur"));
        QCOMPARE(window.text("txtWertMax"), QStringLiteral("60.0000"));

        SensorRecord expected = s01;
        if (!edit.isEmpty()) {
            window.type("txtBezeichnung", edit);
            Put_Text(expected.Bezeichnung, edit);
        }
        window.click("cmdSave");
        COMPARE_BYTES(Record_Bytes(Stored_Sensor(QStringLiteral("S01"))), Record_Bytes(expected));
    }

    // "Einfügen" in a numeric field puts in the number pasted, the comma as the point; a text that
    // is no number of the field is not offered and leaves the field as it was. The save stores
    // what the fields show.
    void a_paste_is_saved_as_typed() {
        Sensor_Store store;
        QVERIFY(store.open());
        Sensor_Window window;
        QVERIFY(QTest::qWaitForWindowActive(window.form));
        window.click("cmdNew");
        window.type("txtName", QStringLiteral("Druck"));
        window.type("txtSignalMin", QStringLiteral("4"));
        window.type("txtWertMin", QStringLiteral("0"));
        window.type("txtWertMax", QStringLiteral("100"));
        const auto paste = [&window](const char* name, const QString& clip) {
            auto* edit = window.control(name)->findChild<QLineEdit*>();
            edit->setFocus();
            return Paste_Into(edit, clip, Paste_Way::Menu);
        };

        QVERIFY(paste("txtSignalMax", QStringLiteral("20,5")));
        QCOMPARE(window.text("txtSignalMax"), QStringLiteral("20.5"));
        for (const char* refused : {"1.234,5", "1,234.5", "12.3.4"}) {
            QVERIFY(!paste("txtSignalMin", QString::fromLatin1(refused)));
            QCOMPARE(window.text("txtSignalMin"), QStringLiteral("4.0000"));
        }
        QVERIFY(!paste("txtWertMax", QStringLiteral("1e9")));
        QCOMPARE(window.text("txtWertMax"), QStringLiteral("100.0000"));
        window.click("cmdSave");

        const std::optional<SensorRecord> stored = Stored_Sensor(QStringLiteral("Druck"));
        QVERIFY(stored);
        QCOMPARE(double(stored->Signal_Min), 4.0);
        QCOMPARE(double(stored->Signal_Max), 20.5);
        QCOMPARE(double(stored->Wert_Max), 100.0);
        QCOMPARE(window.text("txtSignalMax"), QStringLiteral("20.5000"));
    }

    // With two names that differ only in case each shows and saves itself: the other stays as
    // it was, after edits and after a new definition saved beside it.
    void names_that_differ_in_case_data() {
        QTest::addColumn<bool>("new_definition");
        QTest::newRow("stored abc saved twice") << false;
        QTest::newRow("new abc saved, then saved again") << true;
    }
    void names_that_differ_in_case() {
        QFETCH(bool, new_definition);
        Sensor_Store store;
        QVERIFY(store.open());
        const SensorRecord upper = Marked(QStringLiteral("ABC"), QStringLiteral("gross"));
        QCOMPARE(Insert_Sensor(upper), 0);
        if (!new_definition)
            QCOMPARE(Insert_Sensor(Marked(QStringLiteral("abc"), QStringLiteral("klein"))), 0);
        Sensor_Window window;

        if (new_definition) {
            window.click("cmdNew");
            window.type("txtName", QStringLiteral("abc"));
            window.type("txtBezeichnung", QStringLiteral("klein"));
        } else {
            window.pick("cbSensor", QStringLiteral("ABC"));
            QCOMPARE(window.text("txtBezeichnung"), QStringLiteral("gross"));
            window.pick("cbSensor", QStringLiteral("abc"));
            QCOMPARE(window.text("txtBezeichnung"), QStringLiteral("klein"));
        }
        window.click("cmdSave");
        QCOMPARE(window.list("cbSensor")->currentText(), QStringLiteral("abc"));
        window.type("txtBezeichnung", QStringLiteral("klein 2"));
        window.click("cmdSave");
        QCOMPARE(window.list("cbSensor")->currentText(), QStringLiteral("abc"));

        COMPARE_BYTES(Record_Bytes(Stored_Sensor(QStringLiteral("ABC"))), Record_Bytes(upper));
        QCOMPARE(Get_Text(Stored_Sensor(QStringLiteral("abc"))->Bezeichnung).trimmed(),
                 QStringLiteral("klein 2"));
    }

    // A new name that is stored already, or none: nothing is stored and new mode stays on. A save
    // without a shown sensor does nothing.
    void names_a_save_refuses() {
        Sensor_Store store;
        QVERIFY(store.open());
        const SensorRecord wind = Marked(QStringLiteral("Wind"), QStringLiteral("alt"));
        QCOMPARE(Insert_Sensor(wind), 0);
        Sensor_Window window;
        window.click("cmdSave"); // nothing shown: no box, nothing stored

        Msg_Box_Hook boxes;
        boxes.expect();
        window.click("cmdNew");
        window.type("txtBezeichnung", QStringLiteral("neu"));
        window.type("txtName", QStringLiteral("   "));
        window.click("cmdSave");
        window.type("txtName", QStringLiteral(" Wind "));
        window.click("cmdSave");

        QCOMPARE(boxes.boxes.size(), 1);
        Compare_Box(boxes.boxes.front(), Name_Exists);
        QCOMPARE(New_Mode, 1);
        QCOMPARE(window.form->focusWidget(), window.control("txtName"));
        QCOMPARE(window.text("txtBezeichnung"), QStringLiteral("neu"));
        COMPARE_BYTES(Record_Bytes(Stored_Sensor(QStringLiteral("Wind"))), Record_Bytes(wind));
        QCOMPARE(window.list("cbSensor")->count(), 1);
    }

    // Only a virtual definition that is being edited must pair Varianz and Standardabweichung
    // with the calculation of the same name.
    void virtual_rule_data() {
        QTest::addColumn<qint32>("kind");
        QTest::addColumn<qint32>("processing");
        QTest::addColumn<qint32>("calculation");
        QTest::addColumn<bool>("new_definition");
        QTest::addColumn<bool>("stored");
        QTest::newRow("Varianz with Varianz") << 5 << 12 << 10 << false << true;
        QTest::newRow("Standardabweichung with its own") << 5 << 13 << 11 << false << true;
        QTest::newRow("Varianz with Standardabweichung") << 5 << 12 << 11 << false << false;
        QTest::newRow("Standardabweichung with Varianz") << 5 << 13 << 10 << false << false;
        QTest::newRow("other processing, any calculation") << 5 << 15 << 3 << false << true;
        QTest::newRow("analog with the broken pair") << 0 << 12 << 11 << false << true;
        QTest::newRow("new virtual, untested") << 5 << 12 << 11 << true << true;
    }
    void virtual_rule() {
        QFETCH(qint32, kind);
        QFETCH(qint32, processing);
        QFETCH(qint32, calculation);
        QFETCH(bool, new_definition);
        QFETCH(bool, stored);
        Sensor_Store store;
        QVERIFY(store.open());
        const SensorRecord before =
            Marked(QStringLiteral("V"), QString(), [](SensorRecord& r) { r.Kanaltyp = 5; });
        if (!new_definition)
            QCOMPARE(Insert_Sensor(before), 0);
        Sensor_Window window;
        if (new_definition) {
            window.click("cmdNew");
            window.type("txtName", QStringLiteral("V"));
        } else {
            window.pick("cbSensor", 0);
        }
        // Lists without a handler: only the save reads them.
        window.list("cbVerarbeitung")->setCurrentIndex(processing);
        window.list("cbFormel")->setCurrentIndex(calculation);
        window.pick("cbKanaltyp", kind);

        Msg_Box_Hook boxes;
        if (!stored)
            boxes.expect();
        window.click("cmdSave");

        if (!stored) {
            Compare_Box(boxes.boxes.front(), Processing_Error);
            COMPARE_BYTES(Record_Bytes(Stored_Sensor(QStringLiteral("V"))), Record_Bytes(before));
            return;
        }
        const std::optional<SensorRecord> saved = Stored_Sensor(QStringLiteral("V"));
        QVERIFY(saved);
        QCOMPARE(saved->Kanaltyp, kind);
        QCOMPARE(saved->Verarbeitung, processing);
        QCOMPARE(saved->Berechnungsart, calculation);
    }

    // The question defaults to Yes; No keeps everything. The stored factory flag refuses outside
    // master mode, also when the check box was cleared on the screen; master mode erases it.
    // After every erase the window shows the defaults with nothing selected.
    void erase_data() {
        QTest::addColumn<qint32>("factory");
        QTest::addColumn<qint32>("master");
        QTest::addColumn<bool>("uncheck");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("erased");
        QTest::newRow("Yes") << 0 << 0 << false << true << true;
        QTest::newRow("No") << 0 << 0 << false << false << false;
        QTest::newRow("factory") << 1 << 0 << false << true << false;
        QTest::newRow("factory flag 2") << 2 << 0 << false << true << false;
        QTest::newRow("factory, box cleared") << 1 << 0 << true << true << false;
        QTest::newRow("factory in master mode") << 1 << 1 << false << true << true;
    }
    void erase() {
        QFETCH(qint32, factory);
        QFETCH(qint32, master);
        QFETCH(bool, uncheck);
        QFETCH(bool, yes);
        const Msg_Result answer = yes ? Msg_Result::Yes : Msg_Result::No;
        QFETCH(bool, erased);
        Sensor_Store store;
        QVERIFY(store.open());
        Master_Mode = master;
        const SensorRecord wind = Marked(QStringLiteral("Wind"), QStringLiteral("alt"),
                                         [&](SensorRecord& r) { r.Werksdefinition = factory; });
        QCOMPARE(Insert_Sensor(wind), 0);
        Sensor_Window window;
        window.pick("cbSensor", 0);
        if (uncheck)
            window.form->Control<QCheckBox>("chkPJMaster")->setChecked(false);

        Msg_Box_Hook boxes;
        boxes.expect(answer);
        const bool refused = answer == Msg_Result::Yes && !erased;
        if (refused)
            boxes.expect();
        window.click("cmdErase");

        Compare_Box(boxes.boxes.front(), Erase_Question);
        if (refused)
            Compare_Box(boxes.boxes.at(1), Factory_Kept);
        QCOMPARE(Stored_Sensor(QStringLiteral("Wind")).has_value(), !erased);
        QCOMPARE(Items(window.list("cbSensor")), erased ? QStringList() : QStringList{"Wind"});
        if (answer == Msg_Result::No) {
            QCOMPARE(window.list("cbSensor")->currentIndex(), 0);
            QCOMPARE(window.text("txtBezeichnung"), QStringLiteral("alt"));
            return;
        }
        QCOMPARE(window.list("cbSensor")->currentIndex(), -1);
        QCOMPARE(window.text("txtBezeichnung"), QString());
        QCOMPARE(window.list("cbWindEinheit")->currentIndex(), 1);
        QCOMPARE(window.form->focusWidget(), window.control("cbSensor"));
    }

    // In new mode Erase leaves it without a question and Copy refuses.
    void erase_and_copy_in_new_mode() {
        Sensor_Store store;
        QVERIFY(store.open());
        Sensor_Window window;
        window.click("cmdNew");
        window.type("txtBezeichnung", QStringLiteral("neu"));

        Msg_Box_Hook boxes;
        boxes.expect();
        const Dialog_Refused<Form> no_copy_dialog;
        window.click("cmdCopy");
        Compare_Box(boxes.boxes.front(), Only_Stored);
        QCOMPARE(New_Mode, 1);

        window.click("cmdErase");
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(New_Mode, 0);
        QVERIFY(window.control("cbSensor")->isVisible());
        QCOMPARE(window.text("txtBezeichnung"), QString());
        QCOMPARE(DXSENSOR_Save_Guard, 0);
    }

    // A store that refuses writes: a new definition stays in new mode with what was typed; an
    // edited one stays shown. A click on Save or New from inside the box is ignored.
    void store_that_refuses_writes() {
        Sensor_Store store;
        QVERIFY(store.open());
        const SensorRecord wind = Marked(QStringLiteral("Wind"), QStringLiteral("alt"));
        QCOMPARE(Insert_Sensor(wind), 0);
        store.Refuse_Writes();
        Sensor_Window window;

        QList<Msg_Box_Request> boxes;
        QList<bool> saving_shown;
        const Scoped_Service<Msg_Box_Fn> answer(
            Msg_Box_Service(), [&](const Msg_Box_Request& request) {
                boxes.append(request);
                saving_shown.append(window.control("lblSave")->isVisible());
                window.click("cmdSave");
                window.click("cmdNew");
                return Msg_Result::Ok;
            });
        window.click("cmdNew");
        window.type("txtName", QStringLiteral("Neu"));
        window.type("txtBezeichnung", QStringLiteral("getippt"));
        window.click("cmdSave");

        QCOMPARE(boxes.size(), 1);
        Compare_Box(boxes.front(), Not_Stored);
        QCOMPARE(New_Mode, 1);
        QVERIFY(window.control("txtName")->isVisible());
        QCOMPARE(window.text("txtName"), QStringLiteral("Neu"));
        QCOMPARE(window.text("txtBezeichnung"), QStringLiteral("getippt"));
        QVERIFY(window.control("lblSave")->isHidden());
        QVERIFY(!Stored_Sensor(QStringLiteral("Neu")));

        window.click("cmdNew");
        window.pick("cbSensor", 0);
        window.type("txtBezeichnung", QStringLiteral("neu"));
        window.click("cmdSave");
        QCOMPARE(boxes.size(), 2);
        Compare_Box(boxes.at(1), Not_Stored);
        QCOMPARE(New_Mode, 0);
        QCOMPARE(window.list("cbSensor")->currentText(), QStringLiteral("Wind"));
        QCOMPARE(window.text("txtBezeichnung"), QStringLiteral("neu"));
        COMPARE_BYTES(Record_Bytes(Stored_Sensor(QStringLiteral("Wind"))), Record_Bytes(wind));
        QCOMPARE(saving_shown, QList<bool>({true, true}));
        QCOMPARE(DXSENSOR_Save_Guard, 0);
        QCOMPARE(Filling_Controls, 0);
    }

    // A name erased behind the window's back: chosen, it shows the defaults; erased, nothing
    // happens and nothing is said beyond the question.
    void name_erased_meanwhile() {
        Sensor_Store store;
        QVERIFY(store.open());
        SensorRecord wind = Marked(QStringLiteral("Wind"), QStringLiteral("alt"));
        QCOMPARE(Insert_Sensor(wind), 0);
        Sensor_Window window;
        qint32 status = -1;
        TDF_Sensor(TDF_Delete, wind, Record_Key(QStringLiteral("Wind")), status);
        QCOMPARE(status, 0);

        window.pick("cbSensor", 0);
        QCOMPARE(window.list("cbSensor")->currentText(), QStringLiteral("Wind"));
        QCOMPARE(window.text("txtBezeichnung"), QString());
        QCOMPARE(window.list("cbWindEinheit")->currentIndex(), 1);

        Msg_Box_Hook boxes;
        boxes.expect(Msg_Result::Yes);
        window.click("cmdErase");
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(window.list("cbSensor")->count(), 0);
    }
};

QTEST_MAIN(Tst_DXSENSOR_Actions)
#include "tst_dxsensor_actions.moc"
