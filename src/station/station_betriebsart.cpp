/*
 * Applies the operating mode to the switching-output pages, the ship page, the channel labels and
 * the ship picture. Each mode clears the fields of the pages it locks, and the cleared values land
 * in Current_Station. A record that is being shown must then collect them through
 * Take_Rule_Fields, or its old values would come back with it. The helpers skip a page, label or
 * window that does not exist.
 */
#include "station/station_betriebsart.h"

#include "forms/colour.h"
#include "records/station_record.h"
#include "station/dxstation.h"
#include "station/pages/tmmessen0140.h"
#include "station/pages/tmnmea.h"
#include "station/pages/tmnmea2.h"
#include "station/pages/tmoc1.h"
#include "station/pages/tmoc2.h"
#include "station/pages/tmschiff.h"
#include "station/station_globals.h"
#include "station/station_nmea.h"
#include "station/station_oc.h"
#include "station/station_pages.h"

#include <QLabel>

#include <cstring>

namespace {

constexpr Colour Dark_Green = 0x008000;
constexpr Colour Very_Light_Green = 0xDFFFDF;
constexpr Colour Light_Green = 0x80FF80;

// The labels S02, S03, S04, S08, S09, S10 first, then S01 and S07.
constexpr int Variant_Labels[] = {1, 2, 3, 7, 8, 9};
constexpr int Variant_Edge_Labels[] = {0, 6};

// Elements count from 0, so element 7 is label S08: dark green in a variant, light green
// otherwise. Without a variant all eight labels look alike.
void Colour_Labels(bool variant) {
    const auto paint = [](int element, Colour background) {
        if (QLabel* label = TMMESSEN0140_Rows.lblKanal.at(std::size_t(element)))
            Set_Control_Colours(label, 0, background);
    };
    for (int element : Variant_Labels)
        paint(element, variant ? Dark_Green : Light_Green);
    for (int element : Variant_Edge_Labels)
        paint(element, variant ? Very_Light_Green : Light_Green);
}

void Show_Info(const Page* page, bool on) {
    if (page)
        page->Control(QStringLiteral("lblInfo"))->setVisible(on);
}

// The info label is the reverse of the lock: it shows exactly while the page is disabled.
void Enable_OC_Pages(bool on) {
    for (Page* page : {static_cast<Page*>(TMOC1_Handle), static_cast<Page*>(TMOC2_Handle)})
        if (page) {
            page->setEnabled(on);
            Show_Info(page, !on);
        }
}

void Show_Ship_Picture(bool on) {
    if (DXSTATION* window = Open_Station_Window())
        window->Control(QStringLiteral("imgSchiff"))->setVisible(on);
}

constexpr Station_Page_Fill Pages[] = {
    {Page_OC1, {.show = &TMOC1_Show}},
    {Page_OC2, {.show = &TMOC2_Show}},
    {Page_NMEA, {.show = &TMNMEA_Show, .fill_lists = &Fill_NMEA_Lists}},
    {Page_NMEA2, {.show = &TMNMEA2_Show}},
    {Page_Schiff, {.show = &TMSCHIFF_Show}},
};

constexpr Station_Entries Entries{
    .Show_Temp_OC12 = &Show_Temp_OC12_Pages,
    .Read_Temp_OC12 = &Read_Temp_OC12_Pages,
    .Show_Temp_NMEA = &Show_Temp_NMEA_Pages,
    .Read_Temp_NMEA = &Read_Temp_NMEA_Pages,
    .Set_Betriebsart = &Set_Betriebsart_Rule,
};

} // namespace

// The variant only matters in a ship mode, where it picks the label colours.
void Set_Betriebsart_Rule(qint32 ship, qint32 variant) {
    if (Write_Protected == 1)
        return;
    if (ship != 0) {
        OC_Settings block{};
        Init_OC(block);
        // The reset block goes into Current_Station before the show, which takes no block of its
        // own.
        Current_Station.OC_Settings = block;
        Show_Temp_OC12();
        Enable_OC_Pages(false);
        Enable_Schiff_Page(1);
        Show_Info(TMSCHIFF_Handle, false);
        Colour_Labels(variant != 0);
        Show_Ship_Picture(true);
    } else {
        Enable_OC_Pages(true);
        Reset_Temp_Schiff();
        Enable_Schiff_Page(0);
        Show_Info(TMSCHIFF_Handle, true);
        Colour_Labels(false);
        Show_Ship_Picture(false);
    }
}

void Take_Rule_Fields(StationRecord& record) {
    // Nothing to take from itself, and memcpy must not be given overlapping ranges.
    if (&record == &Current_Station)
        return;
    record.OC_Settings = Current_Station.OC_Settings;
    // Copies the bytes from first up to but not including end. The two calls below therefore
    // depend on the member order of StationRecord: a field moved into or out of these ranges
    // changes what the rule carries over.
    const auto take = [&record](std::size_t first, std::size_t end) {
        std::memcpy(reinterpret_cast<char*>(&record) + first,
                    reinterpret_cast<const char*>(&Current_Station) + first, end - first);
    };
    take(offsetof(StationRecord, Bordrechner_Redundant), offsetof(StationRecord, Reserve_01EC));
    take(offsetof(StationRecord, Tunnel_Aktiv), offsetof(StationRecord, OC_Settings));
}

void Register_OC_NMEA_Pages() {
    Register_Station_Pages(Pages, Entries);
}
