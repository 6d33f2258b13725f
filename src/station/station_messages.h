#pragma once

// The station window's boxes, of section "DXSTATION".

#include "platform/language_texts.h"

#include <QString>

class QWidget;

inline constexpr Message_Def DXSTATION_Messages[] = {
    {1, "Eine Station mit diesem Namen existiert bereits!\r\n", Msg_Buttons::Ok, Msg_Icon::Error,
     Msg_Kind::Failure},
    {2, "Wollen Sie die Station wirklich löschen?\r\n", Msg_Buttons::Yes_No, Msg_Icon::Question,
     Msg_Kind::Plain, Msg_Result::Yes},
    {3, "Es können nur gespeicherte Stationen kopiert werden!\r\n", Msg_Buttons::Ok,
     Msg_Icon::Warning, Msg_Kind::Failure},
    {18, "Datensatz konnte nicht gespeichert werden!\r\n", Msg_Buttons::Ok, Msg_Icon::Error,
     Msg_Kind::Failure},
    {19, "Die Konfiguration konnte nicht abgerufen weden.!\r\n", Msg_Buttons::Ok,
     Msg_Icon::Information, Msg_Kind::Failure},
    {31, "Die Station ist eine Werksdefinition! Sie kann nicht gelöscht werden!\r\n",
     Msg_Buttons::Ok, Msg_Icon::Question, Msg_Kind::Failure},
    {47, "Die Station ist schreibgeschützt! Sie kann nicht gelöscht werden!\r\n", Msg_Buttons::Ok,
     Msg_Icon::Question, Msg_Kind::Failure},
};

// The padlocks' questions use the same keys as two of the boxes above.
inline constexpr Message_Def Lock_Messages[] = {
    {47, "Wollen Sie den Schreibschutz von der Konfiguration entfernen?", Msg_Buttons::Yes_No,
     Msg_Icon::Question, Msg_Kind::Plain, Msg_Result::Yes},
    {48, "Wollen Sie die Konfiguration mit einem Schreibschutz versehen?", Msg_Buttons::Yes_No,
     Msg_Icon::Question, Msg_Kind::Plain, Msg_Result::Yes},
};

// The boxes of the store buttons end in a line break in every language.
Msg_Result Show_Station_Box(const Message_Def& message, QWidget* owner);
