#pragma once

// The main window's status line and its ship picture, reached through services that the main
// window fills when it exists. Until then, and in tests without a hook, nothing is shown.

#include "forms/colour.h"

#include <QString>
#include <functional>

void Show_Status_Line(const QString& text, Colour text_colour, Colour background);
void Show_Ship_Picture(bool visible);

using Status_Line_Service =
    std::function<void(const QString& text, Colour text_colour, Colour background)>;
void Set_Status_Line_Service(Status_Line_Service service);

using Ship_Picture_Service = std::function<void(bool visible)>;
void Set_Ship_Picture_Service(Ship_Picture_Service service);
