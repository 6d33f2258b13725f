#pragma once

#include <QtGlobal>

// op 0 opens the three data files, connecting first in server mode; any other op closes them
// (and disconnects). err is 0 on success; on failure 1 with op 98 (connect failed) or 99 (a
// file did not open), after a message box.
void Open_Close_TDF(qint32& op, qint32& err);

// Drops the server connection and tries to open everything anew within the reconnect limit;
// a box tells the user when it gives up.
void TTDS_Reconnect();
