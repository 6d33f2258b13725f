// The station window offscreen: opened through the menu, its caption, tabs and pages, the
// workplace station it opens on, its language texts, switching and fitting the pages, and
// closing.
#include "forms/page_host.h"
#include "forms/tab_strip.h"
#include "forms/window_action.h"
#include "records/cfg_build.h"
#include "shell/menu_commands.h"
#include "station/station_windows.h"
#include "station_fixture.h"
#include "support/dialog_driver.h"
#include "support/service_hooks.h"
#include "support/test_files.h"

#include <QAbstractButton>
#include <QLabel>
#include <QProgressBar>

namespace {

Tab_Strip* Tabs(const Station_Form& window) {
    return window.Control<Tab_Strip>(QStringLiteral("tabStation"));
}

// The user's choice of a tab, as a click on it.
void Choose_Tab(const Station_Form& window, int item) {
    Tab_Strip* tabs = Tabs(window);
    // Clicks the middle of the tab with the mouse, so the change runs through the strip's own
    // handling rather than a direct call.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(item).center());
}

// Gives the item of the one visible page, -1 for none and -2 for more than one. With pages 2 and 5
// visible, shown goes from -1 to 2 to -2 and stays there.
int Visible_Page(const Station_Form& window) {
    int shown = -1;
    for (int item = 0; item < Station_Page_Count; ++item)
        if (window.form->Page_Window(Station_Page_Item(item))->isVisible())
            shown = shown == -1 ? item : -2;
    return shown;
}

} // namespace

class Tst_DXSTATION_Window : public QObject {
    Q_OBJECT

    std::unique_ptr<Station_Home> home;

private slots:
    // Runs once for the class; the menu test counts on command 6025 being known after it.
    void initTestCase() { Install_Station_Windows(); }
    // A new home gives each test its own data files and resets the mode and busy flags, so that
    // stations and states of one test do not reach the next.
    void init() { home = std::make_unique<Station_Home>(); }
    void cleanup() { home.reset(); }

    // The menu item is live and opens the window modally on item 0, with the workplace
    // station found whatever its case.
    void the_menu_opens_the_window_on_the_workplace_station() {
        QVERIFY(Has_Menu_Command(6025));
        QCOMPARE(Store(Stored_Station(QStringLiteral("Nordmole"), 4711)), 0);
        QCOMPARE(Store(Stored_Station(QStringLiteral("Leuchtturm"), 815)), 0);
        // Written in another case than the stored "Nordmole", which the list must still show in
        // its stored form.
        home->Workplace(QStringLiteral("nordMOLE"));
        QVERIFY(Station_Window == nullptr);
        // The menu command returns when the modal window closes, so the checks are handed over as
        // a second function that runs while the window is open.
        VERIFY_DIALOG(Drive_Dialog<DXSTATION>(
            [] { DXSTART_WM_COMMAND(6025); },
            [](DXSTATION* form) {
                QCOMPARE(form->windowTitle(), QStringLiteral("KORVEL  konfigurieren"));
                QCOMPARE(form->objectName(), Form_Window_Name(QStringLiteral("DXSTATION")));
                QCOMPARE(Station_Window, form);
                auto* stations = form->Control<QComboBox>(QStringLiteral("cbStation"));
                QCOMPARE(stations->count(), 2);
                QCOMPARE(stations->currentText(), QStringLiteral("Nordmole"));
                QCOMPARE(Current_Station.Stationsnummer, 4711);
                QCOMPARE(Station_Busy, 0);
                QCOMPARE(New_Mode, 0);
                QCOMPARE(Filling_Controls, 0);
                // Ends the modal loop; without it the menu command would not return.
                QTest::mouseClick(form->Control<QAbstractButton>(QStringLiteral("cmdClose")),
                                  Qt::LeftButton);
            }));
        QVERIFY(Station_Window == nullptr);
    }

    // Of two stations whose names differ in case only, the window opens on the workplace's own.
    void the_workplace_station_in_its_own_case() {
        QCOMPARE(Store(Stored_Station(QStringLiteral("Nordmole"), 4711)), 0);
        QCOMPARE(Store(Stored_Station(QStringLiteral("nordmole"), 99)), 0);
        // Both stored names match when case is ignored, so number 99 below shows that the exact
        // one is preferred.
        home->Workplace(QStringLiteral("nordmole"));
        Station_Form window;
        QCOMPARE(window.Stations()->currentText(), QStringLiteral("nordmole"));
        QCOMPARE(Current_Station.Stationsnummer, 99);
    }

    void ten_tabs_with_their_pages() {
        Station_Form window;
        const QStringList captions{QStringLiteral("Allgemein"),
                                   QStringLiteral("Kommunikation"),
                                   QStringLiteral("Messkanäle  1...40"),
                                   QStringLiteral("Messkanäle  41...60  /  Winddaten"),
                                   QStringLiteral("Schaltausgänge  1/2"),
                                   QStringLiteral("Schaltausgänge 3"),
                                   QStringLiteral("DAC Ausgabe"),
                                   QStringLiteral("NMEA  Ausgabe 1"),
                                   QStringLiteral("NMEA Ausgabe 2"),
                                   QStringLiteral("Schiffseinstellungen")};
        Tab_Strip* tabs = Tabs(window);
        QCOMPARE(tabs->count(), Station_Page_Count);
        for (int item = 0; item < Station_Page_Count; ++item) {
            QCOMPARE(tabs->tabText(item), captions.at(item));
            QWidget* page = window.form->Page_Window(Station_Page_Item(item));
            QVERIFY(page);
            QCOMPARE(page->parentWidget(), window.form.get());
            // The pages all lie in the same rectangle, the strip's display area; which one is seen
            // depends on visibility alone.
            QCOMPARE(page->geometry(), Tab_Display_Area(*tabs));
        }
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(Visible_Page(window), 0);
        QCOMPARE(Station_Help_Context, 1100);
        auto* progress = window.Control<QProgressBar>(QStringLiteral("pbProgress"));
        QCOMPARE(progress->minimum(), 1);
        QCOMPARE(progress->value(), 1);
        QVERIFY(!progress->isVisible());
        QVERIFY(!window.Control(QStringLiteral("txtStationName"))->isVisible());
        QVERIFY(!window.Control(QStringLiteral("lblNeu"))->isVisible());
        QVERIFY(!window.Control(QStringLiteral("lblSave"))->isVisible());
    }

    // No workplace station, or one no longer stored: nothing selected, the defaults shown.
    void an_unknown_workplace_station_shows_the_defaults_data() {
        QTest::addColumn<QString>("workplace");
        QTest::newRow("none") << QString();
        QTest::newRow("gone") << QStringLiteral("Abgebaut");
    }
    void an_unknown_workplace_station_shows_the_defaults() {
        QFETCH(QString, workplace);
        QCOMPARE(Store(Stored_Station(QStringLiteral("Nordmole"), 4711)), 0);
        home->Workplace(workplace);
        // Leaves a number from another station behind, so that the window has to overwrite it with
        // the defaults for the comparison below to hold.
        Current_Station.Stationsnummer = 4711;
        Station_Form window;
        QCOMPARE(window.Stations()->currentIndex(), -1);
        StationRecord defaults{};
        Init_Station(defaults);
        // Made at another moment: the defaults' date is the time they were made.
        defaults.Letzte_Konfiguration = Current_Station.Letzte_Konfiguration;
        // Compares the records byte by byte, which covers their fields whether or not a control
        // shows them.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(&Current_Station), sizeof defaults),
                 QByteArray(reinterpret_cast<const char*>(&defaults), sizeof defaults));
    }

    void master_mode_marks_the_caption_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::newRow("German") << QStringLiteral("DEUTSCH")
                                << QStringLiteral("KORVEL  konfigurieren   *** MASTERMODE ***");
        QTest::newRow("English") << QStringLiteral("ENGLISH")
                                 << QStringLiteral("Configure KORVEL   *** MASTERMODE ***");
    }
    void master_mode_marks_the_caption() {
        QFETCH(QString, language);
        QFETCH(QString, title);
        // Both rows get this file, yet the German title does not come from it: German keeps the
        // program's own text.
        home->Language(language, QStringLiteral("[DXSTATION]\r\nTitle=Configure KORVEL\r\n"));
        // Set before the window is made, as the title is checked right after. The destructor of
        // home puts it back to 0.
        Master_Mode = 1;
        Station_Form window;
        QCOMPARE(window.form->windowTitle(), title);
    }

    // Every caption of the window from its keys; a missing one shows the marker.
    void a_language_file_gives_every_caption() {
        // Some keys differ from the control they caption: cmdPrint serves cmdCFGSchreiben,
        // cmdRequest_CFG serves cmdRetrieve and cmdSend_CFG serves cmdSend. The blank before the
        // equals sign of cmdRequest_CFG must not keep the key from being found.
        QString file = QStringLiteral(
            "[BUTTONS]\r\ncmdClose=Close\r\ncmdCopy=Copy\r\ncmdPrint=USB\r\ncmdErase=Erase\r\n"
            "cmdID=Who\r\ncmdNew=New\r\ncmdRequest_CFG =Fetch\r\ncmdSave=Save\r\n"
            "cmdSend_CFG=Send\r\n[DXSTATION]\r\nTitle=Station\r\nlbl1=Name:\r\nlblNeu=New!\r\n"
            "lblSave=Saving\r\n");
        // Stops one short of the tabs: with ten of them it writes Tab_0 to Tab_8, and the missing
        // Tab_9 has to show the marker.
        for (int item = 0; item < Station_Page_Count - 1; ++item)
            file += QStringLiteral("Tab_%1=Page %1\r\n").arg(item);
        home->Language(QStringLiteral("ENGLISH"), file);
        Station_Form window;
        // chkWerksdefinition has no key in the file and keeps its own caption instead of showing
        // the marker.
        const QList<QPair<QString, QString>> expected{{"cmdClose", "Close"},
                                                      {"cmdCopy", "Copy"},
                                                      {"cmdCFGSchreiben", "USB"},
                                                      {"cmdErase", "Erase"},
                                                      {"cmdID", "Who"},
                                                      {"cmdNew", "New"},
                                                      {"cmdRetrieve", "Fetch"},
                                                      {"cmdSave", "Save"},
                                                      {"cmdSend", "Send"},
                                                      {"lbl1", "Name:"},
                                                      {"lblNeu", "New!"},
                                                      {"lblSave", "Saving"},
                                                      {"chkWerksdefinition", "Werksdefinition"}};
        for (const auto& [name, caption] : expected) {
            QWidget* control = window.Control(name);
            // The list above may name buttons, check boxes and labels; a control of another kind
            // has no text that could be read here.
            const QString text = qobject_cast<QAbstractButton*>(control)
                                     ? qobject_cast<QAbstractButton*>(control)->text()
                                     : qobject_cast<QLabel*>(control)->text();
            QCOMPARE(text, caption);
        }
        QCOMPARE(window.form->windowTitle(), QStringLiteral("Station"));
        QCOMPARE(Tabs(window)->tabText(0), QStringLiteral("Page 0"));
        QCOMPARE(Tabs(window)->tabText(8), QStringLiteral("Page 8"));
        QCOMPARE(Tabs(window)->tabText(9), QStringLiteral("§§§§§§"));
    }

    // The page left hides, the page chosen shows, and the help context follows it.
    void switching_tabs_sets_the_help_context() {
        Station_Form window;
        Help_Hook help;
        // Indexed by item. Items 7 and 8 share context 1107, so from item 8 on the context is no
        // longer 1100 plus the item.
        const int contexts[] = {1100, 1101, 1102, 1103, 1104, 1105, 1106, 1107, 1107, 1108};
        // Starts at 2, since the window opens on item 0 and a click there would change nothing,
        // and returns to 0 last.
        for (const int item : {2, 3, 9, 8, 7, 6, 5, 4, 1, 0}) {
            Choose_Tab(window, item);
            QCOMPARE(Visible_Page(window), item);
            QCOMPARE(Station_Page, item);
            QCOMPARE(Station_Help_Context, contexts[item]);
            QTest::keyClick(window.form.get(), Qt::Key_F1);
            QVERIFY(!help.calls.isEmpty());
            QCOMPARE(help.calls.last().context, contexts[item]);
        }
    }

    // The page shown last is kept for the next opening of the window.
    void the_page_shown_last_outlives_the_window() {
        {
            Station_Form window;
            Choose_Tab(window, 3);
        }
        // The number outlives the window at 3, but a new window sets it back to 0 and opens on
        // item 0.
        QCOMPARE(Station_Page, 3);
        Station_Form again;
        QCOMPARE(Station_Page, 0);
        QCOMPARE(Visible_Page(again), 0);
    }

    // The tab control follows the window's edges and every page, shown or hidden, follows it;
    // the buttons stay.
    void resizing_moves_every_page() {
        Station_Form window;
        QWidget* save = window.Control(QStringLiteral("cmdSave"));
        const QRect button = save->geometry();
        const QSize before = Tabs(window)->size();
        // The strip must grow by just this amount, so its distance from the window's edges stays
        // the same.
        window.form->resize(window.form->size() + QSize(120, 80));
        QCOMPARE(Tabs(window)->size(), before + QSize(120, 80));
        QCOMPARE(save->geometry(), button);
        // One page is visible; the loop takes in the hidden ones too, which have to be moved
        // although nobody sees them yet.
        for (const QPointer<QWidget>& page : window.form->Pages())
            QCOMPARE(page->geometry(), Tab_Display_Area(*Tabs(window)));
    }

    // Close writes the workplace's station when one is chosen; a blank list text writes nothing.
    void close_writes_the_workplace_station() {
        QCOMPARE(Store(Stored_Station(QStringLiteral("Nordmole"), 4711)), 0);
        QCOMPARE(Store(Stored_Station(QStringLiteral("Leuchtturm"), 815)), 0);
        home->Workplace(QStringLiteral("Nordmole"));
        {
            Station_Form window;
            // Chooses a station other than the workplace's, so the name in the file can only come
            // from this choice.
            window.Stations()->setCurrentIndex(window.Stations()->findText("Leuchtturm"));
            QTest::mouseClick(window.Control<QAbstractButton>(QStringLiteral("cmdClose")),
                              Qt::LeftButton);
            QVERIFY(!window.form->isVisible());
        }
        const QByteArray wrk = Read_File(home->home.filePath(QStringLiteral("KORVEL.WRK")));
        // The station name fills 64 bytes from offset 4, padded with blanks: "Leuchtturm" has 10
        // characters and 54 blanks follow.
        QCOMPARE(wrk.mid(4, 64), QByteArray("Leuchtturm").leftJustified(64, ' '));
        QCOMPARE(Current_Station.Stationsnummer, 815);

        home->Workplace(QString());
        // The file written above has to go, or the check at the end would find it whether or not
        // this window wrote one.
        QFile::remove(home->home.filePath(QStringLiteral("KORVEL.WRK")));
        Station_Form blank;
        QTest::mouseClick(blank.Control<QAbstractButton>(QStringLiteral("cmdClose")),
                          Qt::LeftButton);
        QVERIFY(!blank.form->isVisible());
        QVERIFY(!QFile::exists(home->home.filePath(QStringLiteral("KORVEL.WRK"))));
    }

    // Closed with no station chosen, the window leaves the workplace's station current, as
    // stored: the defaults or edits it showed last address no logger through the commands and
    // value windows, whose station the status line names.
    void close_with_nothing_chosen_leaves_the_workplace_station_current_data() {
        QTest::addColumn<bool>("erase_a_station");
        QTest::newRow("a new station given up") << false;
        QTest::newRow("another station erased") << true;
    }
    void close_with_nothing_chosen_leaves_the_workplace_station_current() {
        QFETCH(bool, erase_a_station);
        const StationRecord workplace = Stored_Station(QStringLiteral("Nordmole"), 4711);
        QCOMPARE(Store(workplace), 0);
        QCOMPARE(Store(Stored_Station(QStringLiteral("Leuchtturm"), 815)), 0);
        home->Workplace(QStringLiteral("Nordmole"));
        {
            Station_Form window;
            const auto click = [&window](const char* name) {
                QTest::mouseClick(window.Control<QAbstractButton>(QString::fromLatin1(name)),
                                  Qt::LeftButton);
            };
            // Declared outside the branch because the question comes with the cmdErase click
            // further down. Erasing a stored station is confirmed with Yes; giving up a new one
            // expects no box.
            Msg_Box_Hook boxes;
            if (erase_a_station) {
                window.Stations()->setCurrentIndex(window.Stations()->findText("Leuchtturm"));
                boxes.expect(Msg_Result::Yes);
            } else {
                click("cmdNew");
            }
            // The same button serves both rows: it erases the chosen station, or drops the new one
            // begun with cmdNew.
            click("cmdErase");
            QCOMPARE(window.Stations()->currentIndex(), -1);
            // Neither stored number is current at this point, so 4711 can come back through
            // closing alone.
            QCOMPARE(Current_Station.Stationsnummer, 0);
            click("cmdClose");
            QVERIFY(!window.form->isVisible());
        }
        QVERIFY(!QFile::exists(home->home.filePath(QStringLiteral("KORVEL.WRK"))));
        // Store works on a copy of its argument, so workplace still has the bytes that were given
        // to it.
        COMPARE_BYTES(
            QByteArray(reinterpret_cast<const char*>(&Current_Station), sizeof Current_Station),
            QByteArray(reinterpret_cast<const char*>(&workplace), sizeof workplace));
    }

    // A changed port list keeps the port shown while it is listed; with none shown, or the one
    // shown gone, the loaded station's port shows.
    void a_changed_port_list_keeps_the_shown_port() {
        StationRecord station = Stored_Station(QStringLiteral("Nordmole"), 1);
        station.PC_Port = 5;
        QCOMPARE(Store(station), 0);
        home->Workplace(QStringLiteral("Nordmole"));
        // Without these variables the station's port 5 is not in the list, so nothing is selected
        // as the window opens.
        qunsetenv("KORVEL_COM5");
        qunsetenv("KORVEL_COM6");
        Station_Form window;
        auto* ports = HWND_TMALLGEMEIN->Control<QComboBox>(QStringLiteral("cbComPort"));
        QCOMPARE(ports->currentIndex(), -1);
        window.form->Port_List_Refresh();
        QCOMPARE(ports->currentIndex(), -1);
        {
            const Env_Var com5("KORVEL_COM5", "/dev/null");
            window.form->Port_List_Refresh();
            // An index above 0 also makes the choice of entry 0 below a real change.
            QVERIFY(ports->currentIndex() > 0);
            QCOMPARE(Port_List[ports->currentIndex()].Number, 5);
            QCOMPARE(ports->count(), Port_List_Last + 1);
            // Stands for the user's own choice. Port 5 is still listed at the next refresh and
            // must not push it aside.
            ports->setCurrentIndex(0);
            const Env_Var com6("KORVEL_COM6", "/dev/null");
            window.form->Port_List_Refresh();
            QCOMPARE(ports->currentIndex(), 0);
        }
        // The list as the other tests have it.
        window.form->Port_List_Refresh();
        QCOMPARE(ports->currentIndex(), 0);
        // Neither refreshing the list nor choosing in it changes the port of the loaded record.
        QCOMPARE(Current_Station.PC_Port, 5);
    }

    // While an action holds the window, close only asks it to stop; the window closes after an
    // action that no job on the link ended by.
    void close_during_a_job_only_asks_to_stop() {
        Station_Form window;
        {
            // Holds the window through Station_Busy until the block ends.
            const Window_Action action(window.form.get(), Station_Busy, {});
            // Plays a job on the link: with both flags set, close has to set Abort_Flag and leave
            // the window open.
            Link_Busy = 1;
            window.form->close();
            QVERIFY(window.form->isVisible());
            QCOMPARE(Abort_Flag, 1);
            Link_Busy = 0;
            Abort_Flag = 0; // the job's guard, as the job ended by the stop
        }
        // The close asked for during the action is not made up for when the action ends with
        // Abort_Flag back at 0.
        QVERIFY(window.form->isVisible());
        // A job on the link without a window action is enough to refuse the close.
        Link_Busy = 1;
        home->Workplace(QString());
        window.form->close();
        QVERIFY(window.form->isVisible());
        Link_Busy = 0;
        Abort_Flag = 0;
        // Neither busy flag is set any more, so the same call now closes the window.
        window.form->close();
        QVERIFY(!window.form->isVisible());
    }
};

QTEST_MAIN(Tst_DXSTATION_Window)
#include "tst_dxstation_window.moc"
