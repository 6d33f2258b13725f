// What the program's largest windows are made of when they open after the program's start: no
// drop-down list has built its open list, which a list builds only when first opened, and no
// control carries widgets beyond its own.
#include "forms/program_look.h"
#include "sensors/sensor_fixture.h"
#include "station/station_fixture.h"

#include <QAbstractItemView>

namespace {
struct Made {
    int lists = 0;
    int open_lists_built = 0;
    int widgets = 0;
};

// Counts without asking a list for its view, which would build it.
Made Count_Made(const QWidget& window) {
    Made made;
    for (const QComboBox* list : window.findChildren<QComboBox*>()) {
        ++made.lists;
        if (list->findChild<QAbstractItemView*>())
            ++made.open_lists_built;
    }
    made.widgets = int(window.findChildren<QWidget*>().size());
    return made;
}
} // namespace

class Tst_Window_Build : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Install_Program_Look(QStringLiteral("DEUTSCH")); }

    void station_window() {
        Station_Home home;
        QCOMPARE(Store(Stored_Station(QStringLiteral("Nordmole"), 4711)), 0);
        home.Workplace(QStringLiteral("Nordmole"));
        Station_Form window;

        const Made made = Count_Made(*window.form);
        QVERIFY(made.lists > 0);
        QCOMPARE(made.open_lists_built, 0);
        // As many as the window had before its face became the application's.
        QVERIFY2(made.widgets <= 919, qPrintable(QString::number(made.widgets)));
    }

    void sensor_window() {
        Sensor_Store store;
        QVERIFY(store.open());
        Sensor_Window window;

        const Made made = Count_Made(*window.form);
        QVERIFY(made.lists > 0);
        QCOMPARE(made.open_lists_built, 0);
    }
};

QTEST_MAIN(Tst_Window_Build)
#include "tst_window_build.moc"
