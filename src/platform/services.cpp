#include "platform/services.h"

#include "platform/debug_output.h"

#include <QCoreApplication>
#include <QHash>

namespace {
Msg_Box_Service& msg_box_service() {
    static Msg_Box_Service instance;
    return instance;
}
Pump_Service& pump_service() {
    static Pump_Service instance;
    return instance;
}
Help_Service& help_service() {
    static Help_Service instance;
    return instance;
}
File_Dialog_Service& file_dialog_service() {
    static File_Dialog_Service instance;
    return instance;
}
QHash<QString, Window_Opener>& windows() {
    static QHash<QString, Window_Opener> instance;
    return instance;
}
} // namespace

Msg_Result Default_Button_For(Msg_Buttons buttons) {
    switch (buttons) {
    case Msg_Buttons::Yes_No:
        return Msg_Result::No;
    case Msg_Buttons::Ok_Cancel:
    case Msg_Buttons::Yes_No_Cancel:
    case Msg_Buttons::Retry_Cancel:
        return Msg_Result::Cancel;
    case Msg_Buttons::Ok:
        break;
    }
    return Msg_Result::Ok;
}

Msg_Result Msg_Box(const QString& text, const QString& caption, Msg_Buttons buttons, Msg_Icon icon,
                   QWidget* owner) {
    return Msg_Box({text, caption, buttons, icon, Default_Button_For(buttons), owner});
}

Msg_Result Msg_Box(const Msg_Box_Request& request) {
    if (msg_box_service())
        return msg_box_service()(request);
    // Without windows nobody can answer: the box counts as dismissed with its default.
    Debug_Output("Msg_Box: " + request.text);
    return request.default_button;
}

void Set_Msg_Box_Service(Msg_Box_Service service) {
    msg_box_service() = std::move(service);
}

Msg_Box_Service Current_Msg_Box_Service() {
    return msg_box_service();
}

void Pump_Messages() {
    if (pump_service())
        pump_service()();
    else
        QCoreApplication::processEvents();
}

void Set_Pump_Service(Pump_Service service) {
    pump_service() = std::move(service);
}

void Show_Help(const QString& help_file, int context) {
    if (help_service())
        help_service()(help_file, context);
}

void Set_Help_Service(Help_Service service) {
    help_service() = std::move(service);
}

QString File_Dialog(const File_Dialog_Request& request) {
    return file_dialog_service() ? file_dialog_service()(request) : QString();
}

void Set_File_Dialog_Service(File_Dialog_Service service) {
    file_dialog_service() = std::move(service);
}

bool Open_Window(const QString& form) {
    const auto it = windows().constFind(form);
    if (it == windows().constEnd() || !*it)
        return false;
    (*it)();
    return true;
}

void Register_Window(const QString& form, Window_Opener opener) {
    windows().insert(form, std::move(opener));
}
