#pragma once

// A key held down repeats. X11 reports each repeat as a release and a press of one time; Qt marks
// the pair a repeat only when it finds both in its queue at once, so where they come apart the
// time tells them. One such watch per receiver of keys, given every press and release in order.

#include <QtGlobal>

#include <optional>

class QKeyEvent;
class QObject;

// A key by the display's code where it gives one, else by Qt's key; the two never meet.
int Key_Id(const QKeyEvent& event);

// From now on notes each key event the display hands over, before Qt gives it to a window, and the
// time of each press the user gave (Last_Key_Press).
void Watch_Display_Keys();
// The display's time of a press of release's key that it handed over after release and Qt has not
// given yet: the release may be a repeat's, whose press has its time, or the user struck the key
// again. Asks only what the watch noted, not the display. None without a display or the watch.
std::optional<quint32> Press_After(const QKeyEvent& release);
// The press of key at the display's time, wherever Qt gives it, is dropped: a press that belonged
// to receiver, which can no longer take it. The drop ends with that press, the next other key
// event, or receiver.
void Drop_Key_Press(QObject& receiver, int key, quint64 time);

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
