#pragma once

// The serial-ports and analog-outputs pages in the station window's page registry, with the
// analog-output block and the port-usage rule.
void Register_Port_And_DAC_Pages();
