#pragma once

#include "forms/page.h"
#include "records/station_record.h"

#include <QString>

// Tab page 0 of the station window: the station's number and the logger's identity, its
// operating modes, power switches and network settings, and how the PC reaches it. The window's
// show and read procedures move the record to and from these controls, step by step.
class TMALLGEMEIN : public Page {
    Q_OBJECT

public:
    explicit TMALLGEMEIN(QWidget* host);
    ~TMALLGEMEIN() override;

signals:
    // The operating mode shown or chosen: ship 1 for the ship modes, with the sensor variant.
    void Betriebsart_Chosen(qint32 ship, qint32 variant);

private:
    void TMALLGEMEIN_TXTSTATION_EN_SETFOCUS();
    void TMALLGEMEIN_TXTSTATION_EN_KILLFOCUS();
    void TMALLGEMEIN_CMDENTER_BN_CLICKED();
    void TMALLGEMEIN_CBBETRIEBSART_CBN_SELCHANGE();
    void TMALLGEMEIN_CHKVARIANTE_BN_CLICKED();
    void TMALLGEMEIN_CMDINFO_BN_CLICKED();

    static const Route<TMALLGEMEIN> Routes[];
};

// The page while it exists.
extern TMALLGEMEIN* HWND_TMALLGEMEIN;
// The number's text when the edit last got the focus.
extern QString Old_Station_Text;

QWidget* TMALLGEMEIN_Show(QWidget* parent, qint32 modal, qint32 user_value);
// Items 2 and 3 of cbBetriebsart.
bool Ship_Mode(qint32 betriebsart);
// Its lists, filled once by the station window's creation.
void Fill_TMALLGEMEIN_Lists();

// The station window's steps on this page, in the order the show and read procedures run them.
// Each does nothing while the page does not exist.
void Show_General_Identity(const StationRecord& record);
void Show_General_Mode(StationRecord& record);
void Show_General_Settings(const StationRecord& record);
void Show_General_Network(const StationRecord& record);
void Show_General_Host(const StationRecord& record);
void Show_Info_Button();
void Hide_Enter_Button();
// The selected port's Port_List entry, or current when none is chosen.
qint32 Chosen_Port(qint32 current);
// Selects the port numbered so; none when Port_List has no such entry.
void Select_Port(qint32 number);
// Port_List rebuilt; when a port changed, the list shows it anew: the port shown stays while it
// is listed, else the fallback port shows.
void Refresh_Port_List(qint32 fallback);
bool Port_Chosen();

void Read_General_Number(StationRecord& record);
void Read_General_Identity(StationRecord& record);
void Read_General_Mode(StationRecord& record);
void Read_General_Settings(StationRecord& record);
void Read_General_Network(StationRecord& record);
void Read_General_Host(StationRecord& record);
