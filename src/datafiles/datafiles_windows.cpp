#include "datafiles/datafiles_windows.h"

void Install_Datafiles_Windows() {}
