/*
 * Moves the analog-output settings between Current_Station and their page. Controls that match a
 * field one to one go through a binding table built at compile time; data kinds, output kinds and
 * the A and B values are handled row by row. Fill_Lists supplies the fixed lists, Show_Temp_DAC
 * displays the block, and Read_Temp_DAC collects it and has the module part worked out from it.
 * The selectable data kinds depend on the row's channel, so the channel is settled before the data
 * kind in both directions.
 */
#include "station/station_dac.h"

#include "forms/combo_items.h"
#include "forms/control_text.h"
#include "forms/field_binding.h"
#include "platform/debug_output.h"
#include "platform/program_state.h"
#include "records/channel_tables.h"
#include "records/dac_data_kind.h"
#include "records/dac_modul.h"
#include "station/pages/tmdac.h"
#include "station/station_channels.h"
#include "station/station_globals.h"
#include "tables/output_vocabulary.h"

#include <QComboBox>

#include <array>

namespace {

constexpr const char* Range_Mask = "0.0000";

// What the page shows as it stands in the block; data kinds and output kinds have rules of
// their own.
constexpr auto DAC_Bindings = [] {
    // Two single controls, then five entries for each output: its sensor list and four range
    // fields. Output 3 starts at entry 2 + 3 * 5 = 17, with its ranges in 18 to 21.
    std::array<Field_Binding, 2 + DAC_Output_Count * 5> rows{};
    std::size_t n = 0;
    rows[n++] = {.control = "chkDAC",
                 .kind = Binding_Kind::Check,
                 .field = RECORD_FIELD(DAC_Settings, DAC_Aktiv)};
    rows[n++] = {.control = "cbInterface",
                 .kind = Binding_Kind::Combo_Index,
                 .field = RECORD_FIELD(DAC_Settings, DAC_Schnittstelle)};
    constexpr std::size_t Ranges[] = {
        offsetof(DAC_Settings, DAC_Sensor_Start), offsetof(DAC_Settings, DAC_Sensor_Ende),
        offsetof(DAC_Settings, DAC_Ausgang_Start), offsetof(DAC_Settings, DAC_Ausgang_Ende)};
    for (int r = 0; r < DAC_Output_Count; ++r) {
        // The field offset moves by whole array elements: for k = 2 the channel lies 8 bytes and
        // each range value 16 bytes behind the start of its array.
        const auto k = std::size_t(r);
        rows[n++] = {.control = "cbSensor",
                     .index = r,
                     .kind = Binding_Kind::Combo_Index,
                     .field = {offsetof(DAC_Settings, DAC_Kanal) + sizeof(qint32) * k,
                               sizeof(qint32), Field_Type::Int32}};
        for (std::size_t i = 0; i < std::size(Ranges); ++i)
            rows[n++] = {
                .control = Range_Fields[i],
                .index = r,
                .kind = Binding_Kind::Number,
                .field = {Ranges[i] + sizeof(double) * k, sizeof(double), Field_Type::Double},
                .mask = Range_Mask};
    }
    return rows;
}();

// The output kind of a code; a code of no kind shows kind 0.
int Kind_Of_Code(quint8 code) {
    for (int kind = DAC_Ausgabeart_Code.first; kind <= DAC_Ausgabeart_Code.last; ++kind)
        if (DAC_Ausgabeart_Code.at(kind) == code)
            return kind;
    return 0;
}

void Fill_List(QComboBox* list, const QStringList& items) {
    list->clear();
    Add_Combo_Items(list, items);
}

template <class Table> QStringList Rows(const Table& table) {
    QStringList items;
    // Both bounds belong to the table, so item 0 of the list is row first.
    for (int row = table.first; row <= table.last; ++row)
        items.append(table.at(row));
    return items;
}

void Show_Row(const DAC_Settings& dac, int r) {
    // The list is rebuilt for the channel before the selection, because its length decides whether
    // the stored data kind can be shown.
    Fill_cbDatenart(r, Wind_Channel(dac.DAC_Kanal[r]));
    QComboBox* kinds = DAC_Combo("cbDatenart", r);
    const qint32 data_kind = dac.DAC_Datenart[r];
    kinds->setCurrentIndex(data_kind >= 0 && data_kind < kinds->count() ? data_kind : -1);

    QComboBox* outputs = DAC_Combo("cbAusgabeart", r);
    const int kind = Kind_Of_Code(dac.DAC_Modul.Modul_Ausgabeart[r]);
    // The lists differ between outputs, so a kind beyond this one's end shows no selection instead
    // of a wrong item.
    outputs->setCurrentIndex(kind < outputs->count() ? kind : -1);
    // Goes by the kind of the code, even when the list could not show it.
    Enable_Ranges(r, !Fixed_Kind(kind));

    Set_Control_Text(DAC_Control("lblAWert", r),
                     Format_Number(dac.DAC_Modul.Modul_A[r], Range_Mask));
    Set_Control_Text(DAC_Control("lblBWert", r),
                     Format_Number(dac.DAC_Modul.Modul_B[r], Range_Mask));
}

// A list without a selection counts as kind 0, so that every row leaves with a code.
qint32 Output_Kind(int r) {
    const int kind = DAC_Combo("cbAusgabeart", r)->currentIndex();
    return DAC_Ausgabeart_Code.contains(kind) ? kind : 0;
}

void Read_Page(DAC_Settings& block) {
    // The bound fields come first: the loop below needs the channels just read, and Fill_DAC_Modul
    // at the end needs the finished block.
    Read_Fields(*HWND_TMDAC, DAC_Bindings, block);
    std::array<qint32, DAC_Output_Count> kinds{};
    for (int r = 0; r < DAC_Output_Count; ++r) {
        qint32 data_kind = DAC_Combo("cbDatenart", r)->currentIndex();
        // The means only where a wind pair is measured.
        if (!Wind_Channel(block.DAC_Kanal[r]) && (data_kind == 1 || data_kind == 2))
            data_kind = 0;
        // A list without a selection stores -1, which Show_Row turns back into no selection.
        block.DAC_Datenart[r] = data_kind;
        kinds.at(std::size_t(r)) = Output_Kind(r);
    }
    Fill_DAC_Modul(block, kinds, Current_Station.Betriebsart);
}

} // namespace

namespace Analog_Outputs {

void Show_Temp_DAC() {
    // Updated even when the page does not exist, and before the rows are shown.
    DAC_Wind_Channels = Active_Wind_Channels(Current_Station);
    if (!HWND_TMDAC)
        return;
    // Stays raised until the last row is shown; a return added in between would leave it set.
    Filling_Controls = 1;
    Fill_cbDACKanal();
    const DAC_Settings& dac = Current_Station.DAC_Settings;
    Show_Fields(*HWND_TMDAC, DAC_Bindings, dac);
    for (int r = 0; r < DAC_Output_Count; ++r)
        Show_Row(dac, r);
    Filling_Controls = 0;
}

void Read_Temp_DAC(DAC_Settings& block) {
    if (!HWND_TMDAC) {
        // Without a page there are no edits, so the block is passed on as it stands in
        // Current_Station and a save keeps it.
        block = Current_Station.DAC_Settings;
        return;
    }
    Run_With_Fault_Line(QStringLiteral("Read_Temp_DAC"), [&block] { Read_Page(block); });
}

void Fill_Lists() {
    if (!HWND_TMDAC)
        return;
    const QStringList kinds = Rows(DatenArt);
    const QStringList outputs = Rows(DAC_Ausgabeart_Text);
    const QStringList group_outputs = Rows(DAC_Ausgabeart_Text_57);
    for (int r = 0; r < DAC_Output_Count; ++r) {
        Fill_List(DAC_Combo("cbDatenart", r), kinds);
        // The fifth to seventh outputs, r = 4 to 6, have a table of their own.
        Fill_List(DAC_Combo("cbAusgabeart", r), r >= 4 && r <= 6 ? group_outputs : outputs);
    }
}

} // namespace Analog_Outputs

void Fill_cbDACKanal() {
    if (!HWND_TMDAC)
        return;
    QStringList items{QStringLiteral("---")};
    for (int n = 1; n <= Channel_Count; ++n)
        items.append(Channel_Item_Text(n));
    for (int r = 0; r < DAC_Output_Count; ++r) {
        QComboBox* list = DAC_Combo("cbSensor", r);
        // Refilling clears the choice, so the index is put back. It still means the same channel,
        // as the items are always "---" followed by channels 1 to Channel_Count; only their texts
        // can change. No selection, -1, stays none.
        const int kept = list->currentIndex();
        Fill_List(list, items);
        list->setCurrentIndex(kept);
    }
}
