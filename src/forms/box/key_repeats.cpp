#include "forms/box/key_repeats.h"

#include <QKeyEvent>

int Key_Id(const QKeyEvent& event) {
    return event.nativeScanCode() != 0 ? static_cast<int>(event.nativeScanCode()) : -event.key();
}

bool Key_Repeats::Repeat(const QKeyEvent& event) {
    // Only the display's own times tell: keys made without one may share a millisecond.
    const bool timed = event.nativeScanCode() != 0 && event.timestamp() != 0;
    if (event.type() == QEvent::KeyRelease) {
        release_.reset();
        if (timed)
            release_ = Release{Key_Id(event), event.timestamp()};
        return event.isAutoRepeat();
    }
    const bool unmarked =
        timed && release_ && release_->key == Key_Id(event) && release_->time == event.timestamp();
    return event.isAutoRepeat() || unmarked;
}
