#pragma once

#include "forms/page.h"
#include "records/dac_settings.h"

#include <QString>

class QComboBox;
class VEVEDAROZOZ;

// Tab page 6 of the station window: the logger's eight analog outputs DAC 1 to DAC 8, row
// r = 0..7, each following one channel in one data kind through one output kind, scaled from its
// sensor range onto its output signal. The rows keep themselves consistent while the user edits
// them; switching the outputs on or off reserves or frees the serial ports they need.
class TMDAC : public Page {
    Q_OBJECT

public:
    explicit TMDAC(QWidget* host);
    ~TMDAC() override;

private:
    void Set_Language_TMDAC();

    void TMDAC_CBSENSOR_CBN_SELCHANGE(int r);
    void TMDAC_CBAUSGABEART_CBN_SELCHANGE(int r);
    void TMDAC_CMDABWERT_BN_CLICKED();
    void TMDAC_CMDERASEPAGE_BN_CLICKED();
    void TMDAC_CHKDAC_BN_CLICKED();
    void TMDAC_CBINTERFACE_CBN_SELCHANGE();

    static const Route<TMDAC> Routes[];
};

// The page while it exists.
extern TMDAC* HWND_TMDAC;

QWidget* TMDAC_Show(QWidget* parent, qint32 modal, qint32 user_value);

// The range fields of a row, in record order: sensor start, sensor end, output start, end.
constexpr const char* Range_Fields[] = {"txtSensorAnfang", "txtSensorEnde", "txtAusgangAnfang",
                                        "txtAusgangEnde"};

// Controls of row r by name; null while the page does not exist.
QComboBox* DAC_Combo(const char* name, int r);
QWidget* DAC_Control(const char* name, int r = 0);

// Output kinds 3, 4 and 8 to 15 fix both ranges at 0 to 1.
bool Fixed_Kind(int kind);
// A channel of an active wind pair, as the page was last shown.
bool Wind_Channel(qint32 channel);
// The data kinds a row offers for its channel; the selection is the caller's.
void Fill_cbDatenart(int r, bool wind);
void Enable_Ranges(int r, bool on);

// The DAC_Settings part of Current_Station and its wind pairs onto the page; Filling_Controls
// is 0 afterwards.
void Show_Temp_DAC();
// The page into a zero-filled block, its module record built last with its check byte. The bytes
// from the reserve on stay as the caller had them.
void Read_Temp_DAC(DAC_Settings& block);
// The data-kind and output-kind lists, filled once with the station window.
void Fill_TMDAC_Lists();

// The eight channel lists, each keeping its selected index.
void Fill_cbDACKanal();
