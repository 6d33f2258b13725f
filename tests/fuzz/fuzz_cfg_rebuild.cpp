// libFuzzer target: a station rebuilt from a logger's blocks, its identity block and its status
// record, whatever they hold. The input fills them end to end; with the first byte odd it is
// repeated to fill them all. The station's texts are the PC's blank-padded texts, and every named
// sensor of a channel in use is in the sensor file afterwards.
#include "fuzz_data_store.h"
#include "platform/blanks.h"
#include "records/cfg_conventions.h"
#include "records/cfg_rebuild.h"
#include "records/sensor_record.h"
#include "records/tdf_access.h"

#include <algorithm>
#include <cstring>

namespace {

#pragma pack(push, 1)
struct Logger_Blocks {
    Station_Block station;
    Kunde_Block kunde;
    OC_Settings oc;
    NMEA_Settings nmea;
    DAC_Settings dac;
    DV_Block dv;
    KanalBlock kanal[Channel_Count];
    IdentitatBlock identity;
    StationStatusRecord status;
};
#pragma pack(pop)

template <std::size_t N> bool No_Nul(const char (&field)[N]) {
    return std::memchr(field, 0, N) == nullptr;
}

bool Named(const char (&key)[Sensor_Key_Size]) {
    const QByteArrayView name = Trimmed_Blanks(QByteArrayView(key, Sensor_Key_Size));
    return !name.isEmpty() && name != "---";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Open_Fuzz_Data_Store();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size < 2)
        return 0;
    QByteArray input = Input_Bytes(bytes + 1, size - 1);
    constexpr qsizetype Blocks_Size = sizeof(Logger_Blocks);
    input = (bytes[0] & 1) != 0 ? input.repeated(Blocks_Size / input.size() + 1).left(Blocks_Size)
                                : input.leftJustified(Blocks_Size, '\0', true);
    Logger_Blocks blocks;
    std::memcpy(static_cast<void*>(&blocks), input.constData(), sizeof blocks);

    StationRecord station;
    std::memset(static_cast<void*>(&station), 0x5A, sizeof station);
    qint32 created = -1;
    Rebuild_STAT_SEN(station, blocks.station, blocks.kunde, blocks.oc, blocks.nmea, blocks.dac,
                     blocks.dv, blocks.kanal, blocks.identity, blocks.status, created);

    Require(No_Nul(station.Stationsname) && No_Nul(station.IP_Adresse) && No_Nul(station.Subnet) &&
            No_Nul(station.Gateway) && No_Nul(station.MAC_Adresse) && No_Nul(station.Firmware) &&
            No_Nul(station.Seriennummer));
    bool any_named = false;
    for (int ch = 0; ch < Channel_Count; ++ch) {
        Require(No_Nul(station.Kanal_Sensor[ch]) && No_Nul(station.Kanal_LCD_Name[ch]));
        if (station.Kanal_Aktiv[ch] == 0 || !Named(station.Kanal_Sensor[ch]))
            continue;
        any_named = true;
        SensorRecord sensor{};
        qint32 status = -1;
        TDF_Sensor(TDF_GetEqual, sensor, QByteArray(station.Kanal_Sensor[ch], Sensor_Key_Size),
                   status);
        Require(status == 0);
    }
    Require(created == (any_named ? 1 : 0));
    return 0;
}
