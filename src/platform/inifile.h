#pragma once

#include <QString>

// Language files are INI-style text in code page 1252, read with the rules of the platform's
// profile call: section and key without regard to case, blanks and one pair of surrounding quotes
// stripped from the value. The file name is matched without regard to case as well.

// A text of at most 511 characters read from a section and key of an INI-style file, or the
// default (also cut to 511) when the file, section or key is missing.
QString Get_Profile_String(const QString& section, const QString& key, const QString& default_text,
                           const QString& file);
