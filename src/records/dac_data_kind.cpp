/*
 * Translates an analog output's data kind between the PC's numbers and the logger's codes. Towards
 * the logger a mean depends on whether the channel belongs to an active wind pair, so
 * Active_Wind_Channels has to supply those first; the way back is a plain table lookup.
 */
#include "records/dac_data_kind.h"

namespace {

// Lies above the PC channels 1..60, so none of them matches it.
constexpr qint32 No_Wind_Channel = 99;
constexpr qint32 Raw_Kind = 3;
constexpr qint32 Raw_Code = 9;

// Per wind channel W1..W4: the codes of the 10-minute and of the 2-minute mean.
constexpr qint32 Wind_Mean_Codes[4][2] = {{2, 4}, {1, 3}, {6, 8}, {5, 7}};

// Per code 0..9: the PC data kind.
constexpr qint32 Kind_Of_Code[] = {0, 1, 1, 2, 2, 1, 1, 2, 2, 3};

qint32 Active(qint32 channel) {
    return channel > 0 ? channel : No_Wind_Channel;
}

} // namespace

Wind_Channels Active_Wind_Channels(const StationRecord& station) {
    Wind_Channels wind = {No_Wind_Channel, No_Wind_Channel, No_Wind_Channel, No_Wind_Channel};
    if (station.Wind1_Aktiv != 0) {
        wind[0] = Active(station.Wind1_WG_Kanal);
        wind[1] = Active(station.Wind1_WR_Kanal);
    }
    if (station.Wind2_Aktiv != 0) {
        wind[2] = Active(station.Wind2_WG_Kanal);
        wind[3] = Active(station.Wind2_WR_Kanal);
    }
    return wind;
}

qint32 DAC_Code(qint32 kind, qint32 channel, const Wind_Channels& wind) {
    if (kind == Raw_Kind)
        return Raw_Code;
    qint32 code = kind;
    if (kind != 1 && kind != 2)
        return code;
    // The loop does not stop at a match, so a later one wins: a channel named as W1 and W4 with
    // kind 1 gets 2 first and ends with 5.
    for (std::size_t j = 0; j < wind.size(); ++j) {
        if (wind[j] == channel)
            code = Wind_Mean_Codes[j][kind - 1];
    }
    return code;
}

qint32 DAC_Data_Kind(qint32 code, qint32 keep) {
    return code >= 0 && code < qint32(std::size(Kind_Of_Code)) ? Kind_Of_Code[code] : keep;
}
