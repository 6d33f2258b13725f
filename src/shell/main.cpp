#include "forms/widget_services.h"
#include "maintenance/frmmodem.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Install_Widget_Services();
    Install_FRMMODEM();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("KORVEL_Cmd"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
