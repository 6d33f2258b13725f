#include "station/dxstation.h"

#include "forms/combo_items.h"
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

void Enable_Pages(DXSTATION& window, bool on) {
    for (const QPointer<QWidget>& page : window.Pages())
        if (page)
            page->setEnabled(on);
}

void Enable(DXSTATION& window, std::initializer_list<const char*> names, bool on) {
    for (const char* name : names)
        if (QWidget* control = window.Control(QString::fromLatin1(name)))
            control->setEnabled(on);
}

void Show_Picture(DXSTATION& window, const char* name, bool on) {
    QWidget* picture = window.Control(QString::fromLatin1(name));
    picture->setEnabled(on);
    picture->setVisible(on);
}

// The mode rule's resets are fields that showing a record sets: the record shown takes the
// switching-output block and the ship fields from Current_Station, where the rule put them, so
// that they outlast the record's return into Current_Station.
void Take_Rule_Fields(StationRecord& record) {
    if (&record == &Current_Station)
        return;
    record.OC_Settings = Current_Station.OC_Settings;
    Take_Schiff_Fields(record);
}

} // namespace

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
    factory->setEnabled(Master_Mode != 0);
    factory->setChecked(record.Werksdefinition != 0);
    if (record.Werksdefinition != 0 && Master_Mode == 0) {
        window->Control("imgSchlossAuf")->setEnabled(false);
        window->Control("imgSchlossZu")->setEnabled(false);
        Write_Protected = 1;
        Set_Factory_Controls(1);
        window->Control("cmdSave")->setEnabled(false);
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
    Station_Number_Change = 0;
    Show_Info_Button();
    Apply_Protection(record);

    auto* stations = window->Control<QComboBox>("cbStation");
    const QString name = Trim_Blanks(Get_Text(record.Stationsname));
    // A list takes no text it does not hold: the blank name leaves the choice as it is.
    if (name.isEmpty()) {
        stations->setPlaceholderText(QString(Station_Key_Size, QLatin1Char(' ')));
    } else if (Filling_Controls != 1) {
        stations->setCurrentIndex(Find_Combo_Name(stations, name, Name_Match::Exact));
    }
    Loaded_Station_Number = record.Stationsnummer;

    Show_General_Identity(record);
    Show_General_Mode(record);
    Show_General_Settings(record);
    Show_Serial_Ports(record);
    Show_General_Network(record);
    Show_General_Host(record);

    {
        const Fill_Guard filling;
        Show_Channel_Rows(record);
        Pump_Messages();
        Hide_Enter_Button();
        Channels_From_Station(record, Channel_Tables);
        Fill_cbWindKanal();
        Show_Wind_Pairs(record);
        Show_Temp_OC12();
        Show_Temp_DAC();
        Show_Temp_NMEA();
        Show_Temp_Schiff();
        Take_Rule_Fields(record);
    }
    Pump_Messages();
    Set_Port_Usage(record.DAC_Settings.DAC_Aktiv, record.DAC_Settings.DAC_Schnittstelle);
}

void Load_Show_Station() {
    DXSTATION* window = Open_Station_Window();
    if (!window || Filling_Controls != 0)
        return;
    const Fill_Guard filling;
    StationRecord record{};
    Load_Named_Record(record, Trim_Blanks(window->Control<QComboBox>("cbStation")->currentText()));
    Current_Station = record;
    Show_Data_DXSTATION(record);
    Current_Station = record;
}
