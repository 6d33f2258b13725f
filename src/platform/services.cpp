/*
 * Passes requests for boxes, message dispatch and help from lower code to function objects
 * installed at run time, and copes when none is installed. Each service lives in a function-local
 * static made at first use, so a hook can be installed without regard to the order of static
 * initialisation. A box goes to the gate, then to the box service, then to the debug output.
 */
#include "platform/services.h"

#include "platform/debug_output.h"
#include "platform/program_state.h"

#include <QCoreApplication>

Service<Msg_Box_Fn>& Msg_Box_Service() {
    static Service<Msg_Box_Fn> service;
    return service;
}

Service<Box_Gate_Fn>& Box_Gate_Service() {
    static Service<Box_Gate_Fn> service;
    return service;
}

Service<Pump_Fn>& Pump_Service() {
    static Service<Pump_Fn> service;
    return service;
}

Service<Help_Fn>& Help_Service() {
    static Service<Help_Fn> service;
    return service;
}

Service<File_Dialog_Fn>& File_Dialog_Service() {
    static Service<File_Dialog_Fn> service;
    return service;
}

Msg_Result Default_Button_For(Msg_Buttons buttons) {
    switch (buttons) {
    case Msg_Buttons::Yes_No:
        return Msg_Result::No;
    case Msg_Buttons::Ok_Cancel:
    // Dismissing this question means Cancel, not No.
    case Msg_Buttons::Yes_No_Cancel:
    case Msg_Buttons::Retry_Cancel:
        return Msg_Result::Cancel;
    case Msg_Buttons::Ok:
        break;
    }
    return Msg_Result::Ok;
}

Msg_Result Msg_Box(const QString& text, const QString& caption, Msg_Buttons buttons, Msg_Icon icon,
                   QWidget* owner, Msg_Kind kind) {
    return Msg_Box({text, caption, buttons, icon, Default_Button_For(buttons), owner, kind});
}

Msg_Result Msg_Box(const Msg_Box_Request& request) {
    // The gate is asked even when no box service is installed, so a box it answers leaves no debug
    // line.
    if (const Box_Gate_Fn gate = Box_Gate_Service().get())
        if (const std::optional<Msg_Result> answer = gate(request))
            return *answer;
    if (const Msg_Box_Fn service = Msg_Box_Service().get())
        return service(request);
    // Without windows nobody can answer: the box counts as dismissed with its default.
    Debug_Output("Msg_Box: " + request.text);
    return request.default_button;
}

Msg_Box_Fn Set_Msg_Box_Service(Msg_Box_Fn service) {
    return Msg_Box_Service().exchange(std::move(service));
}

void Pump_Messages() {
    if (const Pump_Fn service = Pump_Service().get())
        service();
    else
        QCoreApplication::processEvents();
}

namespace {
// A count, not a flag, so that deferrals nest: with two alive it is 2, and ending the inner one
// leaves 1, which still holds the stop back.
int Stop_Deferrals = 0;
} // namespace

bool Stop_Requested() {
    // Must come before the test, so that a handler it runs can set Abort_Flag in time for this
    // answer. The flag is not cleared here, which is why a deferred stop is still seen later.
    Pump_Messages();
    return Abort_Flag != 0 && Stop_Deferrals == 0;
}

Stop_Deferred::Stop_Deferred() {
    ++Stop_Deferrals;
}

Stop_Deferred::~Stop_Deferred() {
    --Stop_Deferrals;
}

void Show_Help(const QString& help_file, int context) {
    if (const Help_Fn service = Help_Service().get())
        service(help_file, context);
}
