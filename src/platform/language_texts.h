#pragma once

// Message texts in the chosen language and the one way every window shows a row of its message
// table: the built-in German text with "DEUTSCH", else the window's "msgText_<n>" from the
// language file.

#include "platform/services.h"

#include <QString>
#include <array>
#include <cstddef>
#include <optional>

class QWidget;

// The sections of a language file that the program reads.
inline constexpr std::array<const char*, 45> Language_Sections{
    "BUTTONS",         "DX_MITTELWERT", "DXARBEITSPLATZ", "DXCLEARCF",   "DXCLOCK",
    "DXCRITICALERROR", "DXCSV",         "DXDETAILS",      "DXEXPORT",    "DXGETLASTMW",
    "DXIMPORT",        "DXINFO",        "DXIPMomentan",   "DXMAIN",      "DXMITTELWERT",
    "DXMODEM",         "DXMODEMINIT",   "DXMOMENTAN",     "DXONOFF",     "DXREADUSBSTICK",
    "DXREBOOT",        "DXRESET",       "DXROHWERT",      "DXSENSOR",    "DXSENSORCOPY",
    "DXSHOWCSV",       "DXSTATION",     "DXSTATIONCOPY",  "DXTERMINATE", "FELDINIT",
    "MLMODEM",         "MLMODEMINIT",   "MLSTATION",      "TMALLGEMEIN", "TMDAC",
    "TMKOMMUNIKATION", "TMMESSEN0140",  "TMMESSEN4160",   "TMMOMENTAN",  "TMNMEA",
    "TMOC1",           "TMOC2",         "TMSchiff",       "TMVIRTUELL",  "TMWindDaten",
};

// The line break of the texts the program shows and writes.
inline const QString Crlf = QStringLiteral("\r\n");

// The station window's section; the link's checks before a job show some of its boxes too.
inline const QString Station_Section = QStringLiteral("DXSTATION");

// The text of a key as stored, then every "|" a line break (CR LF) and every "_" a blank.
QString Get_Lng_Text(const QString& section, const QString& key);

// One row of a window's message table. Its text in another language is "msgText_<number>" of
// the window's section; the buttons, icon and default are the same in every language.
struct Message_Def {
    int number = 0;
    const char* german = ""; // UTF-8; lines joined by CR LF, as a rule with one after the last too
    Msg_Buttons buttons = Msg_Buttons::Ok;
    Msg_Icon icon = Msg_Icon::None;
    Msg_Kind kind = Msg_Kind::Plain;
    std::optional<Msg_Result> default_button = {}; // unset: the platform's default for the buttons
};

// The row of a message table with this number: a number the table lacks does not compile.
template <std::size_t N>
consteval const Message_Def& Message(const Message_Def (&table)[N], int number) {
    for (const Message_Def& row : table)
        if (row.number == number)
            return row;
    throw "the message table has no such number";
}

// "DEUTSCH" (case counts) or an empty section gives the German text without reading the language
// file.
QString Message_Text(const QString& section, const Message_Def& message);

// The message in a box owned by owner, caption "KORVEL_Cmd"; the button the user chose.
Msg_Result Show_Message(const QString& section, const Message_Def& message, QWidget* owner);

// The chosen port cannot be opened.
void COM_Port_Error_MsgBox(QWidget* owner);
