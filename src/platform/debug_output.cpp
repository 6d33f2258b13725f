/*
 * Sends each debug line to the hook when one is set, otherwise to the platform's channel.
 * Fault_Line goes the same way, so a hook receives fault lines too.
 */
#include "platform/debug_output.h"

#include "platform/cp1252.h"
#include "platform/str.h"

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

Service<Debug_Output_Hook_Fn>& Debug_Output_Hook() {
    static Service<Debug_Output_Hook_Fn> service;
    return service;
}

void Debug_Output(const QString& line) {
    if (const Debug_Output_Hook_Fn hook = Debug_Output_Hook().get()) {
        hook(line);
        return;
    }
#ifdef Q_OS_WIN
    // The temporary byte array lives until the end of this statement, long enough for the call.
    OutputDebugStringA(To_Cp1252(line).append('\n').constData());
#else
    const QByteArray bytes = line.toUtf8();
    std::fprintf(stderr, "%s\n", bytes.constData());
#endif
}

void Fault_Line(int errorNumber, const QString& procedure) {
    Debug_Output("***  Runtime Error :" + Str(errorNumber) +
                 " in KORVEL_Cmd   procedure: " + procedure);
}
