#include "shell/start_up.h"

#include "forms/form.h"
#include "forms/form_help.h"
#include "forms/qt_translation.h"
#include "platform/dates.h"
#include "platform/named_mutex.h"
#include "platform/program_state.h"
#include "platform/services.h"
#include "platform/str.h"
#include "platform/ttds/ttds_server_address.h"
#include "platform/workplace_files.h"
#include "records/tdf_files.h"
#include "records/tdf_open.h"
#include "shell/app_info.h"
#include "shell/dxstart.h"
#include "shell/frmsplash.h"
#include "shell/language_choice.h"
#include "shell/main_menu.h"
#include "shell/menu_commands.h"
#include "shell/port_list.h"
#include "shell/settings_files.h"
#include "shell/start_modes.h"
#include "tables/init_global_array.h"

namespace {

void Set_Language_Paths() {
    const QString folder = App_Info.Program_Folder;
    Help_File = Is_German() ? folder + QStringLiteral("KORVEL.CHM")
                            : folder + Current_Language + QStringLiteral(".CHM");
    Language_File = folder + Current_Language + QLatin1String(Language_File_Ending);
}

void Clear_Modes() {
    ExtDAC_Mode = 0;
    InHouse_Mode = 0;
    SuperUser_Mode = 0;
    Lab_Mode = 0;
    No_Splash = 0;
    PowerSwitch_Mode = 0;
    Master_Mode = 0;
}

// False after telling the user, when the data files or the record server cannot be opened.
bool Open_Data_Files() {
    Init_TDF_Table();
    qint32 op = 0;
    qint32 err = 0;
    Open_Close_TDF(op, err);
    if (err == 0)
        return true;
    // The data store has shown its own message; this one carries its code, 98 or 99.
    Msg_Box(QStringLiteral("ERROR File System ") + Str(op), QString());
    return false;
}

} // namespace

qint32 DXSTART_WM_CREATE(Form* window, qint32) {
    // Another instance's mutex is shared. One that cannot be made at all leaves 0, and every
    // data-store call then goes ahead without the lock, as after a time-out.
    TTDS_Mutex = Create_Named_Mutex(QLatin1String(TTDS_Mutex_Name));
    Language_Change = GetSetLanguage(0) == 0 ? 1 : 0;
    Load_Qt_Translation(Current_Language);
    Missing_Text_Marker = QStringLiteral("§§§§§§");
    Set_Language_Paths();
    if (!Is_German())
        Load_Menu_Language();
    Clear_Modes();
    Base_Title = window->windowTitle();
    Init_Unix_Epoch();
    Build_Port_List();
    Busy_Cursor_Flag = 0;
    Abort_Flag = 0;
    Exit_Active = 0;
    Data_Directory = App_Info.Program_Folder;
    if (!Data_Directory.endsWith(QLatin1Char('/')) && !Data_Directory.endsWith(QLatin1Char('\\')))
        Data_Directory += QLatin1Char('/');
    Init_Server_Address();
    Read_Start_Modes(window);
    if (No_Splash == 0)
        FRMSPLASH_Show(window, 1, 0);
    TTDS_Connection = 0;
    TTDS_Quiet = 0;
    Debug_Mode = Has_Switch("DEBUG") ? 1 : 0;
    Init_Global_Array();
    if (!Open_Data_Files()) {
        Close_Form(window, 0);
        return 0;
    }
    GetSetCSV(0);
    GetSetArbeitsplatz(0);
    if (SuperUser_Mode == 1) {
        Show_mnuMasterModus();
        Show_MasterMode_Menu();
    }
    if (PowerSwitch_Mode == 1)
        Show_PowerSwitch_Menu();
    return 0;
}
