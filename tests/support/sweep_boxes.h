#pragma once

// How the sweeps answer a box. While it is among the first told, it is noted and answered as the
// sweeps' user does: Yes to a question, else its default. After them it stands for a box the
// window asks for after a Close it kept: not noted, and answered so as to change nothing (OK, No,
// else Cancel). told < 0: every box is noted.

#include "platform/services.h"

#include <QStringList>

inline Msg_Result Sweep_Answer(QStringList& boxes, qsizetype told, const Msg_Box_Request& request) {
    if (told >= 0 && boxes.size() >= told)
        return request.buttons == Msg_Buttons::Ok       ? Msg_Result::Ok
               : request.buttons == Msg_Buttons::Yes_No ? Msg_Result::No
                                                        : Msg_Result::Cancel;
    boxes << request.text;
    return request.buttons == Msg_Buttons::Yes_No ? Msg_Result::Yes : request.default_button;
}
