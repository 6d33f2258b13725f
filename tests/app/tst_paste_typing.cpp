// A paste is typing: in every single-line field of every window, and in the states that open
// further fields, each clip is typed key by key over the selected start text and then pasted
// each way over the same selection; the paste must give what typing gave or leave the start.
// A few rows save and read what a paste stored and the blocks built from it.
#include "app/install_program.h"
#include "paste_typing_sweep.h"
#include "registered_windows.h"
#include "shell/dxmastermodus.h"
#include "shell/tst_start_fixture.h"
#include "shell/window_registry.h"
#include "station/pages/tmoc1.h"
#include "support/dialog_driver.h"
#include "support/master_password.h"
#include "sweep_windows.h"

#include <QAbstractButton>

#include <array>
#include <map>

using namespace paste_typing;
using namespace sweep_windows;

namespace {

// What OK of the master-mode password compares, beside what its field shows.
QString* Kept_Text_Of(QLineEdit* edit) {
    const bool password = edit->objectName() == QStringLiteral("txtPasswort") &&
                          dynamic_cast<DXMASTERMODUS*>(edit->window());
    return password ? &Master_Password_Text : nullptr;
}

// The station window, each page on its own tab, then the fields outside the pages.
void Sweep_Station(Sweep& sweep, const QString& where, DXSTATION& window) {
    for (int item = 0; item < Station_Page_Count; ++item) {
        Choose_Tab(window, item);
        Sweep_Window(sweep, where, window.Page_Window(Station_Page_Item(item)));
    }
    for (QLineEdit* edit : Fields(&window))
        if (!In_A_Page(window, edit))
            Sweep_Field(sweep, where, edit);
}

// A fault's field and clip, and how many rows share them.
QStringList Grouped(const Sweep& sweep) {
    std::map<QString, int> groups;
    for (const Fault& f : sweep.faults)
        ++groups[QStringLiteral("%1 | %2").arg(f.field, f.kind)];
    QStringList lines;
    for (const auto& [group, count] : groups)
        lines.append(QStringLiteral("%1 | %2 rows").arg(group).arg(count));
    return lines;
}

// The ways that paste in the OC and sensor fields, and typing (-1) to compare.
void Store_Rows() {
    QTest::addColumn<int>("way");
    QTest::newRow("typed") << -1;
    for (const Paste_Way way : {Paste_Way::Menu, Paste_Way::Shift_Insert, Paste_Way::Input_Method})
        QTest::newRow(Way_Name(way)) << static_cast<int>(way);
}

// Typed (way -1) or pasted over the whole of what the edit shows.
void Enter(QLineEdit* edit, const QString& text, int way) {
    edit->setFocus();
    edit->selectAll();
    if (way < 0)
        Type_Text(edit, text);
    else
        (void)Paste_Into(edit, text, static_cast<Paste_Way>(way));
}

} // namespace

class Tst_Paste_Typing : public QObject {
    Q_OBJECT

    Sweep total;
    QSet<QString> station_reached;

    // The faults of one window or state as lines, then the test fails if there are any.
    void Report(const Sweep& sweep) {
        // One message: the test's warning count stays for the platform's own.
        if (!sweep.faults.isEmpty())
            qWarning("%s", qPrintable(sweep.Lines().join(u'\n')));
        if (sweep.unfocused > 0)
            qWarning("%d commits of an input method sent to an edit that the platform left "
                     "without focus: %s",
                     sweep.unfocused,
                     qPrintable(
                         QStringList(sweep.unfocused_fields.cbegin(), sweep.unfocused_fields.cend())
                             .join(u' ')));
        total.faults += sweep.faults;
        total.fields += sweep.fields;
        total.combinations += sweep.combinations;
        total.unfocused += sweep.unfocused;
        QCOMPARE(sweep.faults.size(), 0);
        QCOMPARE(sweep.unfocused, 0);
    }

private slots:
    void initTestCase() {
        Install_Program();
        Test_Handler = qInstallMessageHandler(&Without_Platform_Notes);
    }
    void cleanupTestCase() {
        qInstallMessageHandler(Test_Handler);
        const QString summary =
            QStringLiteral("%1 fields, %2 combinations (a clip typed, then pasted one way), %3 "
                           "faulty, %4 commits of an input method to an edit without focus")
                .arg(total.fields)
                .arg(total.combinations)
                .arg(total.faults.size())
                .arg(total.unfocused);
        const QString text = (QStringList{summary} + Grouped(total)).join(u'\n');
        qWarning("%s", qPrintable(text));
    }

    void every_registered_window_data() { Add_Registered_Window_Rows(); }

    void every_registered_window() {
        QFETCH(QString, form);
        QFETCH(int, boxes);
        QVERIFY(Window_Registered(form));
        Start_Home start;
        start.boxes.expect(boxes);
        DXSTART* main_window = start.Start(QStringLiteral("NOSS"));
        Sweep sweep;
        VERIFY_DIALOG(
            Drive_Dialog([&] { Open_Window(form, main_window); },
                         [&](Form* window) { Sweep_Window(sweep, form, window, &Kept_Text_Of); },
                         Form_Window_Name(form)));
        Report(sweep);
    }

    // The pages of a standard station, of a ship station, and of a new one; last, the fields
    // that none of these opened, enabled by force on the standard station.
    void station_window_states_data() {
        QTest::addColumn<QString>("state");
        for (const char* state : {"standard", "ship", "new", "forced"})
            QTest::newRow(state) << QString::fromLatin1(state);
    }

    void station_window_states() {
        QFETCH(QString, state);
        Station_Home home;
        QCOMPARE(Store(Standard_Station(QStringLiteral("Nordmole"))), 0);
        QCOMPARE(Store(Ship_Station(QStringLiteral("Schiff"))), 0);
        home.Workplace(state == QStringLiteral("ship") ? QStringLiteral("Schiff")
                                                       : QStringLiteral("Nordmole"));
        Station_Form window;
        if (state == QStringLiteral("new"))
            QTest::mouseClick(window.Control<QAbstractButton>(QStringLiteral("cmdNew")),
                              Qt::LeftButton);
        const QString where = QStringLiteral("DXSTATION ") + state;
        Sweep sweep;
        if (state != QStringLiteral("forced")) {
            Sweep_Station(sweep, where, *window.form);
            station_reached += sweep.reached;
        } else {
            QStringList closed;
            for (int item = 0; item < Station_Page_Count; ++item) {
                Choose_Tab(*window.form, item);
                for (QLineEdit* edit : Fields(window.form->Page_Window(Station_Page_Item(item)))) {
                    const QString name = Field_Name(edit);
                    if (station_reached.contains(name))
                        continue;
                    QWidget* control = Control_Of(edit);
                    const bool was_enabled = control->isEnabled();
                    control->setEnabled(true);
                    if (!Sweep_Field(sweep, where, edit))
                        closed.append(name);
                    control->setEnabled(was_enabled);
                }
            }
            if (!closed.isEmpty())
                qWarning("closed in every state: %s", qPrintable(closed.join(u' ')));
        }
        Report(sweep);
    }

    // The details dialog of a radiation channel (EMF open) and of an air temperature (offset),
    // the virtual-channel dialog with the free formula (formula and constants open) and with a
    // fixed kind, each opened from its row on the channel page.
    void channel_dialogs_data() {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("details S01") << 0 << QStringLiteral("DXDETAILS");
        QTest::newRow("details S03") << 2 << QStringLiteral("DXDETAILS");
        QTest::newRow("virtual S26 free formula")
            << Free_Formula_Channel << QStringLiteral("VIRTUELL");
        QTest::newRow("virtual S25 dew point") << 24 << QStringLiteral("VIRTUELL");
    }

    void channel_dialogs() {
        QFETCH(int, channel);
        QFETCH(QString, dialog);
        Channel_Dialog_Home home;
        Choose_Tab(*home.window->form, channel < 40 ? Page_Messen0140 : Page_Messen4160);
        QAbstractButton* details = channel_fixture::Details(channel);
        QVERIFY(details->isEnabled());
        Sweep sweep;
        const QString where = QStringLiteral("%1 S%2").arg(dialog).arg(channel + 1);
        VERIFY_DIALOG(Drive_Dialog([&] { QTest::mouseClick(details, Qt::LeftButton); },
                                   [&](Form* window) {
                                       QVERIFY(QTest::qWaitForWindowActive(window));
                                       Sweep_Window(sweep, where, window);
                                   },
                                   Form_Window_Name(dialog)));
        Report(sweep);
    }

    void sensor_window_states_data() {
        QTest::addColumn<bool>("new_sensor");
        QTest::newRow("picked") << false;
        QTest::newRow("new") << true;
    }

    void sensor_window_states() {
        QFETCH(bool, new_sensor);
        Sensor_Store store;
        QVERIFY(store.open());
        QCOMPARE(Insert_Sensor(Sensor(QStringLiteral("Alpha"),
                                      [](SensorRecord& r) {
                                          Put_Text(r.Kurzbezeichnung, QStringLiteral("Al"));
                                          Put_Text(r.Einheit, QStringLiteral("hPa"));
                                      })),
                 0);
        Sensor_Window window;
        QVERIFY(QTest::qWaitForWindowActive(window.form));
        window.pick("cbSensor", 0);
        if (new_sensor)
            window.click("cmdNew");
        Sweep sweep;
        Sweep_Window(
            sweep, new_sensor ? QStringLiteral("DXSENSOR new") : QStringLiteral("DXSENSOR picked"),
            window.form);
        Report(sweep);
    }

    // Each way, the right password then OK: master mode. The password takes no input method's
    // text: the field stays empty and OK refuses.
    void the_right_password_pasted_opens_master_mode_data() {
        QTest::addColumn<int>("way");
        QTest::addColumn<bool>("opens");
        for (const Paste_Way way :
             {Paste_Way::Menu, Paste_Way::Shift_Insert, Paste_Way::Input_Method})
            QTest::newRow(Way_Name(way))
                << static_cast<int>(way) << (way != Paste_Way::Input_Method);
    }

    void the_right_password_pasted_opens_master_mode() {
        QFETCH(int, way);
        QFETCH(bool, opens);
        Master_Mode = 0;
        Start_Home start;
        if (!opens)
            start.boxes.expect();
        DXSTART* main_window = start.Start(QStringLiteral("NOSS"));
        const QString form = QStringLiteral("DXMASTERMODUS");
        bool shown_in_clear = true;
        VERIFY_DIALOG(Drive_Dialog([&] { Open_Window(form, main_window); },
                                   [&](Form* window) {
                                       auto* edit = window->Control<QLineEdit>("txtPasswort");
                                       Enter(edit, Right_Password(), way);
                                       shown_in_clear = edit->displayText().contains(
                                           Right_Password(), Qt::CaseInsensitive);
                                       QTest::mouseClick(window->Control<QAbstractButton>("cmdOK"),
                                                         Qt::LeftButton);
                                   },
                                   Form_Window_Name(form)));
        const qint32 mode = Master_Mode;
        Master_Mode = 0;
        QCOMPARE(mode, opens ? 1 : 0);
        QVERIFY2(!shown_in_clear, "the pasted password shows in clear");
    }

    // On "Schaltausgänge 1/2", 99 into a start hour, 75 into its minutes and 99 into the error
    // delay, then Save: the store, the block for the logger and the stick's file hold the caps
    // where they were typed, and the values as they were where a paste was refused.
    void switching_output_times_stored_data() { Store_Rows(); }

    void switching_output_times_stored() {
        QFETCH(int, way);
        Station_Home home;
        const OC_Ausgang before = Standard_Station(QStringLiteral("Nordmole")).OC_Settings.OC1;
        QCOMPARE(Store(Standard_Station(QStringLiteral("Nordmole"))), 0);
        home.Workplace(QStringLiteral("Nordmole"));
        Station_Form window;
        Choose_Tab(*window.form, Page_OC1);
        const auto* page = dynamic_cast<const Control_Host*>(window.form->Page_Window(Page_OC1));
        QVERIFY(page);
        Enter(page->Control<QLineEdit>(QStringLiteral("txtHH")), QStringLiteral("99"), way);
        Enter(page->Control<QLineEdit>(QStringLiteral("txtMM")), QStringLiteral("75"), way);
        Enter(page->Control<QLineEdit>(QStringLiteral("txtVerzoegerung")), QStringLiteral("99"),
              way);
        QTest::mouseClick(window.Control<QAbstractButton>(QStringLiteral("cmdSave")),
                          Qt::LeftButton);

        qint32 status = -1;
        const StationRecord stored = Stored(QStringLiteral("Nordmole"), status);
        QCOMPARE(status, 0);
        const Outputs_Sent sent = Outputs_Of(stored);
        for (const OC_Settings* block :
             std::initializer_list<const OC_Settings*>{&sent.store, &sent.block, &sent.stick}) {
            QCOMPARE(block->OC1.Start_Zeit.HH, way < 0 ? 24 : before.Start_Zeit.HH);
            QCOMPARE(block->OC1.Start_Zeit.MM, way < 0 ? 59 : before.Start_Zeit.MM);
            QCOMPARE(block->OC1.Fehler_Verzoegerung, way < 0 ? 59 : before.Fehler_Verzoegerung);
        }
    }

    // In the sensor window, A"B into the short name and °C into the unit, then Save: typed, what
    // the rules let through; pasted, the texts as they were.
    void sensor_texts_stored_data() { Store_Rows(); }

    void sensor_texts_stored() {
        QFETCH(int, way);
        Sensor_Store store;
        QVERIFY(store.open());
        QCOMPARE(Insert_Sensor(Sensor(QStringLiteral("Alpha"))), 0);
        Sensor_Window window;
        window.pick("cbSensor", 0);
        auto* short_name = qobject_cast<QLineEdit*>(window.control("txtKurzbezeichnung"));
        auto* unit = qobject_cast<QLineEdit*>(window.control("txtEinheit"));
        const QString short_name_before = short_name->text().trimmed();
        const QString unit_before = unit->text().trimmed();
        Enter(short_name, QStringLiteral("A\"B"), way);
        Enter(unit, QStringLiteral("°C"), way);
        window.click("cmdSave");

        const std::optional<SensorRecord> stored = Stored_Sensor(QStringLiteral("Alpha"));
        QVERIFY(stored);
        QCOMPARE(Get_Text(stored->Kurzbezeichnung).trimmed(),
                 way < 0 ? QStringLiteral("AB") : short_name_before);
        QCOMPARE(Get_Text(stored->Einheit).trimmed(), way < 0 ? QStringLiteral("C") : unit_before);
    }
};

QTEST_MAIN(Tst_Paste_Typing)
#include "tst_paste_typing.moc"
