#pragma once

// The look of a drop-down list as the platform the forms were laid out on gives it: an arrow
// button of a scroll bar's width inside the sunken border, the chosen item drawn in the field
// beside it, and the open list under the field, as wide as the control and up to 30 items tall.

#include <QFont>
#include <QRect>
#include <QString>

class QComboBox;

// Makes the application's style the lists' look. One style for the whole program: a style set on
// each list costs a polish of its own. The program's start sets it before its first window.
void Use_Drop_Down_Style();

// Gives a list the length of its open list; the rest of the look is the application's style.
void Give_Drop_Down_Look(QComboBox* combo);

// Where the chosen item's text is drawn in the closed field.
QRect Chosen_Item_Room(const QComboBox& combo);

// The font the closed field draws a chosen text in: the list's own where the text fits, else the
// same face condensed just enough to fit, down to Least_Condensed percent of its width. A text
// that would need more stays in the list's own font and is cut.
inline constexpr int Least_Condensed = 90;
QFont Chosen_Item_Font(const QFont& font, const QString& text, int room);
