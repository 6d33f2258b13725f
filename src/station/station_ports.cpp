/*
 * Moves the serial-port lists between page and record and applies the rule that reserves a port
 * for the analog outputs. A table of fields is expanded at compile time into one binding per list,
 * which show and read both use, so the two cannot drift apart. Set_Port_Usage changes only the
 * lists on the page; the record gets the forced values at the next read.
 */
#include "station/station_ports.h"

#include "forms/field_binding.h"
#include "station/pages/tmkommunikation.h"

#include <QComboBox>

#include <array>

namespace {

struct Port_Field {
    const char* control;
    std::size_t offset; // of the port's field for COM1; one LONG per port follows
    int ports;
};

constexpr Port_Field Port_Fields[] = {
    {"cbBaud", offsetof(StationRecord, COM_Baud), Logger_Port_Count},
    {"cbDataBits", offsetof(StationRecord, COM_Datenbits), Logger_Port_Count},
    {"cbStopBits", offsetof(StationRecord, COM_Stopbits), Logger_Port_Count},
    {"cbParitaet", offsetof(StationRecord, COM_Parity), Logger_Port_Count},
    {"cbNorm", offsetof(StationRecord, COM_Norm), Logger_Port_Count},
    {"cbHandshake", offsetof(StationRecord, COM_Handshake), 2},
    {"cbProtokoll", offsetof(StationRecord, COM_Protokoll), Logger_Port_Count},
};

// Six fields have a row for every port, and handshake adds its two. The row for COM3's baud rate
// has k = 2 and lies 8 bytes after COM_Baud. A new entry in Port_Fields needs the array size
// changed with it: too many rows fail to compile, too few leave empty bindings.
constexpr auto Port_Bindings = [] {
    std::array<Field_Binding, 6 * Logger_Port_Count + 2> rows{};
    std::size_t n = 0;
    for (const Port_Field& field : Port_Fields)
        for (int k = 0; k < field.ports; ++k)
            rows[n++] = {.control = field.control,
                         .index = k,
                         .kind = Binding_Kind::Combo_Index,
                         .field = {field.offset + sizeof(qint32) * std::size_t(k), sizeof(qint32),
                                   Field_Type::Int32}};
    return rows;
}();

// The six lists the rule sets and locks; handshake is not one of them.
constexpr const char* Rule_Lists[] = {"cbBaud",     "cbDataBits", "cbStopBits",
                                      "cbParitaet", "cbNorm",     "cbProtokoll"};

// Port indexes count from 0, so COM3 is 2.
constexpr int COM3 = 2;
constexpr int COM6 = 5;

// baud and protocol are rows of their lists, not values; norm is the item's text.
struct Forced_Line {
    int baud;
    const char* norm;
    int protocol;
};
constexpr Forced_Line DAC_Line{8, "RS232", DAC_Protocol_Row}; // 38400, the module's line
constexpr Forced_Line Held_Line{0, "RS232", 0};               // 150, SNAP
constexpr Forced_Line DAC_Line_COM6{8, "RS485", DAC_Protocol_Row};

void Enable_Port(int k, bool on) {
    // A list that Port_Combo does not find is skipped.
    for (const char* name : Rule_Lists)
        if (QComboBox* list = Port_Combo(name, k))
            list->setEnabled(on);
}

// 8 data bits, 1 stop bit, no parity.
void Force(int k, const Forced_Line& line) {
    // The 1 for data bits and the 0s for stop bits and parity are list rows as well.
    Select_Port_Item("cbBaud", k, line.baud);
    Select_Port_Item("cbDataBits", k, 1);
    Select_Port_Item("cbStopBits", k, 0);
    Select_Port_Item("cbParitaet", k, 0);
    Select_Norm(k, QString::fromLatin1(line.norm));
    Select_Port_Item("cbProtokoll", k, line.protocol);
    Enable_Port(k, false);
}

// Only a port still on the DAC protocol changes, to row 0 (SNAP); any other choice stays.
void Take_DAC_Away(int k) {
    QComboBox* protocol = Port_Combo("cbProtokoll", k);
    if (protocol && protocol->currentIndex() == DAC_Protocol_Row)
        protocol->setCurrentIndex(0);
}

} // namespace

namespace Serial_Ports {

void Show_Slice(const StationRecord& record) {
    if (HWND_TMKOMMUNIKATION)
        Show_Fields(*HWND_TMKOMMUNIKATION, Port_Bindings, record);
}

void Read_Slice(StationRecord& record) {
    if (HWND_TMKOMMUNIKATION)
        Read_Fields(*HWND_TMKOMMUNIKATION, Port_Bindings, record);
}

void Set_Port_Usage(qint32 dac_on, qint32 dac_interface) {
    if (dac_on == 0) {
        // Rate and norm forced earlier stay as they are; the user can now change them. COM3 at
        // 38400 keeps that rate but goes from DAC to SNAP.
        for (int k = COM3; k <= COM6; ++k) {
            Enable_Port(k, true);
            Take_DAC_Away(k);
        }
    } else if (dac_interface == 0) {
        Force(COM3, DAC_Line);
        for (int k = COM3 + 1; k <= COM6; ++k)
            Force(k, Held_Line);
    } else {
        // The standard interface may have locked these ports before. This must precede Force,
        // which locks COM6 again; the other way round COM6 would end up open.
        for (int k = COM3; k <= COM6; ++k)
            Enable_Port(k, true);
        Force(COM6, DAC_Line_COM6);
        Take_DAC_Away(COM3);
    }
}

} // namespace Serial_Ports
