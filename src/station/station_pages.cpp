/*
 * Links the station window to page libraries that register themselves at start. The window calls
 * procedures by name or reads and shows a page by its item; each call goes to the registered
 * function, if there is one. Without one, a show or rule does nothing, and a read copies the
 * page's part from Current_Station, so the record being built keeps those values.
 */
#include "station/station_pages.h"

#include <cstring>

namespace {

// Each STATION_RANGE runs from the start of its first field to the end of its last, so the fields
// between them in StationRecord are covered too. Moving a field in the record changes what a range
// copies.
constexpr Record_Range Serial_Port_Fields[] = {
    STATION_RANGE(COM_Baud, COM_Norm),
    // COM3 to COM6 have no handshake list: their four fields are never read.
    {offsetof(StationRecord, COM_Handshake), 2 * sizeof(qint32)},
    STATION_RANGE(COM_Protokoll, COM_Protokoll),
};
constexpr Record_Range Wind_Pair_Fields[] = {STATION_RANGE(Wind1_Aktiv, Wind2_WG_Berechnung)};
// Pages that share a block name the whole block, so copying it for more than one of them gives the
// same bytes.
constexpr Record_Range OC_Block[] = {STATION_RANGE(OC_Settings, OC_Settings)};
constexpr Record_Range DAC_Block[] = {STATION_RANGE(DAC_Settings, DAC_Settings)};
constexpr Record_Range NMEA_Block[] = {STATION_RANGE(NMEA_Settings, NMEA_Settings)};

// The general page is read by the window's own steps; the channel pages' channels come from
// Channel_Tables.
std::array<Station_Page_Slot, Station_Page_Count> Slots = {{
    {.caption = "Allgemein"},
    {.caption = "Kommunikation", .reads = Serial_Port_Fields},
    {.caption = "Messkanäle  1...40"},
    {.caption = "Messkanäle  41...60  /  Winddaten", .reads = Wind_Pair_Fields},
    {.caption = "Schaltausgänge  1/2", .reads = OC_Block},
    {.caption = "Schaltausgänge 3", .reads = OC_Block},
    {.caption = "DAC Ausgabe", .reads = DAC_Block},
    {.caption = "NMEA  Ausgabe 1", .reads = NMEA_Block},
    {.caption = "NMEA Ausgabe 2", .reads = NMEA_Block},
    {.caption = "Schiffseinstellungen", .reads = NMEA_Block},
}};

// Merged from all registrations; an entry is empty until some library supplies it.
Station_Entries Entries;

// An empty source leaves the target alone, so a library that implements only the DAC entries does
// not erase the OC entries of another.
template <class Fn> void Take(Fn& target, Fn source) {
    if (source)
        target = source;
}

// One template type for both sides keeps the sizes equal; the copy takes every byte, reserves
// included.
template <class Block> void Keep_Block(Block& block, const Block& current) {
    std::memcpy(&block, &current, sizeof block);
}

} // namespace

void Register_Station_Pages(std::span<const Station_Page_Fill> pages,
                            const Station_Entries& entries) {
    for (const Station_Page_Fill& page : pages) {
        // An item outside the table makes at() throw std::out_of_range.
        Station_Page_Slot& slot = Slots.at(static_cast<std::size_t>(page.item));
        // Saved before the slot is overwritten as a whole, then put back: the window's table alone
        // decides caption and ranges. All function members come from the new registration, so
        // registering an item again also replaces earlier functions with empty ones.
        const char* caption = slot.caption;
        const std::span<const Record_Range> reads = slot.reads;
        slot = page.slot;
        slot.caption = caption;
        slot.reads = reads;
    }
    // Unlike the slots, entries are merged one by one; a later non-empty entry replaces the
    // earlier one.
    Take(Entries.Show_Temp_OC12, entries.Show_Temp_OC12);
    Take(Entries.Read_Temp_OC12, entries.Read_Temp_OC12);
    Take(Entries.Show_Temp_DAC, entries.Show_Temp_DAC);
    Take(Entries.Read_Temp_DAC, entries.Read_Temp_DAC);
    Take(Entries.Show_Temp_NMEA, entries.Show_Temp_NMEA);
    Take(Entries.Read_Temp_NMEA, entries.Read_Temp_NMEA);
    Take(Entries.Set_Betriebsart, entries.Set_Betriebsart);
    Take(Entries.Set_Port_Usage, entries.Set_Port_Usage);
    Take(Entries.Fill_cbKanalSensor, entries.Fill_cbKanalSensor);
    Take(Entries.Fill_cbWindKanal, entries.Fill_cbWindKanal);
}

const Station_Page_Slot& Page_Slot(Station_Page_Item item) {
    return Slots.at(static_cast<std::size_t>(item));
}

const Station_Entries& Registered_Station_Entries() {
    return Entries;
}

void Show_Temp_OC12() {
    if (Entries.Show_Temp_OC12)
        Entries.Show_Temp_OC12();
}

void Show_Temp_DAC() {
    if (Entries.Show_Temp_DAC)
        Entries.Show_Temp_DAC();
}

void Show_Temp_NMEA() {
    if (Entries.Show_Temp_NMEA)
        Entries.Show_Temp_NMEA();
}

void Read_Temp_OC12(OC_Settings& block) {
    if (Entries.Read_Temp_OC12)
        Entries.Read_Temp_OC12(block);
    else
        Keep_Block(block, Current_Station.OC_Settings);
}

void Read_Temp_DAC(DAC_Settings& block) {
    if (Entries.Read_Temp_DAC)
        Entries.Read_Temp_DAC(block);
    else
        Keep_Block(block, Current_Station.DAC_Settings);
}

void Read_Temp_NMEA(NMEA_Settings& block) {
    if (Entries.Read_Temp_NMEA)
        Entries.Read_Temp_NMEA(block);
    else
        Keep_Block(block, Current_Station.NMEA_Settings);
}

void Set_Betriebsart(qint32 ship, qint32 variant) {
    if (Entries.Set_Betriebsart)
        Entries.Set_Betriebsart(ship, variant);
}

void Set_Port_Usage(qint32 dac_on, qint32 dac_interface) {
    if (Entries.Set_Port_Usage)
        Entries.Set_Port_Usage(dac_on, dac_interface);
}

void Fill_cbKanalSensor() {
    if (Entries.Fill_cbKanalSensor)
        Entries.Fill_cbKanalSensor();
}

void Fill_cbWindKanal() {
    if (Entries.Fill_cbWindKanal)
        Entries.Fill_cbWindKanal();
}

// A registered read_slice takes over completely, and the ranges are then not copied. A page with
// neither, such as the general page before registration, leaves the record untouched.
void Read_Page_Slice(Station_Page_Item item, StationRecord& record) {
    const Station_Page_Slot& slot = Page_Slot(item);
    if (slot.read_slice) {
        slot.read_slice(record);
        return;
    }
    const auto* from = reinterpret_cast<const std::byte*>(&Current_Station);
    auto* to = reinterpret_cast<std::byte*>(&record);
    // Offsets count from the start of both records, so each range lands on the same fields. The
    // handshake range, for example, moves 8 bytes: the fields of COM1 and COM2.
    for (const Record_Range& range : slot.reads)
        std::memcpy(to + range.offset, from + range.offset, range.size);
}

void Show_Page_Slice(Station_Page_Item item, const StationRecord& record) {
    if (const auto show = Page_Slot(item).show_slice)
        show(record);
}
