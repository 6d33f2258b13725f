// The station window larger than drawn, on a screen larger than the window: enlarged by its edge
// and maximised, the tab control grows and every button stays where it was placed, on top and
// reachable at its centre; the window still asks for no maximise box.
#include "forms/tab_strip.h"
#include "station/station_windows.h"
#include "station_fixture.h"
#include "support/wide_screen.h"

#include <QApplication>
#include <QPushButton>

namespace {

struct Placed_Button {
    const char* name;
    QRect place;
};

constexpr Placed_Button Buttons[] = {
    {"cmdClose", {900, 668, 80, 24}}, {"cmdCFGSchreiben", {232, 668, 155, 24}},
    {"cmdSave", {814, 668, 80, 24}},  {"cmdErase", {728, 668, 80, 24}},
    {"cmdCopy", {644, 668, 80, 24}},  {"cmdNew", {560, 668, 80, 24}},
    {"cmdSend", {392, 668, 80, 24}},  {"cmdRetrieve", {476, 668, 80, 24}},
    {"cmdID", {192, 668, 35, 24}},
};

// Each button at its place, and the widget under its centre is the button itself.
void Check_Buttons(const Station_Form& window) {
    for (const Placed_Button& placed : Buttons) {
        auto* button = window.Control<QPushButton>(QString::fromLatin1(placed.name));
        QVERIFY2(button->isVisible(), placed.name);
        QCOMPARE(button->geometry(), placed.place);
        const QPoint centre = button->mapToGlobal(button->rect().center());
        QVERIFY2(QApplication::widgetAt(centre) == button,
                 qPrintable(QStringLiteral("%1 is covered by %2")
                                .arg(QLatin1String(placed.name),
                                     QApplication::widgetAt(centre)
                                         ? QApplication::widgetAt(centre)->objectName()
                                         : QStringLiteral("nothing"))));
    }
}

} // namespace

class Tst_Station_Window_Size : public QObject {
    Q_OBJECT

    std::unique_ptr<Station_Home> home;

private slots:
    void initTestCase() {
        Install_Station_Windows();
        QVERIFY(QApplication::primaryScreen()->availableGeometry().width() >= 1400);
    }
    void init() { home = std::make_unique<Station_Home>(); }
    void cleanup() { home.reset(); }

    void as_drawn() {
        Station_Form window;
        Check_Buttons(window);
    }

    void enlarged_by_its_edge() {
        Station_Form window;
        auto* tabs = window.Control<Tab_Strip>(QStringLiteral("tabStation"));
        const QSize before = tabs->size();
        window.form->resize(window.form->size() + QSize(120, 90));
        QCOMPARE(tabs->size(), before + QSize(120, 90));
        Check_Buttons(window);
    }

    void maximised() {
        Station_Form window;
        QVERIFY(!window.form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        const QSize before = window.form->size();
        window.form->showMaximized();
        QTRY_VERIFY(window.form->width() > before.width() &&
                    window.form->height() > before.height());
        Check_Buttons(window);
    }
};

// The offscreen screen is 800 x 600 unless told otherwise: too small for the window to grow.
int main(int argc, char** argv) {
    return Run_On_Wide_Screen<Tst_Station_Window_Size>(argc, argv);
}

#include "tst_station_window_size.moc"
