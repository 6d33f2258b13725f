#pragma once

#include "forms/page.h"

// Tab page 8 of the station window: the TXT wind-information sentence, its port boxes
// `chkCOM`(0..4), its rate and its five inputs `cbNMEAKanal`(0..4): direction PT, direction STB,
// chosen sensor, status PT, status STB. It shares the NMEA block and the erase with page 7.
class TMNMEA2 : public Page {
    Q_OBJECT

public:
    explicit TMNMEA2(QWidget* host);
    ~TMNMEA2() override;

    void TMNMEA2_CMDERASEPAGE_BN_CLICKED();

private:
    static const Route<TMNMEA2> Routes[];
};

extern TMNMEA2* TMNMEA2_Handle;

QWidget* TMNMEA2_Show(QWidget* parent, qint32 modal, qint32 user_value);

constexpr int TXT_Inputs = 5;
