// A Close given with the window's own "Schließen" or "Abbruch", whose click runs another handler
// than the window's close box: the import's and the export's "Schließen", the station copy
// dialog's "Abbruch". Given as the box is asked, or after it went modal and before the window
// system put it on the screen, it comes as the window system brings it (its X11 events to the
// native event filters, then to Qt's input handling, which drops it for a blocked window). It is
// kept: the box is not shown, the window closes and the records are as they were.
#include "datafiles/dxexport.h"
#include "datafiles/dximport.h"
#include "forms/box/box_display.h"
#include "forms/box/box_gate.h"
#include "forms/control_text.h"
#include "forms/widget_services.h"
#include "sensors/sensor_fixture.h"
#include "shell/menu_commands.h"
#include "station/dxstationcopy.h"
#include "station_sweep.h"
#include "support/event_spy.h"
#include "support/program_boxes.h"
#include "support/records_fixture.h"
#include "support/service_hooks.h"
#include "support/test_files.h"
#include "support/wide_screen.h"
#include "support/window_system_input.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace {

constexpr Close_Request_Atoms Atoms{301, 302};

// A window shown on its own over stored stations, and the click that makes it ask or tell.
class Dialog_Scene {
public:
    Dialog_Scene() {
        Exchange_Mode = 1;
        ok = store.open();
        for (StationRecord station :
             {Make_Station(QStringLiteral("ONE"), 1), Make_Station(QStringLiteral("TWO"), 2)})
            ok = ok && Save(station) == 0;
    }
    virtual ~Dialog_Scene() { Exchange_Mode = 0; }
    Dialog_Scene(const Dialog_Scene&) = delete;
    Dialog_Scene& operator=(const Dialog_Scene&) = delete;

    virtual Form* Window() const = 0;
    // The window's closing control.
    virtual QString Close_Name() const { return QStringLiteral("cmdClose"); }
    virtual void Start() = 0;

    bool ok = false;

protected:
    Sensor_Store store;
    Work_Folder folder;
    File_Dialog_Hook files;
};

// The import of a file that holds ONE changed: the overwrite question.
class Import_Scene : public Dialog_Scene {
public:
    Import_Scene() {
        const QString path = folder.file(QStringLiteral("IMPORT.STA"));
        ok = ok && Write_File(path, Record_Bytes(Make_Station(QStringLiteral("ONE"), 11)));
        files.answers.enqueue(path);
        window = std::make_unique<DXIMPORT>(nullptr);
        ok = ok && window->File_Chosen();
    }
    Form* Window() const override { return window.get(); }
    void Start() override {
        QTest::mouseClick(window->Control(QStringLiteral("cmdImport")), Qt::LeftButton);
    }

private:
    std::unique_ptr<DXIMPORT> window;
};

// The export of every station: the box that tells it is done.
class Export_Scene : public Dialog_Scene {
public:
    Export_Scene() {
        files.answers.enqueue(folder.file(QStringLiteral("EXPORT.STA")));
        window = std::make_unique<DXEXPORT>(nullptr);
    }
    Form* Window() const override { return window.get(); }
    void Start() override {
        QTest::mouseClick(window->Control(QStringLiteral("cmdAll")), Qt::LeftButton);
        QTest::mouseClick(window->Control(QStringLiteral("cmdExport")), Qt::LeftButton);
    }

private:
    std::unique_ptr<DXEXPORT> window;
};

// ONE copied under the name TWO: the overwrite question.
class Copy_Scene : public Dialog_Scene {
public:
    Copy_Scene() {
        qint32 status = -1;
        Current_Station = Stored(QStringLiteral("ONE"), status);
        ok = ok && status == 0;
        window = std::make_unique<DXSTATIONCOPY>(nullptr, stored);
        Set_Control_Text(window->Control(QStringLiteral("txtZiel")), QStringLiteral("TWO"));
    }
    Form* Window() const override { return window.get(); }
    QString Close_Name() const override { return QStringLiteral("cmdCancel"); }
    void Start() override {
        QTest::mouseClick(window->Control(QStringLiteral("cmdOK")), Qt::LeftButton);
    }

private:
    QString stored;
    std::unique_ptr<DXSTATIONCOPY> window;
};

struct Scene_Row {
    const char* name;
    std::unique_ptr<Dialog_Scene> (*make)();
    // As the box is asked, the import's Close reaches it as any input reaches a window that runs
    // an action; the others' only as their closing control's.
    bool asked_row;
};

template <class S> std::unique_ptr<Dialog_Scene> Make() {
    return std::make_unique<S>();
}

const Scene_Row Scenes[] = {
    {"the import's Schließen before its overwrite question", &Make<Import_Scene>, false},
    {"the export's Schließen before its box", &Make<Export_Scene>, true},
    {"the copy dialog's Abbruch before its overwrite question", &Make<Copy_Scene>, true},
};

// When the click comes: at the first dispatch of the gate's look as the box is asked, or as the
// box went modal over the window, before its own is exposed.
enum class Moment { Asked, Unexposed };

// The left button pressed and released on control, as the xcb platform hands it over: the native
// filters first, then Qt's input handling (which drops it for a blocked window).
void Click_Through_Window_System(Form& window, const QWidget& control) {
    const QPoint at = control.mapTo(&window, control.rect().center());
    for (const bool press : {true, false})
        window_system::Give_Button(window, press, 1, at);
}

} // namespace

class Tst_Close_Before_Box_Dialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Display_Close_Request_Atoms() = Atoms; }

    void a_close_before_the_box_data() {
        QTest::addColumn<int>("scene");
        QTest::addColumn<int>("moment");
        for (int scene = 0; scene < int(std::size(Scenes)); ++scene) {
            if (Scenes[scene].asked_row)
                QTest::addRow("as it is asked: %s", Scenes[scene].name)
                    << scene << int(Moment::Asked);
            QTest::addRow("not yet on the screen: %s", Scenes[scene].name)
                << scene << int(Moment::Unexposed);
        }
    }
    void a_close_before_the_box() {
        QFETCH(int, scene);
        QFETCH(int, moment);
        const std::unique_ptr<Dialog_Scene> made = Scenes[scene].make();
        QVERIFY(made->ok);
        const QPointer<Form> window = made->Window();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QWidget* close = window->Control(made->Close_Name());
        const std::map<QString, QByteArray> before = station_sweep::Stored_Stations();
        const Scoped_Service<Msg_Box_Fn> real_boxes(Msg_Box_Service(), Real_Box());
        Install_Window_Watches();
        bool given = false;
        const Scoped_Service<Box_Gate_Fn> asked(
            Box_Gate_Service(),
            [&, gate = Box_Gate_Service().get()](const Msg_Box_Request& request) {
                if (static_cast<Moment>(moment) == Moment::Asked && !given && window) {
                    given = true;
                    QMetaObject::invokeMethod(
                        window,
                        [&] {
                            if (window)
                                Click_Through_Window_System(*window, *close);
                        },
                        Qt::QueuedConnection);
                }
                return gate(request);
            });
        bool unexposed = false;
        const Event_Spy blocked(QEvent::WindowBlocked, [&](QObject* target) {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (static_cast<Moment>(moment) != Moment::Unexposed || given || !window || !box ||
                target != window->windowHandle())
                return;
            given = true;
            unexposed = !box->windowHandle()->isExposed();
            Click_Through_Window_System(*window, *close);
        });
        // The user answers a box on the screen: Yes, or OK.
        int shown = 0;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&shown] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(top);
                    box && box->isVisible() && box->windowHandle()->isExposed()) {
                    ++shown;
                    QAbstractButton* yes = box->button(QMessageBox::Yes);
                    QTest::mouseClick(yes ? yes : box->button(QMessageBox::Ok), Qt::LeftButton);
                }
        });
        user.start(20);

        made->Start();
        QCoreApplication::processEvents();
        QVERIFY(given);
        QCOMPARE(unexposed, static_cast<Moment>(moment) == Moment::Unexposed);
        QCOMPARE(shown, 0);
        QVERIFY(!Form_Exists(window));
        QVERIFY(station_sweep::Stored_Stations() == before);
    }
};

// Input is found by the widget under where it lands: the whole window lies on the screen.
int main(int argc, char** argv) {
    return Run_On_Wide_Screen<Tst_Close_Before_Box_Dialogs>(argc, argv);
}

#include "tst_close_before_box_dialogs.moc"
