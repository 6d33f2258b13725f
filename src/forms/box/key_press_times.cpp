#include "forms/box/key_press_times.h"

namespace {
std::optional<quint32>& Last_Press() {
    static std::optional<quint32> time;
    return time;
}
} // namespace

void Note_Key_Press(quint32 display_time) {
    // A press noted twice, by the watch and by a keeper, keeps the later of the two: the display's
    // clock wraps.
    std::optional<quint32>& last = Last_Press();
    if (!last || static_cast<qint32>(display_time - *last) > 0)
        last = display_time;
}

std::optional<quint32> Last_Key_Press() {
    return Last_Press();
}
