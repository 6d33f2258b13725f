/*
 * Turns two device tables into one sorted port table. Each is first read into a Port_Source of its
 * own, where ports without a usable number are dropped; mapped ports whose number the first source
 * lacks are then appended to it. Sorting by number and adding the COM prefixes finish the table,
 * which Build_Port_List copies over the global one.
 */
#include "shell/port_list.h"

#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "shell/port_sources.h"

#include <algorithm>

namespace {

// The number of an unused slot. It lies above every accepted port, so sorting keeps the free slots
// behind the used ones.
constexpr qint32 Free_Port = 999;
constexpr int Last_Index = Port_List_Size - 1;

const QString Com = QStringLiteral("COM");
const QString Service_Port = QStringLiteral("QUISTERAL Service Port");
const QStringList Service_Port_Names = {QStringLiteral("VOLD PRAX"),
                                        QStringLiteral("KORVEL Serial Service Port")};

Port_Entry Entry(qint32 number, const QString& name) {
    Port_Entry entry{};
    entry.Number = number;
    Put_Text(entry.Name, name);
    return entry;
}

// One source's ports, numbered by their names; the TCP/IP entry is first in each.
struct Port_Source {
    Port_Table entries;
    int last = 0;
};

Port_Source Empty_Source() {
    Port_Source source;
    source.entries.fill(Entry(Free_Port, QString()));
    source.entries[0] = Entry(0, QStringLiteral("TCP/IP Communication"));
    return source;
}

// The leading digits after every "COM" is removed; 0 when there are none.
qint32 Port_Number(QString port) {
    port.remove(Com);
    qint32 number = 0;
    // Reading stops once the number has reached 999, so it cannot overflow: "COM12345" ends at
    // 1234, which Add_Port rejects.
    for (const QChar c : port) {
        if (c < u'0' || c > u'9' || number >= Free_Port)
            break;
        number = number * 10 + (c.unicode() - u'0');
    }
    return number;
}

// The entry added, or null when the port is left out.
Port_Entry* Add_Port(Port_Source& source, QString port, const QString& name) {
    port.remove(QLatin1Char(' '));
    if (!port.contains(Com) || source.last == Last_Index)
        return nullptr;
    const qint32 number = Port_Number(port);
    if (number < 1 || number >= Free_Port)
        return nullptr;
    // Slot 0 holds the TCP/IP entry, so the first port goes to slot 1. The returned pointer leads
    // into source.
    Port_Entry& entry = source.entries[++source.last];
    entry = Entry(number, Trim_Blanks(name)); // cut to the field
    return &entry;
}

bool Is_Service_Port(const QString& name) {
    return std::any_of(Service_Port_Names.begin(), Service_Port_Names.end(),
                       [&](const QString& part) { return name.contains(part); });
}

// The name as stored, without its "(COMn)", behind "COM" + number + two blanks.
void Name_Entry(Port_Entry& entry, bool port) {
    QString name = Get_Text(entry.Name);
    // Everything from "(COM" on is cut: "USB Serial (COM3)" with number 3 becomes "COM3", two
    // blanks, "USB Serial".
    const qsizetype com = name.indexOf(QStringLiteral("(COM"));
    if (com >= 0)
        name.truncate(com);
    if (port)
        name = Com + QString::number(entry.Number) + QStringLiteral("  ") + name;
    Put_Text(entry.Name, name);
}

} // namespace

qint32 Port_Compare(const Port_Entry& a, const Port_Entry& b) {
    return a.Number < b.Number ? -1 : a.Number > b.Number ? 1 : 0;
}

qint32 Merge_Port_List(const QList<Port_Device>& devices, const QList<Port_Map_Entry>& map,
                       Port_Table& list) {
    Port_Source found = Empty_Source();
    for (const Port_Device& device : devices) {
        Port_Entry* added = Add_Port(found, device.port_name, device.friendly_name);
        if (added && Is_Service_Port(Get_Text(added->Name)))
            Put_Text(added->Name, Service_Port);
    }

    Port_Source mapped = Empty_Source();
    for (const Port_Map_Entry& entry : map)
        Add_Port(mapped, entry.port_name, entry.device_name);

    // The mapped TCP/IP entry at 0 meets its equal in found and is skipped. A port added here
    // counts as known in the next round, so a number repeated in the map is taken once.
    for (int m = 0; m <= mapped.last && found.last < Last_Index; ++m) {
        const Port_Entry& entry = mapped.entries[m];
        const auto known = found.entries.begin() + found.last + 1;
        if (std::none_of(found.entries.begin(), known, [&](const Port_Entry& listed) {
                return Port_Compare(listed, entry) == 0;
            }))
            found.entries[++found.last] = entry;
    }

    // The sort covers the free slots too: number 0 stays first and 999 last, so 0 to found.last
    // are still the used entries.
    std::stable_sort(
        found.entries.begin(), found.entries.end(),
        [](const Port_Entry& a, const Port_Entry& b) { return Port_Compare(a, b) < 0; });
    for (int i = 0; i <= found.last; ++i)
        Name_Entry(found.entries[i], i > 0);
    list = found.entries;
    return found.last;
}

void Build_Port_List() {
    Port_Table list;
    Port_List_Last = Merge_Port_List(Get_Port_FriendlyNames(), Enum_SerialComm(), list);
    // The whole table is copied, free slots included, so nothing of a longer earlier list remains
    // behind Port_List_Last.
    std::copy(list.begin(), list.end(), Port_List);
}
