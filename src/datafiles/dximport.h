#pragma once

#include "forms/form.h"

// The path chosen in the import's open dialog; emptied when the window is created and kept after
// it is gone.
extern QString Import_FileName;
extern qint32 DXIMPORT_Busy; // 1 while the import runs, its inputs closed

// Reads an exchange file into the station or sensor data file (after Exchange_Mode). The file is
// chosen while the window is created; "Import" runs once per opening.
class DXIMPORT : public Form {
    Q_OBJECT

public:
    explicit DXIMPORT(QWidget* owner);

    // False when the open dialog was cancelled: the window is not to be shown.
    bool File_Chosen() const { return !Import_FileName.isEmpty(); }

protected:
    int Help_Context() const override;

private:
    void DXIMPORT_WM_CREATE();
    void DXIMPORT_CMDIMPORT_BN_CLICKED();
    void DXIMPORT_CMDCLOSE_BN_CLICKED();
    // The window has no close command: only "Schließen" closes it, at once or after the import
    // it came during.
    void No_Close();
    QList<QWidget*> Action_Inputs() const;
    void Do_Import();
    // One record of the file into the data file; false when it was to be stored and was not.
    bool Import_Record(const QByteArray& record, bool unchecked);

    static const Route<DXIMPORT> Routes[];
};

qint32 DXIMPORT_Show(QWidget* owner, qint32 modal, qint32 user_value);
