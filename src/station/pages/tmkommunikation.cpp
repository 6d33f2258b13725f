/*
 * Shows and reads the line settings of the logger's six serial ports, with list indexes bound
 * directly to the per-port arrays of the station record. Fill_TMKOMMUNIKATION_Lists must run
 * before a record is shown, since an index means nothing in an empty list. When the user picks a
 * protocol, a table supplies suitable settings for that port. Separately, Set_Port_Usage, called
 * from the DAC page, forces and locks lines on COM3 to COM6 for the analog output module. Ports
 * are numbered k = 0 to 5 for COM1 to COM6 throughout.
 */
#include "station/pages/tmkommunikation.h"

#include "forms/combo_items.h"
#include "forms/field_binding.h"
#include "platform/blanks.h"
#include "tables/output_vocabulary.h"
#include "tables/serial_protocols.h"

#include <QComboBox>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

// Set and cleared by the page itself. While it is null, Port_Combo returns null and the functions
// that set or lock a port do nothing.
TMKOMMUNIKATION* HWND_TMKOMMUNIKATION = nullptr;

namespace {

constexpr Form_Def TMKOMMUNIKATION_Page_Def{.form = "TMKOMMUNIKATION",
                                            .place = {0, 0, 970, 588},
                                            .help_context = 1101,
                                            .background = System_Button_Face};

// clang-format off
constexpr Control_Def TMKOMMUNIKATION_Controls[] = {
    {1000, "frCOM", Kind::Group_Box, "COM4", {12, 222, 264, 200}, {.style = Style::No_Key, .index = 3}},
    {1001, "Label1", Kind::Label, "Baud:", {302, 242, 100, 20}, {.index = 4}},
    {1002, "Label6", Kind::Label, "Norm:", {302, 360, 100, 20}, {.index = 4}},
    {1003, "Label7", Kind::Label, "Protokoll:", {302, 384, 100, 20}, {.index = 4}},
    {1004, "Label4", Kind::Label, "Parität:", {302, 314, 100, 20}, {.index = 4}},
    {1005, "Label2", Kind::Label, "Data Bits:", {302, 266, 100, 20}, {.index = 4}},
    {1006, "Label3", Kind::Label, "Stop Bits:", {302, 287, 100, 20}, {.index = 4}},
    {1007, "Label3", Kind::Label, "Stop Bits:", {21, 287, 100, 20}, {.index = 3}},
    {1008, "Label4", Kind::Label, "Parität:", {21, 314, 100, 20}, {.index = 3}},
    {1009, "Label2", Kind::Label, "Data Bits:", {21, 266, 100, 20}, {.index = 3}},
    {1010, "frCOM", Kind::Group_Box, "COM3", {572, 13, 264, 200}, {.style = Style::No_Key, .index = 2}},
    {1011, "Label1", Kind::Label, "Baud:", {21, 242, 100, 20}, {.index = 3}},
    {1012, "Label6", Kind::Label, "Norm:", {21, 360, 100, 20}, {.index = 3}},
    {1013, "Label7", Kind::Label, "Protokoll:", {21, 384, 100, 20}, {.index = 3}},
    {1014, "Label6", Kind::Label, "Norm:", {582, 359, 100, 20}, {.index = 5}},
    {1015, "frCOM", Kind::Group_Box, "COM6", {573, 221, 264, 200}, {.style = Style::No_Key, .index = 5}},
    {1016, "Label7", Kind::Label, "Protokoll:", {582, 383, 100, 20}, {.index = 5}},
    {1017, "cbBaud", Kind::Combo, "", {128, 31, 139, 21}},
    {1018, "cbDataBits", Kind::Combo, "", {128, 55, 139, 21}},
    {1019, "cbStopBits", Kind::Combo, "", {128, 78, 139, 21}},
    {1020, "cbParitaet", Kind::Combo, "", {128, 101, 139, 21}},
    {1021, "cbHandshake", Kind::Combo, "", {128, 124, 139, 21}},
    {1022, "cbNorm", Kind::Combo, "", {128, 148, 139, 21}},
    {1023, "cbProtokoll", Kind::Combo, "", {128, 172, 139, 21}},
    {1024, "cbBaud", Kind::Combo, "", {408, 30, 139, 21}, {.index = 1}},
    {1025, "cbDataBits", Kind::Combo, "", {408, 54, 139, 21}, {.index = 1}},
    {1026, "cbStopBits", Kind::Combo, "", {408, 77, 139, 21}, {.index = 1}},
    {1027, "cbParitaet", Kind::Combo, "", {408, 100, 139, 21}, {.index = 1}},
    {1028, "cbHandshake", Kind::Combo, "", {408, 123, 139, 21}, {.index = 1}},
    {1029, "cbNorm", Kind::Combo, "", {408, 147, 139, 21}, {.index = 1}},
    {1030, "cbProtokoll", Kind::Combo, "", {408, 171, 139, 21}, {.index = 1}},
    {1031, "cbBaud", Kind::Combo, "", {688, 32, 139, 21}, {.index = 2}},
    {1032, "cbDataBits", Kind::Combo, "", {688, 56, 139, 21}, {.index = 2}},
    {1033, "cbStopBits", Kind::Combo, "", {688, 79, 139, 21}, {.index = 2}},
    {1034, "cbParitaet", Kind::Combo, "", {688, 102, 139, 21}, {.index = 2}},
    {1035, "cbNorm", Kind::Combo, "", {688, 149, 139, 21}, {.index = 2}},
    {1036, "cbProtokoll", Kind::Combo, "", {688, 173, 139, 21}, {.index = 2}},
    {1037, "cbBaud", Kind::Combo, "", {128, 241, 139, 21}, {.index = 3}},
    {1038, "cbDataBits", Kind::Combo, "", {128, 265, 139, 21}, {.index = 3}},
    {1039, "cbStopBits", Kind::Combo, "", {128, 288, 139, 21}, {.index = 3}},
    {1040, "cbParitaet", Kind::Combo, "", {128, 311, 139, 21}, {.index = 3}},
    {1041, "cbNorm", Kind::Combo, "", {128, 358, 139, 21}, {.index = 3}},
    {1042, "cbProtokoll", Kind::Combo, "", {128, 382, 139, 21}, {.index = 3}},
    {1043, "cbBaud", Kind::Combo, "", {409, 241, 139, 21}, {.index = 4}},
    {1044, "cbDataBits", Kind::Combo, "", {409, 265, 139, 21}, {.index = 4}},
    {1045, "cbStopBits", Kind::Combo, "", {409, 288, 139, 21}, {.index = 4}},
    {1046, "cbParitaet", Kind::Combo, "", {409, 311, 139, 21}, {.index = 4}},
    {1047, "cbNorm", Kind::Combo, "", {409, 358, 139, 21}, {.index = 4}},
    {1048, "cbProtokoll", Kind::Combo, "", {409, 382, 139, 21}, {.index = 4}},
    {1049, "cbBaud", Kind::Combo, "", {689, 240, 139, 21}, {.index = 5}},
    {1050, "cbDataBits", Kind::Combo, "", {689, 264, 139, 21}, {.index = 5}},
    {1051, "cbStopBits", Kind::Combo, "", {689, 287, 139, 21}, {.index = 5}},
    {1052, "cbParitaet", Kind::Combo, "", {689, 310, 139, 21}, {.index = 5}},
    {1053, "cbNorm", Kind::Combo, "", {689, 357, 139, 21}, {.index = 5}},
    {1054, "cbProtokoll", Kind::Combo, "", {689, 381, 139, 21}, {.index = 5}},
    {1055, "Label3", Kind::Label, "Stop Bits:", {582, 286, 100, 20}, {.index = 5}},
    {1056, "Label4", Kind::Label, "Parität:", {582, 313, 100, 20}, {.index = 5}},
    {1057, "Label2", Kind::Label, "Data Bits:", {582, 265, 100, 20}, {.index = 5}},
    {1058, "frCOM", Kind::Group_Box, "COM5", {293, 222, 264, 200}, {.style = Style::No_Key, .index = 4}},
    {1059, "Label1", Kind::Label, "Baud:", {582, 241, 100, 20}, {.index = 5}},
    {1060, "Label7", Kind::Label, "Protokoll:", {301, 173, 100, 20}, {.index = 1}},
    {1061, "Label3", Kind::Label, "Stop Bits:", {301, 76, 100, 20}, {.index = 1}},
    {1062, "Label2", Kind::Label, "Data Bits:", {301, 55, 100, 20}, {.index = 1}},
    {1063, "Label1", Kind::Label, "Baud:", {301, 31, 100, 20}, {.index = 1}},
    {1064, "Label6", Kind::Label, "Norm:", {301, 149, 100, 20}, {.index = 1}},
    {1065, "Label5", Kind::Label, "Handshake:", {301, 127, 100, 20}, {.index = 1}},
    {1066, "Label4", Kind::Label, "Parität:", {301, 103, 100, 20}, {.index = 1}},
    {1067, "Label7", Kind::Label, "Protokoll:", {581, 175, 100, 20}, {.index = 2}},
    {1068, "Label6", Kind::Label, "Norm:", {581, 151, 100, 20}, {.index = 2}},
    {1069, "Label1", Kind::Label, "Baud:", {581, 33, 100, 20}, {.index = 2}},
    {1070, "frCOM", Kind::Group_Box, "COM2", {292, 11, 264, 200}, {.style = Style::No_Key, .index = 1}},
    {1071, "Label4", Kind::Label, "Parität:", {581, 105, 100, 20}, {.index = 2}},
    {1072, "Label3", Kind::Label, "Stop Bits:", {581, 78, 100, 20}, {.index = 2}},
    {1073, "Label2", Kind::Label, "Data Bits:", {581, 57, 100, 20}, {.index = 2}},
    {1074, "frCOM", Kind::Group_Box, "COM1", {12, 12, 264, 200}, {.style = Style::No_Key}},
    {1075, "Label1", Kind::Label, "Baud:", {21, 32, 100, 20}},
    {1076, "Label2", Kind::Label, "Data Bits:", {21, 56, 100, 20}},
    {1077, "Label3", Kind::Label, "Stop Bits:", {21, 77, 100, 20}},
    {1078, "Label4", Kind::Label, "Parität:", {21, 104, 100, 20}},
    {1079, "Label5", Kind::Label, "Handshake:", {21, 128, 100, 20}},
    {1080, "Label6", Kind::Label, "Norm:", {21, 150, 100, 20}},
    {1081, "Label7", Kind::Label, "Protokoll:", {21, 174, 100, 20}},
};
// clang-format on

enum class Norm { RS232, RS422, RS485 };

// These texts are also the keys by which Select_Norm finds an item, so they have to match the norm
// texts in the Forced_Line constants letter for letter.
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
    // This and the next three fields are positions in the lists, not values: data_bits 1 is "8",
    // stop_bits 0 is "1", parity 2 is "Even".
    int baud;
    int data_bits;
    int stop_bits;
    int parity;
    Norm norm;
    Norm norm_com2;
    Norm norm_com6;
    // When false, Defaults_Of gives COM6 no line for these protocols, and norm_com6 is then never
    // used.
    bool on_com6 = true;
};

constexpr int None = -1;
// Each protocol row appears in one line at most. Protocol 2, for example, sets RS422 on COM3 but
// RS485 on COM2 and COM6. A norm entered here must be one that Norm_Items offers on that port, or
// the norm list ends up without a selection; the second line names RS422 for COM6, which has no
// such item, and is barred there.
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

// Port indexes start at 0, one below the number in the name.
constexpr int COM2 = 1;
constexpr int COM3 = 2;
constexpr int COM6 = 5;

// Rows without a line (LUQS, DAC, the n/a rows) change nothing.
const Protocol_Default* Defaults_Of(int protocol, int k) {
    for (const Protocol_Default& line : Protocol_Defaults) {
        if (std::find(line.rows.begin(), line.rows.end(), protocol) == line.rows.end())
            continue;
        // Protocol 1 on COM3 yields its line, while on COM6 it yields null, which the caller
        // treats just like a protocol without a line. The pointer leads into the constant table,
        // so it stays valid.
        return k == COM6 && !line.on_com6 ? nullptr : &line;
    }
    return nullptr;
}

// Only COM2 and COM6 can differ; COM1, COM3, COM4 and COM5 share the general norm.
Norm Norm_On(const Protocol_Default& line, int k) {
    if (k == COM2)
        return line.norm_com2;
    if (k == COM6)
        return line.norm_com6;
    return line.norm;
}

void Fill(const char* name, int k, const QStringList& items) {
    Set_Combo_Items(Port_Combo(name, k), items);
}

QStringList Protocol_Items(int k) {
    QStringList items;
    // The DAC entry is replaced below with the row number used as item index, which is right only
    // as long as the table starts at row 0.
    for (int row = Seriell_Protokoll.first; row <= Seriell_Protokoll.last; ++row)
        items.append(Trim_Blanks(Seriell_Protokoll.at(row)));
    // The analog outputs' protocol only where the module can be attached; elsewhere the item
    // keeps its place, so that the item index is the protocol row on every port.
    if (k != COM3 && k != COM6)
        items[DAC_Protocol_Row] = QStringLiteral("not allowed!");
    return items;
}

// Ties one kind of list to its array in the record. Where ports is smaller than Logger_Port_Count,
// the remaining array elements have no control, and Read_Serial_Ports has to carry them over from
// the shown record.
struct Port_Field {
    const char* control;
    Record_Array field; // COM1..COM6
    int ports;          // the lists the page has, from COM1
};

// clang-format off
constexpr Port_Field Port_Fields[] = {
    {"cbBaud", RECORD_ARRAY(StationRecord, COM_Baud), Logger_Port_Count},
    {"cbDataBits", RECORD_ARRAY(StationRecord, COM_Datenbits), Logger_Port_Count},
    {"cbStopBits", RECORD_ARRAY(StationRecord, COM_Stopbits), Logger_Port_Count},
    {"cbParitaet", RECORD_ARRAY(StationRecord, COM_Parity), Logger_Port_Count},
    {"cbNorm", RECORD_ARRAY(StationRecord, COM_Norm), Logger_Port_Count},
    {"cbHandshake", RECORD_ARRAY(StationRecord, COM_Handshake), 2},
    {"cbProtokoll", RECORD_ARRAY(StationRecord, COM_Protokoll), Logger_Port_Count},
};

// With six ports this gives 6 × 6 + 2 = 38 entries, the 2 being the handshake lists of COM1 and
// COM2. The index itself is bound, so changing the order of a list's items would change the
// meaning of stations already stored.
constexpr auto Port_Bindings = Binding_Rows([](auto add) {
    for (const Port_Field& port : Port_Fields)
        for (int k = 0; k < port.ports; ++k)
            add({port.control, k, Binding_Kind::Combo_Index, port.field[k]});
});
// clang-format on

// The six lists the rule sets and locks; handshake is not one of them.
constexpr const char* Rule_Lists[] = {"cbBaud",     "cbDataBits", "cbStopBits",
                                      "cbParitaet", "cbNorm",     "cbProtokoll"};

// Baud rate and protocol are list positions, but the norm is a text, because the same norm can
// stand at different positions on different ports.
struct Forced_Line {
    int baud;
    const char* norm;
    int protocol;
};
constexpr Forced_Line DAC_Line{8, "RS232", DAC_Protocol_Row}; // 38400, the module's line
constexpr Forced_Line Held_Line{0, "RS232", 0};               // 150, SNAP
constexpr Forced_Line DAC_Line_COM6{8, "RS485", DAC_Protocol_Row};

// Handshake can be left out because only COM1 and COM2 have that list, and Set_Port_Usage locks
// nothing below COM3.
void Enable_Port(int k, bool on) {
    for (const char* name : Rule_Lists)
        if (QComboBox* list = Port_Combo(name, k))
            list->setEnabled(on);
}

// 8 data bits, 1 stop bit, no parity.
void Force(int k, const Forced_Line& line) {
    // A disabled list still accepts a selection from code, so a port that is already locked can be
    // forced to another line without unlocking it first.
    Select_Port_Item("cbBaud", k, line.baud);
    Select_Port_Item("cbDataBits", k, 1);
    Select_Port_Item("cbStopBits", k, 0);
    Select_Port_Item("cbParitaet", k, 0);
    // Selected by text: RS485 is item 1 on COM6 but item 2 on COM2.
    Select_Norm(k, QString::fromLatin1(line.norm));
    Select_Port_Item("cbProtokoll", k, line.protocol);
    Enable_Port(k, false);
}

// Puts protocol 0 in place of the DAC protocol and leaves a port with any other protocol
// untouched, so it can be called for ports that never had the module.
void Take_DAC_Away(int k) {
    QComboBox* protocol = Port_Combo("cbProtokoll", k);
    if (protocol && protocol->currentIndex() == DAC_Protocol_Row)
        protocol->setCurrentIndex(0);
}

} // namespace

// One entry serves the protocol lists of all six ports; the handler receives the port as k.
const Route<TMKOMMUNIKATION> TMKOMMUNIKATION::Routes[] = {
    {"cbProtokoll", Event::Sel_Change, &TMKOMMUNIKATION::TMKOMMUNIKATION_CBPROTOKOLL_CBN_SELCHANGE},
};

TMKOMMUNIKATION::TMKOMMUNIKATION(QWidget* host) : Page(host, TMKOMMUNIKATION_Page_Def) {
    // Comes before Build so that Port_Combo already works if a handler runs during construction.
    // The lists are still empty after Build.
    HWND_TMKOMMUNIKATION = this;
    Build(this, TMKOMMUNIKATION_Controls, Routes);
}

TMKOMMUNIKATION::~TMKOMMUNIKATION() {
    // A newer page may already have taken over the pointer; in that case it is left alone.
    if (HWND_TMKOMMUNIKATION == this)
        HWND_TMKOMMUNIKATION = nullptr;
}

QWidget* TMKOMMUNIKATION_Show(QWidget* parent, qint32 /*modal*/, qint32 /*user_value*/) {
    return new TMKOMMUNIKATION(parent);
}

// Sets baud rate, data bits, stop bits, parity and norm for the protocol just picked; handshake
// stays as it is. Picking row 17 selects baud item 7, 8 data bits, 1 stop bit and no parity, with
// RS485 on COM6 and RS232 on the other ports.
void TMKOMMUNIKATION::TMKOMMUNIKATION_CBPROTOKOLL_CBN_SELCHANGE(int k) {
    const Protocol_Default* line = Defaults_Of(Port_Combo("cbProtokoll", k)->currentIndex(), k);
    // Without a line for this protocol and port, the present settings are kept and not reset.
    if (!line)
        return;
    Select_Port_Item("cbBaud", k, line->baud);
    Select_Port_Item("cbDataBits", k, line->data_bits);
    Select_Port_Item("cbStopBits", k, line->stop_bits);
    Select_Port_Item("cbParitaet", k, line->parity);
    Select_Norm(k, Norm_Name(Norm_On(*line, k)));
}

// The one place where a missing page turns into null, which the setters below test before they
// touch a list.
QComboBox* Port_Combo(const char* name, int k) {
    return HWND_TMKOMMUNIKATION
               ? HWND_TMKOMMUNIKATION->Control<QComboBox>(QString::fromLatin1(name), k)
               : nullptr;
}

void Select_Port_Item(const char* name, int k, int item) {
    // A position past the end clears the selection: in the data bits list with its two items, item
    // 2 gives -1. The same happens with a list that has not been filled yet.
    if (QComboBox* list = Port_Combo(name, k))
        list->setCurrentIndex(item < list->count() ? item : -1);
}

// Each port offers its own set of norms, so an index is meaningful only together with its port:
// item 1 is RS422 on COM2 but RS485 on COM6, where RS422 is left out.
QStringList Norm_Items(int k) {
    QStringList items{Norm_Name(Norm::RS232)};
    if (k != COM6)
        items.append(Norm_Name(Norm::RS422));
    if (k == COM2 || k == COM6)
        items.append(Norm_Name(Norm::RS485));
    return items;
}

void Select_Norm(int k, const QString& norm) {
    // findText returns -1 for a norm this port does not offer, RS422 on COM6 for instance, and the
    // list is then left without a selection.
    if (QComboBox* list = Port_Combo("cbNorm", k))
        list->setCurrentIndex(list->findText(norm));
}

void Fill_TMKOMMUNIKATION_Lists() {
    QStringList bauds;
    for (int row = Baud_Array.first; row <= Baud_Array.last; ++row)
        bauds.append(QString::number(Baud_Array.at(row)));
    for (int k = 0; k < Logger_Port_Count; ++k) {
        Fill("cbBaud", k, bauds);
        // The position of each text is what the defaults and forced lines refer to: here 0 means 7
        // data bits and 1 means 8.
        Fill("cbDataBits", k, {QStringLiteral("7"), QStringLiteral("8")});
        Fill("cbStopBits", k, {QStringLiteral("1"), QStringLiteral("2")});
        Fill("cbParitaet", k,
             {QStringLiteral("None"), QStringLiteral("Odd"), QStringLiteral("Even")});
        Fill("cbNorm", k, Norm_Items(k));
        // Only the first two ports have a handshake list; the limit has to agree with the 2 given
        // for cbHandshake in Port_Fields.
        if (k <= COM2)
            Fill("cbHandshake", k, {QStringLiteral("None"), QStringLiteral("RTS/CTS")});
        Fill("cbProtokoll", k, Protocol_Items(k));
    }
}

// Only selects the stored items. Which ports are locked for the DAC module is not derived from the
// record here; that is left to Set_Port_Usage.
void Show_Serial_Ports(const StationRecord& record) {
    if (HWND_TMKOMMUNIKATION)
        Show_Fields(*HWND_TMKOMMUNIKATION, Port_Bindings, record);
}

// Fills the target record from the lists and takes what the page cannot show from the record it
// was showing.
void Read_Serial_Ports(const StationRecord& shown, StationRecord& record) {
    if (!HWND_TMKOMMUNIKATION)
        return;
    Read_Fields(*HWND_TMKOMMUNIKATION, Port_Bindings, record);
    // A port without the list was never offered the choice: a Save must not switch the logger's
    // setting there off.
    for (const Port_Field& port : Port_Fields)
        for (int k = port.ports; k < Logger_Port_Count; ++k) {
            // Only handshake reaches this point, for k = 2 to 5, that is COM3 to COM6. Offset and
            // size describe a single array element, so the copy fits whatever width the field has.
            const Record_Field field = port.field[k];
            std::memcpy(reinterpret_cast<char*>(&record) + field.offset,
                        reinterpret_cast<const char*>(&shown) + field.offset, field.size);
        }
}

// Applies the DAC module's needs to COM3 to COM6; COM1 and COM2 are never touched. It works on the
// lists alone, so without the page it has no effect, and the record changes only when the page is
// read.
void Set_Port_Usage(qint32 dac_on, qint32 dac_interface) {
    if (dac_on == 0) {
        // Unlocks the four ports and removes the DAC protocol where it is selected. The settings
        // they had before being forced were not kept, so they are not brought back here.
        for (int k = COM3; k <= COM6; ++k) {
            Enable_Port(k, true);
            Take_DAC_Away(k);
        }
    } else if (dac_interface == 0) {
        // Interface 0 puts the module on COM3 and occupies the other three ports as well: COM4 to
        // COM6 are set to the held line and locked.
        Force(COM3, DAC_Line);
        for (int k = COM3 + 1; k <= COM6; ++k)
            Force(k, Held_Line);
    } else {
        // An earlier call with interface 0 may have locked all four ports, so they are released
        // first. Done after Force, this would unlock COM6 again.
        for (int k = COM3; k <= COM6; ++k)
            Enable_Port(k, true);
        Force(COM6, DAC_Line_COM6);
        // COM3 can still show the DAC protocol from interface 0; it is reset so that the module is
        // not set on two ports at once.
        Take_DAC_Away(COM3);
    }
}
