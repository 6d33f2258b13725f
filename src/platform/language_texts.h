#pragma once

// Message texts in the chosen language and the one way every window shows a message: the built-in
// German text with "DEUTSCH", else the window's "msgText_<n>" from the language file.

#include "platform/services.h"

#include <QString>
#include <array>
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

// The text of a key as stored, then every "|" a line break (CR LF) and every "_" a blank.
QString Get_Lng_Text(const QString& section, const QString& key);

// One message of a window. The buttons, icon and default are the same in every language.
struct Lng_Message {
    QString section;
    int number = 0;
    QString german; // lines joined by CR LF, as a rule with one after the last line too
    Msg_Buttons buttons = Msg_Buttons::Ok;
    Msg_Icon icon = Msg_Icon::None;
    std::optional<Msg_Result> default_button; // unset: the platform's default for the buttons
};

// "DEUTSCH" (case counts) gives the German text without reading the language file.
QString Message_Text(const Lng_Message& message);

// The message in a box owned by owner, caption "KORVEL_Cmd"; the button the user chose.
Msg_Result Show_Message(const Lng_Message& message, QWidget* owner);

// The chosen port cannot be opened.
void COM_Port_Error_MsgBox(QWidget* owner);
