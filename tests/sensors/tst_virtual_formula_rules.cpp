// The calculation kinds of a virtual channel: the layout each kind gives the dialog and the check
// of its inputs against the loaded sensor library.
#include "platform/cp1252.h"
#include "platform/program_state.h"
#include "records/record_lists.h"
#include "records/sensor_record.h"
#include "sensors/virtual_formula_rules.h"
#include "tables/init_global_array.h"

#include <QtTest>

// Lets the inputs travel through a QtTest data column, which keeps its values in QVariant. The
// macro specialises a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Formula_Inputs)

namespace {

// An input list's choice: the item of channel n with that sensor name, "---" for n = 0.
Formula_Input On(int n, const QString& sensor = QStringLiteral("---")) {
    if (n <= 0)
        return {n, QStringLiteral("---")};
    // Builds the item text as a two-digit channel number, three blanks and the name padded to the
    // key size: On(1, T) gives "S01   Temp" followed by blanks.
    return {n, QStringLiteral("S%1   ").arg(n, 2, 10, QLatin1Char('0')) +
                   sensor.leftJustified(Sensor_Key_Size)};
}

// Starts from the initialised defaults, so the test sensors differ from each other in name and
// type only.
SensorRecord Typed(const QString& name, qint32 type) {
    SensorRecord sensor{};
    Init_Sensor(sensor);
    Put_Text(sensor.Sensorname, name);
    sensor.Sensortyp = type;
    return sensor;
}

// These are names only. The type that a rule sees comes from the record of that name in
// All_Sensors, so a new name here also needs an entry in initTestCase.
const QString T = QStringLiteral("Temp");
const QString H = QStringLiteral("Hum");
const QString P = QStringLiteral("Press");
const QString U = QStringLiteral("Volt");

} // namespace

// The rules are called directly, without a dialog. The language and the sensor library are set
// once and shared by all rows, so no test may change them.
class Tst_Virtual_Formula_Rules : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The labels expected in layout_data are the German ones.
        Current_Language = QStringLiteral("DEUTSCH");
        Init_Global_Array();
        // Element 0 is a blank record and the sensors take 1 to 4. The count of 4 therefore leaves
        // out the first element, although the list holds five.
        All_Sensors = {SensorRecord{}, Typed(T, 20), Typed(H, 8), Typed(P, 16), Typed(U, 21)};
        All_Sensors_Count = 4;
    }

    // Each digit in the two text columns is the index of a shown field: "012" means that fields 0,
    // 1 and 2 are shown and 3 and 4 are not. An empty text means none.
    void layout_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("inputs");    // shown inputs
        QTest::addColumn<QString>("constants"); // shown constants
        QTest::addColumn<QString>("formula");   // F free, G greyed, H hidden
        QTest::addColumn<bool>("lists");
        QTest::addColumn<QString>("first_label");
        QTest::newRow("free") << 0 << "01234"
                              << "01234"
                              << "F" << true << "Sensor #0";
        QTest::newRow("psychrometer") << 1 << "012"
                                      << ""
                                      << "H" << false << "Trockentemperatur";
        QTest::newRow("QFE") << 6 << "01"
                             << "0"
                             << "G" << false << "Trockentemperatur";
        QTest::newRow("QFF") << 7 << "012"
                             << "0"
                             << "G" << false << "Trockentemperatur";
        QTest::newRow("selector") << 12 << ""
                                  << ""
                                  << "G" << false << "";
        QTest::newRow("redundant") << 15 << "01"
                                   << ""
                                   << "H" << true << "Primärsensor";
        QTest::newRow("horizontal") << 17 << "01"
                                    << "0"
                                    << "H" << false << "MOR";
        QTest::newRow("wind variance") << 22 << "01"
                                       << ""
                                       << "G" << false << "Windrichtung";
        // A kind outside the table shows every field and a free formula like kind 0, but its lists
        // are disabled and the first input gets no label.
        QTest::newRow("unknown") << 23 << "01234"
                                 << "01234"
                                 << "F" << false << "";
    }
    void layout() {
        QFETCH(int, kind);
        QFETCH(QString, inputs);
        QFETCH(QString, constants);
        QFETCH(QString, formula);
        QFETCH(bool, lists);
        QFETCH(QString, first_label);
        const Formula_Layout layout = Show_Formel_VIRTUELL(kind);
        for (int n = 0; n < Virtual_Input_Count; ++n) {
            const QChar digit(u'0' + n);
            QCOMPARE(layout.inputs.at(n).shown, inputs.contains(digit));
            // An input is enabled exactly when it is shown, so one column serves both checks.
            QCOMPARE(layout.inputs.at(n).enabled, inputs.contains(digit));
            QCOMPARE(layout.constants.at(n).shown, constants.contains(digit));
        }
        // One letter drives three flags: F sets all three, G leaves the formula shown but disabled
        // and without its label, H clears all of them.
        QCOMPARE(layout.formula_shown, formula != QStringLiteral("H"));
        QCOMPARE(layout.formula_enabled, formula == QStringLiteral("F"));
        QCOMPARE(layout.formula_label_shown, formula == QStringLiteral("F"));
        QCOMPARE(layout.lists_enabled, lists);
        // A layout without a label for the first input compares equal to the empty text in the
        // data.
        QCOMPARE(layout.inputs.at(0).label.value_or(QString()), first_label);
        QCOMPARE(layout.constant_5_text.has_value(), kind == 17);
        // Kind 17 shows its first constant, yet the field is locked and has no label.
        if (kind == 17) {
            QVERIFY(!layout.constants.at(0).enabled);
            QVERIFY(!layout.constants.at(0).label_shown);
        }
    }

    void check_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<Formula_Inputs>("inputs");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<bool>("fails");
        const Formula_Inputs none{On(0), On(0), On(0), On(0), On(0)};
        // The formula names #1 while that input is on "---", so the check must fail. With the same
        // formula and both inputs set, the next row passes.
        QTest::newRow("free, #1 empty")
            << 0 << Formula_Inputs{On(1, T), On(0)} << "(#0+#1)/2" << true;
        QTest::newRow("free, both set")
            << 0 << Formula_Inputs{On(1, T), On(2, H)} << "(#0+#1)/2" << false;
        QTest::newRow("free, no input named") << 0 << none << "5*2" << false;
        // The reference is read as #1 followed by the digit 2. Input 1 is empty, so the formula
        // fails.
        QTest::newRow("free, #12 needs #1")
            << 0 << Formula_Inputs{On(1, T), On(0)} << "#12" << true;
        // A default Formula_Input, with nothing selected, is not the same as On(0): a free formula
        // accepts it as filled, while kind 8 below refuses it because its type is 0.
        QTest::newRow("free, no selection is filled")
            << 0 << Formula_Inputs{Formula_Input{}, On(0)} << "#0" << false;
        QTest::newRow("psychrometer, #2 empty fails its type")
            << 1 << Formula_Inputs{On(1, T), On(2, T), On(0)} << "" << true;
        QTest::newRow("rel. humidity, #2 empty fails its type")
            << 2 << Formula_Inputs{On(1, T), On(2, T), On(0)} << "" << true;
        QTest::newRow("psychrometer, all typed")
            << 1 << Formula_Inputs{On(1, T), On(2, T), On(3, P)} << "" << false;
        // "Temp" has type 20 in the library and "Press" type 16; kind 8 refuses the first and
        // accepts the second.
        QTest::newRow("QNH on temperature") << 8 << Formula_Inputs{On(1, T)} << "" << true;
        QTest::newRow("QNH on pressure") << 8 << Formula_Inputs{On(3, P)} << "" << false;
        QTest::newRow("channel without sensor is empty")
            << 10 << Formula_Inputs{On(5, QStringLiteral("---"))} << "" << true;
        QTest::newRow("no selection has type 0")
            << 8 << Formula_Inputs{Formula_Input{}} << "" << true;
        QTest::newRow("unknown sensor has type 0")
            << 8 << Formula_Inputs{On(3, "Gone")} << "" << true;
        // The same channel may serve all three inputs; the rule does not ask for different ones.
        QTest::newRow("three phases")
            << 9 << Formula_Inputs{On(4, U), On(4, U), On(4, U)} << "" << false;
        // These kinds pass even with five empty inputs and a formula that names one of them, a
        // case that fails for the free formula. The number in the row name keeps the rows apart in
        // the test output.
        for (const int kind : {12, 13, 15, 16, 17, 18, 19, 20, 21, 22})
            QTest::addRow("kind %d always passes", kind) << kind << none << "#0" << false;
    }
    void check() {
        QFETCH(int, kind);
        QFETCH(Formula_Inputs, inputs);
        QFETCH(QString, formula);
        QFETCH(bool, fails);
        QCOMPARE(Formula_Check_Fails(kind, inputs, formula), fails);
    }
};

QTEST_MAIN(Tst_Virtual_Formula_Rules)
#include "tst_virtual_formula_rules.moc"
