#pragma once

// The loop of a box or form that the gate let through (Close_Kept_Before_Box, window_action.h),
// under the watches of its input: it answers only what the user gave it once it could be seen
// (Box_Press_Judge), a form gets what was typed for it (Form_Type_Ahead), and a Close of the window
// it is asked for that the user gave before the window system put it on the screen is kept as one
// given before it (Box_Close_Watch): the box is ended by end unless it tells a failure, and the
// Close is given after the loop. Empty when the box so ended unseen: it has no answer of the
// user's.

#include <QDialog>

#include <functional>
#include <optional>

std::optional<int> Exec_Box(QDialog& box, bool tells_failure, const std::function<void()>& end);
