// Pages over a tab strip: placed below the tabs inside the strip, one visible at a time, a
// deleted page skipped.
#include "forms/page_host.h"
#include "forms/tab_strip.h"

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
