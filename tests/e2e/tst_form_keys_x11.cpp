// What the user types at once after the click that opens a form, on a virtual X display: the click
// and the keys as a hand gives them, through the display's test extension, a key every 30 ms from
// the click on, stamped with the display's own times and read by Qt's X11 platform. The keys come
// while the program makes the form, before the display gives it the focus or within its first
// moments; every one reaches the form, in order, and does there what it does at rest: letters go
// into its field, Return presses what it presses. A key held down on a focused button presses it
// once, however the display's repeats reach the program.
#include "datafiles/dxexport.h"
#include "forms/window_action.h"
#include "keys_after_new.h"
#include "platform/program_state.h"
#include "shell/dxmastermodus.h"
#include "shell/menu_commands.h"
#include "support/dispatch_points.h"
#include "support/display_input.h"
#include "support/event_spy.h"
#include "support/master_password.h"
#include "support/program_boxes.h"
#include "support/service_hooks.h"
#include "support/test_files.h"
#include "support/virtual_display.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

using namespace keys_after_new;

namespace {

constexpr quint32 Return = 0xff0d;
constexpr int Key_Apart_Ms = 30;
// A display takes what it is sent at once; the bound only keeps a lost key from hanging the row.
constexpr int Input_Wait_Ms = 10000;

// A left click on widget, then text typed a key every 30 ms from 30 ms after the click on; '\r'
// is Return.
class Hand {
public:
    void Click_Then_Type(const QWidget& widget, const QString& text) {
        display_input::Click(widget);
        for (qsizetype i = 0; i < text.size(); ++i) {
            auto& key = keys_.emplace_back(std::make_unique<QTimer>());
            key->setSingleShot(true);
            QObject::connect(key.get(), &QTimer::timeout, [character = text.at(i)] {
                if (character == u'\r') {
                    display_input::Key(Return, true);
                    display_input::Key(Return, false);
                } else {
                    display_input::Type(QString(character).toLatin1().constData());
                }
                display_input::Flush();
            });
            key->start(static_cast<int>(i + 1) * Key_Apart_Ms);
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
    Left_Open() {
        QTimer::singleShot(Input_Wait_Ms, &context_, [this] {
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

} // namespace

class Tst_Form_Keys_X11 : public QObject {
    Q_OBJECT

private slots:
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
        Install_Box_Gate();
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
        QWidget window;
        window.resize(300, 120);
        QPushButton ask(QStringLiteral("Master-Modus"), &window);
        ask.setGeometry(20, 20, 200, 40);
        QObject::connect(&ask, &QPushButton::clicked, &window,
                         [&window] { DXMASTERMODUS_Show(&window, 0, 0); });
        QVERIFY(Show_Active(window));
        const Scoped_Service<Msg_Box_Fn> real_boxes(Msg_Box_Service(), Real_Box());
        Install_Box_Gate();
        Msg_Box_Hook boxes; // "Ungültiges Passwort!" would fail the row
        const Left_Open left_open;
        Hand hand;
        hand.Click_Then_Type(ask, Right_Password().toLower() + u'\r');
        QTRY_VERIFY_WITH_TIMEOUT(hand.Done() && !QApplication::activeModalWidget(),
                                 2 * Input_Wait_Ms);
        QVERIFY2(!left_open.seen, "the password form stayed open");
        QCOMPARE(Master_Mode, 1);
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
};

int main(int argc, char** argv) {
    return Run_On_Virtual_Display<Tst_Form_Keys_X11>(argc, argv);
}

#include "tst_form_keys_x11.moc"
