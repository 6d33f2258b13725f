#pragma once

// The station commands that carry no record, and the two transfers every block command uses.
// All take an open link and leave it open; none shows anything.

#include <QByteArray>
#include <QtGlobal>

struct KVKommunikationsStruktur;

// Complete packet data, code included. The ACK value of the last try: 2 when accepted.
qint32 DX_SendKonfiguration(KVKommunikationsStruktur& link, const QByteArray& data);
// Complete request, code included. 1 with the reply's data in reply, else 0.
qint32 DX_GetKonfiguration(KVKommunikationsStruktur& link, const QByteArray& request,
                           QByteArray& reply);

// 1 when the logger acknowledged, else 0. After a restart, reset or stop the callers send
// nothing more and close the link. Restart and stop wait twice TimeOut for each reply.
qint32 DX_Restart(KVKommunikationsStruktur& link);
qint32 DX_Reset(KVKommunikationsStruktur& link);
qint32 DX_Clear_CF(KVKommunikationsStruktur& link);
qint32 DX_Terminate_KV(KVKommunikationsStruktur& link);
qint32 DX_Write_CFG(KVKommunikationsStruktur& link);
