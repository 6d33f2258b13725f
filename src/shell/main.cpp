/*
 * Prepares Qt and installs the widget services and maintenance windows before WinMain runs, which
 * gets the arguments as one text and supplies the exit code.
 */
#include "forms/widget_services.h"
#include "maintenance/frmmodem.h"
#include "maintenance/maintenance_windows.h"
#include "shell/win_main.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Install_Widget_Services();
    Install_FRMMODEM();
    Install_Maintenance_Windows();
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst(); // the program itself
    return WinMain(arguments.join(QLatin1Char(' ')));
}
