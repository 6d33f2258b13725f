#pragma once

#include "forms/widget_services.h"
#include "platform/services.h"

// The program's own box service, in place of the test's: its gate, its loop and its watch of the
// window system's events. The test's other services (its file dialog) stay as they were.
inline Msg_Box_Fn Real_Box() {
    const Msg_Box_Fn boxes = Msg_Box_Service().get();
    const File_Dialog_Fn files = File_Dialog_Service().get();
    Install_Widget_Services();
    File_Dialog_Service().exchange(files);
    return Msg_Box_Service().exchange(boxes);
}

// The program's own file dialog (Qt's, under the program's gate and watch), in place of the test's;
// the test's other services stay as they were.
inline File_Dialog_Fn Real_File_Dialog() {
    const Msg_Box_Fn boxes = Msg_Box_Service().get();
    const File_Dialog_Fn files = File_Dialog_Service().get();
    Install_Widget_Services();
    Msg_Box_Service().exchange(boxes);
    return File_Dialog_Service().exchange(files);
}
