#pragma once

#include "forms/form.h"

#include <QList>

struct KVKommunikationsStruktur;

// Fetches the mean values of a picked period from the workplace station's logger into a CSV file
// and shows the progress, the end and the file in its labels.
class DXMITTELWERT : public Form {
    Q_OBJECT

public:
    explicit DXMITTELWERT(QWidget* owner);
    ~DXMITTELWERT() override;

    // The export on the open, checked link; the caller closes it.
    void Do_MittelWert(KVKommunikationsStruktur& link);

private:
    void DXMITTELWERT_WM_CREATE();
    void DXMITTELWERT_CMDSTART_BN_CLICKED();
    void DXMITTELWERT_CMDCLOSE_BN_CLICKED();
    qint32 Get_MittelWert_CSV_FileName();
    QList<QWidget*> Export_Inputs();

    static const Route<DXMITTELWERT> Routes[];
};

// 1 while the window prepares or runs an export: a second click starts nothing.
extern qint32 Mean_Export_Running;

qint32 DXMITTELWERT_Show(QWidget* parent, qint32 modal);

// The work procedure of Do_Get_Station for the open window; nothing without one.
void Do_MittelWert(KVKommunikationsStruktur& link);
