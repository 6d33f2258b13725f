#include "forms/box_press.h"

namespace {
// How long after since the press came, on a clock that wraps: negative when it came before.
qint32 Since(quint32 time, quint32 since) {
    return static_cast<qint32>(time - since);
}
} // namespace

Press_Verdict Judge_Box_Press(const Box_Press& press) {
    if (press.held || !press.drawn || Since(press.time, *press.drawn) < press.grace_ms)
        return Press_Verdict::Drop;
    if (press.key && press.dropped_before &&
        Since(press.time, *press.dropped_before) < press.grace_ms)
        return Press_Verdict::Drop;
    return Press_Verdict::Take;
}
