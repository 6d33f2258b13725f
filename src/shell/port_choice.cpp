/*
 * Keeps a combo box in step with the global port table. The names fill the box and a port's row is
 * found by its number, since row and table index are the same. A refresh copies the table before
 * the rebuild overwrites it, and refills the box only when the two differ.
 */
#include "shell/port_choice.h"

#include "forms/combo_items.h"
#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "platform/program_state.h"
#include "shell/port_list.h"

#include <QComboBox>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

std::vector<Port_Entry> Listed_Ports() {
    return {std::begin(Port_List), std::end(Port_List)};
}

// Entry 0, the TCP/IP link, is always there: only the ports tell a change.
bool Same_Ports(const std::vector<Port_Entry>& a, const std::vector<Port_Entry>& b) {
    return std::equal(a.begin() + 1, a.end(), b.begin() + 1, b.end(),
                      [](const Port_Entry& x, const Port_Entry& y) {
                          return std::memcmp(&x, &y, sizeof x) == 0;
                      });
}

// A box without a selection has row -1 and gives No_Port, which no entry matches, so the fallback
// applies.
qint32 Shown_Number(const std::vector<Port_Entry>& before, qint32 before_last, int row) {
    return row >= 0 && row <= before_last ? before[std::size_t(row)].Number : No_Port;
}

} // namespace

QStringList Port_List_Names() {
    QStringList names;
    for (int entry = 0; entry <= Port_List_Last && entry < Port_List_Size; ++entry)
        names.append(Trim_Blanks(Get_Text(Port_List[entry].Name)));
    return names;
}

int Port_List_Row(qint32 number) {
    for (int entry = 0; entry <= Port_List_Last && entry < Port_List_Size; ++entry)
        if (Port_List[entry].Number == number)
            return entry;
    return -1;
}

bool Refresh_Port_Choice(QComboBox* list, qint32 fallback) {
    const std::vector<Port_Entry> before = Listed_Ports();
    const qint32 before_last = Port_List_Last;
    Build_Port_List();
    if (Same_Ports(before, Listed_Ports()) || !list)
        return false;
    // The box still has its old rows here, so its index is read against the old table: with COM3
    // and COM5 listed, row 2 is COM5, and once COM4 has arrived Port_List_Row(5) gives row 3.
    const qint32 shown = Shown_Number(before, before_last, list->currentIndex());
    Set_Combo_Items(list, Port_List_Names());
    const int row = Port_List_Row(shown);
    list->setCurrentIndex(row >= 0 ? row : Port_List_Row(fallback));
    return true;
}
