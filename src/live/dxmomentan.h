#pragma once

// The instant-values window "Momentanwerte": the instant-values page and the wind-data page on
// its tabs, filled by Do_MomentanWert once a second. In super-user mode it runs the job on a port
// the user picks, between Start and Stop.

#include "forms/form.h"
#include "live/station_copy.h"
#include "records/station_record.h"

#include <QList>
#include <QPointer>
#include <array>

struct KVKommunikationsStruktur;

// The tab shown: 0 instant values, 1 wind data; the job reads it before every poll.
extern qint32 Momentan_Tab;

class DXMOMENTAN : public Form {
    Q_OBJECT

public:
    explicit DXMOMENTAN(QWidget* owner);

private:
    void DXMOMENTAN_WM_CREATE();
    void DXMOMENTAN_TIMER1_WM_TIMER();
    void DXMOMENTAN_CMDCLOSE_BN_CLICKED();
    void DXMOMENTAN_CMDSTART_BN_CLICKED();
    void DXMOMENTAN_CMDSTOP_BN_CLICKED();
    void DXMOMENTAN_CBCOMPORT_CBN_SELCHANGE();
    void DXMOMENTAN_TAB_TCN_SELCHANGE();
    // The platform reports no device change here, so the port list is compared now and then.
    void Port_Check();
    void Fill_Port_Combo();
    QList<QWidget*> Poll_Inputs();
    void Run_Poll();

    std::array<QPointer<QWidget>, 2> pages_;

    static const Route<DXMOMENTAN> Routes[];
};

// The open window; the job closes it through this.
extern QPointer<DXMOMENTAN> DXMOMENTAN_Window;

qint32 DXMOMENTAN_Show(QWidget* parent, qint32 modal, qint32 user_value);

// The job of mode 1: the pages for Current_Station, then a poll a second of the shown tab's
// values until Abort_Flag; then, but in super-user mode, closes the window.
void Do_MomentanWert(KVKommunikationsStruktur& link);
