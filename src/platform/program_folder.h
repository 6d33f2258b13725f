#pragma once

#include <QString>

// The folder that holds the settings, language and local data files: KORVEL_HOME when set, else
// the executable's folder. Ends in a slash.
QString Program_Folder();
