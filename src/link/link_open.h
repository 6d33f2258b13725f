#pragma once

#include <QtGlobal>

struct KVKommunikationsStruktur;
class QWidget;

// Opens the link the record describes. Serial: the handle (= ComPort), 0 on failure; TCP: 0,
// -99 on failure, a stop during the lookup of a host name included. Callers take a result equal
// to ComPort as an open link.
qint32 OpenComPort(KVKommunikationsStruktur& link);
// Opens the link; when it does not, the port-error box owned by owner, unless a stop asked for
// during the open ended it (then stopped, when given, is set). True when it is open.
bool Open_Link(KVKommunikationsStruktur& link, QWidget* owner, bool* stopped = nullptr);
// Closing a closed link does nothing.
void CloseComPort(KVKommunikationsStruktur& link);
