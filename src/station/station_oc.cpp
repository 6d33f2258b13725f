/*
 * Shows and reads one switching-output block that is spread over two pages. Both pages work on the
 * same block, each on its own fields, and a show fills the channel lists first.
 */
#include "station/station_oc.h"

#include "platform/debug_output.h"
#include "platform/language_texts.h"
#include "platform/program_state.h"
#include "records/channel_tables.h"
#include "records/station_record.h"
#include "station/channel_items.h"
#include "station/pages/tmoc1.h"
#include "station/pages/tmoc2.h"

void Fill_cbOCKanal() {
    const QString all =
        Is_German() ? QStringLiteral("alle Kanäle")
                    : Get_Lng_Text(QStringLiteral("DXSTATION"), QStringLiteral("msgText_99"));
    QStringList channels;
    // No "---" entry here: channel 1 is the first item. Only the first page also gets the text for
    // all channels.
    for (int c = 0; c < Channel_Count; ++c)
        channels.append(Channel_Item_Text(c + 1));
    Fill_TMOC1_Kanal(all, channels);
    Fill_TMOC2_Kanal(channels);
}

void Show_Temp_OC12() {
    Fill_cbOCKanal();
    const OC_Settings block = Current_Station.OC_Settings;
    Show_TMOC1(block);
    Show_TMOC2(block);
}

void Read_Temp_OC12(OC_Settings& block) {
    Run_With_Fault_Line(QStringLiteral("Read_Temp_OC12"), [&block] {
        Read_TMOC1(block);
        Read_TMOC2(block);
    });
}
