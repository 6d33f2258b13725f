#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// Language files are INI-style text in code page 1252, read with the rules of the platform's
// profile call: section and key without regard to case, blanks and one pair of surrounding quotes
// stripped from the value. The file name is matched without regard to case as well.

// A larger file is taken for missing: a real one holds a few hundred kilobytes.
inline constexpr qint64 Largest_Profile_File = 4 * 1024 * 1024;

// The file's bytes and where the first section of each name lies in them; a repeated section is
// ignored. Nothing is copied per line, so the whole takes a few times the file's size at most.
struct Profile_Text {
    struct Section {
        std::uint32_t name_at = 0; // in folded_names
        std::uint32_t name_size = 0;
        std::uint32_t body_begin = 0; // in bytes: the lines after the section's own
        std::uint32_t body_end = 0;
    };
    QByteArray bytes;
    QByteArray folded_names;
    std::vector<Section> sections; // sorted by folded name
};

// The index of an INI-style text; a text larger than Largest_Profile_File gives an empty one, as a
// missing file does.
Profile_Text Parse_Profile(QByteArray bytes);

// The value of section and key, at most 511 characters, or the default cut to 511.
QString Find_Profile_String(const Profile_Text& text, const QString& section, const QString& key,
                            const QString& default_text);

// A text of at most 511 characters read from a section and key of an INI-style file, or the
// default (also cut to 511) when the file, section or key is missing or the file is larger than
// Largest_Profile_File.
QString Get_Profile_String(const QString& section, const QString& key, const QString& default_text,
                           const QString& file);
