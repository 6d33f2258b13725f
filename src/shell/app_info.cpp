/*
 * Fills the shared App_Info record with fixed texts, version numbers and the program folder;
 * before Init_App_Info runs, its texts are empty and its versions zero.
 */
#include "shell/app_info.h"

#include "platform/program_folder.h"

App_Info_Record App_Info;

void Init_App_Info() {
    App_Info.Company_Name = QStringLiteral("KORVEL Service");
    App_Info.File_Description = QStringLiteral("Configuration Tool for KORVEL");
    App_Info.Product_Name = QStringLiteral("KORVEL_Zentaro");
    App_Info.Copyright = QStringLiteral("Copyright (C) KORVEL Service");
    App_Info.Product_Version = {1, 5, 8, 1};
    App_Info.File_Version = {1, 5, 8, 9};
    App_Info.Program_Folder = Program_Folder();
}
