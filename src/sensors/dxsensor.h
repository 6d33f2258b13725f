#pragma once

#include "forms/form.h"
#include "records/sensor_record.h"

#include <QStringList>

// The editor of the sensor library: one definition of "DX-SENSOR.TDF" at a time, either the
// stored one chosen in the list or a new one whose name is typed in its place (New_Mode).
class DXSENSOR : public Form {
    Q_OBJECT

public:
    explicit DXSENSOR(QWidget* owner);

    // Overwrites every field the window edits; the name, Logger_Parameter and Reserve_134 keep
    // what the caller put there.
    void Read_Data_DXSENSOR(SensorRecord& record) const;

private:
    void Fill_cbSensor(const QStringList& names, const qint32& count);
    // The item of cbSensor that is name byte for byte, else the first that differs only in
    // letter case; none: no selection.
    void Select_Sensor(const QString& name);
    void Show_Data_DXSENSOR(const SensorRecord& record);
    void DXSENSOR_WM_CREATE();
    void Fill_Lists();
    void Fill_cbMessbereich(const qint32& kind);
    void Fill_cbProtokollWert(const qint32& protocol);
    void Enable_Analog_DXSENSOR(qint32 on);
    void Enable_Seriell_DXSENSOR(qint32 on);
    void Enable_Virtuell_DXSENSOR(qint32 on);
    void Enable_Polynom_DXSENSOR(qint32 on);
    void Apply_Kind_Rule(qint32 kind);
    void Enable_General(bool on);
    // What one action of the window holds closed while it runs: the list, every field and the
    // other buttons; Close stays open.
    QList<QWidget*> Action_Inputs() const;

    void DXSENSOR_CMDNEW_BN_CLICKED();
    void DXSENSOR_CMDSAVE_BN_CLICKED();
    void DXSENSOR_CMDERASE_BN_CLICKED();
    void DXSENSOR_CMDCOPY_BN_CLICKED();
    void DXSENSOR_CMDCLOSE_BN_CLICKED();
    void DXSENSOR_CBSENSOR_CBN_SELCHANGE();
    void DXSENSOR_CBKANALTYP_CBN_SELCHANGE();
    void DXSENSOR_CBSKALIERUNG_CBN_SELCHANGE();
    void DXSENSOR_CBPROTOKOLL_CBN_SELCHANGE();
    Key_Outcome DXSENSOR_Check_Key(int index, const Typed_Text& typed) const;
    Key_Outcome DXSENSOR_Check_Key_Ascii(int index, const Typed_Text& typed) const;

    // The status of the Update or Insert; a failure has been shown.
    qint32 Save_Data_DXSENSOR(SensorRecord& record);
    // The stored definition of name, or the defaults when there is none, as the start of a
    // record read from the window.
    static SensorRecord Stored_Or_Defaults(const QString& name);
    void Leave_New_Mode();
    // The definition the list shows, as stored; the defaults where it shows none or none is stored.
    void Show_Listed_Sensor();
    // cbSensor anew from the data file, under Filling_Controls.
    void Reload_cbSensor();

    QStringList sensor_names_; // 1-based, as LoadSenArray fills it
    qint32 sensor_count_ = 0;

    static const Route<DXSENSOR> Routes[];
};

// Modal over owner; returns when the window is closed.
qint32 DXSENSOR_Show(QWidget* owner);

// The store failed: the window's own box, also shown by the copy dialog.
void Show_Store_Failure(QWidget* owner);

extern qint32 DXSENSOR_Save_Guard; // 1 while an action of the window runs, its inputs closed
extern SensorRecord Sensor_Copy;   // what the copy dialog stores under another name
