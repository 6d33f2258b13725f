#pragma once

// Font texts as the forms give them: "Segoe UI,8,0" (face, point size, style) or the long form
// "MS Sans Serif,-19,0,0,0,700,..." (face, height, width, escapement, orientation, weight, ...),
// where a negative height is a character height in pixels. The face is always the program's
// user-interface face (Segoe UI, else the face measured to fit the forms), so only size and
// weight count.

#include <QFont>
#include <QString>

// The default font for a text that cannot be read.
QFont Font_From_Text(const QString& text);

// Font_From_Text of Default_Font, read once: the font of most controls.
const QFont& Default_Control_Font();

// Makes Default_Control_Font the application's font, so that what Qt draws by itself (the menu
// bar, the menus, the message boxes, the file dialogs) shows in the forms' face and size too.
void Use_Program_Face();
