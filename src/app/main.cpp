/*
 * Creates the Qt application, installs the program's parts and hands the arguments to WinMain as
 * one blank-separated string.
 */
#include "app/install_program.h"
#include "app/win_main.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Install_Program();
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst(); // the program itself
    return WinMain(arguments.join(QLatin1Char(' ')));
}
