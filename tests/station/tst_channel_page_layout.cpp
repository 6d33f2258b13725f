// The two channel pages as created: their controls and identifiers, the class colours, the
// state before the window fills them, their captions in another language and their help.
#include "forms/colour.h"
#include "forms/program_look.h"
#include "shell/language_fixture.h"
#include "station/pages/tmmessen0140.h"
#include "station/pages/tmmessen4160.h"
#include "station/station_channels.h"
#include "support/service_hooks.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QtTest>

#include <memory>

namespace {

// One page under test: its object, its rows and where they start.
struct Page_Under_Test {
    // Made without a parent, so this pointer owns the page and its destruction ends the page's
    // life.
    std::unique_ptr<Page> page;
    int rows = 0;
    int first_channel = 0;
    // Identifiers run in pairs from here: row r has its list at first_list_id + 2 * r and its
    // ">>>" button one above that. Row 2 of the first page has 1061 and 1062.
    int first_list_id = 0;
    // The highest identifier the page answers to; the next number must find no control.
    int last_id = 0;
};

// 0 makes the page of channels S01 to S40, another number the page of S41 to S60.
Page_Under_Test Make(int which) {
    if (which == 0)
        return {std::make_unique<TMMESSEN0140>(nullptr), 40, 0, 1057, 1170};
    return {std::make_unique<TMMESSEN4160>(nullptr), 20, 40, 1021, 1108};
}

// Asks the widget which palette role it paints its ground with, so the colour is found whatever
// role the control uses.
QColor Background(const QWidget* control) {
    return control->palette().color(control->backgroundRole());
}

} // namespace

class Tst_Channel_Page_Layout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Install_Program_Look(QStringLiteral("DEUTSCH")); }
    // Each test starts in German, whatever language the one before it chose.
    void init() {
        language = std::make_unique<Language_Fixture>(QStringLiteral("DEUTSCH"), QString());
    }
    void cleanup() { language.reset(); }

    void created_data() {
        QTest::addColumn<int>("which");
        QTest::newRow("S01..S40") << 0;
        QTest::newRow("S41..S60") << 1;
    }
    void created() {
        QFETCH(int, which);
        const Page_Under_Test p = Make(which);
        QVERIFY(p.page->Control(p.last_id));
        QVERIFY(!p.page->Control(p.last_id + 1));
        QVERIFY(!p.page->Control(999));
        QVERIFY(p.page->isHidden());
        for (int r = 0; r < p.rows; ++r) {
            // Channels count from 0 across both pages: row 0 of the second page is channel 40,
            // whose label reads S41.
            const int ch = p.first_channel + r;
            auto* list = p.page->Control<QComboBox>(QStringLiteral("cbSensor"), r);
            QCOMPARE(p.page->Control(p.first_list_id + 2 * r), list);
            QCOMPARE(p.page->Control<QAbstractButton>(p.first_list_id + 2 * r + 1)->text(),
                     QStringLiteral(">>>"));
            QCOMPARE(list->count(), 0);
            QCOMPARE(list->currentIndex(), -1);
            auto* label = p.page->Control<QLabel>(QStringLiteral("lblKanal"), r);
            QCOMPARE(label->text(), QStringLiteral("S%1").arg(ch + 1, 2, 10, QLatin1Char('0')));
            // Row 1's label is one pixel narrower than the others on both pages.
            QCOMPARE(label->width(), r == 1 ? 28 : 29);
            QCOMPARE(Background(label), To_QColor(Channel_Class_Colour(ch)));
            QVERIFY(p.page->Control<QAbstractButton>(QStringLiteral("cmdDetails"), r)->isEnabled());
            QCOMPARE(p.page->Control<QLabel>(QStringLiteral("lblLCD"), r)->text(), QString());
        }
        QVERIFY(p.page->Control(QStringLiteral("lblSeriell"))->isHidden());
        QCOMPARE(Control_Text_Of(p.page.get(), "Label16"), QStringLiteral("Seriell / Virtuell"));
        QCOMPARE(p.page->focusWidget(), p.page->Control(QStringLiteral("cbSensor"), 0));
    }

    // Another language: every keyed caption as the file has it, "§§§§§§" where it lacks the key;
    // the channel labels and the buttons keep theirs.
    void captions_in_another_language() {
        // The old fixture goes first. A plain assignment would construct the new one and only then
        // run the old one's destructor.
        language.reset();
        language = std::make_unique<Language_Fixture>(
            QStringLiteral("ENGLISH"),
            QStringLiteral(
                "[TMMESSEN0140]\r\nLabel2=Sensor E\r\n[TMMESSEN4160]\r\nLabel3=Speed\r\n"));
        const QString missing = QStringLiteral("§§§§§§");
        // The captions are set while the page is constructed, so the language has to be in place
        // before this line.
        TMMESSEN0140 page(nullptr);
        QCOMPARE(Control_Text_Of(&page, "Label2", 1), QStringLiteral("Sensor E"));
        QCOMPARE(Control_Text_Of(&page, "Label17", 0), missing);
        QCOMPARE(Control_Text_Of(&page, "Label17", 1), missing);
        QCOMPARE(Control_Text_Of(&page, "lblKanal", 39), QStringLiteral("S40"));
        QCOMPARE(Control_Text_Of(&page, "cmdDetails", 0), QStringLiteral(">>>"));
        TMMESSEN4160 wind(nullptr);
        QCOMPARE(Control_Text_Of(&wind, "Label3", 0), QStringLiteral("Speed"));
        // One key serves a whole control array: both Label3 controls take their text from the
        // single Label3 line.
        QCOMPARE(Control_Text_Of(&wind, "Label3", 1), QStringLiteral("Speed"));
        QCOMPARE(Control_Text_Of(&wind, "Label1", 1), missing);
        QCOMPARE(Control_Text_Of(&wind, "frmGleiDu"), missing);
        QCOMPARE(Control_Text_Of(&wind, "chkWGleiDu2"), missing);
        QCOMPARE(Control_Text_Of(&wind, "lblDetails"), QStringLiteral("Details"));
        QCOMPARE(Control_Text_Of(&wind, "lblKanal", 0), QStringLiteral("S41"));
    }

    void help_of_each_page() {
        for (const auto& [which, context] : {std::pair{0, 1102}, std::pair{1, 1103}}) {
            const Page_Under_Test p = Make(which);
            p.page->show();
            Help_Hook help;
            // The key goes to a list inside the page, yet the context reported first must be the
            // page's own.
            QTest::keyClick(p.page->Control(QStringLiteral("cbSensor"), 3), Qt::Key_F1);
            QVERIFY(!help.calls.isEmpty());
            QCOMPARE(help.calls.first().context, context);
        }
    }

    // The inner block ends the page's life, so the second half sees what its destructor leaves:
    // the globals that pointed at the page and its controls must be empty rather than point at
    // deleted objects.
    void handle_lives_with_the_page() {
        {
            TMMESSEN4160 page(nullptr);
            QCOMPARE(TMMESSEN4160_Handle, &page);
            QVERIFY(cbWindKanalWR2);
        }
        QCOMPARE(TMMESSEN4160_Handle, nullptr);
        QVERIFY(!cbWindKanalWR2);
        // Entry 40 is S41, the first row of this page.
        QVERIFY(!Channel_Rows.at(40).sensor);
    }

private:
    static QString Control_Text_Of(const Control_Host* host, const char* name, int index = 0) {
        QWidget* control = host->Control(QString::fromLatin1(name), index);
        if (auto* label = qobject_cast<QLabel*>(control))
            return label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            return button->text();
        return control ? control->property("title").toString() : QStringLiteral("<none>");
    }

    std::unique_ptr<Language_Fixture> language;
};

QTEST_MAIN(Tst_Channel_Page_Layout)
#include "tst_channel_page_layout.moc"
