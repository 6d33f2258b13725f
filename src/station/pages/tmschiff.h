#pragma once

#include "forms/page.h"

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
