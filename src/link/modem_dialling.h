#pragma once

// Dialling a Hayes-type or GSM modem on the serial port of a link record when it has no carrier.
// Progress goes to the dialling-status window (modem_window.h). Its loops ask the one stop test,
// which dispatches window messages first, so a Stop or Close ends the dialling at any time.

#include <QByteArray>
#include <QtGlobal>

struct KVKommunikationsStruktur;

// result 1 when the carrier was there at the call or the modem answered CONNECT; callers pass 0
// in. Clears Abort_Flag first. Works on a copy of the record whose TimeOut is 5.
void ModemAnwahl(KVKommunikationsStruktur& link, qint32& result);

// The steps of a dialling, each on the working copy.
void Anruf(KVKommunikationsStruktur& link, qint32& result);
// error 1 when an initialisation text could not be written.
void ModemInitialisierung(KVKommunikationsStruktur& link, qint32& error);
// error 1 when the dial text could not be written.
void Modem_Dial(KVKommunikationsStruktur& link, qint32& error);
// 1 when the answer within ConnectTimeOut holds "CONNECT", else 0.
qint32 GetConnect(KVKommunikationsStruktur& link);
void Redial_Countdown(KVKommunikationsStruktur& link);
void Modem_HangUp(KVKommunikationsStruktur& link);

// 0, 1021 or 1996.
qint32 V24ModemSenden(KVKommunikationsStruktur& link, const QByteArray& text);
// Reads until end_mark (unless empty) arrives within seconds (0: TimeOut). 0, 1022 or 1996; the
// answer keeps what arrived in every case.
qint32 V24ModemEmpfang(KVKommunikationsStruktur& link, QByteArray& answer,
                       const QByteArray& end_mark, qint32 seconds);
