// The copy dialog opened from the sensor window's Copy button, on a real sensor file: the
// proposal, what the copy holds, the factory and overwrite rules, and a store that refuses.
#include "sensor_fixture.h"
#include "sensors/dxsensorcopy.h"
#include "support/dialog_driver.h"
#include "support/service_hooks.h"

#include <QLabel>

namespace {

// Gives the record distinct values in several fields, so a byte comparison shows any field that a
// copy drops. The factory flag defaults to 0, which lets the same helper build both a source and
// the copy expected from it.
SensorRecord Marked(const QString& name, const QString& bezeichnung, qint32 factory = 0) {
    return Sensor(name, [&](SensorRecord& r) {
        Put_Text(r.Bezeichnung, bezeichnung);
        r.Werksdefinition = factory;
        r.Wippenfaktor = 0.1; // as its field shows it
        r.Logger_Parameter = 7;
        // A pattern in the reserve bytes exposes a copy built up from the controls alone: such a
        // record would not hold 0x3C here.
        std::memset(r.Reserve_134, 0x3C, sizeof r.Reserve_134);
    });
}

// Returns "(none)" when no record has that name, so a missing record fails with a message
// different from that of an empty text.
QString Bezeichnung(const QString& name) {
    const std::optional<SensorRecord> stored = Stored_Sensor(name);
    return stored ? Get_Text(stored->Bezeichnung).trimmed() : QStringLiteral("(none)");
}

// Borrows the form and does not own it, so use it only inside the action that Copy runs. The
// methods can be const because they change the form behind the pointer, not the pointer.
struct Copy_Dialog {
    DXSENSORCOPY* form;

    QString text(const char* name) const {
        return Control_Text(form->Control(QString::fromLatin1(name)));
    }
    // Empties the field with a key press instead of setText, so it gets the same events as from a
    // user. Without the selectAll, Backspace would remove one character and the new name would be
    // added to the proposal.
    void type_target(const QString& target) const {
        auto* edit = form->Control<QLineEdit>("txtZiel");
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        Type_Text(edit, target);
    }
    void ok() const { QTest::mouseClick(form->Control<QPushButton>("cmdOK"), Qt::LeftButton); }
};

// Copy in the window, then action inside the dialog.
Dialog_Run Copy(const Sensor_Window& window,
                const std::function<void(const Copy_Dialog&)>& action) {
    // The first callback opens the dialog by clicking in the window, the second wraps the form
    // that was found and hands it to the action. The result has to go through VERIFY_DIALOG at the
    // caller.
    return Drive_Dialog<DXSENSORCOPY>([&] { window.click("cmdCopy"); },
                                      [&](DXSENSORCOPY* form) { action(Copy_Dialog{form}); });
}

} // namespace

class Tst_DXSENSORCOPY : public QObject {
    Q_OBJECT

    std::unique_ptr<Sensor_Store> store;

private slots:
    // Qt runs this before each test function and skips the function when the QVERIFY fails, so no
    // test works on a store that did not open.
    void init() {
        store = std::make_unique<Sensor_Store>();
        QVERIFY(store->open());
    }
    // Destroys the store before the next init. Without the reset, make_unique there would build
    // the new store while the old one still existed.
    void cleanup() { store.reset(); }

    // The copy holds the window's contents, unsaved edits included, and what the window never
    // shows of the source; its factory flag is 0. The window then lists and shows it.
    void copy_under_a_new_name() {
        Master_Mode = 1;
        // The source has factory flag 1 and a stored text unlike the one typed below, so the
        // result tells which values were taken from the record and which from the screen.
        QCOMPARE(Insert_Sensor(Marked(QStringLiteral("ABC"), QStringLiteral("gespeichert"), 1)), 0);
        Sensor_Window window;
        window.pick("cbSensor", 0);
        window.type("txtBezeichnung", QStringLiteral("nur am Schirm"));

        VERIFY_DIALOG(Copy(window, [](const Copy_Dialog& dialog) {
            QCOMPARE(dialog.form->objectName(),
                     QStringLiteral("FORM_KORVEL_CMD_DXSENSORCOPY_CLASS"));
            QCOMPARE(dialog.form->windowTitle(), QStringLiteral("Datensatz kopieren"));
            QCOMPARE(dialog.text("lblQuelle"), QStringLiteral("ABC"));
            QCOMPARE(dialog.text("txtZiel"), QStringLiteral("Kopie ABC"));
            QCOMPARE(dialog.form->focusWidget(), dialog.form->Control("txtZiel"));
            // The guard is 1 while the dialog is open and has to be back at 0 once it has closed,
            // which the last line of the test checks.
            QCOMPARE(DXSENSOR_Save_Guard, 1);
            // Outer blanks must go, while the double blank inside, the quotes and the umlauts must
            // stay: the stored key is the text from "Kopie" to "Zürich".
            dialog.type_target(QStringLiteral("  Kopie  \"zwei\" für Zürich  "));
            dialog.ok();
            QVERIFY(!dialog.form->isVisible());
        }));

        SensorRecord expected =
            Marked(QStringLiteral("Kopie  \"zwei\" für Zürich"), QStringLiteral("nur am Schirm"));
        // The comparison below covers the whole record, so the expected one needs what this call
        // sets as well.
        Set_Scaling_Line(expected);
        COMPARE_BYTES(Record_Bytes(Stored_Sensor(QStringLiteral("Kopie  \"zwei\" für Zürich"))),
                      Record_Bytes(expected));
        // The edit typed in the window went into the copy only; the source keeps its stored text.
        QCOMPARE(Bezeichnung(QStringLiteral("ABC")), QStringLiteral("gespeichert"));
        QCOMPARE(window.list("cbSensor")->count(), 2);
        QCOMPARE(window.list("cbSensor")->currentText(),
                 QStringLiteral("Kopie  \"zwei\" für Zürich"));
        QVERIFY(!window.form->Control<QCheckBox>("chkPJMaster")->isChecked());
        QCOMPARE(DXSENSOR_Save_Guard, 0);
    }

    void proposal_is_cut_to_the_key() {
        const QString name = QStringLiteral("Sensor mit einem langen Namen X"); // 31 characters
        QCOMPARE(Insert_Sensor(Marked(name, QString())), 0);
        Sensor_Window window;
        window.pick("cbSensor", 0);
        VERIFY_DIALOG(Copy(window, [&](const Copy_Dialog& dialog) {
            // "Kopie " has 6 characters and the name 31, together 37. The cut to 32 drops the last
            // five, "men X", while the source label below still shows the full name.
            QCOMPARE(dialog.text("txtZiel"), (QStringLiteral("Kopie ") + name).left(32));
            QCOMPARE(dialog.text("lblQuelle"), name);
            dialog.form->Control<QPushButton>("cmdCancel")->click();
        }));
        QCOMPARE(window.list("cbSensor")->count(), 1);
    }

    // A factory definition under the target name is refused; another is overwritten only after
    // Yes, the default; an empty name is ignored. The dialog stays open until a copy is stored.
    void stored_targets() {
        QCOMPARE(Insert_Sensor(Marked(QStringLiteral("Quelle"), QStringLiteral("quelle"))), 0);
        QCOMPARE(Insert_Sensor(Marked(QStringLiteral("Werk"), QStringLiteral("werk"), 1)), 0);
        QCOMPARE(Insert_Sensor(Marked(QStringLiteral("Alt"), QStringLiteral("alt"))), 0);
        Sensor_Window window;
        window.pick("cbSensor", QStringLiteral("Quelle"));

        // Answers are queued in the order in which the boxes appear: the factory refusal, then No
        // and Yes for the two overwrite questions.
        Msg_Box_Hook boxes;
        boxes.expect();
        boxes.expect(Msg_Result::No);
        boxes.expect(Msg_Result::Yes);
        VERIFY_DIALOG(Copy(window, [&](const Copy_Dialog& dialog) {
            // A target of blanks only counts as empty. No box may appear, as it would use up the
            // answer queued for the factory refusal.
            dialog.type_target(QStringLiteral("   "));
            dialog.ok();
            QVERIFY(boxes.boxes.isEmpty());
            dialog.type_target(QStringLiteral("Werk"));
            dialog.ok();
            QVERIFY(dialog.form->isVisible());
            dialog.type_target(QStringLiteral("Alt"));
            dialog.ok();
            QVERIFY(dialog.form->isVisible());
            QCOMPARE(Bezeichnung(QStringLiteral("Alt")), QStringLiteral("alt"));
            // The same target again without retyping: after No the field still holds "Alt", and
            // this time the queued Yes lets the copy through.
            dialog.ok();
            QVERIFY(!dialog.form->isVisible());
        }));

        QCOMPARE(boxes.boxes.size(), 3);
        const Msg_Box_Request& factory = boxes.boxes[0];
        QCOMPARE(factory.text,
                 QStringLiteral("Werkseinstellungen können nicht überschrieben werden!\r\n"));
        QCOMPARE(factory.icon, Msg_Icon::Error);
        QCOMPARE(factory.buttons, Msg_Buttons::Ok);
        const Msg_Box_Request& overwrite = boxes.boxes[1];
        QCOMPARE(overwrite.text,
                 QStringLiteral("Wollen Sie den vorhandenen Datensatz überschreiben?\r\n"));
        QCOMPARE(overwrite.icon, Msg_Icon::Question);
        QCOMPARE(overwrite.buttons, Msg_Buttons::Yes_No);
        QCOMPARE(overwrite.default_button, Msg_Result::Yes);
        QCOMPARE(overwrite.caption, QStringLiteral("KORVEL_Cmd"));

        QCOMPARE(Bezeichnung(QStringLiteral("Werk")), QStringLiteral("werk"));
        // "Alt" now has the text of the source. Since its record was replaced and none added, the
        // list still counts three entries.
        QCOMPARE(Bezeichnung(QStringLiteral("Alt")), QStringLiteral("quelle"));
        QCOMPARE(window.list("cbSensor")->currentText(), QStringLiteral("Alt"));
        QCOMPARE(window.list("cbSensor")->count(), 3);
    }

    // A store that refuses the copy: the sensor window's box, the dialog stays open, the list
    // and the shown definition stay as they were.
    void store_that_refuses_the_copy() {
        QCOMPARE(Insert_Sensor(Marked(QStringLiteral("Quelle"), QStringLiteral("quelle"))), 0);
        // Has to follow the insert above, which needs a store that still accepts writes.
        store->Refuse_Writes();
        Sensor_Window window;
        window.pick("cbSensor", 0);

        Msg_Box_Hook boxes;
        boxes.expect();
        VERIFY_DIALOG(Copy(window, [&](const Copy_Dialog& dialog) {
            // OK is clicked on the untouched proposal, so "Kopie Quelle" is the name that must be
            // missing from the store afterwards.
            dialog.ok();
            QVERIFY(dialog.form->isVisible());
            QCOMPARE(dialog.text("txtZiel"), QStringLiteral("Kopie Quelle"));
        }));

        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].text,
                 QStringLiteral("Datensatz konnte nicht gespeichert werden!\r\n"));
        QCOMPARE(boxes.boxes[0].icon, Msg_Icon::Error);
        QVERIFY(!Stored_Sensor(QStringLiteral("Kopie Quelle")));
        QCOMPARE(window.list("cbSensor")->count(), 1);
        QCOMPARE(window.list("cbSensor")->currentText(), QStringLiteral("Quelle"));
        // The guard has to be released after a failed copy too, not just after a stored one.
        QCOMPARE(DXSENSOR_Save_Guard, 0);
    }
};

QTEST_MAIN(Tst_DXSENSORCOPY)
#include "tst_dxsensorcopy.moc"
