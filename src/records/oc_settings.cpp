#include "records/oc_settings.h"

#include <cstring>

namespace {

// Single-precision constants widened to double, not the doubles -999.99 and 9999.99: stored
// records and the logger hold exactly these values.
constexpr double Default_Min = static_cast<double>(-999.99f);
constexpr double Default_Max = static_cast<double>(9999.99f);

constexpr OC_Ausgang Default_Ausgang = [] {
    OC_Ausgang output{};
    for (OC_Bereich& row : output.Bereich) {
        row.Bereich_Min = Default_Min;
        row.Bereich_Max = Default_Max;
    }
    return output;
}();

} // namespace

void Init_OC(OC_Settings& settings) {
    settings.OC1 = Default_Ausgang;
    settings.OC2 = Default_Ausgang;
    std::memset(settings.Reserve, ' ', sizeof settings.Reserve);
}
