#pragma once

// Registers the shell's own windows that the menu opens by name. The program's start calls it.
void Install_Shell_Windows();
