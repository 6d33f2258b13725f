// Pages over a tab strip: placed below the tabs inside the strip, one visible at a time, a
// deleted page skipped, and under the host's other controls where the strip reaches under them.
#include "forms/page_host.h"
#include "forms/tab_strip.h"

#include <QPushButton>
#include <QtTest>

class Tst_Page_Host : public QObject {
    Q_OBJECT

private slots:
    void pages_lie_in_the_display_area_and_one_shows() {
        QWidget host;
        host.resize(960, 660);
        auto* tabs = new Tab_Strip(&host);
        tabs->addTab(QStringLiteral("Eins"));
        tabs->addTab(QStringLiteral("Zwei"));
        tabs->setGeometry(10, 20, 920, 600);
        QList<QPointer<QWidget>> pages{new QWidget(&host), new QWidget(&host), new QWidget(&host)};
        delete pages[2];
        host.show();

        Fit_Pages(*tabs, pages);
        const QRect area = Tab_Display_Area(*tabs);
        QVERIFY(tabs->geometry().contains(area));
        QVERIFY(area.top() > tabs->geometry().top() + tabs->tabRect(0).height() - 1);
        QCOMPARE(pages[0]->geometry(), area);
        QCOMPARE(pages[1]->geometry(), area);

        Show_Selected_Page(pages, 1);
        QVERIFY(!pages[0]->isVisible());
        QVERIFY(pages[1]->isVisible());
        Show_Selected_Page(pages, 5);
        QVERIFY(!pages[1]->isVisible());
    }

    // A strip grown under a button made before it and one made after: the fitted pages lie over
    // the strip and under both, however often they are fitted.
    void controls_beside_the_strip_stay_on_top() {
        QWidget host;
        host.resize(400, 300);
        auto* before = new QPushButton(QStringLiteral("Vorher"), &host);
        auto* tabs = new Tab_Strip(&host);
        tabs->addTab(QStringLiteral("Eins"));
        auto* after = new QPushButton(QStringLiteral("Nachher"), &host);
        QList<QPointer<QWidget>> pages{new QWidget(&host)};
        before->setGeometry(10, 250, 80, 24);
        after->setGeometry(300, 250, 80, 24);
        host.show();
        for (int fit = 0; fit < 2; ++fit) {
            tabs->setGeometry(0, 0, 400, 300);
            Fit_Pages(*tabs, pages);
            Show_Selected_Page(pages, 0);
            QCOMPARE(host.childAt(before->geometry().center()), before);
            QCOMPARE(host.childAt(after->geometry().center()), after);
            QCOMPARE(host.childAt(QPoint(200, 150)), pages[0].data());
        }
    }

    void a_strip_no_taller_than_its_tabs_has_no_area() {
        QWidget host;
        auto* tabs = new Tab_Strip(&host);
        tabs->addTab(QStringLiteral("Eins"));
        tabs->setGeometry(0, 0, 200, 10);
        QVERIFY(Tab_Display_Area(*tabs).isNull());
    }
};

QTEST_MAIN(Tst_Page_Host)
#include "tst_page_host.moc"
