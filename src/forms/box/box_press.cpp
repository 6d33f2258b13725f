#include "forms/box/box_press.h"

namespace {
// How long after since the press came, on a clock that wraps: negative when it came before.
qint32 Since(quint32 time, quint32 since) {
    return static_cast<qint32>(time - since);
}
} // namespace

Press_Judgement Judge_Box_Press(const Box_Press& press) {
    if (press.held)
        return {Press_Verdict::Drop, press.run};
    std::optional<Typing_Run> run = press.run;
    if (run && Since(press.time, run->last) >= press.grace_ms)
        run.reset();
    // A press of the drawn mark's own millisecond may have come before it.
    const bool on_run = press.key && run && press.drawn && Since(run->first, *press.drawn) <= 0;
    const bool early = !press.drawn || Since(press.time, *press.drawn) < press.grace_ms;
    if (!on_run && !early)
        return {Press_Verdict::Take, press.key ? std::nullopt : press.run};
    if (!press.key)
        return {Press_Verdict::Drop, press.run};
    return {Press_Verdict::Drop, Typing_Run{run ? run->first : press.time, press.time}};
}
