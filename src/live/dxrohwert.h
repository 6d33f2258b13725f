#pragma once

// The raw-values window "Rohwerte": the instant-values page filled once a second with the raw
// values of the used channels by Do_RohWert, until the user closes it.

#include "forms/form.h"

#include <QPointer>

struct KVKommunikationsStruktur;

class DXROHWERT : public Form {
    Q_OBJECT

public:
    explicit DXROHWERT(QWidget* owner);

private:
    void DXROHWERT_WM_CREATE();
    void DXROHWERT_TIMER1_WM_TIMER();
    void DXROHWERT_CMDCLOSE_BN_CLICKED();

    static const Route<DXROHWERT> Routes[];
};

// The open window; the job closes it through this.
extern QPointer<DXROHWERT> DXROHWERT_Window;

qint32 DXROHWERT_Show(QWidget* parent, qint32 modal, qint32 user_value);

// The job of mode 5: raw values of every used channel with four decimals, one debug line per
// value; closes the link and the window at its end.
void Do_RohWert(KVKommunikationsStruktur& link);
