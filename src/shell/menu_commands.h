#pragma once

// What the main menu's commands do: a routing table from item identifier to the registered
// window it opens or the main window's own command (power socket, language, help, exit), the end
// of the program, and the record-server keep-alive.

#include <QtGlobal>

class QWidget;

// The timer that brings up the language choice: 0 until the command "Sprache" makes it 1002.
extern qint32 Language_Timer_Id;
// 1 from the moment the end of the program has begun; the start-up clears it.
extern qint32 Exit_Active;
// What the definition export and import windows carry: 1 station definitions, 0 sensor
// definitions. The menu sets it before it opens either window.
extern qint32 Exchange_Mode;

// Runs the command of the item; an item without one does nothing. Always 0.
qint32 DXSTART_WM_COMMAND(qint32 id);

// False for the items whose window is not registered, and for the drop-down headings.
bool Has_Menu_Command(qint32 id);

// The end of the program: stops the keep-alive, closes the data files or the record-server
// connection, closes TTDS_Mutex, closes the main window.
void Exit_Program();

// In server mode with a connection: one ping under TTDS_Mutex. Nothing once the end has begun.
qint32 Ping_TTDS_Server(QWidget* window, qint32 timer_id);
