#pragma once

// Lets the main menu open the maintenance windows by their form names: the menu lives in a layer
// below them. The program's main calls it once.
void Install_Maintenance_Windows();
