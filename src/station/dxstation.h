#pragma once

#include "forms/form.h"
#include "records/station_record.h"

#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>

class Tab_Strip;

constexpr int Station_Page_Count = 10;

// Tab items, in the order the window inserts them.
enum Station_Page_Item {
    Page_Allgemein,
    Page_Kommunikation,
    Page_Messen0140,
    Page_Messen4160,
    Page_OC1,
    Page_OC2,
    Page_DAC,
    Page_NMEA,
    Page_NMEA2,
    Page_Schiff,
};

// The station configuration window: one station record on ten tab pages, the buttons that
// store, erase, copy and create station definitions and that ask the logger who it is. The
// station being edited lives in Current_Station and in the page controls; the window owns no
// record of its own.
//
// Where its parts are:
//   dxstation.cpp             controls, pages and their signals, tabs, port list, Set_Betriebsart
//   station_show.cpp          a record onto the pages, protection and factory states
//   station_read.cpp          the pages back into a record
//   station_actions.cpp       save, erase, copy, new, station list, lock and unlock
//   station_identity.cpp      cmdID: who the logger is
//   station_send.cpp, station_retrieve.cpp, station_stick_writer.cpp
//                             the configuration to the logger, back from it, onto a stick;
//                             station_transfer.* the link they hold, config_send.*,
//                             config_retrieve.* and check_configuration.* the work they do
//   station_channels.*, station_nmea.*, station_oc.*
//                             what spans pages: channel rows, NMEA block, switching outputs
//   pages/                    one file pair per tab page: controls, bindings and rules
class DXSTATION : public Form {
    Q_OBJECT

public:
    explicit DXSTATION(QWidget* owner);
    ~DXSTATION() override;

    QWidget* Page_Window(Station_Page_Item item) const { return pages_.at(item); }
    std::span<const QPointer<QWidget>> Pages() const { return pages_; }

    void DXSTATION_CMDCLOSE_BN_CLICKED();
    void DXSTATION_CMDSAVE_BN_CLICKED();
    void DXSTATION_CMDERASE_BN_CLICKED();
    void DXSTATION_CMDCOPY_BN_CLICKED();
    void DXSTATION_CMDNEW_BN_CLICKED();
    void DXSTATION_CMDID_BN_CLICKED();
    void DXSTATION_CMDSEND_BN_CLICKED();
    void DXSTATION_CMDRETRIEVE_BN_CLICKED();
    void DXSTATION_CMDCFGSCHREIBEN_BN_CLICKED();
    void DXSTATION_CBSTATION_CBN_SELCHANGE();
    void Unlock_Configuration();
    void Lock_Configuration();
    qint32 DXSTATION_TAB_SELCHANGE();
    // The PC's ports looked up again; a changed list keeps the port shown while it is listed.
    void Port_List_Refresh();

protected:
    int Help_Context() const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void DXSTATION_CreateControls();
    void DXSTATION_WM_CREATE();
    void Fill_Page_Lists();
    void Connect_Pages();
    void Tab_Changed();
    void Tab_Selected(int item);

    // The one way an action of the window runs: alone (Station_Busy), from its first step to its
    // last, with inputs taking no input meanwhile. A close while it runs asks it to stop; a close
    // that no job on the link ended by closes the window once the action has ended.
    void Run_Alone(const QList<QWidget*>& inputs, const std::function<void()>& action);
    void Close_Window();
    void Identify_Logger();
    void Save_Station();
    void Erase_Station();
    void Copy_Station();
    void Toggle_New_Mode();
    void Enter_New_Mode();
    void Leave_New_Mode();
    void Reload_Station_List(const QString& select);
    void Change_Protection(bool lock);
    void Retrieve_Configuration();

    Tab_Strip* Tabs() const;
    template <class P> P* Page_Of(Station_Page_Item item) const {
        return qobject_cast<P*>(pages_.at(item).data());
    }

    std::array<QPointer<QWidget>, Station_Page_Count> pages_;

    static const Route<DXSTATION> Routes[];
};

qint32 DXSTATION_Show(QWidget* parent, qint32 modal, qint32 user_value);

// The open station window; null while none is.
DXSTATION* Open_Station_Window();

// The procedures the window's buttons and the other station windows share. Each works on the
// open station window and does nothing without one.
void Load_Show_Station();
void Show_Data_DXSTATION(StationRecord& record);
// False when a fault stopped the read: the record holds what was read up to it and must not be
// stored or sent.
bool Read_Data_DXSTATION(StationRecord& record);
// The store's status, 0 when the record was stored.
qint32 Save_Data_DXSTATION(StationRecord& record);
void ShowStatArray_DXSTATION(const QStringList& names, qint32 count);
qint32 Check_Port_Selected();
// The operating-mode rule of the switching-output pages: the ship modes close them.
bool Switching_Outputs_Open(bool ship_mode);
// Which pages take input for the shown record: none while it is write-protected or a factory
// definition outside master mode; in the ship modes all but the switching outputs. The ship
// page's own part of the mode rule lies inside the page.
std::array<bool, Station_Page_Count> Station_Open_Pages(const StationRecord& record,
                                                        qint32 master_mode);
// A state not 0 closes every page; 0 opens those that Station_Open_Pages gives for
// Current_Station.
void Set_Protection_Controls(qint32 state);
void Set_Factory_Controls(qint32 state);
// The protection state of a shown record: lock pictures, Write_Protected, pages and buttons.
void Apply_Protection(const StationRecord& record);
// The operating-mode rule: the ship modes (ship not 0) reset and lock the switching outputs and
// open the ship page; the standard modes free the switching outputs and clear and lock the ship
// page but its tunnel frame. Each page does its part, the window shows its ship picture. A
// protected station keeps its data and its closed pages; its infos, labels and picture still
// show its mode.
void Set_Betriebsart(qint32 ship, qint32 variant);
