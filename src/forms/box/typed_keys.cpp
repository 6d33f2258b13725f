#include "forms/box/typed_keys.h"

#include "forms/box/box_display.h"
#include "forms/box/display_key_watch.h"

std::unique_ptr<QKeyEvent> Copy_Key(const QKeyEvent& key) {
    auto copy = std::make_unique<QKeyEvent>(
        key.type(), key.key(), key.modifiers(), key.nativeScanCode(), key.nativeVirtualKey(),
        key.nativeModifiers(), key.text(), key.isAutoRepeat(), static_cast<quint16>(key.count()));
    copy->setTimestamp(key.timestamp());
    return copy;
}

void Typed_Keys::Add(const QKeyEvent& key) {
    // Kept from the windows it was meant for, it counts for a box's rule all the same.
    if (key.type() == QEvent::KeyPress && key.nativeScanCode() != 0 && key.timestamp() != 0 &&
        Display_Connection())
        Note_Key_Press(static_cast<quint32>(key.timestamp()));
    if (!repeats_.Repeat(key))
        keys_.push_back(Copy_Key(key));
}
