#include "station/pages/tmnmea.h"

#include "forms/combo_items.h"
#include "forms/field_binding.h"
#include "platform/language_texts.h"
#include "records/station_record.h"
#include "station/pages/tmkommunikation.h"
#include "tables/output_vocabulary.h"

#include <QAbstractButton>
#include <QComboBox>

#include <array>

TMNMEA* TMNMEA_Handle = nullptr;

namespace {

constexpr Form_Def Page_Def{.form = "TMNMEA",
                            .place = {0, 0, 934, 593},
                            .help_context = 1107,
                            .background = System_Button_Face};

struct Sentence_Row {
    const char* caption;
    const char* key;
    int y;
    int box_y; // the sentence box's own line
    int first_line;
    int lines;
};

constexpr Sentence_Row Sentences[NMEA_Sentence_Rows] = {
    {"MWV (Wind version 1)", "Protokoll0", 9, 9, 0, 2},
    {"MWD (Wind version 2)", "Protokoll1", 92, 92, 2, 2},
    {"MTA  Lufttemperatur", "Protokoll2", 176, 180, 4, 1},
    {"MHU Luftfeuchte", "Protokoll3", 234, 234, 5, 3},
    {"MMB  Luftdruck", "Protokoll4", 345, 345, 8, 1},
    {"MTW Wassertemperatur", "Protokoll5", 402, 402, 9, 2},
    {"CHM     CL31", "Protokoll6", 485, 485, 11, 3},
};

constexpr const char* Port_Captions[] = {"COM1:", "COM2:", "COM3:", "COM4:", "COM5:"};
constexpr int Port_X[] = {166, 227, 294, 354, 416};

// A channel line: its combo, and its label of the array `lblWR` or `lblWG`.
struct Channel_Line {
    Geometry combo;
    const char* label;
    int label_index;
    const char* key;
    const char* caption;
    Geometry label_place;
};

constexpr Channel_Line Channel_Lines[NMEA_Channel_Lines] = {
    {{184, 35, 284, 21}, "lblWR", 0, "lblWR0", "Windrichtung:", {50, 34, 93, 20}},
    {{184, 60, 284, 21}, "lblWG", 0, "Label10", "Windgeschwindigkeit:", {50, 59, 129, 20}},
    {{184, 118, 284, 21}, "lblWR", 1, "lblWR1", "Windrichtung:", {50, 117, 93, 20}},
    {{184, 143, 284, 21}, "lblWG", 1, "Label11", "Windgeschwindigkeit:", {50, 142, 129, 20}},
    {{184, 202, 284, 21}, "lblWR", 2, "lblWR2", "Lufttemperatur:", {50, 203, 93, 20}},
    {{184, 260, 284, 21}, "lblWR", 3, "lblWR3", "relative Feuchte", {50, 259, 125, 20}},
    {{183, 286, 284, 21}, "lblWR", 4, "lblWR4", "absolute Feuchte", {50, 285, 125, 20}},
    {{182, 312, 284, 21}, "lblWR", 5, "lblWR5", "Taupunkt", {50, 315, 93, 20}},
    {{184, 371, 284, 21}, "lblWR", 6, "lblWR6", "Luftdruck:", {50, 370, 93, 20}},
    {{184, 428, 284, 21}, "lblWR", 7, "lblWR7", "Temperatur PT", {50, 427, 93, 20}},
    {{184, 453, 284, 21}, "lblWG", 2, "Label12", "Temperatur STB", {50, 452, 129, 20}},
    {{184, 511, 284, 21}, "lblWG", 3, "Label13", "Wolkenstatus", {50, 512, 125, 20}},
    {{184, 537, 284, 21}, "lblWG", 4, "Label14", "niedrigste  Wolken", {50, 538, 125, 20}},
    {{183, 563, 285, 21}, "lblWG", 5, "Label15", "Vertikale Sicht", {50, 566, 121, 20}},
};

constexpr int Control_Count = 102;

// Row by row: the sentence line, then its channel lines; the MWV row's unit controls after its
// first channel line; the erase button last.
constexpr auto Controls = [] {
    std::array<Control_Def, Control_Count> rows{};
    int id = 1000;
    std::size_t n = 0;
    const auto add = [&rows, &n, &id](Control_Def row) {
        row.id = id++;
        rows[n++] = row;
    };
    for (int s = 0; s < NMEA_Sentence_Rows; ++s) {
        const Sentence_Row& row = Sentences[s];
        add({.name = "Protokoll",
             .kind = Kind::Check_Box,
             .caption = row.caption,
             .place = {8, row.box_y, 145, 20},
             .index = s,
             .key = row.key});
        for (int p = 0; p < 5; ++p)
            add({.name = "chkCOM",
                 .kind = Kind::Check_Box,
                 .caption = Port_Captions[p],
                 .place = {Port_X[p], row.y, 56, 20},
                 .style = Style::No_Key,
                 .index = 5 * s + p});
        add({.name = "lblWiederholrate",
             .kind = Kind::Label,
             .caption = "Wiederholrate:",
             .place = {502, row.y, 92, 20},
             .index = s});
        add({.name = "cbWiederholrate",
             .kind = Kind::Combo,
             .place = {598, row.y, 81, 21},
             .index = s});
        add({.name = "lblFormat",
             .kind = Kind::Label,
             .caption = "Format:",
             .place = {703, row.y, 38, 20},
             .index = s});
        add({.name = "cbFormat", .kind = Kind::Combo, .place = {751, row.y, 136, 21}, .index = s});
        for (int k = row.first_line; k < row.first_line + row.lines; ++k) {
            const Channel_Line& line = Channel_Lines[k];
            add({.name = line.label,
                 .kind = Kind::Label,
                 .caption = line.caption,
                 .place = line.label_place,
                 .index = line.label_index,
                 .key = line.key});
            add({.name = "cbNMEAKanal", .kind = Kind::Combo, .place = line.combo, .index = k});
            if (k == 0) {
                add({.name = "chkTrueWind",
                     .kind = Kind::Check_Box,
                     .caption = "True Wind",
                     .place = {500, 37, 136, 20},
                     .style = Style::No_Key});
                add({.name = "Label2",
                     .kind = Kind::Label,
                     .caption = "Ausgabeeinheit:",
                     .place = {500, 59, 82, 20}});
                add({.name = "cbAusgabeeinheit", .kind = Kind::Combo, .place = {600, 57, 79, 21}});
            }
        }
    }
    add({.name = "cmdErasePage",
         .kind = Kind::Button,
         .caption = "Alle NMEA Einstellungen löschen",
         .place = {754, 525, 136, 51}});
    if (n != rows.size())
        throw "the page has another number of controls";
    return rows;
}();
static_assert(Controls.back().id == 1000 + Control_Count - 1);

constexpr Message_Def Messages[] = {
    {49, "Wollen Sie wirklich alle NMEA_Einstellungen auf beiden NMEA Seiten löschen?",
     Msg_Buttons::Yes_No, Msg_Icon::Question, Msg_Result::No},
};
constexpr const char* Message_Section = "DXSTATION";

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

constexpr auto Bindings = [] {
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

constexpr int NMEA_Protocol = 1;

QComboBox* List(const char* name, int index) {
    return TMNMEA_Handle->Control<QComboBox>(QString::fromLatin1(name), index);
}

// The port's current choice on the serial-ports page; without that page no port is NMEA.
bool NMEA_Port(int p) {
    const QComboBox* protocol = Port_Combo("cbProtokoll", p);
    return protocol && protocol->currentIndex() == NMEA_Protocol;
}

} // namespace

const Route<TMNMEA> TMNMEA::Routes[] = {
    {"cmdErasePage", Event::Clicked, &TMNMEA::TMNMEA_CMDERASEPAGE_BN_CLICKED},
};

TMNMEA::TMNMEA(QWidget* host) : Page(host, Page_Def) {
    TMNMEA_Handle = this;
    Build(this, Controls, Routes);
    auto* unit = Control<QComboBox>(QStringLiteral("cbAusgabeeinheit"));
    Add_Combo_Item(unit, QStringLiteral("kt"));
    Add_Combo_Item(unit, QStringLiteral("m/s"));
    unit->setCurrentIndex(-1);
    Control(Controls.front().id)->setFocus();
}

TMNMEA::~TMNMEA() {
    if (TMNMEA_Handle == this)
        TMNMEA_Handle = nullptr;
}

QWidget* TMNMEA_Show(QWidget* parent, qint32 /*modal*/, qint32 /*user_value*/) {
    return new TMNMEA(parent);
}

void TMNMEA::TMNMEA_CMDERASEPAGE_BN_CLICKED() {
    if (Erase_NMEA_Settings(this))
        emit NMEA_Settings_Erased();
}

bool Erase_NMEA_Settings(QWidget* owner) {
    if (Show_Message(QString::fromLatin1(Message_Section), Message(Messages, 49), owner) !=
        Msg_Result::Yes)
        return false;
    // A zero-filled block first: the defaults leave the text's tail and the check word alone.
    NMEA_Settings block{};
    Init_NMEA(block);
    Current_Station.NMEA_Settings = block;
    return true;
}

QStringList NMEA_Rates() {
    return {QStringLiteral("1 Hz"), QStringLiteral("2 Hz")};
}

void Fill_NMEA_List(QComboBox* list, const QStringList& items) {
    list->clear();
    Add_Combo_Items(list, items);
    list->setCurrentIndex(-1);
}

void Refill_NMEA_Kanal(QComboBox* list, const QStringList& items) {
    if (!list)
        return;
    const int kept = list->currentIndex();
    list->clear();
    // No item data: nothing reads it from a channel list.
    list->addItems(items);
    list->setCurrentIndex(kept < list->count() ? kept : -1);
}

void NMEA_Port_Rule(const Page& page, int rows) {
    for (int p = 0; p < NMEA_Port_Count; ++p) {
        const bool nmea = NMEA_Port(p);
        for (int s = 0; s < rows; ++s) {
            auto* box = page.Control<QAbstractButton>(QStringLiteral("chkCOM"), 5 * s + p);
            if (!nmea)
                box->setChecked(false);
            box->setEnabled(nmea);
        }
    }
}

void Fill_TMNMEA_Lists() {
    if (!TMNMEA_Handle)
        return;
    QStringList formats;
    for (int row = NMEA_Format.first; row <= NMEA_Format.last; ++row)
        formats.append(NMEA_Format.at(row));
    QStringList pressure;
    for (const QString& format : formats)
        pressure.append(QStringLiteral("hPa  ") + format);
    pressure.append(QStringLiteral("Bar"));
    for (int s = 0; s < NMEA_Sentence_Rows; ++s) {
        Fill_NMEA_List(List("cbWiederholrate", s), NMEA_Rates());
        Fill_NMEA_List(List("cbFormat", s), s == MMB_Row ? pressure : formats);
    }
}

void Fill_TMNMEA_Kanal(const QStringList& items) {
    if (TMNMEA_Handle)
        for (int k = 0; k < NMEA_Channel_Lines; ++k)
            Refill_NMEA_Kanal(List("cbNMEAKanal", k), items);
}

void Show_TMNMEA(const NMEA_Settings& block) {
    if (!TMNMEA_Handle)
        return;
    Show_Fields(*TMNMEA_Handle, Bindings, block);
    NMEA_Port_Rule(*TMNMEA_Handle, NMEA_Sentence_Rows);
}

void Read_TMNMEA(NMEA_Settings& block) {
    if (TMNMEA_Handle)
        Read_Fields(*TMNMEA_Handle, Bindings, block);
}
