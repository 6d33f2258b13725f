#pragma once

#include <QString>

// File and folder names are matched without regard to case, as on the platform the data comes
// from: each part of the path that does not exist as written is replaced by the first entry of
// its folder that matches it ignoring case. Parts that match nothing stay as written.
QString Resolve_Case(const QString& path);

// Where the symbolic links of the last part of path lead, whether a file is there or not.
QString Link_End(const QString& path);
