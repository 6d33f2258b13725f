#pragma once

// Everything the program installs before its main window: its look (Install_Program_Look; Qt's
// texts follow the language once the start has read the choice), the real widgets behind the
// platform's services, and each window library's windows in the registry. main calls it once, after
// the application object exists; tests that run the whole program call it the same way.
void Install_Program();
