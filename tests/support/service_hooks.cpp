#include "support/service_hooks.h"

Msg_Box_Hook::Msg_Box_Hook() {
    Set_Msg_Box_Service([this](const Msg_Box_Request& request) {
        boxes.append(request);
        return answers.isEmpty() ? request.default_button : answers.dequeue();
    });
}
Msg_Box_Hook::~Msg_Box_Hook() {
    Set_Msg_Box_Service({});
}
