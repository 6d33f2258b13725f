#pragma once

// A box's or form's whole way, from the gate before it to the user's answer. The gate
// (Ready_To_Show, box_gate.h) keeps a Close that came while the box was made; the loop then
// runs under the watches of its input: it answers only what the user gave it once it could be seen
// (Box_Press_Judge), a form the user's command opened gets what was typed for it from that command
// on (Form_Type_Ahead), and a Close of the window it is asked for that the user gave before the
// window system put it on the screen is kept as one given before it (Box_Close_Watch): the box is
// ended by end unless it tells a failure, and the Close is given after the loop.

#include <QDialog>

#include <functional>
#include <optional>

class QWidget;

// The box's answer; empty when a Close ended it unseen, in the gate or before it was on the
// screen, or a form was closed before it showed: it has no answer of the user's. A box that tells
// a failure shows all the same.
std::optional<int> Run_Box(QDialog& box, const QWidget* owner, bool tells_failure,
                           const std::function<void()>& end);
