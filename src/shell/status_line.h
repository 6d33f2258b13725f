#pragma once

// The main window's status line and its ship picture, reached through services that the main
// window fills when it exists. Until then, and in tests without a hook, nothing is shown.

#include "forms/colour.h"
#include "platform/service.h"

#include <QString>
#include <functional>

void Show_Status_Line(const QString& text, Colour text_colour, Colour background);
void Show_Ship_Picture(bool visible);

using Status_Line_Fn =
    std::function<void(const QString& text, Colour text_colour, Colour background)>;
Service<Status_Line_Fn>& Status_Line_Service();

using Ship_Picture_Fn = std::function<void(bool visible)>;
Service<Ship_Picture_Fn>& Ship_Picture_Service();
