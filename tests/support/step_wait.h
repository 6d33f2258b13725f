#pragma once

// How long a test waits for a step that must come before it fails with the step's name.

#include <QtGlobal>

// Half the test's own time limit (Qt's for one function, which the build sets to CTest's for the
// whole program): a slow machine alone never fails a test, and a step that never comes is named
// before CTest ends the program without a word.
inline int Step_Wait_Ms() {
    constexpr int Qt_Default_Limit_Ms = 300000;
    bool ok = false;
    const int limit = qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT", &ok);
    return (ok && limit > 0 ? limit : Qt_Default_Limit_Ms) / 2;
}
