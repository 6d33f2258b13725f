#pragma once

// The UDP instant-values window "Momentanwerteversand UDP": the instant-values page filled from
// the datagrams the workplace station sends by itself, asked for at the start and once a minute.
// In lab mode Start and Stop record what is shown to a CSV file. No station link is opened.

#include "forms/form.h"

#include <QPointer>
#include <array>

class DXIPMOMENTAN : public Form {
    Q_OBJECT

public:
    explicit DXIPMOMENTAN(QWidget* owner);

private:
    void DXIPMOMENTAN_WM_CREATE();
    void DXIPMOMENTAN_TIMER1_WM_TIMER();
    void DXIPMOMENTAN_CMDCLOSE_BN_CLICKED();
    void DXIPMOMENTAN_CMDSTART_BN_CLICKED();
    void DXIPMOMENTAN_CMDSTOP_BN_CLICKED();

    std::array<QPointer<QWidget>, 1> pages_;

    static const Route<DXIPMOMENTAN> Routes[];
};

// The open window; the loop closes it through this.
extern QPointer<DXIPMOMENTAN> DXIPMOMENTAN_Window;

qint32 DXIPMOMENTAN_Show(QWidget* parent, qint32 modal, qint32 user_value);

// The work loop: shows every value datagram until Abort_Flag or the window is gone, records
// while asked, then closes socket, recording and window.
void Do_IPMomentanWert();
