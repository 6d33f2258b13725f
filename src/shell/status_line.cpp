/*
 * Each service lives in a function-local static, constructed on first use, so filling it and
 * calling through it work in any order, even during the start of other static objects.
 */
#include "shell/status_line.h"

Service<Status_Line_Fn>& Status_Line_Service() {
    static Service<Status_Line_Fn> service;
    return service;
}

Service<Ship_Picture_Fn>& Ship_Picture_Service() {
    static Service<Ship_Picture_Fn> service;
    return service;
}

void Show_Status_Line(const QString& text, Colour text_colour, Colour background) {
    if (const Status_Line_Fn service = Status_Line_Service().get())
        service(text, text_colour, background);
}

void Show_Ship_Picture(bool visible) {
    if (const Ship_Picture_Fn service = Ship_Picture_Service().get())
        service(visible);
}
