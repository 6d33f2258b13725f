#pragma once

// The analog-output block of Current_Station on its page, and the page's lists.

#include "records/dac_settings.h"

namespace Analog_Outputs {

// The DAC_Settings part of Current_Station and its wind pairs onto the page; Filling_Controls
// is 0 afterwards.
void Show_Temp_DAC();
// The page into a zero-filled block, its module record built last with its check byte. The bytes
// from the reserve on stay as the caller had them.
void Read_Temp_DAC(DAC_Settings& block);
// The data-kind and output-kind lists, filled once with the station window.
void Fill_Lists();

} // namespace Analog_Outputs

// The eight channel lists, each keeping its selected index.
void Fill_cbDACKanal();
