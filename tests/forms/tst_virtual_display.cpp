// The virtual display that the X11 rows run on: a real server, its own input, its own times.
#include "support/display_input.h"
#include "support/virtual_display.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {
// An upper limit, not a fixed delay: the input comes back through the display server at its own
// pace, and the waits end as soon as the result is there.
constexpr int Input_Wait_Ms = 5000;
}

class Tst_Virtual_Display : public QObject {
    Q_OBJECT

private slots:
    void typing_and_a_click_reach_the_window_with_the_displays_times() {
        // On another platform plugin the window would not be on the X server that the input is
        // sent to.
        QVERIFY(QGuiApplication::platformName() == QLatin1String("xcb"));
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* field = new QLineEdit(&window);
        auto* button = new QPushButton(QStringLiteral("OK"), &window);
        layout->addWidget(field);
        layout->addWidget(button);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());

        ulong typed_at = 0;
        class Times : public QObject {
        public:
            explicit Times(ulong& at) : at_(at) {}
            bool eventFilter(QObject*, QEvent* event) override {
                // Each key press overwrites the last, so the time of the latest one remains.
                if (event->type() == QEvent::KeyPress)
                    at_ = static_cast<QKeyEvent*>(event)->timestamp();
                // Passes the event on; returning true would keep the characters from the field.
                return false;
            }
            ulong& at_;
        } times(typed_at);
        field->installEventFilter(&times);
        display_input::Type("Copy1 x");
        display_input::Flush();
        QTRY_COMPARE_WITH_TIMEOUT(field->text(), QStringLiteral("Copy1 x"), Input_Wait_Ms);
        // Still 0 if no key press came or if it carried no time.
        QVERIFY(typed_at != 0);

        int clicks = 0;
        QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
        // The display knows screen positions only, not widget ones.
        const QPoint on_button = button->mapToGlobal(button->rect().center());
        display_input::Button(on_button, 1, true);
        display_input::Button(on_button, 1, false);
        display_input::Flush();
        QTRY_COMPARE_WITH_TIMEOUT(clicks, 1, Input_Wait_Ms);
    }
};

// Takes the place of QTEST_MAIN, as the test needs the virtual display to run on.
int main(int argc, char** argv) {
    return Run_On_Virtual_Display<Tst_Virtual_Display>(argc, argv);
}

#include "tst_virtual_display.moc"
