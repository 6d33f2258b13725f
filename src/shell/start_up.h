#pragma once

// The start-up of the program, run while the main window is created and before it is shown:
// lock, language, modes, splash, lookup tables, data files, settings and menu states. It reads
// the environment (ID, KORVEL_SERVER, KORVEL_NETWORK_DIR), Command_Line and App_Info's folder.

#include <QtGlobal>

class Form;

inline constexpr char TTDS_Mutex_Name[] = "TTDS_Mutex_KORVEL_Cmd";

// Always 0. When the data files cannot be opened it tells the user, closes the window and stops.
qint32 DXSTART_WM_CREATE(Form* window, qint32 user_value);
