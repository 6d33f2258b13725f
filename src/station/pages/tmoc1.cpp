#include "station/pages/tmoc1.h"

#include "forms/control_text.h"
#include "platform/language_texts.h"
#include "platform/leading_number.h"
#include "records/station_record.h"
#include "station/pages/page_looks.h"
#include "station/station_pages.h"

#include <QLineEdit>

#include <algorithm>
#include <array>

TMOC1* TMOC1_Handle = nullptr;

namespace {

constexpr Form_Def Page_Def{.form = "TMOC1",
                            .place = {0, 0, 934, 544},
                            .help_context = 1104,
                            .background = System_Button_Face};

constexpr int OC2_Shift = 514;

// One control of an output: OC1's place, OC2's y, both identifiers.
struct Output_Control {
    const char* name;
    Kind kind;
    const char* caption;
    int x;
    int y;
    int y2;
    int width;
    int height;
    int id;
    int id2;
    int index = 0; // of OC1; OC2's is index + step
    int step = 1;
};

// The HH, MM, SS triples count as one row each: their names follow in x steps of 30.
constexpr Output_Control Output_Controls[] = {
    {"frOC11", Kind::Group_Box, "OC1 Teil 1", 16, 11, 15, 364, 320, 1071, 0},
    {"frOC21", Kind::Group_Box, "OC2 Teil 1", 530, 15, 15, 364, 320, 0, 1013},
    {"chkProzess", Kind::Check_Box, "Prozessteuerung aktiv", 44, 40, 40, 167, 22, 1018, 1038},
    {"lblHH", Kind::Label, "HH", 143, 69, 73, 24, 20, 1068, 1009, 0, 2},
    {"lblMM", Kind::Label, "MM", 173, 69, 73, 24, 20, 1067, 1006, 0, 2},
    {"lblSS", Kind::Label, "SS", 203, 69, 73, 24, 20, 1066, 1008, 0, 2},
    {"Label1", Kind::Label, "Start Zeit:", 57, 89, 93, 79, 20, 1065, 1004},
    {"Label2", Kind::Label, "Ende Zeit:", 57, 121, 125, 79, 20, 1063, 1007},
    {"chkZyklus", Kind::Check_Box, "Zyklussteuerung aktiv", 54, 172, 176, 167, 22, 1025, 1045},
    {"lblHH", Kind::Label, "HH", 143, 202, 206, 24, 20, 1064, 1003, 1, 2},
    {"lblMM", Kind::Label, "MM", 173, 202, 206, 24, 20, 1059, 1005, 1, 2},
    {"lblSS", Kind::Label, "SS", 203, 202, 206, 24, 20, 1058, 1002, 1, 2},
    {"Label3", Kind::Label, "Zykluszeit:", 57, 222, 226, 79, 20, 1061, 1015},
    {"Label4", Kind::Label, "Vorlauf:", 57, 254, 258, 79, 20, 1062, 1016},
    {"Label5", Kind::Label, "Nachlauf:", 57, 286, 290, 79, 20, 1060, 1011},
    {"frOC12", Kind::Group_Box, "OC1  Teil 2", 16, 344, 348, 364, 132, 1073, 0},
    {"frOC22", Kind::Group_Box, "OC2  Teil 2", 530, 348, 348, 364, 132, 0, 1017},
    {"chkError", Kind::Check_Box, "Fehlerüberwachung  aktiv", 44, 372, 376, 240, 22, 1035, 1055},
    {"Label6", Kind::Label, "Kanal:", 57, 404, 408, 79, 20, 1069, 1010},
    {"cbOCKanal", Kind::Combo, "", 143, 404, 408, 216, 21, 1036, 1056},
    {"Label7", Kind::Label, "Verzögerung:", 57, 436, 440, 79, 20, 1070, 1014},
    {"lblSec", Kind::Label, "sec.", 183, 436, 440, 79, 20, 1072, 1012},
};

// The time rows: OC1's y, OC2's y and the first identifier of each output's HH, MM, SS.
struct Time_Row {
    int y;
    int y2;
    int id;
    int id2;
};
constexpr Time_Row Time_Rows[] = {
    {89, 93, 1019, 1039},   {121, 125, 1022, 1042}, {222, 226, 1026, 1046},
    {254, 258, 1029, 1049}, {286, 290, 1032, 1052},
};
constexpr const char* Time_Edits[] = {"txtHH", "txtMM", "txtSS"};

constexpr int Control_Count = 74;

constexpr auto Controls = [] {
    std::array<Control_Def, Control_Count> rows{};
    std::size_t n = 0;
    rows[n++] = {1000,
                 "cmdErasePage",
                 Kind::Button,
                 "Alle Schaltausgang Einstellungen löschen",
                 {785, 485, 136, 51}};
    rows[n++] = {1001,
                 "lblInfo",
                 Kind::Label,
                 "Bei der Betriebsart Schiff ist diese Maske deaktiviert!",
                 {8, 500, 732, 32},
                 {.style = Style::Hidden | Style::Centre, .look = Mode_Banner}};
    for (const Output_Control& c : Output_Controls) {
        for (int k = 0; k < 2; ++k) {
            const int id = k == 0 ? c.id : c.id2;
            if (id == 0)
                continue;
            const bool framed = c.kind == Kind::Group_Box;
            Control_Def row{id, c.name, c.kind, c.caption, {}};
            row.place = {framed || k == 0 ? c.x : c.x + OC2_Shift, k == 0 ? c.y : c.y2, c.width,
                         c.height};
            row.index = framed ? 0 : c.index + k * c.step;
            const bool no_key = c.name[0] == 'l' && c.name[1] == 'b' && c.name[2] == 'l';
            if (no_key)
                row.style = Style::No_Key;
            rows[n++] = row;
        }
    }
    for (int k = 0; k < 2; ++k) {
        for (int r = 0; r < 5; ++r) {
            const Time_Row& t = Time_Rows[r];
            for (int part = 0; part < 3; ++part)
                rows[n++] = {(k == 0 ? t.id : t.id2) + part,
                             Time_Edits[part],
                             Kind::Edit,
                             "00",
                             {143 + 30 * part + k * OC2_Shift, k == 0 ? t.y : t.y2, 24, 20},
                             {.style = Style::Digits_Only | Style::Select_All | Style::No_Key,
                              .index = 5 * k + r,
                              .max_chars = 2,
                              .look = Time_Digits}};
        }
        rows[n++] = {k == 0 ? 1037 : 1057,
                     "txtVerzoegerung",
                     Kind::Edit,
                     "00",
                     {143 + k * OC2_Shift, k == 0 ? 436 : 440, 28, 20},
                     {.style = Style::Digits_Only | Style::Select_All | Style::No_Key,
                      .index = k,
                      .max_chars = 2}};
    }
    std::sort(rows.begin(), rows.end(),
              [](const Control_Def& a, const Control_Def& b) { return a.id < b.id; });
    return rows;
}();
static_assert(Controls.front().id == 1000 && Controls.back().id == 1000 + Control_Count - 1);

constexpr Message_Def Messages[] = {
    {49, "Wollen Sie wirklich alle Schaltausgang Einstellungen löschen?", Msg_Buttons::Yes_No,
     Msg_Icon::Question, Msg_Result::No},
};
// The erase questions of all pages share the station window's key.
constexpr const char* Message_Section = "DXSTATION";

constexpr char16_t Backspace = 8;

// The whole text and the typed digit, caret and selection aside, must stay within the limit;
// above it the edit shows the limit and the character is dropped.
bool Check_Key(QLineEdit* edit, QChar& character, int limit) {
    if (character.unicode() == Backspace)
        return false;
    bool drop = false;
    if (character < u'0' || character > u'9') {
        character = QChar(u'\0');
        drop = true;
    }
    const QString test = edit->text() + character;
    if (Leading_Number(test) > limit) {
        Set_Control_Text(edit, QString::number(limit));
        drop = true;
    }
    return drop;
}

} // namespace

const Route<TMOC1> TMOC1::Routes[] = {
    {"cmdErasePage", Event::Clicked, &TMOC1::TMOC1_CMDERASEPAGE_BN_CLICKED},
    {"txtHH", &TMOC1::Check_Key_Hour},
    {"txtMM", &TMOC1::Check_Key_Minute},
    {"txtSS", &TMOC1::Check_Key_Second},
    {"txtVerzoegerung", &TMOC1::Check_Key_Delay},
};

TMOC1::TMOC1(QWidget* host) : Page(host, Page_Def) {
    TMOC1_Handle = this;
    Build(this, Controls, Routes);
    Control("cmdErasePage")->setFocus();
}

TMOC1::~TMOC1() {
    if (TMOC1_Handle == this)
        TMOC1_Handle = nullptr;
}

QWidget* TMOC1_Show(QWidget* parent, qint32 /*modal*/, qint32 /*user_value*/) {
    return new TMOC1(parent);
}

bool TMOC1::Check_Key_Hour(int index, QChar& character) {
    return Check_Key(Control<QLineEdit>(QStringLiteral("txtHH"), index), character, 24);
}

bool TMOC1::Check_Key_Minute(int index, QChar& character) {
    return Check_Key(Control<QLineEdit>(QStringLiteral("txtMM"), index), character, 59);
}

bool TMOC1::Check_Key_Second(int index, QChar& character) {
    return Check_Key(Control<QLineEdit>(QStringLiteral("txtSS"), index), character, 59);
}

bool TMOC1::Check_Key_Delay(int index, QChar& character) {
    return Check_Key(Control<QLineEdit>(QStringLiteral("txtVerzoegerung"), index), character, 59);
}

void TMOC1::TMOC1_CMDERASEPAGE_BN_CLICKED() {
    Erase_OC_Settings(this);
}

void Erase_OC_Settings(QWidget* owner) {
    if (Show_Message(QString::fromLatin1(Message_Section), Message(Messages, 49), owner) !=
        Msg_Result::Yes)
        return;
    OC_Settings block{};
    Init_OC(block);
    Current_Station.OC_Settings = block;
    Show_Temp_OC12();
}
