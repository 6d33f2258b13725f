/*
 * Runs the installers one after another: the look in the current language, the widget services,
 * then each library's windows.
 */
#include "app/install_program.h"

#include "datafiles/datafiles_windows.h"
#include "forms/program_look.h"
#include "forms/widget_services.h"
#include "live/live_windows.h"
#include "maintenance/maintenance_windows.h"
#include "platform/program_state.h"
#include "sensors/sensors_windows.h"
#include "shell/shell_windows.h"
#include "station/station_windows.h"

void Install_Program() {
    // Takes Current_Language as it stands now, before WinMain has run.
    Install_Program_Look(Current_Language);
    Install_Widget_Services();
    Install_Shell_Windows();
    Install_Maintenance_Windows();
    Install_Datafiles_Windows();
    Install_Sensor_Windows();
    Install_Live_Windows();
    Install_Station_Windows();
}
