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

File_Dialog_Hook::File_Dialog_Hook() {
    Set_File_Dialog_Service([this](const File_Dialog_Request& request) {
        requests.append(request);
        return answers.isEmpty() ? QString() : answers.dequeue();
    });
}
File_Dialog_Hook::~File_Dialog_Hook() {
    Set_File_Dialog_Service({});
}

Help_Hook::Help_Hook() {
    Set_Help_Service([this](const QString& file, int context) { calls.append({file, context}); });
}
Help_Hook::~Help_Hook() {
    Set_Help_Service({});
}
