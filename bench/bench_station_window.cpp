// The station window from its construction to its first paint, on local data files of 1,000
// stations and 200 sensors with the workplace station among them, against a bare Qt window that
// holds the same widgets (classes, places, texts, list items, taken once from the opened window)
// shown and painted the same way. The ratio of the two is the window's own cost.
#include "platform/cp1252.h"
#include "platform/named_mutex.h"
#include "platform/program_state.h"
#include "records/sensor_record.h"
#include "records/station_record.h"
#include "records/tdf_access.h"
#include "records/tdf_files.h"
#include "records/tdf_open.h"
#include "shell/settings_files.h"
#include "station/dxstation.h"
#include "station/station_windows.h"
#include "tables/init_global_array.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Times how long a filled station window takes from construction to a finished paint, and sets a
// plain Qt copy of the same window beside it. A temporary program folder is filled with stations
// and sensors first, since the real window opens on the workplace station found there. The copy is
// taken by walking the opened window's widget tree once into a flat list of values, from which
// each pass rebuilds an equal tree. Both benchmarks share the same show-and-paint step and the
// same split into make and paint time, and tear their window down while timing is paused.
constexpr int Stations = 1000;
constexpr int Sensors = 200;

void Ensure_Application() {
    // QApplication keeps a reference to argc and the argv pointers, so these are static and live
    // as long as the application does.
    static int argc = 1;
    static char name[] = "bench_station_window";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance())
        return;
    // The platform plugin is chosen while QApplication is constructed, so the variable has to be
    // set before that. A value already given from outside is kept, which lets the run use a real
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv); // lives to the end
}

// Four digits with leading zeros: number 500 gives "STATION 0500".
QString Station_Name(int number) {
    return QStringLiteral("STATION %1").arg(number, 4, 10, QLatin1Char('0'));
}

// The data files of one program folder, open for the whole run, and German chosen.
class Stored_Stations {
public:
    // The folder member is constructed before this body runs, so its path can be used from the
    // first line on. Any failed step throws, so no benchmark measures a half-filled folder.
    Stored_Stations() {
        qputenv("KORVEL_HOME", dir.path().toUtf8());
        QDir::setCurrent(dir.path());
        Current_Language = QStringLiteral("DEUTSCH");
        Init_Global_Array();
        Data_Directory = dir.path() + QLatin1Char('/');
        TTDS_Mutex = Create_Named_Mutex(QStringLiteral("TTDS_Mutex_bench_station_window"));
        Init_TDF_Table();
        qint32 op = 0;
        qint32 err = 0;
        Open_Close_TDF(op, err);
        if (err != 0)
            throw std::runtime_error("data files not opened");
        for (int number = 0; number < Stations; ++number) {
            StationRecord station{};
            Init_Station(station);
            Put_Text(station.Stationsname, Station_Name(number));
            station.Stationsnummer = number;
            // Preset to a failure value, so only a call that really reports 0 counts as stored.
            qint32 status = -1;
            // The key is the station name in code page 1252, padded with blanks to the full key
            // width.
            TDF_Station(TDF_Insert, station,
                        To_Cp1252(Station_Name(number)).leftJustified(Station_Key_Size, ' '),
                        status);
            if (status != 0)
                throw std::runtime_error("station not stored");
        }
        for (int number = 0; number < Sensors; ++number) {
            SensorRecord sensor{};
            Init_Sensor(sensor);
            const QString name = QStringLiteral("SENSOR %1").arg(number, 3, 10, QLatin1Char('0'));
            Put_Text(sensor.Sensorname, name);
            qint32 status = -1;
            TDF_Sensor(TDF_Insert, sensor, To_Cp1252(name).leftJustified(32, ' '), status);
            if (status != 0)
                throw std::runtime_error("sensor not stored");
        }
        // The workplace names the station in the middle of the stored ones, number 500 of 0 to
        // 999. The timed benchmark later checks that the window opened on that number.
        ArbeitsplatzRecord = Arbeitsplatz_Defaults();
        Put_Text(ArbeitsplatzRecord.Station_Name, Station_Name(Stations / 2));
        Install_Station_Windows();
    }

    QTemporaryDir dir;
};

// Showing only queues part of the work, so the events are processed here. The grab then renders
// the window with its children into a pixmap, so painting happens within the call even on an
// offscreen platform.
void Show_And_Paint(QWidget& window) {
    window.show();
    QCoreApplication::processEvents();
    window.grab();
}

// How the time splits between making the window and showing it, in ms per iteration.
class Split_Clock {
public:
    // Adds the time since the last Start, so each Made or Painted needs its own Start before it.
    void Made() { made_ns += clock.nsecsElapsed(); }
    void Start() { clock.start(); }
    void Painted() { painted_ns += clock.nsecsElapsed(); }
    void Report(benchmark::State& state) const {
        // Nanoseconds to milliseconds per iteration: 250,000,000 ns over 10 iterations is 250e6 /
        // (10 * 1e6) = 25 ms. It is meant for after the loop, when the iteration count is
        // complete.
        const double n = double(state.iterations()) * 1e6;
        state.counters["make_ms"] = double(made_ns) / n;
        state.counters["paint_ms"] = double(painted_ns) / n;
    }

private:
    QElapsedTimer clock;
    qint64 made_ns = 0;
    qint64 painted_ns = 0;
};

// One widget of the opened window: its Qt class, what it shows and where.
struct Widget_Copy {
    enum Class { Widget, Tabs, Combo, Check, Button, Label, Edit, Multi_Edit, Frame, Progress };
    Class kind = Widget;
    QString text;
    QStringList items;
    // Filled for combo boxes only; -1 means no item is chosen.
    int current = -1;
    QPixmap pixmap;
    QRect place;
    bool visible = true;
    int parent = -1; // index of the copied parent, -1 the window
};

// The first matching cast decides the kind. QCheckBox derives from QAbstractButton, so it must be
// tested first, or check boxes would be copied as push buttons. A class matched by no cast stays a
// plain Widget, which makes Record descend into its children.
Widget_Copy Copy_Of(const QWidget* widget) {
    Widget_Copy copy;
    if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
        copy.kind = Widget_Copy::Tabs;
        for (int i = 0; i < tabs->count(); ++i)
            copy.items.append(tabs->tabText(i));
    } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        copy.kind = Widget_Copy::Combo;
        for (int i = 0; i < combo->count(); ++i)
            copy.items.append(combo->itemText(i));
        copy.current = combo->currentIndex();
    } else if (const auto* check = qobject_cast<const QCheckBox*>(widget)) {
        copy.kind = Widget_Copy::Check;
        copy.text = check->text();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        copy.kind = Widget_Copy::Button;
        copy.text = button->text();
    } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        copy.kind = Widget_Copy::Label;
        copy.text = label->text();
        copy.pixmap = label->pixmap();
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        copy.kind = Widget_Copy::Edit;
        copy.text = edit->text();
    } else if (const auto* multi = qobject_cast<const QPlainTextEdit*>(widget)) {
        copy.kind = Widget_Copy::Multi_Edit;
        copy.text = multi->toPlainText();
    } else if (const auto* frame = qobject_cast<const QGroupBox*>(widget)) {
        copy.kind = Widget_Copy::Frame;
        copy.text = frame->title();
    } else if (qobject_cast<const QProgressBar*>(widget)) {
        copy.kind = Widget_Copy::Progress;
    }
    copy.place = widget->geometry();
    // Asks whether the widget would show if its parent did. A control on a hidden page is thus
    // still recorded as visible, and only the page itself as hidden.
    copy.visible = widget->isVisibleTo(widget->parentWidget());
    return copy;
}

// The parent owns the new widget. Place and visibility are left to Build.
QWidget* Make(const Widget_Copy& copy, QWidget* parent) {
    switch (copy.kind) {
    case Widget_Copy::Tabs: {
        auto* tabs = new QTabBar(parent);
        for (const QString& item : copy.items)
            tabs->addTab(item);
        return tabs;
    }
    case Widget_Copy::Combo: {
        auto* combo = new QComboBox(parent);
        combo->addItems(copy.items);
        // Adding items to an empty combo box selects the first one, so the recorded index, which
        // may be -1, is set afterwards.
        combo->setCurrentIndex(copy.current);
        return combo;
    }
    case Widget_Copy::Check:
        return new QCheckBox(copy.text, parent);
    case Widget_Copy::Button:
        return new QPushButton(copy.text, parent);
    case Widget_Copy::Label: {
        auto* label = new QLabel(copy.text, parent);
        // Setting a pixmap clears a label's text, so a label without one must not reach this call.
        if (!copy.pixmap.isNull())
            label->setPixmap(copy.pixmap);
        return label;
    }
    case Widget_Copy::Edit:
        return new QLineEdit(copy.text, parent);
    case Widget_Copy::Multi_Edit:
        return new QPlainTextEdit(copy.text, parent);
    case Widget_Copy::Frame:
        return new QGroupBox(copy.text, parent);
    case Widget_Copy::Progress:
        return new QProgressBar(parent);
    case Widget_Copy::Widget:
        break;
    }
    return new QWidget(parent);
}

// The opened window's controls and pages with what they show, in creation order.
class Recorded_Window {
public:
    explicit Recorded_Window(QWidget& window) : size(window.size()) { Record(window, -1); }

    std::unique_ptr<QWidget> Build() const {
        auto window = std::make_unique<QWidget>();
        window->resize(size);
        std::vector<QWidget*> made;
        made.reserve(copies.size());
        for (const Widget_Copy& copy : copies) {
            // A parent is always recorded before its children, so its index is already filled in
            // made. With a page at index 0, a control on it carries parent 0 and gets made[0].
            QWidget* parent = copy.parent < 0 ? window.get() : made.at(std::size_t(copy.parent));
            QWidget* widget = Make(copy, parent);
            widget->setGeometry(copy.place);
            widget->setVisible(copy.visible);
            made.push_back(widget);
        }
        return window;
    }

    std::size_t Count() const { return copies.size(); }

private:
    void Record(const QWidget& widget, int parent) {
        for (QObject* child : widget.children()) {
            auto* control = qobject_cast<QWidget*>(child);
            // Children that are not widgets, such as layouts, and separate top-level windows are
            // left out.
            if (!control || control->isWindow())
                continue;
            Widget_Copy copy = Copy_Of(control);
            copy.parent = parent;
            const bool composite = copy.kind != Widget_Copy::Widget;
            copies.push_back(std::move(copy));
            // A control of a known kind creates its inner widgets itself, so recording them too
            // would double them. Only plain widgets are entered, and their index is that of the
            // entry just added.
            if (!composite)
                Record(*control, int(copies.size()) - 1);
        }
    }

    QSize size;
    std::vector<Widget_Copy> copies;
};

void BM_Station_Window_To_First_Paint(benchmark::State& state) {
    Ensure_Application();
    static Stored_Stations stored;
    Split_Clock split;
    for (auto _ : state) {
        split.Start();
        auto window = std::make_unique<DXSTATION>(nullptr);
        split.Made();
        split.Start();
        Show_And_Paint(*window);
        split.Painted();
        // The check and the teardown stay outside the measured time, and pending events are
        // handled before the next pass begins.
        state.PauseTiming();
        if (Current_Station.Stationsnummer != Stations / 2)
            state.SkipWithError("the window did not open on the workplace station");
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    split.Report(state);
}
BENCHMARK(BM_Station_Window_To_First_Paint)->Unit(benchmark::kMillisecond);

void BM_Bare_Window_Same_Widgets(benchmark::State& state) {
    Ensure_Application();
    static Stored_Stations stored;
    // Recorded once, on first use. The list holds only values and no pointers into the window, so
    // the window can be destroyed when the lambda returns.
    static const Recorded_Window recorded = [] {
        DXSTATION window(nullptr);
        Show_And_Paint(window);
        return Recorded_Window(window);
    }();
    state.counters["widgets"] = double(recorded.Count());
    Split_Clock split;
    for (auto _ : state) {
        split.Start();
        std::unique_ptr<QWidget> window = recorded.Build();
        split.Made();
        split.Start();
        Show_And_Paint(*window);
        split.Painted();
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    split.Report(state);
}
BENCHMARK(BM_Bare_Window_Same_Widgets)->Unit(benchmark::kMillisecond);

} // namespace
