// The main menu of a started program: its items and their states, captions from a language file,
// the mode items, the routing of the commands to their windows, the power socket, help and Exit.
#include "tst_start_fixture.h"

#include "link/power_socket.h"
#include "platform/ttds/ttds.h"
#include "powersocket-sim/sim_process.h"
#include "shell/settings_files.h"
#include "shell/shell_windows.h"
#include "shell/window_registry.h"

#include <QMenu>
#include <QMenuBar>

namespace {

// What a caption shows when its key is not in the language file; an empty value gives an empty
// caption instead.
const QString Marker = QStringLiteral("§§§§§§");

// Every item of the bar in menu order: each heading, then its items.
QList<QAction*> Items_In_Order(const QWidget* window) {
    // Goes one level deep: a heading, then the items of its menu. In this order the ids run
    // without a gap, which items_without_modes relies on.
    QList<QAction*> items;
    const auto* bar = window->findChild<QMenuBar*>(QStringLiteral("DXSTART_TOPMENU"));
    for (QAction* action : bar->actions()) {
        items.append(action);
        if (action->menu())
            items.append(action->menu()->actions());
    }
    return items;
}

// "6011=Utilities" for each item.
QString Caption(int id) {
    // An id without an item gives "(none)", so a wrong id fails in the comparison and not through
    // a null pointer.
    QAction* item = Main_Menu_Item(id);
    return item ? item->text() : QStringLiteral("(none)");
}

// Straight from the record manager: the data store would reopen a closed file.
qint32 Station_File_Status() {
    // The result tells open from closed: Ttds_End_Of_File for an open file without records,
    // Ttds_Not_Connected once it is closed.
    const qint32 handle = TDF_Files[TDF_Station_Entry].File_Handle;
    ttds_GetFirst(handle, 1);
    return ttds_Result(handle);
}

void Write_Workplace(const Start_Home& start, const QString& power_socket) {
    // Starts from the defaults so that the other fields hold valid values, and writes the bytes of
    // the whole record. It has to run before Start, so that the started program finds the file.
    Arbeitsplatz record = Arbeitsplatz_Defaults();
    Put_Text(record.PowerSocket_IP, power_socket);
    start.Write(QStringLiteral("KORVEL.WRK"),
                QByteArray(reinterpret_cast<const char*>(&record), sizeof record));
}

// The 25 keys of section "DXMAIN", each with a text of its own.
QString All_Keys() {
    // Each value repeats its key, as in "mnuInfo=EN mnuInfo", so a caption taken from the wrong
    // key shows at once. Utilities is read under the key nmuUtil, spelled just so.
    QString text = QStringLiteral("[DXMAIN]\r\n");
    for (const char* key :
         {"mnuOnline",  "mnuMom",     "mnuMittel",    "mnuMomIP", "mnuRoh",
          "mnuLastMW",  "mnuAnzeige", "mnuMessdaten", "nmuUtil",  "mnuFR",
          "mnuR",       "mnuCCF",     "mnuCE",        "mnuSetup", "mnuWorkstation",
          "mnuTSetup",  "mnuTClock",  "mnuSensor",    "mnuModem", "mnuInfo",
          "mnuSprache", "mnuHilfe",   "mnuEnde",      "mnuCSV",   "mnuUSB"})
        text += QLatin1String(key) + QStringLiteral("=EN ") + QLatin1String(key) +
                QStringLiteral("\r\n");
    return text;
}

} // namespace

// Starts the program in a fresh Start_Home for each test and works its menu through item ids from
// 6000 on. Start options and the variable ID decide which mode items get a caption; the window
// registry decides which items are enabled. Triggering an item then leads to a window, the power
// socket, the help hook or the end of the program. Files, environment and registrations therefore
// have to be ready before Start.
class Tst_Main_Menu : public QObject {
    Q_OBJECT

private slots:
    // The shell's own windows; the windows of the layers above are not registered here.
    void initTestCase() { Install_Shell_Windows(); }

    void items_without_modes() {
        Start_Home start;
        DXSTART* window = start.Start(QStringLiteral("NOSS"));

        const QList<QAction*> items = Items_In_Order(window);
        QCOMPARE(items.size(), 36);
        // Ids follow the menu order, so the item at position 11 has id 6011. An item added or
        // moved in the middle would shift the others and fail here.
        for (int i = 0; i < items.size(); ++i)
            QCOMPARE(items[i]->data().toInt(), 6000 + i);
        const QStringList bar = {Caption(6000), Caption(6008), Caption(6011), Caption(6023),
                                 Caption(6032), Caption(6033), Caption(6034), Caption(6035)};
        QCOMPARE(bar, QStringList({"Online", "Anzeige", "Utilities", "Einstellungen", "Info",
                                   "Sprache", "Hilfe", "Exit"}));
        QCOMPARE(Caption(6002), QStringLiteral("Momentanwertversand  UDP"));
        QCOMPARE(Caption(6016), QStringLiteral("Station Export"));

        // The mode items stay greyed placeholders without their modes.
        for (int id : {6007, 6010, 6020, 6021, 6022, 6030, 6031}) {
            QCOMPARE(Caption(id), QStringLiteral("---"));
            QVERIFY2(!Main_Menu_Item(id)->isEnabled(), qPrintable(QString::number(id)));
        }
        // Registered windows can be chosen; the others are greyed.
        for (int id : {6000, 6008, 6011, 6023, 6024, 6029, 6032, 6033, 6034, 6035})
            QVERIFY2(Main_Menu_Item(id)->isEnabled(), qPrintable(QString::number(id)));
        // These have their normal captions but open windows of other layers. As initTestCase
        // installs the shell's windows only, they stay greyed.
        for (int id : {6001, 6006, 6012, 6015, 6016, 6019, 6025, 6026, 6028})
            QVERIFY2(!Main_Menu_Item(id)->isEnabled(), qPrintable(QString::number(id)));
    }

    void captions_from_language_file_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("captions"); // "id=caption"

        // Covers more than the keys. Station Export and Sensor Import have no key and keep their
        // fixed captions under any language, and the mode items stay "---" without their modes.
        QTest::newRow("every key") << "ENGLISH" << All_Keys() << QStringList{"6000=EN mnuOnline",
                                                                             "6002=EN mnuMomIP",
                                                                             "6006=EN mnuUSB",
                                                                             "6011=EN nmuUtil",
                                                                             "6029=EN mnuCSV",
                                                                             "6035=EN mnuEnde",
                                                                             "6016=Station Export",
                                                                             "6019=Sensor Import",
                                                                             "6007=---",
                                                                             "6031=---"};
        // The key really is nmuUtil. With the more regular spelling in the file the heading is not
        // found and shows the § marks, while its neighbour mnuFR still works.
        QTest::newRow("Utilities written with mnu")
            << "ENGLISH" << QString(All_Keys()).replace("nmuUtil", "mnuUtil")
            << QStringList{"6011=" + Marker, "6012=EN mnuFR"};
        QTest::newRow("no section DXMAIN")
            << "ENGLISH"
            << "[DXINFO]\r\nTitle=Info\r\n"
            << QStringList{"6000=" + Marker, "6032=" + Marker, "6016=Station Export"};
        // Section and keys match in any letter case. The empty value gives an empty caption, and
        // "&", bar and underscore reach the menu untranslated; mnuEnde is not in the file and
        // shows the § marks.
        QTest::newRow("empty value, marks kept as stored")
            << "ENGLISH"
            << "[dxmain]\r\nMNUINFO=\r\nmnuHilfe=&Help|me_now\r\n"
            << QStringList{"6032=", "6034=&Help|me_now", "6035=" + Marker};
        QTest::newRow("German reads no file")
            << "DEUTSCH" << QString(All_Keys())
            << QStringList{"6000=Online", "6011=Utilities", "6035=Exit"};
    }

    void captions_from_language_file() {
        QFETCH(QString, language);
        QFETCH(QString, file);
        QFETCH(QStringList, captions);
        Start_Home start(language);
        // Written between building the home and Start, because the captions are set while the
        // program starts. The file is stored in code page 1252.
        start.Write(language + QStringLiteral(".INI"), To_Cp1252(file));

        start.Start(QStringLiteral("NOSS"));

        // Checked first: had the language been refused, the start would have fallen back to German
        // and the captions would mislead.
        QCOMPARE(Current_Language, language);
        for (const QString& expected : captions) {
            // Only the part before the first "=" is the id; the whole string is compared
            // afterwards, so the caption itself may contain any character.
            const int id = expected.section(QLatin1Char('='), 0, 0).toInt();
            QCOMPARE(QString::number(id) + QLatin1Char('=') + Caption(id), expected);
        }
    }

    void mode_items() {
        Start_Home start;
        // Lower case here, upper case in the tests below: both spellings switch on the items. The
        // variable has to be set before Start.
        const Env_Var id("ID", QStringLiteral("quisteral vezedavir"));
        DXSTART* window = start.Start(QStringLiteral("HD ALL3075 NOSS"));
        const QString base = QStringLiteral("KORVEL-Zentaro - HD -  - SU -  - ALL3075 - ");
        // Each mode adds its own mark to the title, in a fixed order. NOSS adds none.
        QCOMPARE(window->windowTitle(), base);
        QCOMPARE(Master_Mode, 0);

        // The seven placeholders of items_without_modes, now all with their captions. A caption
        // does not mean enabled: that still depends on the window being registered.
        const QList<std::pair<int, QString>> named = {
            {6007, "Power ON / OFF Test"}, {6021, "Power ON"},     {6022, "Power OFF"},
            {6031, "Master-Modus"},        {6010, "Status-Codes"}, {6030, "Identität"},
            {6020, "KORVEL Terminate"}};
        for (const auto& [item, caption] : named)
            QCOMPARE(Caption(item), caption);
        // Enabled where the window is registered (KORVEL Terminate's is not, here).
        for (int item : {6021, 6022, 6031})
            QVERIFY(Main_Menu_Item(item)->isEnabled());
        for (int item : {6007, 6010, 6020, 6030})
            QVERIFY(!Main_Menu_Item(item)->isEnabled());

        // A right master password, twice: one mark.
        Master_Mode = 1;
        Show_MasterMode_Menu();
        Show_MasterMode_Menu();
        QCOMPARE(window->windowTitle(), base + QStringLiteral("   *** MASTERMODE ***"));
        // The hidden keys end master mode; the items stay as they were.
        QTest::keyClick(window, Qt::Key_F12,
                        Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(Master_Mode, 0);
        QCOMPARE(window->windowTitle(), base);
        QVERIFY(Main_Menu_Item(6031)->isEnabled());
        // Without all three modifiers the key is nothing.
        Master_Mode = 1;
        Show_MasterMode_Menu();
        // Shift is not held here, so master mode has to stay on.
        QTest::keyClick(window, Qt::Key_F12, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(Master_Mode, 1);
    }

    void hidden_keys_offer_master_item() {
        Start_Home start;
        DXSTART* window = start.Start(QStringLiteral("NOSS"));
        // Master mode is off and no mode is given at the start, so the keys only bring up item
        // 6031. The other mode items and the title do not change.
        QTest::keyClick(window, Qt::Key_F12,
                        Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(Caption(6031), QStringLiteral("Master-Modus"));
        QVERIFY(Main_Menu_Item(6031)->isEnabled());
        QCOMPARE(Caption(6010), QStringLiteral("---"));
        QCOMPARE(window->windowTitle(), QStringLiteral("KORVEL-Zentaro"));
    }

    void windows_of_the_menu_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("form");
        QTest::newRow("Aktuelle Station") << 6024 << "DXARBEITSPLATZ";
        QTest::newRow("CSV Format Einstellung") << 6029 << "DXCSV";
        QTest::newRow("Master-Modus") << 6031 << "DXMASTERMODUS";
        QTest::newRow("Info") << 6032 << "DXINFO";
    }

    void windows_of_the_menu() {
        QFETCH(int, item);
        QFETCH(QString, form);
        Start_Home start;
        const Env_Var id("ID", QStringLiteral("QUISTERAL VEZEDAVIR")); // offers 6031
        DXSTART* window = start.Start(QStringLiteral("HD NOSS"));
        QWidget* owner = nullptr;
        bool modal = false;
        // Owner and modality are noted while the form is open and checked afterwards. A QVERIFY
        // inside the function would only leave that function, and the form may be gone once the
        // call returns.
        VERIFY_DIALOG(Drive_Dialog([item] { Main_Menu_Item(item)->trigger(); },
                                   [&](Form* opened) {
                                       owner = opened->parentWidget();
                                       modal = opened->isModal();
                                   },
                                   Form_Window_Name(form)));

        QCOMPARE(owner, static_cast<QWidget*>(window));
        QVERIFY(modal);
        QVERIFY(Form_Exists(window));
    }

    // Windows of the layers above the shell open through the show operation they registered,
    // with the main window as owner, modal.
    void registered_windows() {
        // In the order of the items triggered below, from 6012 for DXRESET to 6026 for DXCLOCK, so
        // comparing the two lists also checks which item leads to which window.
        const QStringList forms = {"DXRESET",         "DXRESTART",   "DXCLEARCF",
                                   "DXCRITICALERROR", "DXTERMINATE", "DXCLOCK"};
        QStringList opened;
        // Registered before Start, since the menu greys items without a window and a greyed item
        // does not react to trigger().
        for (const QString& form : forms)
            Register_Window(form, [&opened, form](QWidget* owner, qint32 modal, qint32 user) {
                // A call with a wrong owner, mode or user value is not noted, so its name is
                // absent from the list and the comparison fails.
                if (owner == Main_Window && modal == 1 && user == 0)
                    opened.append(form);
                return 0;
            });
        Start_Home start;
        const Env_Var id("ID", QStringLiteral("QUISTERAL VEZEDAVIR")); // offers 6020
        start.Start(QStringLiteral("HD NOSS"));

        for (int item : {6012, 6013, 6014, 6015, 6020, 6026})
            Main_Menu_Item(item)->trigger();

        QCOMPARE(opened, forms);
        // An empty function removes the registration. This is needed because the registry outlives
        // the test, while the stored functions refer to the local list opened.
        for (const QString& form : forms)
            Register_Window(form, {});
        QVERIFY(!Window_Registered(QStringLiteral("DXCLOCK")));
    }

    void power_socket() {
        Power_Socket_Sim_Process sim;
        QVERIFY2(sim.ok(), qPrintable(sim.error()));
        // Sends the requests to the port of the simulator, which is known only once its process
        // runs. The address itself comes from the workplace record.
        const Env_Var port("KORVEL_POWERSOCKET_PORT", QString::number(sim.port()));
        Start_Home start;
        // The leading blank is deliberate: the HOST line below shows the address without it.
        Write_Workplace(start, QStringLiteral(" 127.0.0.1"));
        start.Start(QStringLiteral("NOSS ALL3075"));

        Main_Menu_Item(6021)->trigger();
        Main_Menu_Item(6022)->trigger();

        const QStringList requests = sim.received(2);
        QCOMPARE(requests.size(), 2);
        // The simulator writes line ends as visible \r\n, hence the doubled backslashes. Power ON
        // sends s=1 and Power OFF s=0, in the order of the two clicks.
        QVERIFY(requests[0].startsWith(
            QStringLiteral("GET /r?r=0&s=1 HTTP/1.1\\r\\nHOST: 127.0.0.1\\r\\n")));
        QVERIFY(requests[1].startsWith(QStringLiteral("GET /r?r=0&s=0 ")));
        QVERIFY(start.boxes.boxes.isEmpty());
    }

    void power_socket_without_address() {
        Start_Home start;
        // With an empty address the command ends in a plain box with the text "Fehler", without
        // caption or icon.
        Write_Workplace(start, QString());
        start.Start(QStringLiteral("NOSS ALL3075"));
        start.boxes.expect();

        Main_Menu_Item(6021)->trigger();

        QCOMPARE(start.boxes.boxes.size(), 1);
        QCOMPARE(start.boxes.boxes[0].text, QStringLiteral("Fehler"));
        QCOMPARE(start.boxes.boxes[0].caption, QString());
        QCOMPARE(start.boxes.boxes[0].icon, Msg_Icon::None);
    }

    void help_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("help_file");
        QTest::newRow("German") << "DEUTSCH"
                                << "KORVEL.CHM";
        QTest::newRow("another language") << "ENGLISH"
                                          << "ENGLISH.CHM";
    }

    void help() {
        QFETCH(QString, language);
        QFETCH(QString, help_file);
        Start_Home start(language);
        // Written for both rows but needed for the second: without its language file ENGLISH would
        // not be accepted, and the German help would open.
        start.Write(QStringLiteral("ENGLISH.INI"), "[DXMAIN]\r\n");
        DXSTART* window = start.Start(QStringLiteral("NOSS"));

        QTest::keyClick(window, Qt::Key_F1);
        Main_Menu_Item(6034)->trigger();

        // One call from F1 and one from the menu, both with the same file and context 0. German
        // has the file name KORVEL.CHM; another language uses its own name.
        QCOMPARE(start.help.calls.size(), 2);
        for (const Help_Hook::Call& call : start.help.calls) {
            QCOMPARE(call.file, App_Info.Program_Folder + help_file);
            QCOMPARE(call.context, 0);
        }
        QCOMPARE(Language_File, App_Info.Program_Folder + language + QStringLiteral(".INI"));
    }

    void exit() {
        Start_Home start;
        DXSTART* window = start.Start(QStringLiteral("NOSS"));
        // The station file is open and empty before Exit, so the change to Ttds_Not_Connected
        // below is the work of the command.
        QCOMPARE(Station_File_Status(), Ttds_End_Of_File);

        Main_Menu_Item(6035)->trigger();

        QVERIFY(!Form_Exists(window));
        QCOMPARE(Exit_Active, 1);
        // The wait fails instead of timing out, unlike after closing by the close box, where the
        // mutex can still be obtained.
        QCOMPARE(Wait_Named_Mutex(TTDS_Mutex, 0), Mutex_Wait::Failed);
        QCOMPARE(Station_File_Status(), Ttds_Not_Connected); // closed
    }

    void close_box_skips_the_clean_up() {
        Start_Home start;
        DXSTART* window = start.Start(QStringLiteral("NOSS"));

        // Closing the window directly does not take the way of Exit: Exit_Active stays 0, the
        // mutex still exists and the station file stays open.
        window->close();

        QVERIFY(!Form_Exists(window));
        QCOMPARE(Exit_Active, 0);
        QCOMPARE(Wait_Named_Mutex(TTDS_Mutex, 1000), Mutex_Wait::Obtained);
        // The wait above obtained the mutex for the test, so the test has to give it back.
        Release_Named_Mutex(TTDS_Mutex);
        QCOMPARE(Station_File_Status(), Ttds_End_Of_File); // still open
    }
};

QTEST_MAIN(Tst_Main_Menu)
#include "tst_main_menu.moc"
