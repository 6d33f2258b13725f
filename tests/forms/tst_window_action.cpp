// One action of a window: its inputs closed for its length and given back as they were or as the
// action set them, one action at a time, no stop request outliving it, and a close that came
// meanwhile heeded at its end unless a job on the link ended by it.
#include "forms/window_action.h"
#include "platform/program_state.h"

#include <QCloseEvent>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// A window whose close waits for its running action, as the program's windows route it.
class Action_Window : public QDialog {
public:
    qint32 busy = 0;
    int closes = 0; // the close handler's runs that closed the window

protected:
    void closeEvent(QCloseEvent* event) override {
        if (Window_Action::Defer_Close(this)) {
            event->ignore();
            return;
        }
        // The inputs are back when the close that waited runs.
        QVERIFY(open_input->isEnabled());
        ++closes;
        event->accept();
    }

public:
    QLineEdit* open_input = new QLineEdit(this);
    QPushButton* closed_input = new QPushButton(this);
};

} // namespace

class Tst_Window_Action : public QObject {
    Q_OBJECT

private slots:
    void init() {
        Link_Busy = 0;
        Abort_Flag = 0;
    }

    void holds_the_inputs_and_gives_them_back() {
        Action_Window window;
        window.closed_input->setEnabled(false);
        Abort_Flag = 1; // left from before: not this action's stop
        {
            const Window_Action action(&window, window.busy,
                                       {window.open_input, window.closed_input, nullptr});
            QVERIFY(action.Owns());
            QCOMPARE(window.busy, 1);
            QCOMPARE(Abort_Flag, 0);
            QVERIFY(!window.open_input->isEnabled());
            QVERIFY(!window.closed_input->isEnabled());
            // A second action of the window does nothing, its inputs included.
            const Window_Action second(&window, window.busy, {window.open_input});
            QVERIFY(!second.Owns());
        }
        QCOMPARE(window.busy, 0);
        QVERIFY(window.open_input->isEnabled());
        QVERIFY(!window.closed_input->isEnabled());
    }

    void what_the_action_opens_or_closes_waits_for_its_end() {
        Action_Window window;
        window.closed_input->setEnabled(false);
        {
            const Window_Action action(&window, window.busy,
                                       {window.open_input, window.closed_input});
            Set_Input_Enabled(window.open_input, false);
            Set_Input_Enabled(window.closed_input, true);
            QVERIFY(!window.closed_input->isEnabled());
        }
        QVERIFY(!window.open_input->isEnabled());
        QVERIFY(window.closed_input->isEnabled());
        // At rest the change is made at once.
        Set_Input_Enabled(window.open_input, true);
        QVERIFY(window.open_input->isEnabled());
    }

    void a_close_during_the_action_data() {
        QTest::addColumn<bool>("on_the_link"); // a job on the link runs as the close comes
        QTest::addColumn<bool>("closed");
        QTest::newRow("no job on the link: closed after the action") << false << true;
        QTest::newRow("the job on the link ends by it: the window stays") << true << false;
    }
    void a_close_during_the_action() {
        QFETCH(bool, on_the_link);
        QFETCH(bool, closed);
        Action_Window window;
        window.show();
        {
            const Window_Action action(&window, window.busy, {window.open_input});
            Link_Busy = on_the_link ? 1 : 0;
            window.close();
            QVERIFY(window.isVisible());
            QCOMPARE(Abort_Flag, 1);
            // The job's guard clears the stop it ended by.
            if (on_the_link) {
                Link_Busy = 0;
                Abort_Flag = 0;
            }
        }
        QCOMPARE(window.closes, closed ? 1 : 0);
        QCOMPARE(window.isVisible(), !closed);
        QCOMPARE(Abort_Flag, 0);
        QCOMPARE(window.busy, 0);
    }
};

QTEST_MAIN(Tst_Window_Action)
#include "tst_window_action.moc"
