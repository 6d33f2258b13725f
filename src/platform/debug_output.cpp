#include "platform/debug_output.h"

#include "platform/cp1252.h"
#include "platform/str.h"

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {
Debug_Output_Hook& hook() {
    static Debug_Output_Hook instance;
    return instance;
}
} // namespace

void Set_Debug_Output_Hook(Debug_Output_Hook hook_) {
    hook() = std::move(hook_);
}

void Debug_Output(const QString& line) {
    if (hook()) {
        hook()(line);
        return;
    }
#ifdef Q_OS_WIN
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
