#pragma once

// Whether a box takes a press (a key or a button of the pointer) as the user's answer. A box
// answers only what the user gave it once it could be seen: not a press given before it was
// drawn or within the platform's double-click interval after (a click meant for the window
// under it, a key struck as it came), not a key held down since before it, not a run of typing
// that began before it. After that every press is the user's, as at rest.

#include <QtGlobal>

#include <optional>

// What is known of the press as it comes. Times are milliseconds on one clock (the display's, or
// the program's where there is no display to tell them), which wraps.
struct Box_Press {
    quint32 time = 0;
    std::optional<quint32> drawn; // when the box was drawn; none while it is not
    int grace_ms = 0;             // the platform's double-click interval
    // The key was down before the box was drawn and has not been released since: this is its
    // repeat, or the display still reports it down.
    bool held = false;
    // A key's press: it may go on a run of typing. The time of the key press before it, when the
    // box did not take that one (nor was it held): the run goes on while each press follows the
    // one before within the grace.
    bool key = false;
    std::optional<quint32> dropped_before;
};

enum class Press_Verdict { Take, Drop };

Press_Verdict Judge_Box_Press(const Box_Press& press);
