#pragma once

// The ten tab pages of the station window as slots that the page libraries fill, and the block
// and rule procedures that the window calls by name. Each page set registers once, from
// Install_Station_Windows; until then its slot is a blank page under its caption, its read keeps
// the record ranges it owns from Current_Station, and an unregistered procedure shows nothing
// and keeps its block, so a save made before a page exists loses nothing.

#include "records/dac_settings.h"
#include "records/nmea_settings.h"
#include "records/oc_settings.h"
#include "records/station_record.h"

#include <QtGlobal>

#include <array>
#include <cstddef>
#include <span>

class QWidget;

constexpr int Station_Page_Count = 10;

// Tab items, in the order the window inserts them.
enum Station_Page_Item {
    Page_Allgemein,
    Page_Kommunikation,
    Page_Messen0140,
    Page_Messen4160,
    Page_OC1,
    Page_OC2,
    Page_DAC,
    Page_NMEA,
    Page_NMEA2,
    Page_Schiff,
};

// Bytes of a StationRecord.
struct Record_Range {
    std::size_t offset = 0;
    std::size_t size = 0;
};

#define STATION_RANGE(first, last)                                                                 \
    Record_Range {                                                                                 \
        offsetof(StationRecord, first), offsetof(StationRecord, last) +                            \
                                            sizeof(StationRecord::last) -                          \
                                            offsetof(StationRecord, first)                         \
    }

// One tab item. Empty members do nothing (read: see reads).
struct Station_Page_Slot {
    const char* caption = ""; // German text of the tab item; "Tab_<n>" of "DXSTATION" otherwise
    // Creates the page as a hidden child of the station window; it keeps its own handle.
    QWidget* (*show)(QWidget* parent, qint32 modal, qint32 user_value) = nullptr;
    // Its part of DXSTATION_WM_CREATE: the lists it fills once (step 9). The channel pages'
    // sensor lists are Fill_cbKanalSensor (step 10).
    void (*fill_lists)() = nullptr;
    // Show_Data_DXSTATION, at the page's step: serial ports in step 10, the channel rows in
    // step 11.
    void (*show_slice)(const StationRecord& record) = nullptr;
    // Show_Data_DXSTATION step 14, after the channel tables and Fill_cbWindKanal: the wind pairs.
    void (*show_after_tables)(const StationRecord& record) = nullptr;
    // Read_Data_DXSTATION, at the page's step: serial ports in step 6, wind pairs in step 12.
    void (*read_slice)(StationRecord& record) = nullptr;
    // The record ranges the page is read into (the block pages through their Read_Temp_ entry);
    // copied from Current_Station while read_slice is empty. The window's table holds them.
    std::span<const Record_Range> reads = {};
};

// The procedures of the block pages and of the rules that tie the pages together.
struct Station_Entries {
    void (*Show_Temp_OC12)() = nullptr;
    void (*Read_Temp_OC12)(OC_Settings& block) = nullptr; // block comes zero-filled
    void (*Show_Temp_DAC)() = nullptr;
    void (*Read_Temp_DAC)(DAC_Settings& block) = nullptr;
    void (*Show_Temp_NMEA)() = nullptr;                     // also the ship fields
    void (*Read_Temp_NMEA)(NMEA_Settings& block) = nullptr; // also the ship fields
    void (*Set_Betriebsart)(qint32 ship, qint32 variant) = nullptr;
    void (*Set_Port_Usage)(qint32 dac_on, qint32 dac_interface) = nullptr;
    void (*Fill_cbKanalSensor)() = nullptr;
    void (*Fill_cbWindKanal)() = nullptr;
};

// What one page library registers: its slots by item, and the entries it implements (the
// others left empty).
struct Station_Page_Fill {
    Station_Page_Item item;
    Station_Page_Slot slot; // caption and reads are the window's: these two are ignored
};
void Register_Station_Pages(std::span<const Station_Page_Fill> pages,
                            const Station_Entries& entries = {});

const Station_Page_Slot& Page_Slot(Station_Page_Item item);
// The registered entries, for callers that test whether one exists.
const Station_Entries& Registered_Station_Entries();

// The window's calls by the procedures' own names: each runs the registered one, if any.
void Show_Temp_OC12();
void Show_Temp_DAC();
void Show_Temp_NMEA();
// Unregistered, the block comes back as Current_Station holds it.
void Read_Temp_OC12(OC_Settings& block);
void Read_Temp_DAC(DAC_Settings& block);
void Read_Temp_NMEA(NMEA_Settings& block);
void Set_Betriebsart(qint32 ship, qint32 variant);
void Set_Port_Usage(qint32 dac_on, qint32 dac_interface);
void Fill_cbKanalSensor();
void Fill_cbWindKanal();

// The slot's read at its step: its slice, or its ranges from Current_Station.
void Read_Page_Slice(Station_Page_Item item, StationRecord& record);
void Show_Page_Slice(Station_Page_Item item, const StationRecord& record);
