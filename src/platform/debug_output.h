#pragma once

#include "platform/service.h"

#include <QString>

#include <exception>
#include <functional>
#include <new>

// The program's one debug-output channel: OutputDebugStringA on Windows, stderr elsewhere.
void Debug_Output(const QString& line);

// The common fault line of a procedure's error handler.
void Fault_Line(int errorNumber, const QString& procedure);

// The error numbers of the fault line for files.
constexpr int File_Not_Found = 53;
constexpr int File_IO_Error = 57;
constexpr int File_Access_Error = 75;

// Runs work; a run-time fault in it writes the common fault line of procedure and goes no
// further up, so that the caller carries on with what it has.
template <typename Work> void Run_With_Fault_Line(const QString& procedure, Work&& work) {
    try {
        work();
    } catch (const std::bad_alloc&) {
        Fault_Line(7, procedure); // out of memory
    } catch (const std::exception&) {
        Fault_Line(5, procedure);
    }
}

// Tests collect the lines instead; while it is empty the lines go to the channel.
using Debug_Output_Hook_Fn = std::function<void(const QString& line)>;
Service<Debug_Output_Hook_Fn>& Debug_Output_Hook();
