#pragma once

#include <QtGlobal>

struct KVKommunikationsStruktur;
class QWidget;

// Opens the link the record describes. Serial (ComPort above 0): the handle (= ComPort), 0 on
// failure; TCP (ComPort 0): 0, -99 on failure, a stop during the lookup of a host name included;
// no port (ComPort below 0): opens nothing and gives 0. A result equal to ComPort is an open link.
qint32 OpenComPort(KVKommunikationsStruktur& link);
// The one judgement of an open: true when OpenComPort's result equals ComPort as it was before.
// An open judged failed closes whatever it opened before it returns, so that nothing stays taken.
bool Open_Link_Quietly(KVKommunikationsStruktur& link);
// Opens the link; when it does not, the port-error box owned by owner, unless a stop asked for
// during the open ended it (then stopped, when given, is set). True when it is open.
bool Open_Link(KVKommunikationsStruktur& link, QWidget* owner, bool* stopped = nullptr);
// Closing a closed link does nothing.
void CloseComPort(KVKommunikationsStruktur& link);
