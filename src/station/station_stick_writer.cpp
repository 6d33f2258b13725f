#include "datafiles/dxusblw.h"
#include "link/stop_request.h"
#include "platform/debug_output.h"
#include "platform/program_state.h"
#include "records/usb_stick_file.h"
#include "shell/window_registry.h"
#include "station/dxstation.h"
#include "station/station_messages.h"
#include "station/station_road_messages.h"
#include "station/station_transfer.h"

#include <memory>

namespace {

void Write_Configuration_Stick(DXSTATION& window) {
    if (New_Mode == 1) {
        Show_Message(Station_Section, Message(Stick_Messages, 4), &window);
        return;
    }
    auto record = std::make_unique<StationRecord>();
    if (!Read_Road_Record(window, *record, true, Message(Stick_Messages, 16),
                          Message(Stick_Messages, 12)))
        return;
    Current_Station = *record;
    Save_Data_DXSTATION(*record);
    // A close during the store: the stored record stays, nothing more is written or asked.
    if (Stop_Was_Requested())
        return;
    auto file = std::make_unique<Stick_Config_File>();
    qint32 err = 0;
    Build_Stick_File(*record, *file, err);
    if (err != 0) {
        Incomplete_Box(&window, true);
        return;
    }

    bool written = false;
    // The buttons stay visible and only grey out, as the action holds them: there is no progress
    // to show.
    window.Control(QStringLiteral("lblSave"))->setEnabled(false);
    Show_Message(Station_Section, Message(Stick_Messages, 36), &window);
    Open_Window(QStringLiteral("DXUSBLW"), &window);
    // A drive chosen is written even when a Close came as the dialog ended: a calm user who chose
    // it has the file. A close before the drive was chosen: nothing was tried, so nothing failed.
    const bool chosen = USB_Drive.size() == 2;
    const bool skipped = !chosen && Stop_Was_Requested();
    if (chosen)
        Run_With_Fault_Line(QStringLiteral("DXSTATION_CMDCFGSCHREIBEN_BN_CLICKED"),
                            [&] { written = Write_Stick_File(USB_Drive, *file); });
    Apply_Protection(Current_Station);
    if (!skipped)
        Show_Message(Station_Section,
                     written ? Message(Stick_Messages, 15) : Message(Stick_Messages, 16), &window);
}

} // namespace

void DXSTATION::DXSTATION_CMDCFGSCHREIBEN_BN_CLICKED() {
    Run_Alone(Action_Inputs(*this), [this] { Write_Configuration_Stick(*this); });
}
