#pragma once

// What a window makes sure of before it works on a logger: no critical error, a firmware it can
// configure, and, for the value windows, that the logger on the line is the station chosen on
// the PC. Every box is owned by the window passed in.

#include <QByteArrayView>
#include <QtGlobal>

class QWidget;
struct KVKommunikationsStruktur;

// 1 when the logger reports no critical error; else a box with the error's text and 0 (also when
// it did not answer; no box when Abort_Flag stopped the request). The link must be open.
qint32 DX_Check_KORVEL_MsgBox(KVKommunikationsStruktur& link, QWidget* owner);

// 0 for a KORVEL firmware below version 2, which the program can configure; else a box and 1,
// and the caller sends or fetches nothing.
qint32 Check_Logger_Type(QWidget* owner, QByteArrayView designation);

// Opens the link to Current_Station, checks the logger and runs the work procedure registered for
// mode (station_jobs.h) on it, then closes the link. When the port does not open: the port-error
// box, and the calling window is closed with 0. It runs inside the caller's Link_Guard, which
// holds Link_Busy and Abort_Flag for it.
void Do_Get_Station(QWidget* owner, qint32 mode);
