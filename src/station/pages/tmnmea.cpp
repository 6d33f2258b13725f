#include "station/pages/tmnmea.h"

#include "forms/combo_items.h"
#include "platform/language_texts.h"
#include "records/station_record.h"
#include "station/station_pages.h"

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
        add({0,
             "Protokoll",
             Kind::Check_Box,
             row.caption,
             {8, row.box_y, 145, 20},
             {.index = s, .key = row.key}});
        for (int p = 0; p < 5; ++p)
            add({0,
                 "chkCOM",
                 Kind::Check_Box,
                 Port_Captions[p],
                 {Port_X[p], row.y, 56, 20},
                 {.style = Style::No_Key, .index = 5 * s + p}});
        add({0,
             "lblWiederholrate",
             Kind::Label,
             "Wiederholrate:",
             {502, row.y, 92, 20},
             {.index = s}});
        add({0, "cbWiederholrate", Kind::Combo, "", {598, row.y, 81, 21}, {.index = s}});
        add({0, "lblFormat", Kind::Label, "Format:", {703, row.y, 38, 20}, {.index = s}});
        add({0, "cbFormat", Kind::Combo, "", {751, row.y, 136, 21}, {.index = s}});
        for (int k = row.first_line; k < row.first_line + row.lines; ++k) {
            const Channel_Line& line = Channel_Lines[k];
            add({0,
                 line.label,
                 Kind::Label,
                 line.caption,
                 line.label_place,
                 {.index = line.label_index, .key = line.key}});
            add({0, "cbNMEAKanal", Kind::Combo, "", line.combo, {.index = k}});
            if (k == 0) {
                add({0,
                     "chkTrueWind",
                     Kind::Check_Box,
                     "True Wind",
                     {500, 37, 136, 20},
                     {.style = Style::No_Key}});
                add({0, "Label2", Kind::Label, "Ausgabeeinheit:", {500, 59, 82, 20}});
                add({0, "cbAusgabeeinheit", Kind::Combo, "", {600, 57, 79, 21}});
            }
        }
    }
    add({0, "cmdErasePage", Kind::Button, "Alle NMEA Einstellungen löschen", {754, 525, 136, 51}});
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
    Erase_NMEA_Settings(this);
}

void Erase_NMEA_Settings(QWidget* owner) {
    if (Show_Message(QString::fromLatin1(Message_Section), Message(Messages, 49), owner) !=
        Msg_Result::Yes)
        return;
    // A zero-filled block first: the defaults leave the text's tail and the check word alone.
    NMEA_Settings block{};
    Init_NMEA(block);
    Current_Station.NMEA_Settings = block;
    Show_Temp_NMEA();
}
