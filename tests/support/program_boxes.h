#pragma once

#include "forms/widget_services.h"
#include "platform/services.h"

#include <utility>

// The program's own box service and file dialog, each with the gate, the loop and the watch of the
// window system's events; the test's own stay installed. One of them is put in the test's place by
// the caller.
inline std::pair<Msg_Box_Fn, File_Dialog_Fn> Program_Boxes_And_Dialog() {
    const Msg_Box_Fn boxes = Msg_Box_Service().get();
    const File_Dialog_Fn files = File_Dialog_Service().get();
    Install_Widget_Services();
    return {Msg_Box_Service().exchange(boxes), File_Dialog_Service().exchange(files)};
}

// The program's own box service, in place of the test's; the test's file dialog stays.
inline Msg_Box_Fn Real_Box() {
    return Program_Boxes_And_Dialog().first;
}

// The program's own file dialog (Qt's), in place of the test's; the test's boxes stay.
inline File_Dialog_Fn Real_File_Dialog() {
    return Program_Boxes_And_Dialog().second;
}
