#pragma once

// Registers the data-file windows (stored measurements, sticks, exchange files) that the menu and
// other windows open by their form names. The program's start calls it once.
void Install_Datafiles_Windows();
