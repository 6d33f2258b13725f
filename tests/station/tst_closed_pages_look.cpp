// A ship-mode station locks its switching-output pages: every field on them draws with the
// system's disabled colours, like the check boxes beside them, and the same fields of a land
// station keep their own colours.
#include "forms/program_look.h"
#include "station/station_windows.h"
#include "station_fixture.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

namespace {

constexpr qint32 Ship_1Hz = 2;
constexpr Station_Page_Item Switching_Output_Pages[] = {Page_OC1, Page_OC2};

// Editable combo boxes and spin boxes have a line edit inside that matches as well, so the count
// of fields can exceed what a user sees as one.
bool Is_Field(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget);
}

// Inner widgets may have no name of their own; the nearest named parent then tells where a failed
// check is.
QString Name(const QWidget* widget) {
    const QWidget* named = widget;
    while (named && named->objectName().isEmpty())
        named = named->parentWidget();
    return named ? named->objectName() : QString();
}

// Asks for the application's palette for this widget, which a palette set on the widget itself
// does not change.
QColor System_Disabled(const QWidget* widget, QPalette::ColorRole role) {
    return QApplication::palette(widget).color(QPalette::Disabled, role);
}

// The ground of a line edit right of its text, inside the frame.
QColor Ground(QWidget* edit) {
    // Reads a drawn pixel instead of the palette, so a ground painted by other means is caught
    // too.
    const QImage image = edit->grab().toImage();
    return image.pixelColor(image.width() - 4, image.height() / 2);
}

} // namespace

class Tst_Closed_Pages_Look : public QObject {
    Q_OBJECT

    std::unique_ptr<Station_Home> home;
    // Declared after home, so that it is destroyed first even without cleanup(); the window works
    // on home's data.
    std::unique_ptr<Station_Form> window;

    // The order matters: the window picks the workplace station as it is made, so the record must
    // be stored and the workplace named before.
    void Open(qint32 betriebsart) {
        StationRecord station = Stored_Station(QStringLiteral("SCHIFF"), 12);
        station.Betriebsart = betriebsart;
        QCOMPARE(Store(station), 0);
        home->Workplace(QStringLiteral("SCHIFF"));
        window = std::make_unique<Station_Form>();
    }

private slots:
    void initTestCase() {
        Install_Program_Look(QStringLiteral("DEUTSCH"));
        Install_Station_Windows();
    }
    void init() { home = std::make_unique<Station_Home>(); }
    void cleanup() {
        window.reset();
        home.reset();
    }

    void every_field_of_a_locked_page_looks_closed() {
        Open(Ship_1Hz);
        for (const Station_Page_Item item : Switching_Output_Pages) {
            QWidget* page = window->form->Page_Window(item);
            QVERIFY(!page->isEnabled());
            int fields = 0;
            for (QWidget* widget : page->findChildren<QWidget*>()) {
                // Asks whether the widget would show if the page did, as the page itself is behind
                // another tab.
                if (!widget->isVisibleTo(page))
                    continue;
                QVERIFY2(!widget->isEnabled(), qPrintable(Name(widget)));
                // Fields are judged by text and ground, check boxes by their text; other widgets
                // must just be disabled.
                const QList<QPalette::ColorRole> roles =
                    Is_Field(widget)                   ? QList{QPalette::Text, QPalette::Base}
                    : qobject_cast<QCheckBox*>(widget) ? QList{QPalette::WindowText}
                                                       : QList<QPalette::ColorRole>{};
                fields += Is_Field(widget) ? 1 : 0;
                for (const QPalette::ColorRole role : roles)
                    QVERIFY2(widget->palette().color(QPalette::Disabled, role) ==
                                 System_Disabled(widget, role),
                             qPrintable(Name(widget) + " " + QString::number(role)));
            }
            // Keeps the test from passing on a page where the loop met few or no fields.
            QVERIFY(fields > 20);
        }
        // The time edits are drawn so.
        auto* hours = Page_Control<QLineEdit>(Page_OC1, "txtHH");
        QCOMPARE(Ground(hours), System_Disabled(hours, QPalette::Base));
    }

    void the_fields_of_an_open_page_keep_their_colours() {
        Open(0);
        auto* hours = Page_Control<QLineEdit>(Page_OC1, "txtHH");
        QVERIFY(hours->isEnabled());
        // The field's own text colour has to survive, which the system's palette would replace.
        QCOMPARE(hours->palette().color(QPalette::Active, QPalette::Text), QColor(21, 0, 0));
        QCOMPARE(Ground(hours), QApplication::palette().color(QPalette::Active, QPalette::Base));
    }

private:
    // The page is handed over as a widget, so the cast reaches its Control_Host side; a page
    // without one gives null.
    template <class T> T* Page_Control(Station_Page_Item item, const char* name) {
        auto* page = dynamic_cast<Control_Host*>(window->form->Page_Window(item));
        return page ? page->Control<T>(QString::fromLatin1(name)) : nullptr;
    }
};

QTEST_MAIN(Tst_Closed_Pages_Look)
#include "tst_closed_pages_look.moc"
