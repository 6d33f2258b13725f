// Return on a focused push button presses it, in every window of the program, as Space does: each
// window's closing control, or where it has none the button that ends it, focused and Return given
// as the window system gives it, ends the window. Before, Return reached the window only as its
// command 1, which none of these buttons is.
#include "app/install_program.h"
#include "forms/box/closed_forms.h"
#include "owned_windows.h"
#include "registered_windows.h"
#include "shell/tst_start_fixture.h"
#include "shell/window_registry.h"
#include "support/dialog_driver.h"
#include "support/service_hooks.h"
#include "support/window_system_keys.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QStyleHints>

namespace {

// The windows without a closing control, and the button that ends each. The master mode's OK is
// its command 1 already; the others have no button that ends them without a choice made first.
struct Ending_Button {
    const char* form;
    const char* button;
};

constexpr Ending_Button Ending_Buttons[] = {
    {"DXARBEITSPLATZ", "cmdOK"}, {"DXCSV", "cmdClose"}, {"DXDETAILS", "cmdOK"}};

QStringList Buttons_Of(const Window_Row& row) {
    const QStringList closing = QString::fromLatin1(row.closing).split(u' ', Qt::SkipEmptyParts);
    if (!closing.isEmpty())
        return closing;
    for (const Ending_Button& ending : Ending_Buttons)
        if (qstrcmp(ending.form, row.form) == 0)
            return {QString::fromLatin1(ending.button)};
    return {};
}

// The first of names that the window shows open; the splash shows its close button only after its
// first ten seconds.
QPushButton* Shown_Button(Form& window, const QStringList& names) {
    auto* splash = qobject_cast<FRMSPLASH*>(&window);
    for (int tick = 0; tick < 30; ++tick) {
        for (const QString& name : names) {
            auto* button = qobject_cast<QPushButton*>(window.Control(name));
            if (button && button->isVisible() && button->isEnabled())
                return button;
        }
        if (!splash)
            break;
        splash->FRMSPLASH_TIMER1_WM_TIMER();
    }
    return nullptr;
}

void Return_Ends(Form& window, const QStringList& names) {
    // The user's keys go to the window the window system made active.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QPushButton* button = Shown_Button(window, names);
    QVERIFY2(button, qPrintable(names.join(u' ')));
    button->setFocus();
    QCOMPARE(window.focusWidget(), button);
    int clicks = 0;
    QObject::connect(button, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    window_system::Give_Key(window, u'\r');
    const QWidget* focus = window.focusWidget();
    const QWidget* modal = QApplication::activeModalWidget();
    QVERIFY2(Is_Closed_Form(&window),
             qPrintable(QStringLiteral("clicks %1, focus %2, modal %3, active %4")
                            .arg(clicks)
                            .arg(focus ? focus->objectName() : QStringLiteral("-"),
                                 modal ? modal->objectName() : QStringLiteral("-"))
                            .arg(window.isActiveWindow())));
}

} // namespace

class Tst_Return_On_Buttons : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        Install_Program();
        // A window in its own loop takes a key on its buttons only past a grace after it was
        // drawn; a wait for it would let a live window's timer start its work loop first, so the
        // rows run without one.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
    }

    // Opened by name from the main window, as the menu opens it.
    void registered_windows_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<QStringList>("buttons");
        for (const Window_Row& row : Registered_Windows)
            if (!Buttons_Of(row).isEmpty())
                QTest::newRow(row.form)
                    << QString::fromLatin1(row.form) << row.boxes << Buttons_Of(row);
    }
    void registered_windows() {
        QFETCH(QString, form);
        QFETCH(int, boxes);
        QFETCH(QStringList, buttons);
        Start_Home start;
        start.boxes.expect(boxes);
        DXSTART* main_window = start.Start(QStringLiteral("NOSS"));
        // A window that asks for a file first gets none.
        File_Dialog_Hook file;
        VERIFY_DIALOG(Drive_Dialog([&] { Open_Window(form, main_window); },
                                   [&](Form* window) { Return_Ends(*window, buttons); },
                                   Form_Window_Name(form)));
    }

    void windows_other_windows_open_data() {
        QTest::addColumn<int>("index");
        for (int index = 0; index < int(std::size(Owned_Windows)); ++index)
            if (!Buttons_Of(Owned_Windows[index].row).isEmpty())
                QTest::newRow(Owned_Windows[index].row.form) << index;
    }
    void windows_other_windows_open() {
        QFETCH(int, index);
        const Owned_Window& owned = Owned_Windows[index];
        Start_Home start;
        const std::unique_ptr<Form> window = owned.make();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        Return_Ends(*window, Buttons_Of(owned.row));
    }
};

QTEST_MAIN(Tst_Return_On_Buttons)
#include "tst_return_on_buttons.moc"
