#pragma once

#include "forms/page.h"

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

private:
    static const Route<TMNMEA> Routes[];
};

extern TMNMEA* TMNMEA_Handle;

QWidget* TMNMEA_Show(QWidget* parent, qint32 modal, qint32 user_value);

// The reset of both NMEA pages that either erase button offers, after the user's Yes.
void Erase_NMEA_Settings(QWidget* owner);

constexpr int NMEA_Sentence_Rows = 7;
constexpr int NMEA_Channel_Lines = 14;
