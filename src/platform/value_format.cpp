/*
 * Turns device numbers into display text: measured values, status words and critical error codes.
 * Measured values and status codes share one double, split by size, so Messwert_Format first sorts
 * out NaN and infinity, then sends large values to the code table and rounds the rest. Its flag
 * tells the caller which kind of text came back: 0 for a measurement or the OK code, 1 for any
 * other status. The other two functions look up their texts in fixed tables and keep no state.
 */
#include "platform/value_format.h"

#include "platform/language_file.h"
#include "platform/program_state.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The last number that is still a measurement; anything above it is read as a status code.
constexpr double Highest_Value = 99999900.0;
// The one listed code that leaves the flag at 0.
constexpr qint64 Status_OK = 99999980;

struct Status_Code {
    qint64 code;
    const char* name;
};

constexpr std::array<Status_Code, 36> Status_Codes{{
    {99999901, "Open-Ch"},    {99999902, "No-S-Da"},    {99999903, "Ov-Flow"},
    {99999904, "Ref-Err"},    {99999905, "Service"},    {99999906, "Cal-Err"},
    {99999907, "Bad-Sig"},    {99999908, "Ov-MSum"},    {99999909, "Update"},
    {99999910, "Upgrade"},    {99999911, "Down_Ld"},    {99999912, "Config"},
    {99999913, "WDog_Rs"},    {99999914, "Power_F"},    {99999915, "RT_Err"},
    {99999916, "Checks."},    {99999917, "TimeSet"},    {99999918, "Un-Flow"},
    {99999919, "No-Value"},   {99999920, "mA-Switch"},  {99999921, "Un-Range"},
    {99999922, "Ov-Range"},   {99999923, "Ch-Off"},     {99999924, "No-M-Range"},
    {99999925, "Tx-Err-TB"},  {99999930, "DV-Sys-Err"}, {99999931, "FP-Err"},
    {99999932, "Inv_Val"},    {99999951, "Power_On"},   {Status_OK, "OK"},
    {99999981, "Indication"}, {99999982, "Warning"},    {99999983, "Error"},
    {99999984, "Alarm"},      {99999988, "Dis-Sect."},  {99999999, "No-Data"},
}};

// The place in the list is the bit number, so a new name may be added at the end but not in
// between.
constexpr std::array<const char*, 7> Status_Bits{
    "POWER_ON",         "RTC_DAY_TIME_CHANGED", "SD_CLEAR", "SD_MULTI_ACCESS",
    "USB_OVER_CURRENT", "STS_BAD_SNAP_COMMAND", "CONFIG",
};
const QString Status_Gap = QStringLiteral("     ");

struct Critical_Error {
    qint32 code;
    const char* german;
    const char* key;
};

// The last row stands for every code not listed.
constexpr std::array<Critical_Error, 12> Critical_Errors{{
    {0, "KORVEL antwortet nicht!", "KORVEL_Err_1"},
    {1, "KORVEL: Kein Zugriff auf die SD-Card möglich!", "KORVEL_Err_2"},
    {2, "KORVEL: Kalibierdaten sind korrupt!", "KORVEL_Err_3"},
    {3, "KORVEL: Messtakt nicht gültig!", "KORVEL_Err_4"},
    {4, "KORVEL: Kommunikation zwischen ARM9 und ARM7 ist gestört!", "KORVEL_Err_5"},
    {5, "KORVEL: ARM7 bedindet sich in einem nicht definierten Programmzustand!", "KORVEL_Err_6"},
    {6, "KORVEL: DAC Modul antwortet nicht!", "KORVEL_Err_7"},
    {7, "KORVEL: Kritischer Fehler 7!", "KORVEL_Err_8"},
    {8, "KORVEL: Kritischer Fehler 8!", "KORVEL_Err_9"},
    {15, "KORVEL  BUSY !!!", "KORVEL_Err_10"},
    {255, "KORVEL: Es liegt kein kritischer Fehler vor!", "KORVEL_Err_11"},
    {-1, "KORVEL: ???", "KORVEL_Err_12"},
}};

// Half to even (the default rounding mode); a count the scale cannot carry leaves the value.
double Round_Half_Even(double value, int decimals) {
    // With 2 decimals 0.125 becomes 12.5, rounds to the even 12 and gives 0.12.
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    // A very large count makes the scale infinite and a very negative one makes it 0; either would
    // turn the value into NaN or infinity.
    if (scale > 0.0 && std::isfinite(scale) && std::isfinite(scaled))
        return std::nearbyint(scaled) / scale;
    return value;
}

QString Status_Code_Text(double value, qint32& flag) {
    flag = 1;
    // Rounded first, so that small deviations still find their code. Integers of this size are
    // exact in a double, which lets the search compare with ==.
    const double code = std::nearbyint(value);
    const auto found =
        std::find_if(Status_Codes.begin(), Status_Codes.end(),
                     [&](const Status_Code& row) { return static_cast<double>(row.code) == code; });
    // An unlisted code is shown with its number: 99999950 gives "? 99999950 ?".
    if (found == Status_Codes.end())
        return QStringLiteral("? ") + QString::number(code, 'f', 0) + QStringLiteral(" ?");
    if (found->code == Status_OK)
        flag = 0;
    return QString::fromLatin1(found->name);
}

} // namespace

QString Messwert_Format(double value, qint32 decimals, qint32& flag) {
    // Has to come before the size test: positive infinity would pass as a status code, and NaN,
    // for which each comparison is false, as a measurement.
    if (!std::isfinite(value)) {
        // Neither a value nor a code: shown as a status, so that it stands out.
        flag = 1;
        return std::isnan(value) ? QStringLiteral("? NaN ?")
               : value > 0       ? QStringLiteral("? INF ?")
                                 : QStringLiteral("? -INF ?");
    }
    if (value > Highest_Value)
        return Status_Code_Text(value, flag);
    flag = 0;
    // A count outside 0 to 6 is shown with one decimal.
    const int shown = decimals >= 0 && decimals <= 6 ? decimals : 1;
    // The requested count is applied even when it is not the one shown: 1234 with -1 decimals is
    // rounded to tens and appears as "1230.0".
    value = Round_Half_Even(value, decimals);
    if (shown != decimals)
        value = Round_Half_Even(value, shown);
    if (value == 0.0)
        value = 0.0; // drops the sign of a negative value that rounded to zero
    return QString::number(value, 'f', shown);
}

QString Status_Format(qint32 status) {
    // Unsigned, so that bit 31, the sign of the qint32, is handled like the others.
    const auto bits = static_cast<quint32>(status);
    QString text;
    for (int bit = 0; bit < 32; ++bit) {
        if ((bits >> bit & 1u) == 0)
            continue;
        // Bits without a name appear as their number. Status 133 has bits 0, 2 and 7 set and gives
        // POWER_ON, SD_CLEAR and 7, each followed by the gap, the last one too.
        text += bit < static_cast<int>(Status_Bits.size()) ? QString::fromLatin1(Status_Bits[bit])
                                                           : QString::number(bit);
        text += Status_Gap;
    }
    return text;
}

QString Critical_Error_Text(qint32 code) {
    // The search stops before the last row, so a code that is not found leaves the iterator on
    // that row instead of past the end, and it can be used without a test.
    const auto found = std::find_if(Critical_Errors.begin(), Critical_Errors.end() - 1,
                                    [&](const Critical_Error& row) { return row.code == code; });
    // The German text is built in and needs UTF-8 for its umlauts; for other languages the key
    // fetches the caption from the language file.
    if (Is_German())
        return QString::fromUtf8(found->german);
    return Read_Caption(QStringLiteral("FELDINIT"), QString::fromLatin1(found->key));
}
