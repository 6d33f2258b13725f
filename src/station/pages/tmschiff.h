#pragma once

#include "forms/page.h"
#include "records/station_record.h"

#include <QStringList>

// Tab page 9 of the station window: the ship installation. The on-board computer (frame
// FRAME1) with its ports `cbBordrechnerCOM`(0..1) and the vessel channels `cbSchiffKanal`
// (heading, course, speed), the wind channels `cbSchiffWind`(0..7) (PT, STB, PT/STB and true
// wind, each direction and speed) under the Funktionsart, the tunnel computer (frame FRAME2)
// with its three ports, and the wind correction model.
class TMSCHIFF : public Page {
    Q_OBJECT

public:
    explicit TMSCHIFF(QWidget* host);
    ~TMSCHIFF() override;

    void TMSCHIFF_CMDERASEPAGE_BN_CLICKED();
    void TMSCHIFF_CBFUNKTIONSART_CBN_SELCHANGE();

private:
    void Fill_Lists();

    static const Route<TMSCHIFF> Routes[];
};

extern TMSCHIFF* TMSCHIFF_Handle;

QWidget* TMSCHIFF_Show(QWidget* parent, qint32 modal, qint32 user_value);

// The tunnel port lists are single controls.
constexpr const char* cbTunnelCOM[] = {"cbTunnelCOM0", "cbTunnelCOM1", "cbTunnelCOM2"};
constexpr int Schiff_Wind_Lists = 8;

// The channel lists rebuilt with these items, each keeping its selected index.
void Fill_Schiff_Kanal(const QStringList& items);
// The ship fields of Current_Station on the page with their Funktionsart rule, and back.
void Show_Temp_Schiff();
void Read_Temp_Schiff();
// The page's ship fields into record, and no other byte.
void Read_Schiff_Fields(StationRecord& record);
// The ship fields of Current_Station cleared and shown; the Funktionsart rule stays as it is.
void Reset_Temp_Schiff();
// The STB and PT/STB wind rows for Funktionsart 0 ("1   Sensor") or 1; any other value leaves
// them.
void Enable_Schiff_Controls(qint32 funktionsart);
// The page's controls outside the tunnel frame.
void Enable_Schiff_Page(qint32 on);
// The page's part of the operating-mode rule: a ship mode frees the page, a standard mode clears
// it and locks it but its tunnel frame.
void Set_Schiff_Mode(bool ship);
// Its info, which says so in the standard modes; it follows the shown station whatever its lock.
void Show_Schiff_Info(bool ship);
