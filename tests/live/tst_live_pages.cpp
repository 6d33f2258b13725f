// The two display pages as their hosts place them: where each control lies, its class colour,
// the language texts they take and the help they open.
#include "forms/colour.h"
#include "forms/control_text.h"
#include "forms/page_host.h"
#include "forms/tab_strip.h"
#include "live/dxmomentan.h"
#include "live/dxrohwert.h"
#include "live/pages/tmmomentan.h"
#include "live/pages/tmwinddaten.h"
#include "shell/language_fixture.h"
#include "support/env_var.h"
#include "support/service_hooks.h"
#include "support/step_wait.h"
#include "support/test_files.h"

#include <QComboBox>
#include <QPushButton>

#include <QLabel>
#include <QtTest>

// The tests build a host window on the stack, without a program or logger, and reach the page
// inside it through the global handle arrays: the parent of the first label is the page. The
// handles are used while that host is alive. Timers are stopped right after construction so that
// no tick changes the page during the checks; the port list test is the exception, as it needs the
// window running.
class Tst_Live_Pages : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this once before the first test; tests that need other texts put a
    // Language_Fixture in place before they build a host.
    void initTestCase() { Current_Language = QStringLiteral("DEUTSCH"); }

    // Indexes count from 0, so S01 is 0 and S60 is 59, in three columns of 20 rows spaced 24
    // pixels apart. S20 lies at 41 + 19 * 24 = 497 and S60 at 40 + 19 * 24 = 496. The first
    // column's units sit one pixel below their labels, which the other columns do not copy.
    void instant_page_places_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<QRect>("place");
        QTest::newRow("S01 label") << "lblChannel" << 0 << QRect(7, 41, 29, 20);
        QTest::newRow("S01 unit, a pixel lower") << "lblUnit" << 0 << QRect(258, 42, 41, 20);
        QTest::newRow("S20 label") << "lblChannel" << 19 << QRect(7, 497, 29, 20);
        QTest::newRow("S20 unit") << "lblUnit" << 19 << QRect(258, 498, 41, 20);
        QTest::newRow("S21 label") << "lblChannel" << 20 << QRect(309, 40, 29, 20);
        QTest::newRow("S21 unit, same row") << "lblUnit" << 20 << QRect(560, 40, 41, 20);
        QTest::newRow("S41 name") << "lblName" << 40 << QRect(644, 40, 127, 20);
        QTest::newRow("S60 value") << "lblReading" << 59 << QRect(775, 496, 83, 20);
        QTest::newRow("S60 unit ends at 904") << "lblUnit" << 59 << QRect(863, 496, 41, 20);
        QTest::newRow("column 0 Sensor:") << "Label4" << 0 << QRect(40, 16, 122, 20);
        QTest::newRow("column 1 Messwert:") << "Label5" << 1 << QRect(472, 16, 84, 20);
        QTest::newRow("column 2 Sensor:, higher") << "Label4" << 2 << QRect(644, 12, 122, 20);
        QTest::newRow("column 2 Messwert:, higher") << "Label5" << 2 << QRect(776, 12, 84, 20);
        QTest::newRow("legend Analog") << "lblAnalog" << 0 << QRect(7, 531, 128, 20);
        QTest::newRow("legend Seriell / Virtuell") << "Label9" << 0 << QRect(435, 531, 128, 20);
    }
    void instant_page_places() {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(QRect, place);
        DXMOMENTAN host(nullptr);
        host.Stop_Timers();
        auto* page = Momentan_Label_Handles[0]->parentWidget();
        // The cast gives null if the label's parent is some other widget, and the check stops the
        // test before the pointer is used.
        const auto* pages = qobject_cast<TMMOMENTAN*>(page);
        QVERIFY(pages);
        QWidget* control = pages->Control(name, index);
        QVERIFY(control);
        QCOMPARE(control->geometry(), place);
        // Every control lies inside the tab's display area once the host placed the page.
        const QRect area = Tab_Display_Area(*host.Control<Tab_Strip>("tabMomentan"));
        // A control's position is relative to the page, so the page maps it to the host, the
        // window in which the tab strip's display area is measured.
        QVERIFY(area.contains(QRect(page->mapTo(&host, control->pos()), control->size())));
    }

    void instant_page_holds_250_controls_with_their_ids() {
        DXMOMENTAN host(nullptr);
        host.Stop_Timers();
        const auto* page = qobject_cast<TMMOMENTAN*>(Momentan_Label_Handles[0]->parentWidget());
        QCOMPARE(page->findChildren<QLabel*>().size(), 250);
        // The range 1000 to 1251 spans 252 ids; without the gaps at 1239 and 1244 that leaves the
        // 250 labels counted above. The comparison also fails if one of the two gaps is filled.
        for (int id = 1000; id <= 1251; ++id)
            QCOMPARE(page->Control(id) != nullptr, id != 1239 && id != 1244);
        for (int k = 0; k < Channel_Count; ++k) {
            QVERIFY(Momentan_Name_Handles[k] && Momentan_Reading_Handles[k] &&
                    Momentan_Unit_Handles[k]);
            QCOMPARE(Control_Text(Momentan_Label_Handles[k]),
                     QStringLiteral("S%1").arg(k + 1, 2, 10, QLatin1Char('0')));
            // Readings are still empty because no poll has run.
            QCOMPARE(Control_Text(Momentan_Reading_Handles[k]), QString());
        }
    }

    // The rows sit on both sides of class borders: index 11 is the last analog channel before
    // digital 12, and index 16 the state channel before serial 17.
    void class_colours_data() {
        QTest::addColumn<int>("channel");
        QTest::addColumn<Colour>("colour");
        QTest::newRow("S12 analog") << 11 << RGB(128, 255, 128);
        QTest::newRow("S13 digital") << 12 << RGB(128, 255, 255);
        QTest::newRow("S17 state") << 16 << RGB(128, 128, 255);
        QTest::newRow("S18 serial") << 17 << RGB(199, 154, 162);
    }
    void class_colours() {
        QFETCH(int, channel);
        QFETCH(Colour, colour);
        // The raw-values host is used here, so the test also shows that it carries the same page
        // with the same class colours.
        DXROHWERT host(nullptr);
        host.Stop_Timers();
        QCOMPARE(Momentan_Label_Handles[channel]->palette().color(QPalette::Window),
                 To_QColor(colour));
    }

    // Only the headers and three legend labels take language texts; "|" and "_" stay, a missing
    // key shows the marker on every control it captions.
    void language_texts() {
        // The texts cover three cases: Label4 and Label1 have a text, Label9 has an empty one, and
        // Label5 and Label8 have no key. An empty text is shown as empty, while a missing key
        // gives the marker.
        const Language_Fixture language(QStringLiteral("ENGLISH"),
                                        QStringLiteral("[TMMOMENTAN]\r\nLabel4=Sen|sor_x\r\n"
                                                       "Label1=Digital in\r\nLabel9=\r\n"
                                                       "[TMWindDaten]\r\nLBLINFOAVR2=Mean|2\r\n"
                                                       "frGruppe1=Pair one\r\n"));
        DXMOMENTAN host(nullptr);
        host.Stop_Timers();
        const auto* page = qobject_cast<TMMOMENTAN*>(Momentan_Label_Handles[0]->parentWidget());
        // The three column headers share one key, so a single text or a single missing key shows
        // in all columns.
        for (int column = 0; column < 3; ++column) {
            QCOMPARE(Control_Text(page->Control("Label4", column)), QStringLiteral("Sen|sor_x"));
            QCOMPARE(Control_Text(page->Control("Label5", column)), Missing_Text_Marker);
        }
        QCOMPARE(Control_Text(page->Control("Label1")), QStringLiteral("Digital in"));
        QCOMPARE(Control_Text(page->Control("Label8")), Missing_Text_Marker);
        QCOMPARE(Control_Text(page->Control("Label9")), QString());
        // There is no key for this label either, yet it keeps its own text instead of the marker,
        // as it takes no language text.
        QCOMPARE(Control_Text(page->Control("lblAnalog")), QStringLiteral("Analog"));
        QCOMPARE(Control_Text(Momentan_Label_Handles[59]), QStringLiteral("S60"));

        // The same host also holds the wind page, so no second window is needed.
        const auto* wind = qobject_cast<TMWINDDATEN*>(Wind_Header_Handles[0]->parentWidget());
        for (int slot = 0; slot < Wind_Slot_Count; ++slot) {
            QCOMPARE(Control_Text(wind->Control("LBLINFOAVR2", slot)), QStringLiteral("Mean|2"));
            QCOMPARE(Control_Text(wind->Control("LBLINFOMAX10", slot)), Missing_Text_Marker);
            QCOMPARE(Control_Text(Wind_Header_Handles[slot]), QString());
        }
        // The keys count from 1 and the handles from 0: frGruppe1 captions frame 0.
        QCOMPARE(Control_Text(Wind_Frame_Handles[0]), QStringLiteral("Pair one"));
        QCOMPARE(Control_Text(Wind_Frame_Handles[1]), Missing_Text_Marker);
    }

    // Slots 0 and 1 are stacked on the left, 2 and 3 on the right. The header of slot 1 lies 188
    // pixels below that of slot 0 (37 to 225), but the 10-minute maximum of slot 3 just 187 below
    // that of slot 2 (190 to 377), so places cannot be derived from one fixed step.
    void wind_page_places_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QRect>("place");
        QTest::newRow("pair 2 frame") << 1015 << QRect(291, 12, 265, 406);
        QTest::newRow("slot 0 header") << 1053 << QRect(29, 37, 235, 21);
        QTest::newRow("slot 0 2-minute mean label, the odd one") << 1052 << QRect(31, 68, 120, 20);
        QTest::newRow("slot 2 2-minute mean label") << 1026 << QRect(301, 67, 120, 20);
        QTest::newRow("slot 1 header") << 1040 << QRect(29, 225, 235, 21);
        QTest::newRow("slot 1 2-minute maximum") << 1038 << QRect(155, 302, 112, 20);
        QTest::newRow("slot 3 10-minute maximum") << 1016 << QRect(427, 377, 112, 20);
        QTest::newRow("slot 2 10-minute maximum") << 1000 << QRect(427, 190, 112, 20);
    }
    void wind_page_places() {
        QFETCH(int, id);
        QFETCH(QRect, place);
        DXMOMENTAN host(nullptr);
        host.Stop_Timers();
        const auto* wind = qobject_cast<TMWINDDATEN*>(Wind_Header_Handles[0]->parentWidget());
        QCOMPARE(wind->findChildren<QWidget*>().size(), 54);
        // Stops the test on an unknown id before the next line uses the pointer.
        QVERIFY(wind->Control(id));
        QCOMPARE(wind->Control(id)->geometry(), place);
    }

    // The hosts' own texts: title, date label, tab texts and Close; Start, Stop and the port
    // label keep theirs.
    void host_language_texts() {
        // Tab_1 and the raw window's Title are left out on purpose, to see the marker on them. The
        // Close text comes from the shared BUTTONS section, not from the host's own.
        const Language_Fixture language(
            QStringLiteral("ENGLISH"),
            QStringLiteral("[DXMOMENTAN]\r\nTitle=Instant values\r\nLabel14=Date|time\r\n"
                           "Tab_0=Values\r\n[DXROHWERT]\r\nTAB=Raw\r\n"
                           "[BUTTONS]\r\ncmdClose=Close\r\n"));
        DXMOMENTAN instant(nullptr);
        instant.Stop_Timers();
        const auto* tabs = instant.Control<Tab_Strip>("tabMomentan");
        QCOMPARE(instant.windowTitle(), QStringLiteral("Instant values"));
        QCOMPARE(Control_Text(instant.Control("Label14")), QStringLiteral("Date|time"));
        QCOMPARE(tabs->tabText(0), QStringLiteral("Values"));
        QCOMPARE(tabs->tabText(1), Missing_Text_Marker);
        QCOMPARE(Control_Text(instant.Control("cmdClose")), QStringLiteral("Close"));
        QCOMPARE(Control_Text(instant.Control("cmdStart")), QStringLiteral("Start"));
        QCOMPARE(Control_Text(instant.Control("lblComPort")), QStringLiteral("Com-Port:"));

        DXROHWERT raw(nullptr);
        raw.Stop_Timers();
        QCOMPARE(raw.Control<Tab_Strip>("tabRohwert")->tabText(0), QStringLiteral("Raw"));
        QCOMPARE(raw.windowTitle(), Missing_Text_Marker);
    }

    // A serial adapter plugged in while the window is open: the port list is made anew and the
    // station's port, now present, chosen.
    void port_list_follows_the_devices() {
        SuperUser_Mode = 1;
        Work_Folder folder;
        const QString device = folder.path() + QStringLiteral("/adapter");
        const StationRecord saved = Current_Station;
        Current_Station.PC_Port = 12;
        DXMOMENTAN window(nullptr);
        // Just this timer is killed. The others run on, because the window must notice the new
        // port by itself.
        window.Kill_Timer(1012);
        auto* combo = window.Control<QComboBox>("cbComPort");
        const int before = combo->count();
        // Port 12 is not in the list yet, so nothing is selected.
        QCOMPARE(combo->currentIndex(), -1);
        // The window is never shown, so isVisible would be false; isVisibleTo tells whether the
        // list would appear along with the window.
        QVERIFY(combo->isVisibleTo(&window));
        QVERIFY(Write_File(device, QByteArray("x")));
        // The file stands in for the adapter and is written first, so that COM12 already leads to
        // something that exists when the variable appears.
        const Env_Var com("KORVEL_COM12", device);
        // Keeps the event loop running while it waits, which lets the window's timers fire.
        QTRY_COMPARE_WITH_TIMEOUT(combo->count(), before + 1, Step_Wait_Ms());
        QVERIFY(combo->currentText().startsWith(QStringLiteral("COM12")));
        // Timers stop before the station is put back, so that no tick works with the restored
        // record.
        window.Stop_Timers();
        Current_Station = saved;
        SuperUser_Mode = 0;
    }

    // F1 on the page opens its context, then the host's.
    void help_of_page_then_host() {
        Help_Hook help;
        DXROHWERT host(nullptr);
        host.Stop_Timers();
        // The key goes to a label on the page, not to the host, so the page's help comes first and
        // the host's second.
        QTest::keyClick(Momentan_Reading_Handles[4], Qt::Key_F1);
        QCOMPARE(help.calls.size(), 2);
        QCOMPARE(help.calls[0].context, 4000);
        QCOMPARE(help.calls[1].context, 4020);
    }
};

QTEST_MAIN(Tst_Live_Pages)
#include "tst_live_pages.moc"
