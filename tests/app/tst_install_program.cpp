// The program's start: the menu greys every item whose window nobody registered, and
// Install_Program registers each window library's windows, so the same items open them.
#include "app/install_program.h"
#include "shell/tst_start_fixture.h"
#include "support/dialog_driver.h"

namespace {
// The items that open a window: the maintenance windows and the shell's own.
const QList<std::pair<int, QString>> Window_Items = {
    {6012, "DXRESET"},         {6013, "DXRESTART"}, {6014, "DXCLEARCF"},
    {6015, "DXCRITICALERROR"}, {6026, "DXCLOCK"},   {6024, "DXARBEITSPLATZ"},
    {6029, "DXCSV"},           {6032, "DXINFO"},    {6028, "DXMODEM"},
};
// The main window's own commands need no registry.
const QList<int> Own_Commands = {6033, 6034, 6035};
} // namespace

class Tst_Install_Program : public QObject {
    Q_OBJECT

private slots:
    // Runs first: nothing has installed the program yet in this process.
    void without_install_the_window_items_are_greyed() {
        Start_Home start;
        start.Start(QStringLiteral("NOSS"));

        for (const auto& [item, form] : Window_Items)
            QVERIFY2(!Main_Menu_Item(item)->isEnabled(), qPrintable(form));
        for (int item : Own_Commands)
            QVERIFY(Main_Menu_Item(item)->isEnabled());
        // The command itself opens nothing either.
        const Dialog_Refused<Form> refused;
        DXSTART_WM_COMMAND(6014);
    }

    void after_install_each_item_opens_its_window() {
        Install_Program();
        Start_Home start;
        DXSTART* window = start.Start(QStringLiteral("NOSS"));

        for (const auto& [item, form] : Window_Items) {
            QAction* action = Main_Menu_Item(item);
            QVERIFY2(action->isEnabled(), qPrintable(form));
            QWidget* owner = nullptr;
            VERIFY_DIALOG(Drive_Dialog([action] { action->trigger(); },
                                       [&owner](Form* dialog) { owner = dialog->parentWidget(); },
                                       Form_Window_Name(form)));
            QCOMPARE(owner, static_cast<QWidget*>(window));
        }
        QVERIFY(Form_Exists(window));
    }
};

QTEST_MAIN(Tst_Install_Program)
#include "tst_install_program.moc"
