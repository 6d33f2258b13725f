/*
 * Defines the program-wide variables with the values they hold until start-up sets them, modes and
 * flags all at 0.
 */
#include "platform/program_state.h"

QString Current_Language;

bool Is_German() {
    return Current_Language == QLatin1String("DEUTSCH");
}
QString Language_File;
QString Missing_Text_Marker = QStringLiteral("§§§§§§");

QString Data_Directory;
QString Server_Address;
qint32 Server_Port = 4645;
Mutex_Handle TTDS_Mutex = 0;

qint32 Server_Mode = 0;
qint32 Debug_Mode = 0;
qint32 InHouse_Mode = 0;
qint32 SuperUser_Mode = 0;
qint32 Master_Mode = 0;
qint32 Lab_Mode = 0;
qint32 ExtDAC_Mode = 0;
qint32 PowerSwitch_Mode = 0;

qint32 Abort_Flag = 0;
qint32 Link_Busy = 0;
qint32 Station_Busy = 0;
qint32 Busy_Cursor_Flag = 0;

qint32 New_Mode = 0;
qint32 Filling_Controls = 0;
qint32 Modem_Busy = 0;

// Starts zeroed, so until the list is filled its entries carry number 0, not the 999 of a free
// one.
Port_Entry Port_List[Port_List_Size] = {};
qint32 Port_List_Last = 0;
