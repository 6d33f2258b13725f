#pragma once

// The boxes of the configuration road (send, retrieve, stick), section "DXSTATION". The same
// key carries different texts on different roads, so each road has its own table.

#include "platform/language_texts.h"

#include <QString>

class DXSTATION;
class QWidget;
struct StationRecord;

inline constexpr Message_Def Send_Messages[] = {
    {4, "Bitte zuerst speichern!\r\n", Msg_Buttons::Ok, Msg_Icon::Warning, Msg_Kind::Failure},
    {12,
     "KORVEL kann nicht auf die Stationsnummer  0000 eingestellt werden!\r\nBitte legen Sie eine "
     "andere Stationsnummer fest!\r\n",
     Msg_Buttons::Ok, Msg_Icon::Error, Msg_Kind::Failure},
    {13, "Die Konfiguration konnte nicht im KORVEL gespeichert werden! \r\n", Msg_Buttons::Ok,
     Msg_Icon::Warning, Msg_Kind::Failure},
    {16, "Die Konfiguration konnte nicht erfolgreich durchgeführt werden!\r\n", Msg_Buttons::Ok,
     Msg_Icon::Error, Msg_Kind::Failure},
};

inline constexpr Message_Def Stick_Messages[] = {
    {4, "Bitte zuerst speichern!\r\n", Msg_Buttons::Ok, Msg_Icon::Warning, Msg_Kind::Failure},
    {12,
     "KORVEL kann nicht auf die Stationsnummer  0000 eingestellt werden!\r\nBitte legen Sie eine "
     "andere Stationsnummer fest!\r\n",
     Msg_Buttons::Ok, Msg_Icon::Error, Msg_Kind::Failure},
    {15, "Die Konfiguration wurde auf den Datenträger geschrieben!\r\n", Msg_Buttons::Ok,
     Msg_Icon::Information},
    {16, "Die Konfiguration konnte nicht auf den Datenträger geschrieben werden!\r\n",
     Msg_Buttons::Ok, Msg_Icon::Error, Msg_Kind::Failure},
    {36, "Bitte setzen Sie den USB Stick in Ihren PC ein!", Msg_Buttons::Ok, Msg_Icon::Information},
};

// The two roads that leave the PC refuse an empty name alike; the stick's text has a key.
void Invalid_Name_Box(QWidget* owner, bool with_key);
// Build_CFG_Records refused the configuration; the stick's text has a key.
void Incomplete_Box(QWidget* owner, bool with_key);
// The record the two roads that leave the PC take from the pages, each with its own boxes: named,
// read, numbered other than 0000 and checked; false after the box that says why not.
bool Read_Road_Record(DXSTATION& window, StationRecord& record, bool with_key,
                      const Message_Def& unread, const Message_Def& number_zero);
