#pragma once

#include <QString>
#include <QtGlobal>

// A mutex shared by every process of the machine under one name. Ownership belongs to the handle;
// the owner may wait again on its handle and must release once per wait. Used from one thread.
enum class Mutex_Wait { Obtained, Abandoned, Timed_Out, Failed };
using Mutex_Handle = qint32; // 0 = none

// Not owned yet; 0 when it cannot be made.
Mutex_Handle Create_Named_Mutex(const QString& name);

// A negative time waits without end. Abandoned: the previous owner ended without releasing; the
// caller owns the mutex all the same. An unknown or closed handle gives Failed.
Mutex_Wait Wait_Named_Mutex(Mutex_Handle handle, int milliseconds);

// Without ownership: no effect.
void Release_Named_Mutex(Mutex_Handle handle);

// Releases when held; later waits on the handle fail. The mutex leaves nothing behind once its
// last handle is closed.
void Close_Named_Mutex(Mutex_Handle handle);
