#pragma once

// The work procedures that Do_Get_Station hands an open, checked link to belong to the live and
// mean-value windows above this layer; they register here at start, by the mode their windows
// pass. The same goes for closing the window that called it when the port does not open.

#include "platform/service.h"

#include <QtGlobal>
#include <functional>

class QWidget;
struct KVKommunikationsStruktur;

inline constexpr qint32 Mode_MomentanWert = 1;   // Do_MomentanWert: instant values, wind data
inline constexpr qint32 Mode_MittelWert = 2;     // Do_MittelWert: a period into a CSV file
inline constexpr qint32 Mode_LastMittelWert = 4; // Do_LastMittelWert
inline constexpr qint32 Mode_RohWert = 5;        // Do_RohWert
inline constexpr qint32 Mode_ONOFFWert = 6;      // Do_ONOFFWert: the power-socket test cycle

using Station_Work = std::function<void(KVKommunikationsStruktur& link)>;

// False, registering nothing, for a mode that has no work procedure. An empty work removes one.
bool Register_Station_Work(qint32 mode, Station_Work work);
// Empty for a mode without a registered work procedure.
Station_Work Station_Work_For(qint32 mode);

// Close_Form of the form framework: ends the window's loop with the value.
using Close_Window_Fn = std::function<void(QWidget* window, qint32 value)>;
Service<Close_Window_Fn>& Close_Window_Service();
void Close_Calling_Window(QWidget* window, qint32 value);
