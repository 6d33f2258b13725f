#pragma once

#include <QtGlobal>

// Pauses for ms on the platform tick count without dispatching messages.
void Link_Sleep_MSec(qint32 ms);
