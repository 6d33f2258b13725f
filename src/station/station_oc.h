#pragma once

// The switching-output block on its two pages: the channel lists, the show and the read.

#include "records/oc_settings.h"

void Fill_cbOCKanal();
// Shows the OC_Settings of Current_Station on both pages.
void Show_Temp_OC12();
// Writes the 78 fields of both pages into block and no other byte.
void Read_Temp_OC12(OC_Settings& block);
