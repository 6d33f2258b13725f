#pragma once

// A program-wide 0/1 flag held at 1 for one scope and given back as it was found on every way
// out, an early return or a fault included: an inner holder leaves an outer one's flag set.

#include "platform/program_state.h"

#include <QtGlobal>

class Flag_Guard {
public:
    explicit Flag_Guard(qint32& flag) : flag_(flag), before_(flag) { flag_ = 1; }
    ~Flag_Guard() { flag_ = before_; }
    Flag_Guard(const Flag_Guard&) = delete;
    Flag_Guard& operator=(const Flag_Guard&) = delete;

    // False when the flag was held already: an action that runs alone does nothing.
    bool Owns() const { return before_ == 0; }

private:
    qint32& flag_;
    qint32 before_;
};

// Controls filled by program: their change handlers return (Filling_Controls).
class Fill_Guard : public Flag_Guard {
public:
    Fill_Guard() : Flag_Guard(Filling_Controls) {}
};
