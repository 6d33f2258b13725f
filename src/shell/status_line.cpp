#include "shell/status_line.h"

namespace {
Status_Line_Service& Status_Line() {
    static Status_Line_Service service;
    return service;
}

Ship_Picture_Service& Ship_Picture() {
    static Ship_Picture_Service service;
    return service;
}
} // namespace

void Show_Status_Line(const QString& text, Colour text_colour, Colour background) {
    if (Status_Line())
        Status_Line()(text, text_colour, background);
}

void Show_Ship_Picture(bool visible) {
    if (Ship_Picture())
        Ship_Picture()(visible);
}

void Set_Status_Line_Service(Status_Line_Service service) {
    Status_Line() = std::move(service);
}

void Set_Ship_Picture_Service(Ship_Picture_Service service) {
    Ship_Picture() = std::move(service);
}
