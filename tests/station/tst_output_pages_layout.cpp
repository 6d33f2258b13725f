// The switching-output, NMEA and ship pages as made: identifiers, places, lists, captions in
// another language and help.
#include "forms/program_look.h"
#include "forms/tab_strip.h"
#include "station/pages/tmnmea.h"
#include "station/pages/tmnmea2.h"
#include "station/pages/tmoc1.h"
#include "station/pages/tmoc2.h"
#include "station/pages/tmschiff.h"
#include "station/station_windows.h"
#include "station_fixture.h"
#include "support/service_hooks.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

namespace {

// Checks the switching-output, NMEA and ship pages as they are built, without showing a station.
// The first test ties numeric identifiers to control names, and compares places and list contents.
// The second loads another language before the window is made and compares captions through
// Caption, and the third presses F1 on a page and compares the help contexts that were opened. The
// tests reach the pages through global handles such as TMOC1_Handle, which are used only while a
// Station_Form exists.
QStringList Items(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->itemText(i));
    return items;
}

// Tries the widget classes that carry a caption one after the other, since buttons, labels and
// group boxes have no common accessor for it. qobject_cast of a null pointer gives null, so a null
// control also ends at the last line and fails the comparison without a crash.
QString Caption(const Page* page, const char* name, int index = 0) {
    QWidget* control = page->Control(QString::fromUtf8(name), index);
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* frame = qobject_cast<QGroupBox*>(control))
        return frame->title();
    return QStringLiteral("(no caption)");
}

// Language file with a few entries only, so that the fallback for absent keys can be tested as
// well. An ending such as _0 in Label4_0 selects one control of an indexed group, while a key
// without it serves the whole group. The underscore and bar in msgText_49 and lblFormat are there
// because messages and captions treat them differently.
const QString Other_Language = QStringLiteral(
    "[BUTTONS]\ncmdErasePage=Erase all\n"
    "[DXSTATION]\nmsgText_49=Really_erase?|Sure\nmsgText_99=all channels\n"
    "[TMOC1]\nlblInfo=Not in ship mode\nLabel1=Start time:\n"
    "[TMOC2]\nLabel4=Switch-on delay:\n"
    "[TMNMEA]\nProtokoll7=TXT wind\nlblWiederholrate=Rate:\nlblFormat=Format_|x\nLabel12=STB\n"
    "[TMSchiff]\nchkBordrechner=Redundant computer\nLabel1=Main:\nLabel4_0=PT speed\n"
    "Label7_1=True speed\n");

} // namespace

// Keeps only the home as a member. Each test makes its own Station_Form, because the language has
// to be in place before the controls get their captions.
class Tst_Output_Pages_Layout : public QObject {
    Q_OBJECT

    std::unique_ptr<Station_Home> home;

private slots:
    void initTestCase() {
        // The program look is installed once with the German texts, before the first window is
        // made.
        Install_Program_Look(QStringLiteral("DEUTSCH"));
        Install_Station_Windows();
    }
    void init() { home = std::make_unique<Station_Home>(); }
    void cleanup() { home.reset(); }

    void controls_by_identifier() {
        Station_Form window;
        // Two ways to the same control: at looks it up by number, named by name and index.
        // Comparing the pointers proves that both lead to one widget.
        const auto at = [](const Page* page, int id) { return page->Control(id); };
        const auto named = [](const Page* page, const char* name, int index = 0) {
            return page->Control(QString::fromLatin1(name), index);
        };
        QCOMPARE(at(TMOC1_Handle, 1000), named(TMOC1_Handle, "cmdErasePage"));
        QCOMPARE(at(TMOC1_Handle, 1013), named(TMOC1_Handle, "frOC21"));
        QCOMPARE(at(TMOC1_Handle, 1039), named(TMOC1_Handle, "txtHH", 5));
        QCOMPARE(at(TMOC1_Handle, 1073), named(TMOC1_Handle, "frOC12"));
        // 1073 is the last identifier on this page, so the next number must find nothing. The
        // other pages except the second NMEA page are closed off in the same way.
        QCOMPARE(at(TMOC1_Handle, 1074), nullptr);
        QCOMPARE(named(TMOC1_Handle, "txtMM", 6)->geometry(), QRect(687, 125, 24, 20));
        QCOMPARE(at(TMOC2_Handle, 1029), named(TMOC2_Handle, "txtSS", 3));
        // Identifiers do not follow the order of names or indexes: the channel list of row 3 comes
        // directly before its seconds edit.
        QCOMPARE(at(TMOC2_Handle, 1028), named(TMOC2_Handle, "cbOCKanal", 3));
        QCOMPARE(at(TMOC2_Handle, 1075), named(TMOC2_Handle, "lblSS", 0));
        QCOMPARE(at(TMOC2_Handle, 1076), nullptr);
        QCOMPARE(named(TMOC2_Handle, "txtMaximum", 4)->geometry(), QRect(821, 298, 64, 20));
        QCOMPARE(at(TMNMEA_Handle, 1101), named(TMNMEA_Handle, "cmdErasePage"));
        QCOMPARE(at(TMNMEA_Handle, 1102), nullptr);
        QCOMPARE(named(TMNMEA_Handle, "Protokoll", 2)->y(), 180);
        QCOMPARE(named(TMNMEA_Handle, "cbWiederholrate", 2)->y(), 176);
        QCOMPARE(named(TMNMEA_Handle, "cbNMEAKanal", 13)->geometry(), QRect(183, 563, 285, 21));
        QCOMPARE(Caption(TMNMEA_Handle, "lblWG", 2), QStringLiteral("Temperatur STB"));
        QCOMPARE(at(TMNMEA2_Handle, 1000), named(TMNMEA2_Handle, "cbNMEAKanal", 1));
        QCOMPARE(at(TMNMEA2_Handle, 1018), named(TMNMEA2_Handle, "chkCOM", 4));
        // Both frames hold a chkBordrechner, so the frame name in front of the dot is needed to
        // tell them apart.
        QCOMPARE(at(TMSCHIFF_Handle, 1005), named(TMSCHIFF_Handle, "FRAME1.chkBordrechner"));
        QCOMPARE(at(TMSCHIFF_Handle, 1021), named(TMSCHIFF_Handle, "FRAME2.chkBordrechner"));
        QCOMPARE(at(TMSCHIFF_Handle, 1042), named(TMSCHIFF_Handle, "Label4", 0));
        QCOMPARE(at(TMSCHIFF_Handle, 1046), named(TMSCHIFF_Handle, "FRAME1"));
        QCOMPARE(at(TMSCHIFF_Handle, 1047), nullptr);

        // The choices depend on the sentence row: index 4 has units and a fourth entry, index 6
        // just the three ways of padding.
        QCOMPARE(Items(TMNMEA_Handle->Control<QComboBox>(QStringLiteral("cbFormat"), 4)),
                 QStringList({"hPa  führende Leerzeichen", "hPa  führende Nullen",
                              "hPa  variable Länge", "Bar"}));
        QCOMPARE(Items(TMNMEA_Handle->Control<QComboBox>(QStringLiteral("cbFormat"), 6)),
                 QStringList({"führende Leerzeichen", "führende Nullen", "variable Länge"}));
        QCOMPARE(Items(TMNMEA2_Handle->Control<QComboBox>(QStringLiteral("cbWiederholrate"))),
                 QStringList({"1 Hz", "2 Hz"}));
        QCOMPARE(Items(TMSCHIFF_Handle->Control<QComboBox>(QStringLiteral("cbBordrechnerCOM"), 1)),
                 QStringList({"---", "COM1:", "COM2:", "COM3", "COM4", "COM5"}));
        // cbTunnelCOM holds control names. The entries are compared to the letter, including which
        // ports carry a colon: COM3 has one here and none in the list above.
        QCOMPARE(Items(TMSCHIFF_Handle->Control<QComboBox>(QString::fromLatin1(cbTunnelCOM[0]))),
                 QStringList({"---", "COM1:", "COM2:", "COM3:", "COM4", "COM5:"}));
        const QStringList channels =
            Items(TMSCHIFF_Handle->Control<QComboBox>(QStringLiteral("cbSchiffWind"), 7));
        // Checked before at(60), which needs 61 entries. The last entry is S60, three blanks, and
        // the dashes filled up to 32 places, 38 characters in all.
        QCOMPARE(channels.size(), 61);
        QCOMPARE(channels.at(60),
                 QStringLiteral("S60   ") + QStringLiteral("---").leftJustified(32));
        // The first entry differs between the pages: the lists here begin with all channels, those
        // of the second page with no channel.
        QCOMPARE(Items(TMOC1_Handle->Control<QComboBox>(QStringLiteral("cbOCKanal"), 1)).first(),
                 QStringLiteral("alle Kanäle"));
        QCOMPARE(Items(TMOC2_Handle->Control<QComboBox>(QStringLiteral("cbOCKanal"), 5)).first(),
                 QStringLiteral("---"));
    }

    void captions_in_another_language() {
        // Has to come before the window is made, since the captions are compared straight after
        // construction.
        home->Language(QStringLiteral("ENGLISH"), Other_Language);
        Station_Form window;
        // The single key chkBordrechner in the ship section serves the boxes in both frames; the
        // frame name is not part of the key.
        QCOMPARE(Caption(TMSCHIFF_Handle, "FRAME1.chkBordrechner"),
                 QStringLiteral("Redundant computer"));
        QCOMPARE(Caption(TMSCHIFF_Handle, "FRAME2.chkBordrechner"),
                 QStringLiteral("Redundant computer"));
        QCOMPARE(Caption(TMSCHIFF_Handle, "FRAME1.Label1"), QStringLiteral("Main:"));
        QCOMPARE(Caption(TMSCHIFF_Handle, "FRAME2.Label1"), QStringLiteral("Main:"));
        QCOMPARE(Caption(TMSCHIFF_Handle, "Label4", 0), QStringLiteral("PT speed"));
        QCOMPARE(Caption(TMSCHIFF_Handle, "Label7", 1), QStringLiteral("True speed"));
        // Label3 has no entry in the language text above and shows the filler of section signs.
        QCOMPARE(Caption(TMSCHIFF_Handle, "Label3"), QStringLiteral("§§§§§§"));
        // This caption has no entry either but keeps its own text, leading blank included, so the
        // filler is not used for every control.
        QCOMPARE(Caption(TMSCHIFF_Handle, "frmWindCorrection"), QStringLiteral(" ZIVE"));
        QCOMPARE(Caption(TMSCHIFF_Handle, "cmdErasePage"), QStringLiteral("Erase all"));
        QCOMPARE(Caption(TMOC1_Handle, "lblInfo"), QStringLiteral("Not in ship mode"));
        // The text stands under TMOC1 alone, yet the second page shows it too. The second NMEA
        // page takes its captions from the TMNMEA section in the same way.
        QCOMPARE(Caption(TMOC2_Handle, "lblInfo"), QStringLiteral("Not in ship mode"));
        QCOMPARE(Caption(TMOC1_Handle, "Label1", 1), QStringLiteral("Start time:"));
        QCOMPARE(Caption(TMOC1_Handle, "lblHH", 3), QStringLiteral("HH"));
        QCOMPARE(Caption(TMOC2_Handle, "Label4", 1), QStringLiteral("Switch-on delay:"));
        QCOMPARE(Caption(TMNMEA2_Handle, "Protokoll7"), QStringLiteral("TXT wind"));
        QCOMPARE(Caption(TMNMEA2_Handle, "lblWiederholrate"), QStringLiteral("Rate:"));
        for (int s = 0; s < NMEA_Sentence_Rows; ++s) {
            QCOMPARE(Caption(TMNMEA_Handle, "lblWiederholrate", s), QStringLiteral("Rate:"));
            // A caption keeps underscore and bar as written, unlike the message text at the end of
            // this test.
            QCOMPARE(Caption(TMNMEA_Handle, "lblFormat", s), QStringLiteral("Format_|x"));
        }
        // The text comes from the key Label12, not from one named after the control.
        QCOMPARE(Caption(TMNMEA_Handle, "lblWG", 2), QStringLiteral("STB"));
        QCOMPARE(Caption(TMNMEA_Handle, "chkCOM", 7), QStringLiteral("COM3:"));
        QCOMPARE(Caption(TMNMEA_Handle, "chkTrueWind"), QStringLiteral("True Wind"));
        QCOMPARE(Caption(TMNMEA_Handle, "Protokoll", 1), QStringLiteral("§§§§§§"));
        // A list entry, not a caption: it is taken from msgText_99 in the DXSTATION section.
        QCOMPARE(TMOC1_Handle->Control<QComboBox>(QStringLiteral("cbOCKanal"))->itemText(0),
                 QStringLiteral("all channels"));

        Msg_Box_Hook boxes;
        // Answering No closes the question without a reset; only its text matters here.
        boxes.expect(Msg_Result::No);
        QTest::mouseClick(TMSCHIFF_Handle->Control<QAbstractButton>(QStringLiteral("cmdErasePage")),
                          Qt::LeftButton);
        // In a message the underscore becomes a blank and the bar a line break of CR and LF.
        QCOMPARE(boxes.boxes.first().text, QStringLiteral("Really erase?\r\nSure"));
    }

    void help_by_page_data() {
        QTest::addColumn<int>("page");
        // Lists the contexts in the order they are opened, so the number of calls is tested too:
        // F1 gives two calls on four of the pages and one on the second NMEA page.
        QTest::addColumn<QList<int>>("contexts");
        QTest::newRow("switching outputs 1") << int(Page_OC1) << QList<int>{1104, 1104};
        QTest::newRow("switching outputs 2") << int(Page_OC2) << QList<int>{1105, 1105};
        QTest::newRow("NMEA 1") << int(Page_NMEA) << QList<int>{1107, 1107};
        QTest::newRow("NMEA 2") << int(Page_NMEA2) << QList<int>{1107};
        QTest::newRow("ship") << int(Page_Schiff) << QList<int>{1108, 1108};
    }
    void help_by_page() {
        QFETCH(int, page);
        QFETCH(QList<int>, contexts);
        Station_Form window;
        auto* tabs = window.Control<Tab_Strip>(QStringLiteral("tabStation"));
        // The page number also serves as the tab index, so the tabs must stand in the order of the
        // page constants.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
        // Made after the click on the tab, so that only calls caused by the key are recorded.
        Help_Hook help;
        QWidget* shown = window.form->Page_Window(Station_Page_Item(page));
        // Takes the first combo box found anywhere below the page window, so a page added to the
        // data needs at least one.
        QTest::keyClick(shown->findChild<QComboBox*>(), Qt::Key_F1);
        QList<int> opened;
        for (const Help_Hook::Call& call : help.calls)
            opened.append(call.context);
        QCOMPARE(opened, contexts);
    }
};

QTEST_MAIN(Tst_Output_Pages_Layout)
#include "tst_output_pages_layout.moc"
