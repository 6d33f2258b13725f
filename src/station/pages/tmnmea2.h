#pragma once

#include "forms/page.h"
#include "records/nmea_settings.h"

#include <QStringList>

// Tab page 8 of the station window: the TXT wind-information sentence, its port boxes
// `chkCOM`(0..4), its rate and its five inputs `cbNMEAKanal`(0..4): direction PT, direction STB,
// chosen sensor, status PT, status STB. It shares the NMEA block and the erase with page 7.
class TMNMEA2 : public Page {
    Q_OBJECT

public:
    explicit TMNMEA2(QWidget* host);
    ~TMNMEA2() override;

    void TMNMEA2_CMDERASEPAGE_BN_CLICKED();

signals:
    // The user erased the NMEA block of Current_Station.
    void NMEA_Settings_Erased();

private:
    static const Route<TMNMEA2> Routes[];
};

extern TMNMEA2* TMNMEA2_Handle;

QWidget* TMNMEA2_Show(QWidget* parent, qint32 modal, qint32 user_value);

constexpr int TXT_Inputs = 5;

// The rate list, filled once with the station window.
void Fill_TMNMEA2_Lists();
// The channel lists rebuilt with these items, each keeping its selected index.
void Fill_TMNMEA2_Kanal(const QStringList& items);
// The TXT sentence of the block, and back; the port boxes follow the serial-ports page.
void Show_TMNMEA2(const NMEA_Settings& block);
void Read_TMNMEA2(NMEA_Settings& block);
