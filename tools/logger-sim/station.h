#pragma once

#include "records/dac_settings.h"
#include "records/dv_block.h"
#include "records/identity_block.h"
#include "records/kanal_block.h"
#include "records/kunde_block.h"
#include "records/nmea_settings.h"
#include "records/oc_settings.h"
#include "records/station_block.h"

#include "live_state.h"
#include "mean_memory.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <array>

// The simulated logger: what it keeps between commands.
struct Station {
    qint64 clock_offset = 0;    // seconds the clock runs ahead of the PC's local time
    qint64 clock_set_error = 0; // seconds a clock set by the PC lands ahead of the time sent

    IdentitatBlock identity{};
    Station_Block station{};
    std::array<KanalBlock, Channel_Count> channels{};
    OC_Settings oc{};
    NMEA_Settings nmea{};
    DAC_Settings dac{};
    DV_Block dv{};
    Kunde_Block kunde{};

    QByteArray firmware = "KORVEL V1.23";
    quint8 critical_error = 255; // none
    quint32 status_word = 0;     // of the mean values that mean-period fills

    Mean_Memory means;

    Live_Values live; // how the instant, raw and wind answers move and what is pinned

    // The station number it started with is its address: a station block with another number
    // moves it only at the next restart.
    quint16 snap_address = 1;
    quint16 address() const { return snap_address; }
    void Restart() { snap_address = static_cast<quint16>(station.Stationsnummer); }
    // Its own address, or 0: the PC asks a logger of unknown address for its number there.
    bool takes(quint16 destination) const { return destination == address() || destination == 0; }
};

// A logger as the program configures a new station with the number address: every block built
// and closed, the first three channels in use, its mean-value memory empty.
Station New_Station(quint16 address);

// Channels 1..count in use and the others not, each block closed again.
void Fill_Channels(Station& station, int count);
// 0-based, ascending.
QList<int> Channels_In_Use(const Station& station);

// Logger seconds: since 1970-01-01 in the local time the PC set it to.
quint32 Clock(const Station& station);
void Set_Clock(Station& station, quint32 seconds);

// Local wall-clock seconds of a date and time of day; 0 for one the calendar refuses.
quint32 Logger_Seconds(int year, int month, int day, int hour, int minute, int second);
