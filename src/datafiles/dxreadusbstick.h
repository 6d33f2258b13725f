#pragma once

#include "forms/form.h"

#include <QtGlobal>

// The step the stick reader is in: 1 insert prompt, 2 drive choice, 3 stick tested. Set by the
// reader's timer, not by its creation.
extern qint32 Stick_Step;

// Leads through reading a USB stick that a logger wrote: insert it, pick its drive, test it, and
// hand over to the conversion, which takes the station over and turns the data into CSV.
class DXREADUSBSTICK : public Form {
    Q_OBJECT

public:
    explicit DXREADUSBSTICK(QWidget* owner);

    void Fill_Stick_Drive_List();
    void Prompt_Insert_Stick();
    void Prompt_Choose_Drive();
    void Check_USB_Stick();

    // Close was asked for while the conversion runs: it ends after the current record.
    bool Stop_Requested() const { return stop_requested_; }
    // Enables and shows, or disables and hides, the named control.
    void Show_Control(const char* name, bool shown);
    // The text of txtInfo, lines joined by CR LF.
    void Set_Info(const QString& text);

private:
    void DXREADUSBSTICK_WM_CREATE();
    void DXREADUSBSTICK_TIMER1_WM_TIMER();
    void DXREADUSBSTICK_CMDOK_BN_CLICKED();
    void DXREADUSBSTICK_CMDCANCEL_BN_CLICKED();
    void DXREADUSBSTICK_CMDCLOSE_BN_CLICKED();
    void DXREADUSBSTICK_CMDREFRESH_BN_CLICKED();

    bool converting_ = false;
    bool stop_requested_ = false;

    static const Route<DXREADUSBSTICK> Routes[];
};

qint32 DXREADUSBSTICK_Show(QWidget* parent, qint32 modal, qint32 user_value);
