#pragma once

#include <QString>
#include <functional>

// The program's one debug-output channel: OutputDebugStringA on Windows, stderr elsewhere.
void Debug_Output(const QString& line);

// The common fault line of a procedure's error handler.
void Fault_Line(int errorNumber, const QString& procedure);

// Tests collect the lines instead; an empty function restores the channel.
using Debug_Output_Hook = std::function<void(const QString& line)>;
void Set_Debug_Output_Hook(Debug_Output_Hook hook);
