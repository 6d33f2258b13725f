#pragma once

// Whether a box takes a press (a key or a button of the pointer) as the user's answer. A box
// answers only what the user gave it once it could be seen: not a press given before it was
// drawn or within the platform's double-click interval after (a click meant for the window
// under it, a key struck as it came), not a key held down since before it, not a run of typing
// that began before it. After that every press is the user's, as at rest: a press dropped only
// for coming within the interval starts no run.

#include <QtGlobal>

#include <optional>

// Key presses the box took none of, each within the grace of the one before.
struct Typing_Run {
    quint32 first = 0;
    quint32 last = 0;
};

// What is known of the press as it comes. Times are milliseconds on one clock (the display's, or
// the program's where there is no display to tell them), which wraps.
struct Box_Press {
    quint32 time = 0;
    std::optional<quint32> drawn; // when the box was drawn; none while it is not known
    int grace_ms = 0;             // the platform's double-click interval
    // The key was down before the box was drawn and has not been released since: this is its
    // repeat, or the display still reports it down.
    bool held = false;
    bool key = false;              // a key's press: it may go on a run of typing
    std::optional<Typing_Run> run; // the last run of dropped key presses, if any
};

enum class Press_Verdict { Take, Drop };

struct Press_Judgement {
    Press_Verdict verdict = Press_Verdict::Drop;
    std::optional<Typing_Run> run; // the run as the next press meets it
};

// A run is typing that began before the box: its first press came before the drawn mark (or in
// its millisecond). It is
// judged against the mark as the press comes, so that a run begun while the mark was not known
// yet counts only if it began before it.
Press_Judgement Judge_Box_Press(const Box_Press& press);
