#pragma once

#include "forms/form.h"

#include <QString>

// The site information of the station being edited: order number, customer and wiring texts of
// Current_Station's customer block. It edits Current_Station directly and writes every text back
// when it closes, which only its button does.
class DXANLAGEINFO : public Form {
    Q_OBJECT

public:
    explicit DXANLAGEINFO(QWidget* owner);
    ~DXANLAGEINFO() override;

private:
    void DXANLAGEINFO_WM_CREATE();
    void DXANLAGEINFO_CMDCLOSE_BN_CLICKED();
    void Keep_Close_Box() {}
    void Limit_Kunde_Info();
    void Limit_Schaltplan_Info();
    void Limit(const char* name, qsizetype limit, QString& last);

    QString kunde_info_;
    QString schaltplan_info_;

    static const Route<DXANLAGEINFO> Routes[];
};

extern DXANLAGEINFO* HWND_DXANLAGEINFO;

qint32 DXANLAGEINFO_Show(QWidget* parent, qint32 modal, qint32 user_value);
