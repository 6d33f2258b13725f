#pragma once

// Registers the maintenance windows that the menu opens by their form names, and the dialling's
// status window. The program's start calls it once.
void Install_Maintenance_Windows();
