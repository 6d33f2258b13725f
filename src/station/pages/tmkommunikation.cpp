#include "station/pages/tmkommunikation.h"

#include "forms/combo_items.h"
#include "platform/blanks.h"
#include "tables/output_vocabulary.h"
#include "tables/serial_protocols.h"

#include <QComboBox>

#include <algorithm>
#include <array>
#include <optional>

TMKOMMUNIKATION* HWND_TMKOMMUNIKATION = nullptr;

namespace {

constexpr Form_Def Page_Def{.form = "TMKOMMUNIKATION",
                            .place = {0, 0, 970, 588},
                            .help_context = 1101,
                            .background = System_Button_Face};

// One control array: a control per port, at the same place in every port's frame. Id 0: the port
// has none.
struct Port_Control {
    const char* name;
    Kind kind;
    const char* caption;
    int dx;
    int dy;
    std::array<int, Logger_Port_Count> ids;
};

constexpr Port_Control Port_Controls[] = {
    {"frCOM", Kind::Group_Box, nullptr, 0, 0, {1074, 1070, 1010, 1000, 1058, 1015}},
    {"Label1", Kind::Label, "Baud:", 9, 20, {1075, 1063, 1069, 1011, 1001, 1059}},
    {"Label2", Kind::Label, "Data Bits:", 9, 44, {1076, 1062, 1073, 1009, 1005, 1057}},
    {"Label3", Kind::Label, "Stop Bits:", 9, 65, {1077, 1061, 1072, 1007, 1006, 1055}},
    {"Label4", Kind::Label, "Parität:", 9, 92, {1078, 1066, 1071, 1008, 1004, 1056}},
    {"Label5", Kind::Label, "Handshake:", 9, 116, {1079, 1065, 0, 0, 0, 0}},
    {"Label6", Kind::Label, "Norm:", 9, 138, {1080, 1064, 1068, 1012, 1002, 1014}},
    {"Label7", Kind::Label, "Protokoll:", 9, 162, {1081, 1060, 1067, 1013, 1003, 1016}},
    {"cbBaud", Kind::Combo, "", 116, 19, {1017, 1024, 1031, 1037, 1043, 1049}},
    {"cbDataBits", Kind::Combo, "", 116, 43, {1018, 1025, 1032, 1038, 1044, 1050}},
    {"cbStopBits", Kind::Combo, "", 116, 66, {1019, 1026, 1033, 1039, 1045, 1051}},
    {"cbParitaet", Kind::Combo, "", 116, 89, {1020, 1027, 1034, 1040, 1046, 1052}},
    {"cbHandshake", Kind::Combo, "", 116, 112, {1021, 1028, 0, 0, 0, 0}},
    {"cbNorm", Kind::Combo, "", 116, 136, {1022, 1029, 1035, 1041, 1047, 1053}},
    {"cbProtokoll", Kind::Combo, "", 116, 160, {1023, 1030, 1036, 1042, 1048, 1054}},
};

constexpr Geometry Frames[Logger_Port_Count] = {{12, 12, 264, 200},   {292, 11, 264, 200},
                                                {572, 13, 264, 200},  {12, 222, 264, 200},
                                                {293, 222, 264, 200}, {573, 221, 264, 200}};
// Frame captions are port names in every language.
constexpr const char* Frame_Captions[Logger_Port_Count] = {"COM1", "COM2", "COM3",
                                                           "COM4", "COM5", "COM6"};

constexpr int Control_Count = 82;

// The rows in identifier order, which is the creation and Tab order.
constexpr auto Controls = [] {
    std::array<Control_Def, Control_Count> rows{};
    std::size_t n = 0;
    for (const Port_Control& array : Port_Controls) {
        for (int k = 0; k < Logger_Port_Count; ++k) {
            if (array.ids[k] == 0)
                continue;
            const Geometry frame = Frames[k];
            Control_Def row{array.ids[k], array.name,
                            array.kind,   array.caption ? array.caption : Frame_Captions[k],
                            {},           {.index = k}};
            if (array.kind == Kind::Group_Box) {
                row.place = frame;
                row.style = Style::No_Key;
            } else {
                const bool list = array.kind == Kind::Combo;
                row.place = {frame.x + array.dx, frame.y + array.dy, list ? 139 : 100,
                             list ? 21 : 20};
            }
            rows[n++] = row;
        }
    }
    std::sort(rows.begin(), rows.end(),
              [](const Control_Def& a, const Control_Def& b) { return a.id < b.id; });
    return rows;
}();
static_assert(Controls.front().id == 1000 && Controls.back().id == 1000 + Control_Count - 1);

enum class Norm { RS232, RS422, RS485 };

QString Norm_Name(Norm norm) {
    switch (norm) {
    case Norm::RS422:
        return QStringLiteral("RS422");
    case Norm::RS485:
        return QStringLiteral("RS485");
    case Norm::RS232:
        break;
    }
    return QStringLiteral("RS232");
}

// What picking a protocol sets on its port: list items, the norm by name. COM2 and COM6 may
// want another norm than the other ports; COM6 may not take the defaults at all.
struct Protocol_Default {
    std::array<int, 3> rows; // -1 ends the list
    int baud;
    int data_bits;
    int stop_bits;
    int parity;
    Norm norm;
    Norm norm_com2;
    Norm norm_com6;
    bool on_com6 = true;
};

constexpr int None = -1;
constexpr Protocol_Default Protocol_Defaults[] = {
    {{0, None, None}, 8, 1, 0, 0, Norm::RS232, Norm::RS232, Norm::RS232},
    {{1, None, None}, 5, 1, 0, 0, Norm::RS422, Norm::RS422, Norm::RS422, false},
    {{2, 11, None}, 6, 1, 0, 0, Norm::RS422, Norm::RS485, Norm::RS485},
    {{4, 9, None}, 7, 1, 0, 0, Norm::RS422, Norm::RS485, Norm::RS485},
    {{6, None, None}, 6, 0, 0, 2, Norm::RS422, Norm::RS485, Norm::RS485},
    {{14, None, None}, 4, 0, 0, 2, Norm::RS422, Norm::RS485, Norm::RS485},
    {{5, 7, 15}, 3, 1, 0, 0, Norm::RS232, Norm::RS232, Norm::RS232},
    {{8, None, None}, 7, 1, 0, 0, Norm::RS232, Norm::RS485, Norm::RS485},
    {{16, None, None}, 6, 1, 0, 0, Norm::RS232, Norm::RS485, Norm::RS485},
    {{12, 13, None}, 3, 0, 0, 2, Norm::RS232, Norm::RS485, Norm::RS485},
    {{17, None, None}, 7, 1, 0, 0, Norm::RS232, Norm::RS232, Norm::RS485},
};

constexpr int COM2 = 1;
constexpr int COM3 = 2;
constexpr int COM6 = 5;

// Rows without a line (LUQS, DAC, the n/a rows) change nothing.
const Protocol_Default* Defaults_Of(int protocol, int k) {
    for (const Protocol_Default& line : Protocol_Defaults) {
        if (std::find(line.rows.begin(), line.rows.end(), protocol) == line.rows.end())
            continue;
        return k == COM6 && !line.on_com6 ? nullptr : &line;
    }
    return nullptr;
}

Norm Norm_On(const Protocol_Default& line, int k) {
    if (k == COM2)
        return line.norm_com2;
    if (k == COM6)
        return line.norm_com6;
    return line.norm;
}

void Fill(const char* name, int k, const QStringList& items) {
    QComboBox* list = Port_Combo(name, k);
    if (!list)
        return;
    list->clear();
    for (const QString& item : items)
        Add_Combo_Item(list, item);
}

QStringList Protocol_Items(int k) {
    QStringList items;
    for (int row = Seriell_Protokoll.first; row <= Seriell_Protokoll.last; ++row)
        items.append(Trim_Blanks(Seriell_Protokoll.at(row)));
    // The analog outputs' protocol only where the module can be attached; elsewhere the item
    // keeps its place, so that the item index is the protocol row on every port.
    if (k != COM3 && k != COM6)
        items[DAC_Protocol_Row] = QStringLiteral("not allowed!");
    return items;
}

} // namespace

const Route<TMKOMMUNIKATION> TMKOMMUNIKATION::Routes[] = {
    {"cbProtokoll", Event::Sel_Change, &TMKOMMUNIKATION::TMKOMMUNIKATION_CBPROTOKOLL_CBN_SELCHANGE},
};

TMKOMMUNIKATION::TMKOMMUNIKATION(QWidget* host) : Page(host, Page_Def) {
    HWND_TMKOMMUNIKATION = this;
    Build(this, Controls, Routes);
}

TMKOMMUNIKATION::~TMKOMMUNIKATION() {
    if (HWND_TMKOMMUNIKATION == this)
        HWND_TMKOMMUNIKATION = nullptr;
}

QWidget* TMKOMMUNIKATION_Show(QWidget* parent, qint32 /*modal*/, qint32 /*user_value*/) {
    return new TMKOMMUNIKATION(parent);
}

void TMKOMMUNIKATION::TMKOMMUNIKATION_CBPROTOKOLL_CBN_SELCHANGE(int k) {
    const Protocol_Default* line = Defaults_Of(Port_Combo("cbProtokoll", k)->currentIndex(), k);
    if (!line)
        return;
    Select_Port_Item("cbBaud", k, line->baud);
    Select_Port_Item("cbDataBits", k, line->data_bits);
    Select_Port_Item("cbStopBits", k, line->stop_bits);
    Select_Port_Item("cbParitaet", k, line->parity);
    Select_Norm(k, Norm_Name(Norm_On(*line, k)));
}

QComboBox* Port_Combo(const char* name, int k) {
    return HWND_TMKOMMUNIKATION
               ? HWND_TMKOMMUNIKATION->Control<QComboBox>(QString::fromLatin1(name), k)
               : nullptr;
}

void Select_Port_Item(const char* name, int k, int item) {
    if (QComboBox* list = Port_Combo(name, k))
        list->setCurrentIndex(item < list->count() ? item : -1);
}

QStringList Norm_Items(int k) {
    QStringList items{Norm_Name(Norm::RS232)};
    if (k != COM6)
        items.append(Norm_Name(Norm::RS422));
    if (k == COM2 || k == COM6)
        items.append(Norm_Name(Norm::RS485));
    return items;
}

void Select_Norm(int k, const QString& norm) {
    if (QComboBox* list = Port_Combo("cbNorm", k))
        list->setCurrentIndex(list->findText(norm));
}

void Fill_TMKOMMUNIKATION_Lists() {
    QStringList bauds;
    for (int row = Baud_Array.first; row <= Baud_Array.last; ++row)
        bauds.append(QString::number(Baud_Array.at(row)));
    for (int k = 0; k < Logger_Port_Count; ++k) {
        Fill("cbBaud", k, bauds);
        Fill("cbDataBits", k, {QStringLiteral("7"), QStringLiteral("8")});
        Fill("cbStopBits", k, {QStringLiteral("1"), QStringLiteral("2")});
        Fill("cbParitaet", k,
             {QStringLiteral("None"), QStringLiteral("Odd"), QStringLiteral("Even")});
        Fill("cbNorm", k, Norm_Items(k));
        if (k <= COM2)
            Fill("cbHandshake", k, {QStringLiteral("None"), QStringLiteral("RTS/CTS")});
        Fill("cbProtokoll", k, Protocol_Items(k));
    }
}
