#include "shell/menu_commands.h"

#include "forms/form.h"
#include "forms/form_help.h"
#include "link/power_socket.h"
#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "platform/named_mutex.h"
#include "platform/program_state.h"
#include "platform/services.h"
#include "platform/ttds/ttds.h"
#include "records/tdf_files.h"
#include "records/tdf_open.h"
#include "shell/dxstart.h"
#include "shell/language_choice.h"
#include "shell/settings_files.h"
#include "shell/window_registry.h"

namespace {

constexpr int Ping_Wait_MSec = 100;
constexpr int Language_Timer_MSec = 500;

struct Menu_Command {
    qint32 id;
    const char* form = nullptr; // a registered window, opened with (main window, modal, 0)
    void (*run)() = nullptr;    // a command of the main window itself
    qint32 exchange_mode = -1;  // 0 or 1: set as Exchange_Mode before the window opens
};

// The call blocks the window until the socket has answered or the connection has failed.
void Switch_Power_Socket(qint32 (*power_socket)(const QString& host)) {
    if (power_socket(Trim_Blanks(Get_Text(ArbeitsplatzRecord.PowerSocket_IP))) == 0)
        Msg_Box(QStringLiteral("Fehler"), QString());
}

void Power_On() {
    Switch_Power_Socket(&PowerSocket_On);
}

void Power_Off() {
    Switch_Power_Socket(&PowerSocket_Off);
}

void Choose_Language() {
    Language_Change = 1;
    Language_Timer_Id = Keep_Alive_Timer;
    // The same identifier: the keep-alive is replaced and does not come back.
    if (Main_Window)
        Main_Window->Set_Timer(Keep_Alive_Timer, Language_Timer_MSec);
}

void Open_Help_File() {
    Show_Help(Help_File, 0);
}

constexpr Menu_Command Commands[] = {
    {.id = 6001, .form = "DXMOMENTAN"},                   // Momentanwerte
    {.id = 6002, .form = "DXIPMOMENTAN"},                 // Momentanwerte UDP
    {.id = 6003, .form = "DXROHWERT"},                    // Rohwerte
    {.id = 6004, .form = "DXMITTELWERT"},                 // Mittelwerte
    {.id = 6005, .form = "DXGETLASTMW"},                  // Letzter Mittelwert
    {.id = 6006, .form = "DXREADUSBSTICK"},               // USB Stick auslesen
    {.id = 6007, .form = "DXONOFF"},                      // Power ON / OFF Test
    {.id = 6009, .form = "DXSHOWCSV"},                    // Messdaten anzeigen
    {.id = 6010, .form = "DXSTATUSCODE"},                 // Status-Codes
    {.id = 6012, .form = "DXRESET"},                      // KORVEL Factory Reset
    {.id = 6013, .form = "DXRESTART"},                    // KORVEL Reboot
    {.id = 6014, .form = "DXCLEARCF"},                    // KORVEL Clear Memory
    {.id = 6015, .form = "DXCRITICALERROR"},              // KORVEL Critical Error
    {.id = 6016, .form = "DXEXPORT", .exchange_mode = 1}, // Station Export
    {.id = 6017, .form = "DXIMPORT", .exchange_mode = 1}, // Station Import
    {.id = 6018, .form = "DXEXPORT", .exchange_mode = 0}, // Sensor Export
    {.id = 6019, .form = "DXIMPORT", .exchange_mode = 0}, // Sensor Import
    {.id = 6020, .form = "DXTERMINATE"},                  // KORVEL Terminate
    {.id = 6021, .run = &Power_On},                       // Power ON
    {.id = 6022, .run = &Power_Off},                      // Power OFF
    {.id = 6024, .form = "DXARBEITSPLATZ"},               // Aktuelle Station
    {.id = 6025, .form = "DXSTATION"},                    // KORVEL Konfiguration
    {.id = 6026, .form = "DXCLOCK"},                      // KORVEL Uhr
    {.id = 6027, .form = "DXSENSOR"},                     // Sensor
    {.id = 6028, .form = "DXMODEM"},                      // Modem
    {.id = 6029, .form = "DXCSV"},                        // CSV Format Einstellung
    {.id = 6030, .form = "DXIDENTITAET"},                 // Identität
    {.id = 6031, .form = "DXMASTERMODUS"},                // Master-Modus
    {.id = 6032, .form = "DXINFO"},                       // Info
    {.id = 6033, .run = &Choose_Language},                // Sprache
    {.id = 6034, .run = &Open_Help_File},                 // Hilfe
    {.id = 6035, .run = &Exit_Program},                   // Exit
};

const Menu_Command* Find_Command(qint32 id) {
    for (const Menu_Command& command : Commands)
        if (command.id == id)
            return &command;
    return nullptr;
}

} // namespace

qint32 Language_Timer_Id = 0;
qint32 Exit_Active = 0;
qint32 Exchange_Mode = 0;

qint32 DXSTART_WM_COMMAND(qint32 id) {
    const Menu_Command* command = Find_Command(id);
    if (!command)
        return 0;
    if (command->exchange_mode >= 0)
        Exchange_Mode = command->exchange_mode;
    if (command->form)
        Open_Window(QLatin1String(command->form), Main_Window);
    else
        command->run();
    return 0;
}

bool Has_Menu_Command(qint32 id) {
    const Menu_Command* command = Find_Command(id);
    return command && (!command->form || Window_Registered(QLatin1String(command->form)));
}

void Exit_Program() {
    Exit_Active = 1;
    if (Main_Window)
        Main_Window->Kill_Timer(Keep_Alive_Timer);
    qint32 op = 1;
    qint32 err = 0;
    Open_Close_TDF(op, err);
    Close_Named_Mutex(TTDS_Mutex);
    Close_Form(Main_Window, 0);
}

qint32 Ping_TTDS_Server(QWidget*, qint32) {
    // After the end has begun the connection is closed but its number is still set.
    if (Exit_Active == 1 || Server_Mode != 1 || TTDS_Connection <= 0)
        return 0;
    // A lock that could not be made at the start counts as a time-out, as for the data files.
    const bool locked = TTDS_Mutex != 0;
    if (locked && Wait_Named_Mutex(TTDS_Mutex, Ping_Wait_MSec) == Mutex_Wait::Failed)
        return 0;
    if (TTDS_Connection > 0)
        ttds_Ping(TTDS_Connection);
    if (locked)
        Release_Named_Mutex(TTDS_Mutex);
    return 0;
}
