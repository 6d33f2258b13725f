#pragma once

// Where a test helper was called from, for the line its failure names. clang 14 cannot build
// std::source_location from libstdc++ 12; the builtins it is made of work in every compiler.
struct Call_Site {
    const char* file = "";
    int line = 0;

    // As a default argument, the caller's file and line.
    static constexpr Call_Site Here(const char* file = __builtin_FILE(),
                                    int line = __builtin_LINE()) {
        return {file, line};
    }
};
