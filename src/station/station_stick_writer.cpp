#include "datafiles/dxusblw.h"
#include "platform/debug_output.h"
#include "platform/flag_guard.h"
#include "platform/program_state.h"
#include "records/usb_stick_file.h"
#include "shell/window_registry.h"
#include "station/dxstation.h"
#include "station/station_road_messages.h"
#include "station/station_transfer.h"

#include <memory>

namespace {

const QString Section = QStringLiteral("DXSTATION");

// The buttons stay visible and only grey out: there is no progress to show.
void Enable_Buttons(DXSTATION& window, bool enabled) {
    for (const char* name : Transfer_Buttons)
        window.Control(QString::fromLatin1(name))->setEnabled(enabled);
}

void Write_Configuration_Stick(DXSTATION& window) {
    if (New_Mode == 1) {
        Show_Message(Section, Message(Stick_Messages, 4), &window);
        return;
    }
    auto record = std::make_unique<StationRecord>();
    if (!Read_Road_Record(window, *record, true, Message(Stick_Messages, 16),
                          Message(Stick_Messages, 12)))
        return;
    Current_Station = *record;
    Save_Data_DXSTATION(*record);
    auto file = std::make_unique<Stick_Config_File>();
    qint32 err = 0;
    Build_Stick_File(*record, *file, err);
    if (err != 0) {
        Incomplete_Box(&window, true);
        return;
    }

    bool written = false;
    window.Control(QStringLiteral("lblSave"))->setEnabled(false);
    Enable_Buttons(window, false);
    Show_Message(Section, Message(Stick_Messages, 36), &window);
    Open_Window(QStringLiteral("DXUSBLW"), &window);
    if (USB_Drive.size() == 2)
        Run_With_Fault_Line(QStringLiteral("DXSTATION_CMDCFGSCHREIBEN_BN_CLICKED"),
                            [&] { written = Write_Stick_File(USB_Drive, *file); });
    Enable_Buttons(window, true);
    Apply_Protection(Current_Station);
    Show_Message(Section, written ? Message(Stick_Messages, 15) : Message(Stick_Messages, 16),
                 &window);
}

} // namespace

void DXSTATION::DXSTATION_CMDCFGSCHREIBEN_BN_CLICKED() {
    const Station_Job job;
    if (!job.Owns())
        return;
    Write_Configuration_Stick(*this);
}
