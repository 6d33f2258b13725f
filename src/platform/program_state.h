#pragma once

// Program-wide state that the start-up sets and every layer reads. It lives this low because the
// lookup tables, the records and the link read it; the shell owns and sets it.

#include "platform/named_mutex.h"

#include <QString>
#include <QtGlobal>

// Language
extern QString Current_Language; // upper-cased, trimmed; "DEUTSCH" = built-in texts, "" = none yet
// The built-in German texts, not the language file: Current_Language is "DEUTSCH" (case counts).
bool Is_German();
extern QString Language_File; // program folder + Current_Language + ".INI"
extern QString Missing_Text_Marker;

// Data files and the record server
extern QString Data_Directory; // program folder, ending in a separator
extern QString Server_Address;
extern qint32 Server_Port;
extern Mutex_Handle TTDS_Mutex;

// Modes
extern qint32 Server_Mode;
extern qint32 Debug_Mode;
extern qint32 InHouse_Mode;
extern qint32 SuperUser_Mode;
extern qint32 Master_Mode;
extern qint32 Lab_Mode;
extern qint32 ExtDAC_Mode;
extern qint32 PowerSwitch_Mode;

// Jobs
extern qint32 Abort_Flag;
extern qint32 Link_Busy;
extern qint32 Station_Busy;
extern qint32 Busy_Cursor_Flag;

// Editing state shared by windows
extern qint32 New_Mode;         // 1 while an editor creates a new definition
extern qint32 Filling_Controls; // 1 while a host fills controls by program: change handlers return
extern qint32 Modem_Busy;       // 1 while the modem editor's New, Save or Erase runs

// The PC's ports: entry 0 is TCP/IP (number 0), then the COM ports by number; free entries hold
// number 999 and blanks.
#pragma pack(push, 1)
struct Port_Entry {
    qint32 Number;
    char Name[40];
};
#pragma pack(pop)
static_assert(sizeof(Port_Entry) == 44);

constexpr int Port_List_Size = 257;
extern Port_Entry Port_List[Port_List_Size];
extern qint32 Port_List_Last;
