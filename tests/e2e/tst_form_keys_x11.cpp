// What the user types at once after the click or key that opens a form, on a virtual X display: the
// click and the keys as a hand gives them, through the display's test extension, a key every 30 or
// 40 ms, stamped with the display's own times and read by Qt's X11 platform. The keys come while
// the program makes the form, before the display gives it the focus or within its first moments,
// while a menu still holds the keyboard, or while the window the click opened makes its own start;
// every one reaches the form, in order, and does there what it does at rest: letters go into its
// field, Return presses what it presses. A key held down on a focused button presses it once,
// however the display's repeats reach the program. A box the form shows while the typing goes on
// answers none of its keys.
#include "datafiles/dxexport.h"
#include "datafiles/dxreadusbstick.h"
#include "datafiles/dxshowcsv.h"
#include "datafiles/kmh_fixture.h"
#include "datafiles/stick_fixture.h"
#include "forms/box/box_gate.h"
#include "forms/window_action.h"
#include "keys_after_new.h"
#include "platform/program_state.h"
#include "platform/window_events.h"
#include "shell/dxmastermodus.h"
#include "shell/menu_commands.h"
#include "support/dispatch_points.h"
#include "support/display_input.h"
#include "support/env_var.h"
#include "support/event_spy.h"
#include "support/master_password.h"
#include "support/program_boxes.h"
#include "support/service_hooks.h"
#include "support/test_files.h"
#include "support/virtual_display.h"

#include <QAbstractNativeEventFilter>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QStyleHints>
#include <QTabBar>
#include <QThread>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <vector>

using namespace keys_after_new;

namespace {

constexpr quint32 Return = 0xff0d;
constexpr quint32 Space = 0x20;
constexpr quint32 Tab = 0xff09;
constexpr quint32 Escape = 0xff1b;
constexpr quint32 Down = 0xff54;
constexpr quint32 Right = 0xff53;
constexpr int Key_Apart_Ms = 30;
// A display takes what it is sent at once; the bound only keeps a lost key from hanging the row.
constexpr int Input_Wait_Ms = 10000;

// A key struck: pressed and released; '\r' is Return.
void Strike(QChar character) {
    if (character == u'\r') {
        display_input::Key(Return, true);
        display_input::Key(Return, false);
    } else {
        display_input::Type(QString(character).toLatin1().constData());
    }
}

// A left click on widget, then text typed a key every 30 ms from 30 ms after the click on, or as
// Type_From times it.
class Hand {
public:
    void Click_Then_Type(const QWidget& widget, const QString& text) {
        display_input::Click(widget);
        Type_From(text, Key_Apart_Ms, Key_Apart_Ms);
    }

    void Type_From(const QString& text, int first_ms, int apart_ms) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            auto& key = keys_.emplace_back(std::make_unique<QTimer>());
            key->setSingleShot(true);
            QObject::connect(key.get(), &QTimer::timeout, [character = text.at(i)] {
                Strike(character);
                display_input::Flush();
            });
            key->start(first_ms + static_cast<int>(i) * apart_ms);
        }
    }

    // Every key given.
    bool Done() const {
        for (const auto& key : keys_)
            if (key->isActive())
                return false;
        return true;
    }

private:
    std::vector<std::unique_ptr<QTimer>> keys_;
};

// Runs read once the form has the focus and every key was given, and half a second more has
// passed; the form's loop runs meanwhile, so the check comes from a timer of its own.
void When_Settled(const QPointer<Form>& form, const Hand& hand, std::function<void()> read) {
    auto* poll = new QTimer(form);
    QObject::connect(poll, &QTimer::timeout, form, [poll, form, &hand, read = std::move(read)] {
        if (!form->isActiveWindow() || !hand.Done())
            return;
        poll->stop();
        QTimer::singleShot(500, form, read);
    });
    poll->start(50);
}

// A form that took none of the keys stays open in its loop, under the row's own wait: past the
// bound it is ended, and the row told so.
class Left_Open {
public:
    explicit Left_Open(int bound_ms = Input_Wait_Ms) {
        QTimer::singleShot(bound_ms, &context_, [this] {
            while (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                seen = true;
                if (auto* form = qobject_cast<Form*>(dialog))
                    Close_Form(form, 0);
                else
                    dialog->reject();
                QCoreApplication::processEvents();
            }
        });
    }

    bool seen = false;

private:
    QObject context_;
};

// A window whose one button opens a window of the program, as a window's command does.
class Opening_Window {
public:
    Opening_Window(const QString& caption, qint32 (*show)(QWidget*, qint32, qint32))
        : button(caption, &window) {
        window.resize(300, 120);
        button.setGeometry(20, 20, 200, 40);
        QObject::connect(&button, &QPushButton::clicked, &window,
                         [this, show] { show(&window, 0, 0); });
    }

    QWidget window;
    QPushButton button;
};

// The left button pressed and released at global, not yet sent.
void Click_At(QPoint global) {
    display_input::Button(global, 1, true);
    display_input::Button(global, 1, false);
}

// How the user gives a menu's command: a click on its item, or Return on it with the next key
// pressed before Return is let go (a roll-over), or struck right after it.
enum class Command { Click, Return_Rolled_Over, Return_Then_Key };

// Runs once, as the menu takes the click or key that gives its command and before it acts on it.
class As_The_Menu_Takes : public QObject {
public:
    As_The_Menu_Takes(QMenu& menu, std::function<void()> then) : then_(std::move(then)) {
        menu.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (then_ && (event->type() == QEvent::MouseButtonRelease ||
                      (event->type() == QEvent::KeyPress &&
                       static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return)))
            std::exchange(then_, {})();
        return false;
    }

private:
    std::function<void()> then_;
};

// The command given on item of the open menu, and first, the first key the user types after it:
// the display has that key while the menu still holds the keyboard, and the program reads it only
// after it acted on the command. Lives until the menu took the command.
class Menu_Command {
public:
    Menu_Command(QMenu& menu, QAction& item, Command command, QChar first)
        : taken_(menu, [command, first] { Type_After(command, first); }) {
        if (command == Command::Click) {
            Click_At(menu.mapToGlobal(menu.actionGeometry(&item).center()));
        } else {
            menu.setActiveAction(&item);
            display_input::Key(Return, true);
        }
        display_input::Flush();
    }

private:
    static void Type_After(Command command, QChar first) {
        const auto key = static_cast<quint32>(first.unicode());
        switch (command) {
        case Command::Click:
            Strike(first);
            break;
        case Command::Return_Rolled_Over:
            display_input::Key(key, true);
            display_input::Key(Return, false);
            display_input::Key(key, false);
            break;
        case Command::Return_Then_Key:
            display_input::Key(Return, false);
            Strike(first);
            break;
        }
        display_input::Sync();
    }

    As_The_Menu_Takes taken_;
};

// The first modal form of type Viewer once the check finds what it waits for in it: then read
// runs and the form is closed. The form's loop runs meanwhile, so the check comes from a timer.
template <class Viewer> class When_Shown {
public:
    When_Shown(std::function<bool(Viewer&)> ready, std::function<void(Viewer&)> read) {
        QObject::connect(&poll_, &QTimer::timeout, &poll_, [this, ready, read] {
            auto* form = qobject_cast<Viewer*>(QApplication::activeModalWidget());
            if (!form || !ready(*form))
                return;
            poll_.stop();
            read(*form);
            Close_Form(form, 0);
        });
        poll_.start(50);
    }

private:
    QTimer poll_;
};

// Whether the program has read a key event of the display's time (Qt gives it to a window right
// after).
class Display_Key_Seen : public QAbstractNativeEventFilter {
public:
    explicit Display_Key_Seen(quint32 time) : time_(time) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~Display_Key_Seen() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    Display_Key_Seen(const Display_Key_Seen&) = delete;
    Display_Key_Seen& operator=(const Display_Key_Seen&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        const Window_Event event = Decode_Window_Event(type, message, {});
        if ((event.kind == Window_Event::Kind::Key_Press ||
             event.kind == Window_Event::Kind::Key_Release) &&
            event.time == time_)
            seen = true;
        return false;
    }

    bool seen = false;

private:
    quint32 time_;
};

// How many key and button releases the program has read from the display since it was made: a
// window manager may hand a click on after keys typed later.
class Releases_Read : public QAbstractNativeEventFilter {
public:
    Releases_Read() { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~Releases_Read() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    Releases_Read(const Releases_Read&) = delete;
    Releases_Read& operator=(const Releases_Read&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        const Window_Event::Kind kind = Decode_Window_Event(type, message, {}).kind;
        if (kind == Window_Event::Kind::Key_Release)
            ++keys;
        if (kind == Window_Event::Kind::Release)
            ++buttons;
        return false;
    }

    int keys = 0;
    int buttons = 0;
};

// Where the focus goes while Space is struck on a button.
enum class Focus_Move { None, After_First_Release, Before_Release };

// A form whose check of the name typed into it shows a box at the first letter.
class Checked_Name_Form : public Form {
public:
    Checked_Name_Form() : Form(nullptr, Window) { Build(this, Controls, Routes); }

    static qint32 Show(QWidget*, qint32, qint32) {
        return Show_Form(std::make_unique<Checked_Name_Form>());
    }

private:
    void FIXCHK_TXTNAME_CHANGE() {
        if (std::exchange(checked_, true))
            return;
        Msg_Box(QStringLiteral("Der Name wird geprüft."), Msg_Caption, Msg_Buttons::Ok,
                Msg_Icon::None, this);
    }

    bool checked_ = false;

    static constexpr Form_Def Window{
        .form = "FIXCHK", .caption = "Name", .place = {10, 10, 316, 139}};
    // clang-format off
    static constexpr Control_Def Controls[] = {
        {1000, "txtName", Kind::Edit, "", {8, 8, 200, 21}},
        {1, "cmdOK", Kind::Button, "OK", {8, 40, 80, 24}},
        {2, "cmdCancel", Kind::Button, "Abbruch", {96, 40, 80, 24}},
    };
    // clang-format on
    static constexpr Route<Checked_Name_Form> Routes[] = {
        {"txtName", Event::Change, &Checked_Name_Form::FIXCHK_TXTNAME_CHANGE},
    };
};

// The station window's Host field.
QLineEdit* Host_Field(DXSTATION& window) {
    auto* page = dynamic_cast<Control_Host*>(window.Page_Window(Page_Allgemein));
    return page ? page->Control<QLineEdit>(QStringLiteral("txtHost")) : nullptr;
}

// When the program reads the input given during the save: at the save's first dispatch, before it
// goes on; or all of it late, with the Space that starts the save; or late, the Space typed after
// the click read pressed and not yet let go, as the display hands over a stroke half done.
enum class Read { In_Time, Late, Late_Space_Down };

// Space struck on a focused "Speichern", then give() (the user's clicks and keys), read as read
// says; for Late_Space_Down give() clicks only, and Space is struck after it. Returns once the save
// has ended and the program has read every key release (the Space's and keys more) and button
// release given; saves counts the saves.
void Save_With_Input(DXSTATION& window, Read read, int keys, int buttons, int& saves,
                     const std::function<void()>& give) {
    auto* save = window.Control<QPushButton>(QStringLiteral("cmdSave"));
    save->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(save->hasFocus());
    QObject::connect(save, &QPushButton::clicked, save, [&saves] { ++saves; });
    const Releases_Read releases;
    const auto all_read = [&] { return releases.keys >= 1 + keys && releases.buttons >= buttons; };
    bool given = false;
    const Scoped_Service<Pump_Fn> pump(Pump_Service(), [&] {
        QApplication::processEvents();
        if (given || Station_Busy == 0)
            return;
        given = true;
        give();
        display_input::Sync();
        QVERIFY(QTest::qWaitFor(all_read, Input_Wait_Ms));
    });
    // The Space held down on the display until its release: its own repeats stay out.
    display_input::Auto_Repeat(false);
    const auto repeats_back = qScopeGuard([] { display_input::Auto_Repeat(true); });
    display_input::Key(Space, true);
    if (read == Read::Late_Space_Down) {
        // The display's times as a stroke has them: the release, then the next press later.
        given = true;
        display_input::Send_Key(Space, false, 1, window);
        give();
        display_input::Send_Key(Space, true, 2, window);
        display_input::Sync();
        QTRY_VERIFY_WITH_TIMEOUT(Station_Busy == 0 && releases.buttons >= buttons, Input_Wait_Ms);
    }
    display_input::Key(Space, false);
    if (read == Read::Late) {
        given = true;
        // At a hand's pace: a Space the display stamps in the millisecond of the save's release
        // would be its repeat, which the button waits for and types nothing.
        display_input::Sync();
        QThread::msleep(Key_Apart_Ms);
        give();
        display_input::Sync();
    }
    display_input::Flush();
    QTRY_VERIFY_WITH_TIMEOUT(given && Station_Busy == 0 && all_read(), Input_Wait_Ms);
    QTest::qWait(300);
}

} // namespace

class Tst_Form_Keys_X11 : public QObject {
    Q_OBJECT

    // Qt's file dialog opens where the last one was left when its window names no folder: the
    // viewer's and the stick reader's rows share one, which outlives them.
    std::unique_ptr<Work_Folder> dialogs_folder_;

private slots:
    void initTestCase() { dialogs_folder_ = std::make_unique<Work_Folder>(); }
    void cleanupTestCase() { dialogs_folder_.reset(); }

    // "Kopieren" opens the copy dialog with its proposal in the field, as the form sets it: the
    // station's with the caret at its end, the sensor's selected. The name typed at once after
    // the click goes there as typing at rest would, whether the dialog comes at once or only
    // after the action took a second.
    void copy_name_typed_at_once_data() {
        QTest::addColumn<int>("scene");
        QTest::addColumn<bool>("slowed");
        QTest::addColumn<bool>("replaces"); // the proposal is selected: typing replaces it
        QTest::newRow("station") << 0 << false << false;
        QTest::newRow("station, the dialog a second late") << 0 << true << false;
        QTest::newRow("sensor") << 1 << false << true;
        QTest::newRow("sensor, the dialog a second late") << 1 << true << true;
    }
    void copy_name_typed_at_once() {
        QFETCH(int, scene);
        QFETCH(bool, slowed);
        QFETCH(bool, replaces);
        Scene run(Scenes[scene]);
        QVERIFY(run.Open());
        const Scoped_Service<Msg_Box_Fn> real_boxes(Msg_Box_Service(), Real_Box());
        Install_Window_Watches();
        // The action's first dispatch (its gate's, at the latest) takes a second.
        std::optional<Dispatch_Points> slow;
        if (slowed)
            slow.emplace(1, [] { QTest::qWait(1000); });

        QString proposed;
        QString typed;
        QPointer<Form> dialog;
        Hand hand;
        const Event_Spy opened(QEvent::Show, [&](QObject* target) {
            auto* form = qobject_cast<Form*>(target);
            if (dialog || !form || form == &run.Window())
                return;
            dialog = form;
            proposed = Control_Text(form->Control(QStringLiteral("txtZiel")));
            // Once the dialog is on the screen and the typing long done: what the field holds.
            When_Settled(dialog, hand, [&typed, &dialog] {
                typed = Control_Text(dialog->Control(QStringLiteral("txtZiel")));
                Close_Form(dialog, 0);
            });
        });
        hand.Click_Then_Type(*run.Window().Control(QStringLiteral("cmdCopy")),
                             QStringLiteral("Copy1"));
        QTRY_VERIFY_WITH_TIMEOUT(!typed.isEmpty(), Input_Wait_Ms);
        QVERIFY(!proposed.isEmpty());
        QCOMPARE(typed, (replaces ? QString() : proposed) + QStringLiteral("Copy1"));
    }

    // The master-mode password typed at once after the click that asks for it, with its Return.
    void master_password_typed_at_once() {
        Station_Home home;
        Master_Mode = 0;
        Opening_Window opening(QStringLiteral("Master-Modus"), DXMASTERMODUS_Show);
        QVERIFY(Show_Active(opening.window));
        const Scoped_Service<Msg_Box_Fn> real_boxes(Msg_Box_Service(), Real_Box());
        Install_Window_Watches();
        Msg_Box_Hook boxes; // "Ungültiges Passwort!" would fail the row
        const Left_Open left_open;
        Hand hand;
        hand.Click_Then_Type(opening.button, Right_Password().toLower() + u'\r');
        QTRY_VERIFY_WITH_TIMEOUT(hand.Done() && !QApplication::activeModalWidget(),
                                 2 * Input_Wait_Ms);
        QVERIFY2(!left_open.seen, "the password form stayed open");
        QCOMPARE(Master_Mode, 1);
    }

    // The password typed at once after the menu's "Master-Modus", a key every 30 ms and Return:
    // the first key comes with the command, while the menu still holds the keyboard.
    void master_password_after_the_menu_data() {
        QTest::addColumn<Command>("command");
        QTest::newRow("a click on the item") << Command::Click;
        QTest::newRow("Return on the item, rolled over") << Command::Return_Rolled_Over;
        QTest::newRow("Return on the item, a key right after") << Command::Return_Then_Key;
    }
    void master_password_after_the_menu() {
        QFETCH(Command, command);
        Station_Home home;
        Master_Mode = 0;
        QWidget window;
        window.resize(400, 160);
        auto* bar = new QMenuBar(&window);
        bar->setNativeMenuBar(false);
        QMenu* menu = bar->addMenu(QStringLiteral("Einstellungen"));
        QAction* item = menu->addAction(QStringLiteral("Master-Modus"));
        QObject::connect(item, &QAction::triggered, &window,
                         [&window] { DXMASTERMODUS_Show(&window, 0, 0); });
        QVERIFY(Show_Active(window));
        const Scoped_Service<Msg_Box_Fn> real_boxes(Msg_Box_Service(), Real_Box());
        Install_Window_Watches();
        Msg_Box_Hook boxes; // "Ungültiges Passwort!" would fail the row
        const Left_Open left_open;
        Click_At(bar->mapToGlobal(bar->actionGeometry(menu->menuAction()).center()));
        display_input::Flush();
        QTRY_COMPARE(QApplication::activePopupWidget(), menu);
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        const QString password = Right_Password().toLower();
        const Menu_Command given(*menu, *item, command, password.at(0));
        Hand hand;
        hand.Type_From(password.mid(1) + u'\r', Key_Apart_Ms, Key_Apart_Ms);
        QTRY_VERIFY_WITH_TIMEOUT(hand.Done() && !QApplication::activeModalWidget(),
                                 2 * Input_Wait_Ms);
        QVERIFY2(!left_open.seen, "the password form stayed open");
        QCOMPARE(Master_Mode, 1);
    }

    // The CSV viewer asks for its file from its own start: the name typed after the click that
    // opened the viewer, a key every 40 ms from 50 ms after it, with Return, chooses the file.
    void csv_viewer_file_typed_after_the_click() {
        Station_Home home;
        const Work_Folder& folder = *dialogs_folder_;
        QVERIFY(Write_File(folder.file(QStringLiteral("k1.csv")), "\"Datum\",\"Zeit\"\r\n"));
        Opening_Window opening(QStringLiteral("Messdaten"), DXSHOWCSV_Show);
        QVERIFY(Show_Active(opening.window));
        const Scoped_Service<File_Dialog_Fn> real_dialog(File_Dialog_Service(), Real_File_Dialog());
        Msg_Box_Hook boxes;
        const Left_Open left_open;
        QString shown;
        const When_Shown<DXSHOWCSV> viewer(
            [](DXSHOWCSV& form) {
                return !form.Control<QLabel>(QStringLiteral("lblFile"))->text().isEmpty();
            },
            [&shown](DXSHOWCSV& form) {
                shown = form.Control<QLabel>(QStringLiteral("lblFile"))->text();
            });
        display_input::Click(opening.button);
        Hand hand;
        hand.Type_From(QStringLiteral("k1.csv\r"), 50, 40);
        QTRY_VERIFY_WITH_TIMEOUT(hand.Done() && !QApplication::activeModalWidget(),
                                 2 * Input_Wait_Ms);
        QVERIFY2(!left_open.seen, "the viewer's file dialog stayed open");
        QCOMPARE(QFileInfo(shown).fileName(), QStringLiteral("k1.csv"));
    }

    // The stick reader asks for its CSV file after the click on its OK and the stick's first steps:
    // the name typed after that click, a key every 40 ms from 50 ms after it, with Return, names
    // the file in place of the stored one that Qt's dialog proposes.
    void stick_file_typed_after_ok() {
        Cfg_Start_Up();
        Station_Home home;
        const Work_Folder& folder = *dialogs_folder_;
        const QString stick = folder.file(QStringLiteral("stick"));
        const Env_Var drives("KORVEL_DRIVES", QStringLiteral("E=") + stick);
        QVERIFY(QDir().mkpath(stick + QStringLiteral("/KORVEL")));
        QVERIFY(Write_File(stick + QStringLiteral("/KORVEL/korvel.cfg"), Config_Bytes()));
        QVERIFY(
            Write_File(stick + QStringLiteral("/KORVEL/A.KMH"), KMH_Bytes(1769940600, {1, 2}, 0)));
        SensorRecord t1 = Sensor_Of_Channel(0);
        t1.Dezimalstellen = 1;
        QCOMPARE(Insert_Sensor(t1), 0);
        CSV_Options = {0, 0};
        Stick_Step = 0;
        const Scoped_Service<File_Dialog_Fn> real_dialog(File_Dialog_Service(), Real_File_Dialog());
        Msg_Box_Hook boxes;
        boxes.expect(Msg_Result::No); // the stick is kept
        const Left_Open left_open;
        Hand hand;
        // The reader's prompt answered up to the drive choice, then its OK clicked by the hand.
        QTimer script;
        QObject::connect(&script, &QTimer::timeout, [&script, &hand] {
            auto* reader = qobject_cast<DXREADUSBSTICK*>(QApplication::activeModalWidget());
            if (!reader || !reader->isActiveWindow())
                return;
            auto* ok = reader->Control<QPushButton>(QStringLiteral("cmdOK"));
            if (Stick_Step == 1) {
                ok->click();
            } else if (Stick_Step == 2) {
                script.stop();
                display_input::Click(*ok);
                hand.Type_From(QStringLiteral("stick1\r"), 50, 40);
            }
        });
        script.start(50);
        const When_Shown<DXREADUSBSTICK> reader(
            [](DXREADUSBSTICK& form) {
                return form.Control<QPlainTextEdit>(QStringLiteral("txtInfo"))->toPlainText() ==
                       QStringLiteral("Fertig!");
            },
            [](DXREADUSBSTICK&) {});
        DXREADUSBSTICK_Show(nullptr, 0, 0);
        QVERIFY2(!left_open.seen, "the stick reader's file dialog stayed open");
        QVERIFY2(QFileInfo::exists(folder.file(QStringLiteral("stick1.CSV"))),
                 qPrintable(QDir(folder.path()).entryList(QDir::Files).join(u' ')));
    }

    // The export's file name typed at once after the click on "Export", with its Return: the file
    // is stored under that name, in Qt's own dialog, which proposes one selected.
    void export_file_name_typed_at_once() {
        Station_Home home;
        const Work_Folder folder;
        Exchange_Mode = 1;
        QCOMPARE(Insert_Station(Make_Station(QStringLiteral("ALPHA"), 1)), 0);
        DXEXPORT form(nullptr);
        QVERIFY(Show_Active(form));
        QTest::mouseClick(form.Control<QPushButton>(QStringLiteral("cmdAll")), Qt::LeftButton);
        const Scoped_Service<File_Dialog_Fn> real_dialog(File_Dialog_Service(), Real_File_Dialog());
        Msg_Box_Hook boxes;
        boxes.expect();
        const Left_Open left_open;
        Hand hand;
        hand.Click_Then_Type(*form.Control(QStringLiteral("cmdExport")), QStringLiteral("qwer\r"));
        const QString stored = QDir::current().filePath(QStringLiteral("qwer.STA"));
        QTRY_VERIFY_WITH_TIMEOUT(hand.Done() && !QApplication::activeModalWidget(),
                                 2 * Input_Wait_Ms);
        QVERIFY2(!left_open.seen, "the file dialog stayed open");
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes.constFirst().text,
                 QStringLiteral("Der Export wurde erfolgreich durchgeführt!"));
        QVERIFY2(QFileInfo::exists(stored), qPrintable(QDir::current().entryList().join(u' ')));
    }

    // Return held for 1.5 s on a focused "Speichern": the display repeats it, and each save
    // dispatches while it stores; the button is pressed once.
    void return_held_on_save() {
        Scene run(Scenes[0]);
        QVERIFY(run.Open());
        auto* save = run.Window().Control<QPushButton>(QStringLiteral("cmdSave"));
        save->setFocus();
        QTRY_VERIFY(save->hasFocus());
        int pressed = 0;
        QObject::connect(save, &QPushButton::clicked, save, [&pressed] { ++pressed; });
        display_input::Key(Return, true);
        display_input::Flush();
        QTest::qWait(1500);
        display_input::Key(Return, false);
        display_input::Flush();
        QTest::qWait(500);
        QCOMPARE(pressed, 1);
    }

    // Space held on a focused "Speichern", focused by Tab as a keyboard user does: the button is
    // pressed once, as the key is let go, whether Qt finds the halves of each repeat together (the
    // display's own repeats, 1.5 s) or each on its own. Let go and struck again before the program
    // read the release (the key is down again on the display then), it is pressed twice.
    void space_held_on_save_data() {
        QTest::addColumn<quint32>(
            "second_press"); // the display's time of the press after a release
        QTest::addColumn<int>("presses");
        QTest::newRow("the display's repeats") << quint32(0) << 1;
        QTest::newRow("each half of a repeat on its own") << quint32(1) << 1;
        QTest::newRow("let go and struck again, read late") << quint32(2) << 2;
    }
    void space_held_on_save() {
        QFETCH(quint32, second_press);
        QFETCH(int, presses);
        Scene run(Scenes[0]);
        QVERIFY(run.Open());
        auto* save = run.Window().Control<QPushButton>(QStringLiteral("cmdSave"));
        save->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(save->hasFocus());
        int pressed = 0;
        QObject::connect(save, &QPushButton::clicked, save, [&pressed] { ++pressed; });
        // Where the row gives the halves itself, the display's own repeats stay out: on a loaded
        // machine the key is down long enough for them to begin.
        display_input::Auto_Repeat(second_press == 0);
        const auto repeats_back = qScopeGuard([] { display_input::Auto_Repeat(true); });
        display_input::Key(Space, true);
        display_input::Flush();
        if (second_press == 0) {
            QTest::qWait(1500);
        } else {
            // Within the display's delay before it repeats, the key held down there: a release at
            // time 1, then a press at its time (a repeat's) or later (the user's).
            display_input::Send_Key(Space, false, 1, *save);
            QTest::qWait(40);
            display_input::Send_Key(Space, true, second_press, *save);
            QTest::qWait(40);
        }
        display_input::Key(Space, false);
        display_input::Flush();
        QTest::qWait(500);
        QCOMPARE(pressed, presses);
    }

    // Space struck twice on a focused "Speichern" and read late: the first stroke's release comes
    // while the key is down again for the second. With the focus staying, each stroke clicks; with
    // the focus gone to another window of the program right after that release, the first stroke
    // clicks and the second, struck at the button, types nothing there. A Space pressed and the
    // focus moved before its release clicks nothing, as the platform's button does.
    void space_struck_twice_read_late_data() {
        QTest::addColumn<Focus_Move>("focus");
        QTest::addColumn<int>("clicks");
        QTest::newRow("the focus staying") << Focus_Move::None << 2;
        QTest::newRow("the focus moved after the first release")
            << Focus_Move::After_First_Release << 1;
        QTest::newRow("pressed once, the focus moved before its release")
            << Focus_Move::Before_Release << 0;
    }
    void space_struck_twice_read_late() {
        QFETCH(Focus_Move, focus);
        QFETCH(int, clicks);
        Scene run(Scenes[0]);
        QVERIFY(run.Open());
        QWidget other;
        other.resize(240, 60);
        QLineEdit field(&other);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QVERIFY(Show_Active(run.Window()));
        auto* save = run.Window().Control<QPushButton>(QStringLiteral("cmdSave"));
        save->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(save->hasFocus());
        int pressed = 0;
        QObject::connect(save, &QPushButton::clicked, save, [&pressed] { ++pressed; });
        // Two strokes, none held: the display's repeats would type into whichever window has
        // the focus.
        display_input::Auto_Repeat(false);
        const auto repeats_back = qScopeGuard([] { display_input::Auto_Repeat(true); });
        display_input::Key(Space, true);
        display_input::Flush();
        QTRY_VERIFY(save->isDown());
        if (focus == Focus_Move::Before_Release) {
            QVERIFY(Show_Active(other));
        } else {
            // The first release at time 1 and the second press at time 2, the focus moved between
            // them: the display has all of it before the program reads the first.
            display_input::Send_Key(Space, false, 1, *save);
            if (focus == Focus_Move::After_First_Release)
                other.activateWindow();
            const Display_Key_Seen second_press(2);
            display_input::Send_Key(Space, true, 2, *save);
            display_input::Sync();
            QThread::msleep(100);
            // Read with the key still down, before it is let go.
            QTRY_VERIFY(second_press.seen);
            QCoreApplication::processEvents();
        }
        display_input::Key(Space, false);
        display_input::Sync();
        QTest::qWait(500);
        QCOMPARE(pressed, clicks);
        QCOMPARE(field.text(), QString());
    }

    // Space struck on a focused "Speichern" saves the station, its controls closed while it
    // stores; the user clicks and types on, and the program reads it while the save runs, or
    // reads it all late, the save's Space with it. A click into Host moved him there: what he
    // typed goes into the field, and the station is saved once. A click on another button did
    // nothing, and what he typed after it reaches no control: Speichern is not pressed again. Tab
    // in place of the click moves the focus to "Löschen", as at rest, and Space there asks its
    // question.
    void typed_after_a_click_during_the_save_data() {
        QTest::addColumn<Read>("read");
        QTest::addColumn<QString>("aim"); // the control clicked; none: Tab struck
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("added"); // to Host's text
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("questions");
        const auto row = [](const char* name, Read read, const char* aim, const char* typed,
                            const char* added, const char* focus, int questions = 0) {
            QTest::newRow(name) << read << QString::fromLatin1(aim) << QString::fromLatin1(typed)
                                << QString::fromLatin1(added) << QString::fromLatin1(focus)
                                << questions;
        };
        row("a click into Host, then Space", Read::In_Time, "txtHost", " ", " ", "txtHost");
        row("a click into Host, then ab", Read::In_Time, "txtHost", "ab", "ab", "txtHost");
        row("a click on Neu, then Space", Read::In_Time, "cmdNew", " ", "", "cmdSave");
        row("Tab in place of the click, then Space", Read::In_Time, "", " ", "", "cmdErase", 1);
        row("read late: a click into Host, then Space", Read::Late, "txtHost", " ", " ", "txtHost");
        row("read late: a click on Neu, then Space", Read::Late, "cmdNew", " ", "", "cmdSave");
        row("read late, Space still down: a click into Host, then Space", Read::Late_Space_Down,
            "txtHost", " ", " ", "txtHost");
        row("read late, Space still down: a click on Neu, then Space", Read::Late_Space_Down,
            "cmdNew", " ", "", "cmdSave");
    }
    void typed_after_a_click_during_the_save() {
        QFETCH(Read, read);
        QFETCH(QString, aim);
        QFETCH(QString, typed);
        QFETCH(QString, added);
        QFETCH(QString, focus);
        QFETCH(int, questions);
        Scene run(Scenes[0]);
        QVERIFY(run.Open());
        auto& window = static_cast<DXSTATION&>(run.Window());
        QLineEdit* host = Host_Field(window);
        QVERIFY(host && host->isVisible());
        const QString before = host->text();
        QWidget* clicked = aim == QLatin1String("txtHost") ? host
                           : aim.isEmpty()                 ? nullptr
                                                           : window.Control(aim);
        Msg_Box_Hook boxes;
        for (int i = 0; i < questions; ++i)
            boxes.expect(Msg_Result::No);
        const int keys = int(typed.size()) + (clicked ? 0 : 1);
        int saves = 0;
        Save_With_Input(window, read, keys, clicked ? 1 : 0, saves, [&] {
            if (clicked) {
                const QPoint at = clicked->mapToGlobal(clicked->rect().center());
                display_input::Button(at, 1, true);
                display_input::Button(at, 1, false);
            } else {
                display_input::Key(Tab, true);
                display_input::Key(Tab, false);
            }
            if (read != Read::Late_Space_Down)
                display_input::Type(typed.toLatin1().constData());
        });
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(saves, 1);
        QCOMPARE(host->text(), before + added);
        QCOMPARE(window.focusWidget(), focus == QLatin1String("txtHost")
                                           ? static_cast<QWidget*>(host)
                                           : window.Control(focus));
        QCOMPARE(boxes.boxes.size(), questions);
    }

    // During the same save, the user works in Host with the pointer as at rest: a double click on
    // its last word, a triple click, a press at its left end let go at its right end, a middle
    // click (the selection pasted), a right click (its menu, which Escape closes); the keys after
    // it act on that, and the station is saved once.
    void a_click_in_host_during_the_save_data() {
        QTest::addColumn<bool>("late");
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<QString>("text");  // Host's before
        QTest::addColumn<QString>("typed"); // '\x1b' Escape
        QTest::addColumn<QString>("host");
        const auto row = [](const char* name, bool late, const char* gesture, const char* text,
                            const char* typed, const char* host) {
            QTest::newRow(name) << late << QString::fromLatin1(gesture) << QString::fromLatin1(text)
                                << QString::fromLatin1(typed) << QString::fromLatin1(host);
        };
        row("a double click on a word, then a word", false, "double", "alterhost.de", "com",
            "alterhost.com");
        row("read late: a double click on a word, then a word", true, "double", "alterhost.de",
            "com", "alterhost.com");
        row("a triple click, then a word", false, "triple", "alterhost.de", "com", "com");
        row("dragged across the text, then x", false, "drag", "127.0.0.1", "x", "x");
        row("a middle click, then Space", false, "middle", "127.0.0.1", " ", "127.0.0.1PRIM ");
        row("read late: a middle click, then ab", true, "middle", "127.0.0.1", "ab",
            "127.0.0.1PRIMab");
        row("a right click, Escape, ab", false, "right", "127.0.0.1",
            "\x1b"
            "ab",
            "127.0.0.1ab");
    }
    void a_click_in_host_during_the_save() {
        QFETCH(bool, late);
        QFETCH(QString, gesture);
        QFETCH(QString, text);
        QFETCH(QString, typed);
        Scene run(Scenes[0]);
        QVERIFY(run.Open());
        auto& window = static_cast<DXSTATION&>(run.Window());
        QLineEdit* field = Host_Field(window);
        QVERIFY(field && field->isVisible());
        field->setText(text);
        QGuiApplication::clipboard()->setText(QStringLiteral("PRIM"), QClipboard::Selection);
        const int y = field->height() / 2;
        const QPoint left = field->mapToGlobal(QPoint(2, y));
        const QPoint right = field->mapToGlobal(QPoint(field->width() - 4, y));
        const std::map<QString, std::vector<std::pair<QPoint, int>>> clicks = {
            {QStringLiteral("double"), {{right, 1}, {right, 1}}},
            {QStringLiteral("triple"), {{right, 1}, {right, 1}, {right, 1}}},
            {QStringLiteral("middle"), {{right, 2}}},
            {QStringLiteral("right"), {{right, 3}}}};
        const auto& gestures =
            clicks.count(gesture) ? clicks.at(gesture) : std::vector<std::pair<QPoint, int>>{};
        int saves = 0;
        Save_With_Input(window, late ? Read::Late : Read::In_Time, int(typed.size()),
                        gesture == QLatin1String("drag") ? 1 : int(gestures.size()), saves, [&] {
                            if (gesture == QLatin1String("drag")) {
                                display_input::Button(left, 1, true);
                                display_input::Button(right, 1, false);
                            }
                            for (const auto& [at, button] : gestures) {
                                display_input::Button(at, button, true);
                                display_input::Button(at, button, false);
                            }
                            for (const QChar key : typed) {
                                if (key == u'\x1b') {
                                    display_input::Key(Escape, true);
                                    display_input::Key(Escape, false);
                                } else {
                                    display_input::Type(QString(key).toLatin1().constData());
                                }
                            }
                        });
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(saves, 1);
        QVERIFY(!QApplication::activePopupWidget());
        QFETCH(QString, host);
        QCOMPARE(Host_Field(window)->text(), host);
        QCOMPARE(window.focusWidget(), static_cast<QWidget*>(Host_Field(window)));
    }

    // During the same save, a click on the tab "Kommunikation", which the save leaves open, chooses
    // it in its place among the keys, as at rest: the focus goes to the tab strip, and Right struck
    // after it shows the next page; Space struck there presses nothing.
    void a_click_on_a_tab_during_the_save_data() {
        QTest::addColumn<Read>("read");
        QTest::addColumn<int>("page");
        QTest::newRow("a click on Kommunikation, then Right") << Read::In_Time << 2;
        QTest::newRow("read late: a click on Kommunikation, then Right") << Read::Late << 2;
        QTest::newRow("read late, Space still down: a click on Kommunikation, then Space")
            << Read::Late_Space_Down << 1;
    }
    void a_click_on_a_tab_during_the_save() {
        QFETCH(Read, read);
        QFETCH(int, page);
        Scene run(Scenes[0]);
        QVERIFY(run.Open());
        auto& window = static_cast<DXSTATION&>(run.Window());
        auto* tabs = window.Control<QTabBar>(QStringLiteral("tabStation"));
        QVERIFY(tabs && tabs->currentIndex() == 0);
        const QPoint at = tabs->mapToGlobal(tabs->tabRect(1).center());
        int saves = 0;
        Save_With_Input(window, read, 1, 1, saves, [&] {
            display_input::Button(at, 1, true);
            display_input::Button(at, 1, false);
            if (read == Read::Late_Space_Down)
                return;
            QThread::msleep(60);
            display_input::Key(Right, true);
            display_input::Key(Right, false);
        });
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(saves, 1);
        QCOMPARE(tabs->currentIndex(), page);
        QVERIFY(window.Page_Window(static_cast<Station_Page_Item>(page))->isVisible());
        QCOMPARE(window.focusWidget(), tabs);
    }

    // A click on a drop-down list during the save opens its list, as at rest: Down moves in the
    // list and Escape closes it, choosing nothing and leaving the window open; one save.
    void a_click_on_a_list_during_the_save() {
        Scene run(Scenes[0]);
        QVERIFY(run.Open());
        auto& window = static_cast<DXSTATION&>(run.Window());
        auto* page = dynamic_cast<Control_Host*>(window.Page_Window(Page_Allgemein));
        QVERIFY(page);
        auto* list = page->Control<QComboBox>(QStringLiteral("cbBaudrate"));
        QVERIFY(list && list->isVisible() && list->count() > 1);
        list->setCurrentIndex(0);
        int saves = 0;
        Save_With_Input(window, Read::In_Time, 2, 1, saves, [list] {
            Click_At(list->mapToGlobal(list->rect().center()));
            for (const quint32 key : {Down, Escape}) {
                display_input::Key(key, true);
                display_input::Key(key, false);
            }
        });
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(saves, 1);
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(window.isVisible());
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(window.focusWidget(), list);
    }

    // During the same save, a notch of the wheel over "Timeout" turns it on, as at rest, and gives
    // it the focus: Down struck after it moves on in the list. A click on "Werksdefinition", greyed
    // before the save, does nothing, as at rest: Space struck after it reaches "Speichern", which
    // saves again.
    void a_wheel_or_a_greyed_click_during_the_save_data() {
        QTest::addColumn<bool>("late");
        QTest::addColumn<bool>("wheel"); // else the click
        QTest::newRow("a wheel turn over Timeout, then Down") << false << true;
        QTest::newRow("read late: a wheel turn over Timeout, then Down") << true << true;
        QTest::newRow("a click on greyed Werksdefinition, then Space") << false << false;
        QTest::newRow("read late: a click on greyed Werksdefinition, then Space") << true << false;
    }
    void a_wheel_or_a_greyed_click_during_the_save() {
        QFETCH(bool, late);
        QFETCH(bool, wheel);
        Scene run(Scenes[0]);
        QVERIFY(run.Open());
        auto& window = static_cast<DXSTATION&>(run.Window());
        auto* page = dynamic_cast<Control_Host*>(window.Page_Window(Page_Allgemein));
        QVERIFY(page);
        auto* timeout = page->Control<QComboBox>(QStringLiteral("cbTimeout"));
        QVERIFY(timeout && timeout->isVisible());
        timeout->setCurrentIndex(timeout->findText(QStringLiteral("3 sec")));
        QWidget* greyed = window.Control(QStringLiteral("chkWerksdefinition"));
        QVERIFY(greyed && greyed->isVisible() && !greyed->isEnabled());
        QWidget* aim = wheel ? static_cast<QWidget*>(timeout) : greyed;
        const QPoint at = aim->mapToGlobal(aim->rect().center());
        int saves = 0;
        Save_With_Input(window, late ? Read::Late : Read::In_Time, 1, 1, saves, [&] {
            // The display's wheel: its fifth button, a notch towards the user.
            display_input::Button(at, wheel ? 5 : 1, true);
            display_input::Button(at, wheel ? 5 : 1, false);
            display_input::Key(wheel ? Down : Space, true);
            display_input::Key(wheel ? Down : Space, false);
        });
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(saves, wheel ? 1 : 2);
        QCOMPARE(timeout->currentText(), wheel ? QStringLiteral("5 sec") : QStringLiteral("3 sec"));
        QCOMPARE(window.focusWidget(), wheel ? static_cast<QWidget*>(timeout)
                                             : window.Control(QStringLiteral("cmdSave")));
    }

    // A click and a key given during an action that has no dispatch left once the display has
    // them: the program reads them only after its last step. By the display's times they came
    // during it: the click on the button presses nothing, nor does the Space after it.
    void a_click_read_after_the_action() {
        QDialog window;
        auto* field = new QLineEdit(&window);
        auto* start = new QPushButton(QStringLiteral("Start"), &window);
        auto* next = new QPushButton(QStringLiteral("Weiter"), &window);
        field->setGeometry(10, 10, 120, 24);
        start->setGeometry(10, 40, 100, 24);
        next->setGeometry(10, 70, 100, 24);
        window.resize(200, 110);
        QVERIFY(Show_Active(window));
        start->setFocus();
        int presses = 0;
        for (QPushButton* button : {start, next})
            QObject::connect(button, &QPushButton::clicked, [&presses] { ++presses; });
        qint32 busy = 0;
        {
            const Window_Action action(&window, busy, {field, start, next});
            Click_At(next->mapToGlobal(next->rect().center()));
            display_input::Type(" ");
            display_input::Sync();
        }
        QTest::qWait(500);
        QCOMPARE(presses, 0);
        QCOMPARE(window.focusWidget(), start);
    }

    // A form the user's click opened shows a box at the first letter typed into it, the letter
    // struck at once after the click, while the form was not there yet. A run of Returns goes on
    // after it, a key every 500 ms, each well within the box's grace of the one before, to past the
    // grace after the box was drawn: none of them answers it. Return struck past the grace after
    // the run answers it.
    void box_in_a_form_during_a_run_of_typing() {
        constexpr int Grace_Ms = 2500;
        constexpr int Run_Apart_Ms = 500;
        QStyleHints* hints = QGuiApplication::styleHints();
        const int platform_grace = hints->mouseDoubleClickInterval();
        hints->setMouseDoubleClickInterval(Grace_Ms);
        const auto restore = qScopeGuard(
            [hints, platform_grace] { hints->setMouseDoubleClickInterval(platform_grace); });
        Opening_Window opening(QStringLiteral("Name"), Checked_Name_Form::Show);
        QVERIFY(Show_Active(opening.window));
        const Scoped_Service<Msg_Box_Fn> real_boxes(Msg_Box_Service(), Real_Box());
        Install_Window_Watches();
        const Left_Open left_open(3 * Input_Wait_Ms);
        QPointer<QMessageBox> box;
        bool struck = false; // the Return after the run
        bool run_answered = false;
        bool answered = false;
        bool box_shown = false;
        const Event_Spy shown(QEvent::Show, [&](QObject* target) {
            auto* shown_box = qobject_cast<QMessageBox*>(target);
            if (box || !shown_box)
                return;
            box = shown_box;
            box_shown = true;
            QObject::connect(box, &QDialog::finished, [&] {
                (struck ? answered : run_answered) = true;
                // The form has done its part.
                QTimer::singleShot(0, qApp, [] {
                    if (auto* form = qobject_cast<Form*>(QApplication::activeModalWidget()))
                        Close_Form(form, 0);
                });
            });
        });
        Hand hand;
        QTimer script;
        QObject::connect(&script, &QTimer::timeout, [&] {
            if (!box || !hand.Done())
                return;
            script.stop();
            // The grace is counted on the display's clock: from the last key of the run as the
            // display stamped it, which a busy display may do well after it was sent.
            display_input::Sync();
            QTimer::singleShot(Grace_Ms + 300, box, [&struck] {
                struck = true;
                Strike(u'\r');
                display_input::Flush();
            });
        });
        script.start(50);
        display_input::Click(opening.button);
        hand.Type_From(QStringLiteral("x") + QString(8, u'\r'), Key_Apart_Ms, Run_Apart_Ms);
        QTRY_VERIFY_WITH_TIMEOUT(hand.Done() && !QApplication::activeModalWidget(),
                                 4 * Input_Wait_Ms);
        QVERIFY2(!left_open.seen, struck      ? "the box stayed open past the Return after the run"
                                  : box_shown ? "the Return after the run was never struck"
                                              : "the form showed no box");
        QVERIFY2(!run_answered, "a key of the run answered the box");
        QVERIFY(answered);
    }
};

int main(int argc, char** argv) {
    return Run_On_Virtual_Display<Tst_Form_Keys_X11>(argc, argv);
}

#include "tst_form_keys_x11.moc"
