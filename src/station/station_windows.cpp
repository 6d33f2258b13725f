#include "station/station_windows.h"

#include "shell/window_registry.h"
#include "station/dxstation.h"
#include "station/pages/tmallgemein.h"
#include "station/station_channels.h"
#include "station/station_pages.h"

namespace {
constexpr Window_Def Windows[] = {
    {"DXSTATION", &DXSTATION_Show},
};

constexpr Station_Page_Fill General_Page[] = {
    {Page_Allgemein, {.show = &TMALLGEMEIN_Show, .fill_lists = &Fill_TMALLGEMEIN_Lists}},
};
} // namespace

void Install_Station_Windows() {
    Register_Station_Pages(General_Page);
    Register_Channel_Pages();
    Register_Windows(Windows);
}
