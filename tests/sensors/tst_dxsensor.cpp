// The sensor window offscreen on a real sensor file, without storing: the set-up and its lists,
// the rules that enable the control groups, new mode, the key filters, and a definition shown and
// read back through the controls.
#include "sensor_fixture.h"
#include "support/service_hooks.h"

#include <QLabel>

namespace {

// Texts in row order, so one comparison checks number, order and wording of the entries.
QStringList Items(const QComboBox* list) {
    QStringList items;
    for (int row = 0; row < list->count(); ++row)
        items.append(list->itemText(row));
    return items;
}

// Every field that the window shows, each with a value its control keeps whole.
void Common_Fields(SensorRecord& r) {
    Put_Text(r.Sensordokument, QStringLiteral("DATENBLATT.PDF"));
    Put_Text(r.Bezeichnung, QStringLiteral("Windgeschwindigkeit Mast"));
    // Holds double quotes, which the key filter refuses when typed. A stored one must still be
    // shown and read back unchanged.
    Put_Text(r.Kurzbezeichnung, QStringLiteral("WG \"Mast\""));
    Put_Text(r.Einheit, QStringLiteral("W/m2 (S)")); // more than can be typed
    r.Windeinheit = 2;
    r.Dezimalstellen = 3;
    r.Sensortyp = 20;
    r.Logger_Parameter = 7;
    // A pattern other than zero, so that the round trip notices if these bytes get cleared or
    // overwritten.
    std::memset(r.Reserve_134, 0xA5, sizeof r.Reserve_134);
    r.Toleranz = 17;
    r.Berechnung_3s = 1;
    r.Wippenfaktor = 0.2;
    r.Signal_Min = 4;
    r.Signal_Max = 20;
    // The limits here need at most three decimals, so a field with four shows them without
    // rounding.
    r.Wert_Min = -12.5;
    r.Wert_Max = 37.25;
    r.Grenze_Min = -40.5;
    r.Grenze_Max = 60.125;
    r.Unterschreitung = 1;
    r.Ueberschreitung = 1;
    r.Sonderfunktion = 3;
    r.Protokoll = 5;
    r.Protokoll_Wert = 42;
    r.Berechnungsart = 10;
    r.Verarbeitung = 12;
}

// Builds a record in a fixed order: common values, kind, the caller's changes, and the scaling
// line last, because the line depends on signal and value ranges that the caller may have changed.
SensorRecord Definition(const QString& name, qint32 kind,
                        const std::function<void(SensorRecord&)>& more = {}) {
    return Sensor(name, [&](SensorRecord& r) {
        Common_Fields(r);
        r.Kanaltyp = kind;
        // An empty std::function throws when called, and the default argument is empty.
        if (more)
            more(r);
        Set_Scaling_Line(r);
    });
}

void Polynomial(SensorRecord& r) {
    r.Skalierung = 5;
    r.Polynom_Ordnung = 3;
    // Choosing "Polynom" sets both value fields to 0.0000, so a polynomial definition with another
    // value range could not come back byte for byte.
    r.Wert_Min = 0;
    r.Wert_Max = 0;
    // Covers a negative, a very small, a long, a zero and a whole coefficient. Each must survive
    // the way through its text field bit for bit.
    const double k[Coefficient_Count] = {1.5, -0.0025, 0.0000001234, 12345.6789012345, 0, -3};
    std::memcpy(r.Koeffizient, k, sizeof k);
}

} // namespace

class Tst_DXSENSOR : public QObject {
    Q_OBJECT

    std::unique_ptr<Sensor_Store> store;

private slots:
    // Runs before each test and each data row, so every one starts with a store of its own. If the
    // store doesn't open, the test itself is skipped.
    void init() {
        store = std::make_unique<Sensor_Store>();
        QVERIFY(store->open());
    }
    // The windows are local to the tests and therefore gone before the store is released here.
    void cleanup() { store.reset(); }

    void opens_with_names_and_lists_but_nothing_shown_data() {
        QTest::addColumn<qint32>("master");
        QTest::newRow("standard") << 0;
        QTest::newRow("master mode") << 1;
    }
    void opens_with_names_and_lists_but_nothing_shown() {
        QFETCH(qint32, master);
        // Set before the window is built, since title, visibility and enabled state are checked
        // right after the set-up.
        Master_Mode = master;
        QCOMPARE(Insert_Sensor(Sensor(QStringLiteral("Wind"))), 0);
        QCOMPARE(Insert_Sensor(Sensor(QStringLiteral("Temp"))), 0);
        // Records the help calls, so that the F1 press at the end can be checked for exactly one
        // call and its context.
        Help_Hook help;
        Sensor_Window window;

        QCOMPARE(window.form->objectName(), QStringLiteral("FORM_KORVEL_CMD_DXSENSOR_CLASS"));
        QCOMPARE(window.form->windowTitle(),
                 master ? QStringLiteral("Sensordefinition   *** MASTERMODE ***")
                        : QStringLiteral("Sensordefinition"));
        // Inserted as Wind, Temp but listed by name.
        QCOMPARE(Items(window.list("cbSensor")), QStringList({"Temp", "Wind"}));
        QCOMPARE(window.form->focusWidget(), window.control("cbSensor"));
        QCOMPARE(window.enabled("chkPJMaster"), bool(master));
        QCOMPARE(window.control("txtToleranz")->isVisible(), bool(master));
        QCOMPARE(window.enabled("txtToleranz"), bool(master));
        QCOMPARE(window.control("lblToleranzInfo")->isVisible(), bool(master));
        QVERIFY(window.control("txtName")->isHidden());
        QVERIFY(window.control("lblNeu")->isHidden());
        QVERIFY(window.control("lblSave")->isHidden());
        QVERIFY(window.control("cmdPrint")->isHidden());
        QVERIFY(!window.enabled("cmdPrint"));

        // Nine rows, the last two blank, as long as no kind is chosen. After New the list has
        // seven, and the digital kind has five.
        const QStringList ranges = {"---",         "500 Ohm",    "5000 Ohm",
                                    "5V unipolar", "5V bipolar", "50mV bipolar",
                                    "20mA",        "",           ""};
        QCOMPARE(Items(window.list("cbMessbereich")), ranges);
        QCOMPARE(Items(window.list("cbDezimalstellen")),
                 QStringList({" 0", " 1", " 2", " 3", " 4", " 5", " 6"}));
        QCOMPARE(Items(window.list("cbKanaltyp")),
                 QStringList({"analog", "digital", "Status", "seriell", "n/a", "virtuell"}));
        QCOMPARE(Items(window.list("cbWindEinheit")), QStringList({"---", "m/s", "kt"}));
        QCOMPARE(Items(window.list("cbSkalierung")).last(), QStringLiteral("Polynom"));
        // The counts fix the valid indexes: 18 protocols are 0 to 17, 23 formulas 0 to 22, 20
        // processings 0 to 19 and 27 types 0 to 26. Later tests use the last formula and
        // processing and the first protocol and type beyond the end.
        QCOMPARE(window.list("cbProtokoll")->count(), 18);
        // A placeholder that keeps its row, so the numbers of the protocols behind it stay in
        // place.
        QCOMPARE(window.list("cbProtokoll")->itemText(10), QStringLiteral("not allowed!"));
        QCOMPARE(window.list("cbFormel")->count(), 23);
        QCOMPARE(window.list("cbVerarbeitung")->count(), 20);
        QCOMPARE(window.list("cbSonderfunktion")->count(), 6);
        QCOMPARE(window.list("cbSensortyp")->count(), 27);
        QCOMPARE(window.list("cbProtokollWert")->count(), 0);
        // With no sensor picked these lists show no selection, even the sensor list, which has two
        // entries.
        for (const char* name : {"cbSensor", "cbKanaltyp", "cbMessbereich", "cbSensortyp",
                                 "cbVerarbeitung", "cbWindEinheit"})
            QVERIFY2(window.list(name)->currentIndex() == -1, name);
        QCOMPARE(window.text("txtBezeichnung"), QString());

        QTest::keyClick(window.form, Qt::Key_F1);
        QCOMPARE(help.calls.size(), 1);
        QCOMPARE(help.calls.front().context, 1400);
    }

    // Another language: every caption from its section or "BUTTONS", the missing ones marked;
    // the three warnings share one key, and the labels without a key keep their text.
    void captions_from_the_language_file() {
        // In place before the window is built, because the captions are checked directly after the
        // set-up. It holds few keys on purpose: the other captions looked up must show the marks.
        const Language_Fixture english(QStringLiteral("ENGLISH"),
                                       QStringLiteral("[DXSENSOR]\nTitle=Sensor definition\n"
                                                      "Label19=Restricted characters!\n"
                                                      "Frame4=ANALOG / DIGITAL\n"
                                                      "[BUTTONS]\ncmdSave=Save\n"));
        Master_Mode = 1;
        Sensor_Window window;
        // The master mode suffix is added to the translated title and isn't translated itself.
        QCOMPARE(window.form->windowTitle(),
                 QStringLiteral("Sensor definition   *** MASTERMODE ***"));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(window.text("Label19", i), QStringLiteral("Restricted characters!"));
        QCOMPARE(window.text("Frame4"), QStringLiteral("ANALOG / DIGITAL"));
        QCOMPARE(window.text("cmdSave"), QStringLiteral("Save"));
        QCOMPARE(window.text("cmdNew"), QStringLiteral("§§§§§§"));
        QCOMPARE(window.text("chkICAO"), QStringLiteral("§§§§§§"));
        // These two labels have no key, so they keep their German text instead of turning into
        // marks.
        QCOMPARE(window.text("lblNeu"), QStringLiteral("Neu"));
        QVERIFY(window.text("lblToleranzInfo").startsWith(QStringLiteral("Schwankungsbreite")));
    }

    // New shows the defaults under a blank name; New again goes back to the list, which keeps its
    // selection, and shows its sensor as stored.
    void new_mode_toggles() {
        QCOMPARE(Insert_Sensor(Definition(QStringLiteral("Wind"), 0)), 0);
        Sensor_Window window;
        window.pick("cbSensor", 0);
        QCOMPARE(window.text("txtBezeichnung"), QStringLiteral("Windgeschwindigkeit Mast"));

        window.click("cmdNew");
        QCOMPARE(New_Mode, 1);
        QVERIFY(window.control("lblNeu")->isVisible());
        QVERIFY(window.control("cbSensor")->isHidden());
        QVERIFY(window.control("txtName")->isVisible());
        // The blank name fills 32 characters and is selected as a whole, so the first key typed
        // replaces it.
        QCOMPARE(window.text("txtName"), QString(32, u' '));
        QCOMPARE(window.form->Control<QLineEdit>("txtName")->selectedText(), QString(32, u' '));
        QCOMPARE(window.form->focusWidget(), window.control("txtName"));
        QCOMPARE(window.text("txtBezeichnung"), QString());
        // The default wind unit is entry 1, "m/s", not the "---" in row 0.
        QCOMPARE(window.list("cbWindEinheit")->currentIndex(), 1);
        QCOMPARE(window.list("cbMessbereich")->count(), 7);

        // The list kept its selection while hidden. The description went blank in new mode, so
        // finding it again shows that the sensor was loaded anew.
        window.click("cmdNew");
        QCOMPARE(New_Mode, 0);
        QVERIFY(window.control("lblNeu")->isHidden());
        QVERIFY(window.control("txtName")->isHidden());
        QVERIFY(!window.enabled("txtName"));
        QVERIFY(window.enabled("cbSensor"));
        QCOMPARE(window.form->focusWidget(), window.control("cbSensor"));
        QCOMPARE(window.list("cbSensor")->currentText(), QStringLiteral("Wind"));
        QCOMPARE(window.text("txtBezeichnung"), QStringLiteral("Windgeschwindigkeit Mast"));
    }

    // The kind, scaling and protocol choices switch the groups; the polynomial controls follow the
    // scaling only.
    void kind_scaling_and_protocol_rules() {
        Sensor_Window window;
        // New mode gives editable controls without a stored sensor.
        window.click("cmdNew");
        window.pick("cbMessbereich", 4);

        // A polynomial takes the place of the line through two points: the value fields are locked
        // at zero and the coefficients open, up to the last index, 5.
        window.pick("cbSkalierung", QStringLiteral("Polynom"));
        for (const char* value : {"txtWertMin", "txtWertMax"}) {
            QVERIFY(!window.enabled(value));
            QCOMPARE(window.text(value), QStringLiteral("0.0000"));
        }
        QVERIFY(window.enabled("cbPolynom") && window.enabled("txtKoeffizient", 5));

        window.pick("cbSkalierung", QStringLiteral("Standard"));
        QVERIFY(window.enabled("txtWertMin") && window.enabled("txtWertMax"));
        QCOMPARE(window.text("txtWertMin"), QStringLiteral("0.0000"));
        QVERIFY(!window.enabled("cbPolynom") && !window.enabled("txtKoeffizient", 0));
        // Chosen again so that the changes of kind below start with the polynomial controls
        // switched on.
        window.pick("cbSkalierung", QStringLiteral("Polynom"));

        // The range list is replaced but the selected position stays: row 4 was "5V bipolar" and
        // is now "Status aktiv=low".
        window.pick("cbKanaltyp", QStringLiteral("digital"));
        QCOMPARE(
            Items(window.list("cbMessbereich")),
            QStringList({"---", "Impuls", "Frequenz", "Status aktiv=high", "Status aktiv=low"}));
        QCOMPARE(window.list("cbMessbereich")->currentIndex(), 4);
        window.pick("cbKanaltyp", QStringLiteral("analog"));
        // Row 6, "20mA", has no counterpart in the list for "Status", so the selection is dropped
        // instead of moved to another row.
        window.pick("cbMessbereich", 6);
        window.pick("cbKanaltyp", QStringLiteral("Status"));
        QCOMPARE(window.list("cbMessbereich")->currentIndex(), -1);

        // A serial sensor is described by its protocol, so the range, scaling, polynomial and
        // formula controls go off together.
        window.pick("cbKanaltyp", QStringLiteral("seriell"));
        for (const char* name : {"cbMessbereich", "cbSkalierung", "txtSignalMin", "txtWertMax",
                                 "cbPolynom", "cbFormel"})
            QVERIFY2(!window.enabled(name), name);
        QVERIFY(!window.enabled("txtKoeffizient", 3));
        QVERIFY(window.enabled("cbProtokoll") && window.enabled("cbProtokollWert"));

        // The placeholder can be selected like any protocol: it offers 100 values with none chosen
        // and is read back as its row number, 10.
        window.pick("cbProtokoll", QStringLiteral("not allowed!"));
        QCOMPARE(window.list("cbProtokollWert")->count(), 100);
        QCOMPARE(window.list("cbProtokollWert")->currentIndex(), -1);
        QCOMPARE(window.read(Sensor({})).Protokoll, 10);

        // For a virtual sensor the formula takes over, and protocol and scaling are locked.
        window.pick("cbKanaltyp", QStringLiteral("virtuell"));
        QVERIFY(window.enabled("cbFormel"));
        QVERIFY(!window.enabled("cbProtokoll") && !window.enabled("cbSkalierung"));

        // Back to analog: the range group returns, the polynomial controls wait for a scaling.
        window.pick("cbKanaltyp", QStringLiteral("analog"));
        for (const char* name : {"cbMessbereich", "cbSkalierung", "txtSignalMin", "txtSignalMax",
                                 "txtWertMin", "txtWertMax"})
            QVERIFY2(window.enabled(name), name);
        QVERIFY(!window.enabled("cbPolynom") && !window.enabled("txtKoeffizient", 0));
        QVERIFY(!window.enabled("cbProtokoll") && !window.enabled("cbFormel"));
    }

    // Shown and read into a record started from the stored one, a definition whose values fit the
    // fields comes back byte for byte.
    void round_trip_data() {
        QTest::addColumn<QByteArray>("stored");
        // The record travels as raw bytes, a type that the test table can hold without further
        // registration.
        const auto row = [](const char* name, const SensorRecord& record) {
            QTest::newRow(name) << Record_Bytes(record);
        };
        row("analog", Definition(QStringLiteral("Analog 4-20 mA"), 0,
                                 [](SensorRecord& r) { r.Messbereich = 6; }));
        row("digital", Definition(QStringLiteral("Impulse"), 1, [](SensorRecord& r) {
                r.Messbereich = 2;
                r.Skalierung = 1;
            }));
        // The name has two blanks in a row, which must not shrink to one.
        row("serial", Definition(QStringLiteral("Seriell  mit Blanks"), 3));
        row("virtual", Definition(QStringLiteral("Varianz"), 5, [](SensorRecord& r) {
                // The last entries of both lists, so an index that is off by one would show up.
                r.Berechnungsart = 22;
                r.Verarbeitung = 19;
            }));
        row("analog polynomial", Definition(QStringLiteral("Poly analog"), 0, Polynomial));
        row("digital polynomial", Definition(QStringLiteral("Poly digital"), 1, Polynomial));
        // Equal signal limits would mean a division by zero for the slope. The line is then Y = X,
        // that is A = 1 and B = 0, and must come back the same.
        row("empty signal range", Definition(QStringLiteral("Flat"), 0, [](SensorRecord& r) {
                r.Signal_Min = 5;
                r.Signal_Max = 5;
            }));
    }
    void round_trip() {
        QFETCH(QByteArray, stored);
        SensorRecord record{};
        // Copied into a real record, since the buffer of a byte array isn't a SensorRecord object.
        std::memcpy(&record, stored.constData(), sizeof record);
        QCOMPARE(Insert_Sensor(record), 0);
        Sensor_Window window;

        window.pick("cbSensor", 0);
        QCOMPARE(window.list("cbSensor")->currentIndex(), 0);
        // The read starts from the stored record, so bytes without a control, such as the reserve,
        // come from there. Those that have a control must match what was stored.
        COMPARE_BYTES(Record_Bytes(window.read(record)), stored);
    }

    // A range the kind's list lacks, a protocol beyond the table and a type the list lacks show
    // no selection and come back as -1; the protocol lists no values.
    void values_the_lists_lack() {
        const SensorRecord record = Sensor(QStringLiteral("Alt"), [](SensorRecord& r) {
            // Kind 1 is digital with ranges 0 to 4, so 6 is missing. Protocol 18 and type 27 each
            // lie one past the end of their list.
            r.Kanaltyp = 1;
            r.Messbereich = 6;
            r.Protokoll = 18;
            r.Protokoll_Wert = 3;
            r.Sensortyp = 27;
        });
        QCOMPARE(Insert_Sensor(record), 0);
        Sensor_Window window;
        window.pick("cbSensor", 0);

        QCOMPARE(window.list("cbMessbereich")->count(), 5);
        QCOMPARE(window.list("cbProtokollWert")->count(), 0);
        const SensorRecord read = window.read(record);
        QCOMPARE(read.Messbereich, -1);
        QCOMPARE(read.Protokoll, -1);
        // The stored 3 is lost too: without a valid protocol the value list is empty and has
        // nothing to select.
        QCOMPARE(read.Protokoll_Wert, -1);
        QCOMPARE(read.Sensortyp, -1);
    }

    // The line through the two typed scaling points; an empty signal range gives Y = X.
    void scaling_line_data() {
        QTest::addColumn<QStringList>("typed"); // signal min, max, value min, max
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        // A = (100 - 0) / (20 - 4) = 6.25 and B = 0 - 6.25 * 4 = -25, so 4 mA gives 0 and 20 mA
        // gives 100.
        QTest::newRow("4..20 mA to 0..100") << QStringList{"4", "20", "0", "100"} << 6.25 << -25.0;
        // A falling line is allowed: A = (-50 - 50) / (10 - 0) = -10 and B = 50.
        QTest::newRow("falling") << QStringList{"0", "10", "50", "-50"} << -10.0 << 50.0;
        QTest::newRow("empty signal range") << QStringList{"0", "0", "0", "100"} << 1.0 << 0.0;
        // The comma becomes the decimal point: 0.5 to 1.5 over 0 to 1 gives A = 1 and B = -0.5.
        QTest::newRow("comma typed as point") << QStringList{"0,5", "1,5", "0", "1"} << 1.0 << -0.5;
    }
    void scaling_line() {
        QFETCH(QStringList, typed);
        QFETCH(double, a);
        QFETCH(double, b);
        Sensor_Window window;
        window.click("cmdNew");
        const char* fields[] = {"txtSignalMin", "txtSignalMax", "txtWertMin", "txtWertMax"};
        for (int i = 0; i < 4; ++i)
            window.type(fields[i], typed[i]);

        // Factor and offset are taken from the record that the read returns, so the line must
        // match the four numbers typed just before.
        const SensorRecord read = window.read(Sensor({}));
        // Packed doubles are compared as copies.
        QCOMPARE(double(read.Faktor_A), a);
        QCOMPARE(double(read.Offset_B), b);
    }

    // Decimals beyond the field's four are rounded half to even, as every numeric field does;
    // a definition stored again keeps what the fields show.
    void stored_decimals_beyond_the_field() {
        const SensorRecord record = Sensor(QStringLiteral("Fein"), [](SensorRecord& r) {
            // 0.03125 lies exactly between 0.0312 and 0.0313 and goes to the even 0.0312; 0.09375
            // goes up to 0.0938 for the same reason. 2.123456 is no tie and rounds to 2.1235 as
            // usual.
            r.Signal_Min = 0.03125; // exact ties in binary
            r.Signal_Max = 0.09375;
            r.Grenze_Max = 2.123456;
        });
        QCOMPARE(Insert_Sensor(record), 0);
        Sensor_Window window;
        window.pick("cbSensor", 0);
        QCOMPARE(window.text("txtSignalMin"), QStringLiteral("0.0312"));
        QCOMPARE(window.text("txtSignalMax"), QStringLiteral("0.0938"));
        QCOMPARE(window.text("txtGrenzwertMax"), QStringLiteral("2.1235"));
        // The numbers come from the fields, not from the record passed in, so the stored 0.03125
        // is replaced by 0.0312.
        const SensorRecord read = window.read(record);
        QCOMPARE(double(read.Signal_Min), 0.0312);
        QCOMPARE(double(read.Signal_Max), 0.0938);
        QCOMPARE(double(read.Grenze_Max), 2.1235);
    }

    // Outside master mode a factory definition is locked, its value fields too; in master mode it
    // is open like any other.
    void factory_definition_data() {
        QTest::addColumn<qint32>("master");
        QTest::newRow("standard") << 0;
        QTest::newRow("master mode") << 1;
    }
    void factory_definition() {
        QFETCH(qint32, master);
        Master_Mode = master;
        QCOMPARE(Insert_Sensor(Definition(QStringLiteral("Werk"), 0,
                                          [](SensorRecord& r) { r.Werksdefinition = 1; })),
                 0);
        Sensor_Window window;
        window.pick("cbSensor", 0);

        QVERIFY(window.form->Control<QCheckBox>("chkPJMaster")->isChecked());
        QCOMPARE(window.enabled("chkPJMaster"), bool(master));
        // Each of these follows the master mode alone, because an analog definition without a
        // polynomial would leave them open.
        for (const char* name :
             {"txtBezeichnung",   "txtKurzbezeichnung", "txtEinheit",        "cbSensortyp",
              "cbDezimalstellen", "cbVerarbeitung",     "cbKanaltyp",        "txtGrenzwertMin",
              "txtGrenzwertMax",  "cbUnterschreitung",  "cbUeberschreitung", "cbSonderfunktion",
              "txtWippenfaktor",  "txtDokument",        "cbWindEinheit",     "chkICAO",
              "cbMessbereich",    "txtSignalMin",       "txtWertMin",        "txtWertMax"})
            QVERIFY2(window.enabled(name) == bool(master), name);
        // Off in both modes: here the kind and the scaling decide, not the lock.
        for (const char* name : {"cbPolynom", "cbProtokoll", "cbFormel"})
            QVERIFY2(!window.enabled(name), name);
        // Copying and choosing another sensor stay possible on a locked definition.
        QVERIFY(window.enabled("cmdCopy") && window.enabled("cbSensor"));
    }

    // In master mode an analog definition that is not a polynomial switches the polynomial
    // controls off, whatever was shown before.
    void master_mode_polynomial_controls_follow_the_definition() {
        Master_Mode = 1;
        // The names fix the order in the list: the polynomial is row 0 and is shown first, so its
        // controls are on when the linear definition follows.
        QCOMPARE(Insert_Sensor(Definition(QStringLiteral("A Poly"), 0, Polynomial)), 0);
        QCOMPARE(Insert_Sensor(Definition(QStringLiteral("B Linear"), 0)), 0);
        Sensor_Window window;
        window.pick("cbSensor", 0);
        QVERIFY(window.enabled("cbPolynom"));
        window.pick("cbSensor", 1);
        QVERIFY(!window.enabled("cbPolynom") && !window.enabled("txtKoeffizient", 2));
        // The value fields, which a polynomial locks, are open again.
        QVERIFY(window.enabled("txtWertMin"));
    }

    // Picking the shown sensor again reloads nothing, so what was typed stays.
    void repicking_the_shown_sensor_keeps_edits() {
        QCOMPARE(Insert_Sensor(Definition(QStringLiteral("Wind"), 0)), 0);
        Sensor_Window window;
        window.pick("cbSensor", 0);
        window.type("txtBezeichnung", QStringLiteral("geändert"));
        // A reload would bring back "Windgeschwindigkeit Mast" from the store.
        window.pick("cbSensor", 0);
        QCOMPARE(window.text("txtBezeichnung"), QStringLiteral("geändert"));
    }

    // A click or a double-click into a value field selects the number as Tab does, so that a
    // number typed is the one kept.
    void a_number_typed_after_a_click_is_kept_data() {
        QTest::addColumn<bool>("double_click");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("a click") << false << "80"
                                 << "80.0000";
        QTest::newRow("a double-click in the fraction") << true << "12.5"
                                                        << "12.5000";
    }

    void a_number_typed_after_a_click_is_kept() {
        QFETCH(bool, double_click);
        QFETCH(QString, typed);
        Sensor_Window window;
        // Focus and selection by mouse need an active window.
        QVERIFY(QTest::qWaitForWindowActive(window.form));
        window.click("cmdNew");
        QWidget* field = window.control("txtWertMax");
        // Gives a known text of six characters, "0.0000": position 4 lies in the fraction and
        // position 6 at the end.
        Set_Control_Text(field, QStringLiteral("0"));
        QCOMPARE(window.text("txtWertMax"), QStringLiteral("0.0000"));
        // The control wraps a line edit, and that inner widget has to get the mouse and key
        // events.
        auto* edit = field->findChild<QLineEdit*>();

        // Without the selection, "80" typed at the end would make "0.000080", which is not the
        // number meant. A click must therefore select the whole text, wherever it lands.
        if (double_click)
            QTest::mouseDClick(edit, Qt::LeftButton, {}, Point_At(edit, 4));
        else
            QTest::mouseClick(edit, Qt::LeftButton, {}, Point_At(edit, 6));
        Type_Text(edit, typed);
        // Leaving the field is what brings the number into its four-decimal form, so "80" is
        // checked as "80.0000".
        QTest::keyClick(edit, Qt::Key_Tab);

        QVERIFY(!edit->hasFocus());
        QTEST(window.text("txtWertMax"), "kept");
    }

    // The short name refuses the double quote, both refuse control codes and anything above 127.
    void key_filters_data() {
        // Both rows get the same keys; the kept texts differ in the double quote alone.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("kept");
        QTest::newRow("short name") << "txtKurzbezeichnung"
                                    << "A~b";
        QTest::newRow("unit") << "txtEinheit"
                              << "A\"~b";
    }
    void key_filters() {
        QFETCH(QString, edit);
        QFETCH(QString, kept);
        Sensor_Window window;
        window.click("cmdNew");
        auto* target = window.form->Control<QLineEdit>(edit);
        target->setFocus();
        // Cleared first, so that the text compared at the end consists of typed characters only.
        target->clear();
        // The tilde is code 126 and passes just below the limit; the umlaut and the euro sign lie
        // above 127 and are dropped in both fields.
        Type_Text(target, QStringLiteral("A\"~äb€"));
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier); // code 1
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier); // code 22, no paste
        // Had the control key with A or V taken effect as an edit command, a selection would be
        // harmless, but a paste could add text here.
        QCOMPARE(target->text(), kept);
    }
};

QTEST_MAIN(Tst_DXSENSOR)
#include "tst_dxsensor.moc"
