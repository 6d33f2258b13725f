#pragma once

#include "forms/page.h"
#include "records/nmea_settings.h"

#include <QStringList>

class QComboBox;

// Tab page 7 of the station window: the sentences MWV, MWD, MTA, MHU, MMB, MTW and CHM (rows
// s = 0 to 6), each with its on box `Protokoll`(s), its port boxes `chkCOM`(5s + p) for COM1 to
// COM5, its rate and format lists and its channel lists `cbNMEAKanal`(0..13). Nothing reacts to
// a click but the erase button: the station window reads the page.
class TMNMEA : public Page {
    Q_OBJECT

public:
    explicit TMNMEA(QWidget* host);
    ~TMNMEA() override;

    void TMNMEA_CMDERASEPAGE_BN_CLICKED();

signals:
    // The user erased the NMEA block of Current_Station.
    void NMEA_Settings_Erased();

private:
    static const Route<TMNMEA> Routes[];
};

extern TMNMEA* TMNMEA_Handle;

QWidget* TMNMEA_Show(QWidget* parent, qint32 modal, qint32 user_value);

// The reset of both NMEA pages that either erase button offers, after the user's Yes; true when
// it was made.
bool Erase_NMEA_Settings(QWidget* owner);

constexpr int NMEA_Sentence_Rows = 7;
constexpr int NMEA_Channel_Lines = 14;

// The rate and format lists, filled once with the station window.
void Fill_TMNMEA_Lists();
// The channel lists rebuilt with these items, each keeping its selected index.
void Fill_TMNMEA_Kanal(const QStringList& items);
// The page's part of the block, and back; the port boxes follow the serial-ports page.
void Show_TMNMEA(const NMEA_Settings& block);
void Read_TMNMEA(NMEA_Settings& block);

// What both NMEA pages share: their rates, and the rule that only a port whose protocol is NMEA
// takes a sentence (the first rows of the page's port boxes).
QStringList NMEA_Rates();
void NMEA_Port_Rule(const Page& page, int rows);
