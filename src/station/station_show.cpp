#include "station/dxstation.h"

#include "forms/combo_items.h"
#include "forms/window_action.h"
#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "platform/flag_guard.h"
#include "platform/program_state.h"
#include "platform/services.h"
#include "records/channel_tables.h"
#include "records/named_record.h"
#include "station/pages/tmallgemein.h"
#include "station/pages/tmdac.h"
#include "station/pages/tmkommunikation.h"
#include "station/pages/tmmessen4160.h"
#include "station/pages/tmschiff.h"
#include "station/station_channels.h"
#include "station/station_globals.h"
#include "station/station_nmea.h"
#include "station/station_oc.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

bool Factory_Locked(const StationRecord& record, qint32 master_mode) {
    return record.Werksdefinition != 0 && master_mode == 0;
}

// A lifted lock opens only what the current station's other locks and its operating mode leave
// open: every job ends by applying the protection again, and the mode rule does not run then.
// During an action of the window these changes wait for its end (Set_Input_Enabled): a shown
// station's state opens nothing while the action runs.
void Enable_Pages(DXSTATION& window, bool on) {
    const std::array<bool, Station_Page_Count> open =
        on ? Station_Open_Pages(Current_Station, Master_Mode)
           : std::array<bool, Station_Page_Count>{};
    for (int p = 0; p < Station_Page_Count; ++p)
        Set_Input_Enabled(window.Pages()[p], open[p]);
}

void Enable(DXSTATION& window, std::initializer_list<const char*> names, bool on) {
    for (const char* name : names)
        Set_Input_Enabled(window.Control(QString::fromLatin1(name)), on);
}

void Show_Picture(DXSTATION& window, const char* name, bool on) {
    QWidget* picture = window.Control(QString::fromLatin1(name));
    Set_Input_Enabled(picture, on);
    picture->setVisible(on);
}

} // namespace

bool Switching_Outputs_Open(bool ship_mode) {
    return !ship_mode;
}

std::array<bool, Station_Page_Count> Station_Open_Pages(const StationRecord& record,
                                                        qint32 master_mode) {
    std::array<bool, Station_Page_Count> open{};
    if (record.Schreibschutz != 0 || Factory_Locked(record, master_mode))
        return open;
    open.fill(true);
    open[Page_OC1] = open[Page_OC2] = Switching_Outputs_Open(Ship_Mode(record.Betriebsart));
    return open;
}

void Set_Protection_Controls(qint32 state) {
    DXSTATION* window = Open_Station_Window();
    if (!window)
        return;
    const bool on = state == 0;
    Enable_Pages(*window, on);
    Enable(*window, {"cmdCFGSchreiben", "cmdSend", "cmdRetrieve", "cmdErase"}, on);
    Enable(*window, {"cmdSave"}, true);
}

void Set_Factory_Controls(qint32 state) {
    DXSTATION* window = Open_Station_Window();
    if (!window)
        return;
    const bool on = state == 0;
    Enable_Pages(*window, on);
    if (on)
        Enable(*window, {"cmdCFGSchreiben", "cmdSend"}, true);
    Enable(*window, {"cmdRetrieve", "cmdErase"}, on);
    Enable(*window, {"cmdSave"}, true);
}

void Apply_Protection(const StationRecord& record) {
    DXSTATION* window = Open_Station_Window();
    if (!window)
        return;
    const bool locked = record.Schreibschutz != 0;
    Write_Protected = locked ? 1 : 0;
    Show_Picture(*window, "imgSchlossAuf", !locked);
    Show_Picture(*window, "imgSchlossZu", locked);
    Set_Protection_Controls(locked ? 1 : 0);

    auto* factory = window->Control<QAbstractButton>("chkWerksdefinition");
    Set_Input_Enabled(factory, Master_Mode != 0);
    factory->setChecked(record.Werksdefinition != 0);
    if (Factory_Locked(record, Master_Mode)) {
        Enable(*window, {"imgSchlossAuf", "imgSchlossZu"}, false);
        Write_Protected = 1;
        Set_Factory_Controls(1);
        Enable(*window, {"cmdSave"}, false);
    }
}

void ShowStatArray_DXSTATION(const QStringList& names, qint32 count) {
    DXSTATION* window = Open_Station_Window();
    if (!window)
        return;
    auto* stations = window->Control<QComboBox>("cbStation");
    stations->clear();
    Add_Combo_Items(stations, names.mid(1, qMax(0, qMin(count, qint32(names.size()) - 1))));
}

void Show_Data_DXSTATION(StationRecord& record) {
    DXSTATION* window = Open_Station_Window();
    if (!window)
        return;
    // The shown record is the current station: the output and ship pages show from it and the
    // operating-mode rule resets its fields there. The caller gets it back with what showing set.
    Current_Station = record;
    StationRecord& station = Current_Station;
    Station_Number_Change = 0;
    Show_Info_Button();
    Apply_Protection(station);

    auto* stations = window->Control<QComboBox>("cbStation");
    const QString name = Trim_Blanks(Get_Text(station.Stationsname));
    // A list takes no text it does not hold: the blank name leaves the choice as it is.
    if (name.isEmpty()) {
        stations->setPlaceholderText(QString(Station_Key_Size, QLatin1Char(' ')));
    } else if (Filling_Controls != 1) {
        stations->setCurrentIndex(Find_Combo_Name(stations, name, Name_Match::Exact));
    }
    Loaded_Station_Number = station.Stationsnummer;
    Station_PC_Port = station.PC_Port;

    Show_General_Identity(station);
    Show_General_Mode(station);
    Show_General_Settings(station);
    Show_Serial_Ports(station);
    Show_General_Network(station);
    Show_General_Host(station);

    {
        const Fill_Guard filling;
        Show_Channel_Rows(station);
        Hide_Enter_Button();
        Channels_From_Station(station, Channel_Tables);
        Fill_cbWindKanal();
        Show_Wind_Pairs(station);
        Show_Temp_OC12();
        Show_Temp_DAC();
        Show_Temp_NMEA();
        Show_Temp_Schiff();
    }
    // No dispatch while showing: a click that came half-way would act on half-shown pages.
    Set_Port_Usage(station.DAC_Settings.DAC_Aktiv, station.DAC_Settings.DAC_Schnittstelle);
    record = station;
}

void Load_Show_Station() {
    DXSTATION* window = Open_Station_Window();
    if (!window || Filling_Controls != 0)
        return;
    const Fill_Guard filling;
    StationRecord record{};
    Load_Named_Record(record, Trim_Blanks(window->Control<QComboBox>("cbStation")->currentText()));
    Show_Data_DXSTATION(record);
}
