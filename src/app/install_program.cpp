#include "app/install_program.h"

#include "forms/widget_services.h"
#include "maintenance/maintenance_windows.h"
#include "shell/shell_windows.h"

void Install_Program() {
    Install_Widget_Services();
    Install_Shell_Windows();
    Install_Maintenance_Windows();
}
