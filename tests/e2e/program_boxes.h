#pragma once

#include "forms/widget_services.h"
#include "platform/services.h"

// The program's own box service, in place of the test's: its gate, its loop and its watch of the
// window system's events.
inline Msg_Box_Fn Real_Box() {
    const Msg_Box_Fn before = Msg_Box_Service().get();
    Install_Widget_Services();
    return Msg_Box_Service().exchange(before);
}
