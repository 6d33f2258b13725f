#pragma once

// Registers the live-value windows that the menu and other windows open by their form names. The
// program's start calls it once.
void Install_Live_Windows();
