#pragma once

#include "forms/combo_items.h"
#include "forms/form.h"

struct ModemRecord;

// The modem definitions of the modem data file, one at a time: choose, create, save, erase, and
// Configure, which saves the shown modem as the workplace's current one and opens the modem
// initialisation terminal for it.
class DXMODEM : public Form {
    Q_OBJECT

public:
    explicit DXMODEM(QWidget* owner);

private:
    void DXMODEM_WM_CREATE();
    void Fill_Modem_Combo(const QStringList& names, qint32 count);
    // The user's pick in the list: one action of the window.
    void Modem_Picked();
    void Load_Modem_Record();
    void Show_Modem_Record(const ModemRecord& modem);
    void Show_Default_Record();
    void DXMODEM_CMDNEW_BN_CLICKED();
    // 1 when it wrote a record (also when the store refused it), 0 when it refused or did nothing.
    qint32 DXMODEM_CMDSAVE_BN_CLICKED();
    void Save_Clicked();
    void Get_Modem_Record_From_Form(ModemRecord& modem);
    // The store's status, 0 when it stored; a failure is told here.
    qint32 Write_Modem_Record(ModemRecord& modem);
    void DXMODEM_CMDERASE_BN_CLICKED();
    void DXMODEM_CMDCONFIG_BN_CLICKED();
    void DXMODEM_CMDCLOSE_BN_CLICKED();

    void Leave_New_Mode();
    // What one action of the window holds closed while it runs: all but Close.
    QList<QWidget*> Action_Inputs() const;
    // The list anew from the data file, under Filling_Controls; then the row of the name is
    // selected, or none. any_case: a row that differs in case only counts where none is exact.
    void Reload_Modem_Combo(const QString& select, Name_Match match);

    static const Route<DXMODEM> Routes[];
};

qint32 DXMODEM_Show(QWidget* owner, qint32 modal, qint32 user_value);
