#pragma once

#include "forms/page.h"
#include "records/station_record.h"

#include <QString>
#include <QStringList>

class QComboBox;

// Tab page 1 of the station window: the line settings, norm and protocol of the logger's six
// serial ports. Port k = 0..5 is COM1..COM6, element k of every control array. Picking a
// protocol sets that port's line and norm to the protocol's defaults.
class TMKOMMUNIKATION : public Page {
    Q_OBJECT

public:
    explicit TMKOMMUNIKATION(QWidget* host);
    ~TMKOMMUNIKATION() override;

private:
    void TMKOMMUNIKATION_CBPROTOKOLL_CBN_SELCHANGE(int k);

    static const Route<TMKOMMUNIKATION> Routes[];
};

// The page while it exists.
extern TMKOMMUNIKATION* HWND_TMKOMMUNIKATION;

QWidget* TMKOMMUNIKATION_Show(QWidget* parent, qint32 modal, qint32 user_value);
// Every list of every port, filled once by the station window's creation.
void Fill_TMKOMMUNIKATION_Lists();

constexpr int DAC_Protocol_Row = 10;

// The list of port k named so ("cbBaud" ... "cbProtokoll"); null while the page does not exist,
// and for a handshake list of COM3 to COM6.
QComboBox* Port_Combo(const char* name, int k);
// Selects item of port k's list named so; an item the list lacks leaves it without a selection.
void Select_Port_Item(const char* name, int k, int item);
// The norms port k offers, in list order.
QStringList Norm_Items(int k);
// Selects the norm of that name in port k's list: the same norm is another item on another port.
void Select_Norm(int k, const QString& norm);

// Every list of every port at the record's index (handshake on COM1 and COM2 only).
void Show_Serial_Ports(const StationRecord& record);
// The selected index of every list, -1 where none is selected; a port without the list (the
// handshake of COM3 to COM6) keeps the value of shown, the station the window shows.
void Read_Serial_Ports(const StationRecord& shown, StationRecord& record);

// On with the standard interface (0): "DAC" on COM3, COM3 to COM6 forced and locked. On with the
// COM6 interface (any other value): "DAC" over RS485 on COM6, only COM6 locked. Off (0): COM3 to
// COM6 unlocked, "DAC" taken away. Never COM1, COM2 or a handshake list.
void Set_Port_Usage(qint32 dac_on, qint32 dac_interface);
