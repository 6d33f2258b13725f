#pragma once

#include "forms/form.h"

struct KVKommunikationsStruktur;

// Shows the newest mean value of the workplace station's logger, fetched once half a second
// after the window opened.
class DXGETLASTMW : public Form {
    Q_OBJECT

public:
    explicit DXGETLASTMW(QWidget* owner);

    // The fetch on the open, checked link; the caller closes it.
    void Do_LastMittelWert(KVKommunikationsStruktur& link);

private:
    void Set_Language_DXGETLASTMW();
    void DXGETLASTMW_TIMER1_WM_TIMER();
    void DXGETLASTMW_CMDCLOSE_BN_CLICKED();

    static const Route<DXGETLASTMW> Routes[];
};

qint32 DXGETLASTMW_Show(QWidget* parent, qint32 modal, qint32 user_value);

// The work procedure of Do_Get_Station for the open window; nothing without one.
void Do_LastMittelWert(KVKommunikationsStruktur& link);
