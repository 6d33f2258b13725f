#pragma once

// A key held down repeats. X11 reports each repeat as a release and a press of one time; Qt marks
// the pair a repeat only when it finds both in its queue at once, so where they come apart the
// time tells them. One such watch per receiver of keys, given every press and release in order.

#include <QtGlobal>

#include <optional>

class QKeyEvent;

// A key by the display's code where it gives one, else by Qt's key; the two never meet.
int Key_Id(const QKeyEvent& event);

class Key_Repeats {
public:
    // Whether event, a press, repeats a key held down; a release is noted, and its own mark given.
    bool Repeat(const QKeyEvent& event);

private:
    struct Release {
        int key;
        quint64 time;
    };
    std::optional<Release> release_;
};
