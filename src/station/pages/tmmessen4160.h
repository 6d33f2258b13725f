#pragma once

#include "records/station_record.h"
#include "station/pages/channel_page.h"

#include <QPointer>

class QAbstractButton;
class QComboBox;

// Tab page 3 of the station window: the channels S41 to S60 as on page 2, and the frame of the
// two moving-average wind pairs, which the station window fills and reads; the frame has no
// handler of its own.
class TMMESSEN4160 : public Channel_Page {
    Q_OBJECT

public:
    static constexpr int Rows = 20;
    static constexpr int First_Channel = 40;

    explicit TMMESSEN4160(QWidget* host);
    ~TMMESSEN4160() override;

    void TMMESSEN4160_CBSENSOR_CBN_SELCHANGE(int row);
    void TMMESSEN4160_CMDDETAILS_BN_CLICKED(int row);

private:
    static const Route<TMMESSEN4160> Routes[];
};

// The page while it exists; its rows are in Channel_Rows.
extern TMMESSEN4160* TMMESSEN4160_Handle;

// The wind-pair frame's controls, null while the page does not exist.
extern QPointer<QAbstractButton> chkWGleiDu1;
extern QPointer<QAbstractButton> chkWGleiDu2;
extern QPointer<QComboBox> cbWindKanalWR1;
extern QPointer<QComboBox> cbWindKanalWR2;
extern QPointer<QComboBox> cbWindKanalWG1;
extern QPointer<QComboBox> cbWindKanalWG2;
extern QPointer<QComboBox> cbBerechnungsartWR1;
extern QPointer<QComboBox> cbBerechnungsartWR2;
extern QPointer<QComboBox> cbBerechnungsartWG1;
extern QPointer<QComboBox> cbBerechnungsartWG2;

QWidget* TMMESSEN4160_Show(QWidget* parent, qint32 modal, qint32 user_value);

// The wind-pair frame's method lists, filled once with the station window.
void Fill_TMMESSEN4160_Lists();
// The wind-pair channel lists, each keeping its selected index.
void Fill_cbWindKanal();
// The wind pairs of the record on the frame (after the channel tables and Fill_cbWindKanal), and
// back; without the page the read keeps Current_Station's.
void Show_Wind_Pairs(const StationRecord& record);
void Read_Wind_Pairs(StationRecord& record);
