#include "station/station_nmea.h"

#include "forms/combo_items.h"
#include "forms/field_binding.h"
#include "platform/cp1252.h"
#include "records/channel_tables.h"
#include "records/nmea_computed.h"
#include "records/record_lists.h"
#include "records/station_record.h"
#include "station/pages/tmkommunikation.h"
#include "station/pages/tmnmea.h"
#include "station/pages/tmnmea2.h"
#include "station/pages/tmschiff.h"
#include "tables/output_vocabulary.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

#include <array>

namespace {

constexpr Record_Field Int_At(std::size_t offset) {
    return {offset, sizeof(qint32), Field_Type::Int32};
}

// Each sentence row: its base (on flag, ports from +4, rate at +0x18) and its format field.
constexpr std::size_t Sentence_Base[NMEA_Sentence_Rows] = {0x04, 0x38, 0x64, 0x88,
                                                           0xB4, 0xD8, 0x100};
constexpr std::size_t Format_Field[NMEA_Sentence_Rows] = {0x28, 0x58, 0x80, 0xA4,
                                                          0xD0, 0xF4, 0x11C};
constexpr std::size_t Channel_Field[NMEA_Channel_Lines] = {
    0x24, 0x2C, 0x54, 0x5C, 0x84, 0xA8, 0xAC, 0xB0, 0xD4, 0xF8, 0xFC, 0x120, 0x124, 0x128};
constexpr std::size_t Rate_Offset = 0x18;
constexpr int MMB_Row = 4;

constexpr auto Page1_Bindings = [] {
    std::array<Field_Binding, NMEA_Sentence_Rows * 8 + NMEA_Channel_Lines + 2> rows{};
    std::size_t n = 0;
    for (int s = 0; s < NMEA_Sentence_Rows; ++s) {
        const std::size_t b = Sentence_Base[s];
        rows[n++] = {"Protokoll", s, Binding_Kind::Check, Int_At(b)};
        for (int p = 0; p < NMEA_Port_Count; ++p)
            rows[n++] = {"chkCOM", 5 * s + p, Binding_Kind::Check,
                         Int_At(b + 4 + 4 * std::size_t(p))};
        rows[n++] = {"cbWiederholrate", s, Binding_Kind::Combo_Index, Int_At(b + Rate_Offset)};
        rows[n++] = {"cbFormat", s, Binding_Kind::Combo_Index, Int_At(Format_Field[s])};
    }
    for (int k = 0; k < NMEA_Channel_Lines; ++k)
        rows[n++] = {"cbNMEAKanal", k, Binding_Kind::Combo_Index, Int_At(Channel_Field[k])};
    rows[n++] = {"chkTrueWind", 0, Binding_Kind::Check, RECORD_FIELD(NMEA_Settings, MWV_TrueWind)};
    rows[n++] = {"cbAusgabeeinheit", 0, Binding_Kind::Combo_Index,
                 RECORD_FIELD(NMEA_Settings, MWV_Einheit)};
    return rows;
}();

constexpr auto Page2_Bindings = [] {
    std::array<Field_Binding, 2 + NMEA_Port_Count + TXT_Inputs> rows{};
    std::size_t n = 0;
    rows[n++] = {"Protokoll7", 0, Binding_Kind::Check, RECORD_FIELD(NMEA_Settings, TXT_Aktiv)};
    for (int p = 0; p < NMEA_Port_Count; ++p)
        rows[n++] = {"chkCOM", p, Binding_Kind::Check,
                     Int_At(offsetof(NMEA_Settings, TXT_COM) + 4 * std::size_t(p))};
    rows[n++] = {"cbWiederholrate", 0, Binding_Kind::Combo_Index,
                 RECORD_FIELD(NMEA_Settings, TXT_Rate)};
    for (int i = 0; i < TXT_Inputs; ++i)
        rows[n++] = {"cbNMEAKanal", i, Binding_Kind::Combo_Index,
                     Int_At(offsetof(NMEA_Settings, TXT_Kanal) + 4 * std::size_t(i))};
    return rows;
}();

// The 23 ship fields, in record order.
constexpr Field_Binding Ship_Bindings[] = {
    {"FRAME1.chkBordrechner", 0, Binding_Kind::Check,
     RECORD_FIELD(StationRecord, Bordrechner_Redundant)},
    {"cbBordrechnerCOM", 0, Binding_Kind::Combo_Index,
     RECORD_FIELD(StationRecord, Bordrechner_COM)},
    {"cbBordrechnerCOM", 1, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, Rechner2_COM)},
    {"cbSchiffKanal", 0, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, Heading_Kanal)},
    {"cbSchiffKanal", 2, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, Speed_Kanal)},
    {"cbSchiffKanal", 1, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, Course_Kanal)},
    {"chkBRaktiv", 0, Binding_Kind::Check, RECORD_FIELD(StationRecord, Bordrechner_Aktiv)},
    {"chkTunnel", 0, Binding_Kind::Check, RECORD_FIELD(StationRecord, Tunnel_Aktiv)},
    {"FRAME2.chkBordrechner", 0, Binding_Kind::Check,
     RECORD_FIELD(StationRecord, Tunnel_Redundant)},
    {cbTunnelCOM[0], 0, Binding_Kind::Combo_Index,
     RECORD_FIELD(StationRecord, Tunnel_Hauptrechner_COM)},
    {cbTunnelCOM[1], 0, Binding_Kind::Combo_Index,
     RECORD_FIELD(StationRecord, Tunnel_Rechner2_COM)},
    {cbTunnelCOM[2], 0, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, Tunnel_Port_COM)},
    {"cbFunktionsart", 0, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, Funktionsart)},
    {"cbSchiffWind", 0, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, PT_WR_Kanal)},
    {"cbSchiffWind", 1, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, PT_WG_Kanal)},
    {"cbSchiffWind", 2, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, STB_WR_Kanal)},
    {"cbSchiffWind", 3, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, STB_WG_Kanal)},
    {"cbSchiffWind", 6, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, TrueWind_WR_Kanal)},
    {"cbSchiffWind", 7, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, TrueWind_WG_Kanal)},
    {"cbSchiffWind", 4, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, PTSTB_WR_Kanal)},
    {"cbSchiffWind", 5, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, PTSTB_WG_Kanal)},
    {"chkDS", 0, Binding_Kind::Check, RECORD_FIELD(StationRecord, Wind_Correction)},
    {"cbSchiffstyp", 0, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, Schiffstyp)},
};
static_assert(std::size(Ship_Bindings) == 23);

// The rows that only two wind sensors have: STB and PT/STB, label and list.
constexpr int Two_Sensor_Lists[] = {2, 3, 4, 5};
struct Label_Ref {
    const char* name;
    int index;
};
constexpr Label_Ref Two_Sensor_Labels[] = {
    {"Label5", 0}, {"Label4", 1}, {"Label6", 0}, {"Label7", 0}};

constexpr int NMEA_Protocol = 1;

QString Channel_Item(int c) {
    return QStringLiteral("S%1   ").arg(c + 1, 2, 10, QLatin1Char('0')) +
           Get_Text(Channel_Tables.Channel_Sensor[c]);
}

void Refill(QComboBox* list, const QStringList& items) {
    if (!list)
        return;
    const int kept = list->currentIndex();
    list->clear();
    // No item data: nothing reads it from a channel list.
    list->addItems(items);
    list->setCurrentIndex(kept < list->count() ? kept : -1);
}

void Fill_List(QComboBox* list, const QStringList& items) {
    list->clear();
    Add_Combo_Items(list, items);
    list->setCurrentIndex(-1);
}

QAbstractButton* Box(const Page* page, const char* name, int index = 0) {
    return page->Control<QAbstractButton>(QString::fromLatin1(name), index);
}

QComboBox* List(const Page* page, const char* name, int index = 0) {
    return page->Control<QComboBox>(QString::fromLatin1(name), index);
}

// The port's current choice on the serial-ports page; without that page no port is NMEA.
bool NMEA_Port(int p) {
    const QComboBox* protocol = Port_Combo("cbProtokoll", p);
    return protocol && protocol->currentIndex() == NMEA_Protocol;
}

void Port_Rule(const Page* page, int rows) {
    for (int p = 0; p < NMEA_Port_Count; ++p) {
        const bool nmea = NMEA_Port(p);
        for (int s = 0; s < rows; ++s) {
            QAbstractButton* box = Box(page, "chkCOM", 5 * s + p);
            if (!nmea)
                box->setChecked(false);
            box->setEnabled(nmea);
        }
    }
}

void Show_Ship_Fields() {
    if (!TMSCHIFF_Handle)
        return;
    const StationRecord& station = Current_Station;
    Show_Fields(*TMSCHIFF_Handle, Ship_Bindings, station);
}

} // namespace

void Fill_NMEA_Lists() {
    const QStringList rates = {QStringLiteral("1 Hz"), QStringLiteral("2 Hz")};
    QStringList formats;
    for (int row = NMEA_Format.first; row <= NMEA_Format.last; ++row)
        formats.append(NMEA_Format.at(row));
    QStringList pressure;
    for (const QString& format : formats)
        pressure.append(QStringLiteral("hPa  ") + format);
    pressure.append(QStringLiteral("Bar"));
    if (TMNMEA_Handle)
        for (int s = 0; s < NMEA_Sentence_Rows; ++s) {
            Fill_List(List(TMNMEA_Handle, "cbWiederholrate", s), rates);
            Fill_List(List(TMNMEA_Handle, "cbFormat", s), s == MMB_Row ? pressure : formats);
        }
    if (TMNMEA2_Handle)
        Fill_List(List(TMNMEA2_Handle, "cbWiederholrate"), rates);
}

void Fill_cbNMEAKanal() {
    QStringList items = {QStringLiteral("---")};
    for (int c = 0; c < Channel_Count; ++c)
        items.append(Channel_Item(c));
    if (TMNMEA_Handle)
        for (int k = 0; k < NMEA_Channel_Lines; ++k)
            Refill(List(TMNMEA_Handle, "cbNMEAKanal", k), items);
    if (TMNMEA2_Handle)
        for (int i = 0; i < TXT_Inputs; ++i)
            Refill(List(TMNMEA2_Handle, "cbNMEAKanal", i), items);
    if (TMSCHIFF_Handle) {
        for (int i = 0; i < 3; ++i)
            Refill(List(TMSCHIFF_Handle, "cbSchiffKanal", i), items);
        for (int i = 0; i < Schiff_Wind_Lists; ++i)
            Refill(List(TMSCHIFF_Handle, "cbSchiffWind", i), items);
    }
}

void Show_Temp_NMEA_Pages() {
    Fill_cbNMEAKanal();
    Show_Ship_Fields();
    Enable_Schiff_Controls(Current_Station.Funktionsart);
    const NMEA_Settings block = Current_Station.NMEA_Settings;
    if (TMNMEA_Handle) {
        Show_Fields(*TMNMEA_Handle, Page1_Bindings, block);
        Port_Rule(TMNMEA_Handle, NMEA_Sentence_Rows);
    }
    if (TMNMEA2_Handle) {
        Show_Fields(*TMNMEA2_Handle, Page2_Bindings, block);
        Port_Rule(TMNMEA2_Handle, 1);
    }
}

void Read_Temp_NMEA_Pages(NMEA_Settings& block) {
    if (TMSCHIFF_Handle) {
        StationRecord& station = Current_Station;
        Read_Fields(*TMSCHIFF_Handle, Ship_Bindings, station);
    }
    if (TMNMEA_Handle)
        Read_Fields(*TMNMEA_Handle, Page1_Bindings, block);
    if (TMNMEA2_Handle)
        Read_Fields(*TMNMEA2_Handle, Page2_Bindings, block);
    // The speed units follow the sensor each channel holds now, not the lists' texts.
    Set_NMEA_Computed(block, Channel_Tables, Sensor_Library());
}

void Reset_Temp_Schiff() {
    StationRecord& station = Current_Station;
    station.Bordrechner_Redundant = 0;
    station.Bordrechner_COM = 0;
    station.Rechner2_COM = 0;
    station.Heading_Kanal = 0;
    station.Speed_Kanal = 0;
    station.Course_Kanal = 0;
    station.Bordrechner_Aktiv = 0;
    station.Tunnel_Aktiv = 0;
    station.Tunnel_Redundant = 0;
    station.Tunnel_Hauptrechner_COM = 0;
    station.Tunnel_Rechner2_COM = 0;
    station.Tunnel_Port_COM = 0;
    station.Funktionsart = 0;
    station.PT_WR_Kanal = 0;
    station.PT_WG_Kanal = 0;
    station.STB_WR_Kanal = 0;
    station.STB_WG_Kanal = 0;
    station.TrueWind_WR_Kanal = 0;
    station.TrueWind_WG_Kanal = 0;
    station.PTSTB_WR_Kanal = 0;
    station.PTSTB_WG_Kanal = 0;
    station.Wind_Correction = 0;
    station.Schiffstyp = 0;
    Show_Ship_Fields();
}

void Enable_Schiff_Controls(qint32 funktionsart) {
    if (!TMSCHIFF_Handle || (funktionsart != 0 && funktionsart != 1))
        return;
    const bool two = funktionsart == 1;
    for (const Label_Ref& label : Two_Sensor_Labels)
        TMSCHIFF_Handle->Control(QString::fromLatin1(label.name), label.index)->setVisible(two);
    for (int i : Two_Sensor_Lists) {
        QComboBox* list = List(TMSCHIFF_Handle, "cbSchiffWind", i);
        if (!two)
            list->setCurrentIndex(0);
        list->setVisible(two);
        list->setEnabled(two);
    }
}

void Enable_Schiff_Page(qint32 on) {
    if (!TMSCHIFF_Handle)
        return;
    const bool enabled = on != 0;
    const Page* page = TMSCHIFF_Handle;
    Box(page, "FRAME1.chkBordrechner")->setEnabled(enabled);
    Box(page, "chkBRaktiv")->setEnabled(enabled);
    for (int i = 0; i < 2; ++i)
        List(page, "cbBordrechnerCOM", i)->setEnabled(enabled);
    for (int i = 0; i < 3; ++i)
        List(page, "cbSchiffKanal", i)->setEnabled(enabled);
    for (int i = 0; i < Schiff_Wind_Lists; ++i)
        List(page, "cbSchiffWind", i)->setEnabled(enabled);
    List(page, "cbFunktionsart")->setEnabled(enabled);
    List(page, "cbSchiffstyp")->setEnabled(enabled);
    Box(page, "chkDS")->setEnabled(enabled);
}
