#pragma once

// A key held down repeats. X11 reports each repeat as a release and a press of one time; Qt marks
// the pair a repeat only when it finds both in its queue at once. Where they come apart, the
// display tells the release (the key is still down on it) and the time the press. One such watch
// per receiver of keys, given every press and release in order.

#include <QtGlobal>

#include <optional>

class QKeyEvent;

// A key by the display's code where it gives one, else by Qt's key; the two never meet.
int Key_Id(const QKeyEvent& event);

class Key_Repeats {
public:
    // Whether event repeats a key held down: a press that follows the release of a repeat, or a
    // release while the key is still down; a release is noted for the press after it.
    bool Repeat(const QKeyEvent& event);

private:
    struct Release {
        int key;
        quint64 time;
    };
    std::optional<Release> release_;
};
