/*
 * Hands the station window's registry two constant tables of function pointers, one for the
 * serial-port and analog-output pages and one for the station-wide procedures behind them.
 */
#include "station/port_and_dac_pages.h"

#include "station/pages/tmdac.h"
#include "station/pages/tmkommunikation.h"
#include "station/station_dac.h"
#include "station/station_pages.h"
#include "station/station_ports.h"

namespace {

// The analog-output page has no slice functions here, as its block travels through the two DAC
// entries below.
constexpr Station_Page_Fill Pages[] = {
    {Page_Kommunikation,
     {.show = &TMKOMMUNIKATION_Show,
      .fill_lists = &Fill_TMKOMMUNIKATION_Lists,
      .show_slice = &Serial_Ports::Show_Slice,
      .read_slice = &Serial_Ports::Read_Slice}},
    {Page_DAC, {.show = &TMDAC_Show, .fill_lists = &Analog_Outputs::Fill_Lists}},
};

constexpr Station_Entries Entries{
    .Show_Temp_DAC = &Analog_Outputs::Show_Temp_DAC,
    .Read_Temp_DAC = &Analog_Outputs::Read_Temp_DAC,
    .Set_Port_Usage = &Serial_Ports::Set_Port_Usage,
};

} // namespace

void Register_Port_And_DAC_Pages() {
    Register_Station_Pages(Pages, Entries);
}
