#include "live/live_windows.h"

void Install_Live_Windows() {}
