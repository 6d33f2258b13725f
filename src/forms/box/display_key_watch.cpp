#include "forms/box/display_key_watch.h"

#include "forms/box/box_display.h"
#include "platform/window_events.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

#include <array>

namespace {
// The last event of each key the display handed over.
struct Display_Key {
    bool seen = false;
    bool press = false;
    quint32 time = 0;
};

std::array<Display_Key, 256>& Display_Keys() {
    static std::array<Display_Key, 256> keys;
    return keys;
}

std::optional<quint32>& Last_Press() {
    static std::optional<quint32> time;
    return time;
}

class Display_Key_Watch : public QObject, public QAbstractNativeEventFilter {
public:
    using QObject::QObject;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        const Window_Event event = Decode_Window_Event(type, message, {});
        const bool press = event.kind == Window_Event::Kind::Key_Press;
        if ((press || event.kind == Window_Event::Kind::Key_Release) && event.key >= 0 &&
            event.key < 256)
            Display_Keys()[static_cast<size_t>(event.key)] = {true, press, event.time};
        if (press && !event.sent)
            Note_Key_Press(event.time);
        return false;
    }
};
} // namespace

void Watch_Display_Keys() {
    // One for the application: it goes with it.
    static QPointer<Display_Key_Watch> watch;
    if (watch || !QCoreApplication::instance())
        return;
    watch = new Display_Key_Watch(QCoreApplication::instance());
    QCoreApplication::instance()->installNativeEventFilter(watch);
}

std::optional<quint32> Press_After(const QKeyEvent& release) {
    const quint32 code = release.nativeScanCode();
    if (!Display_Connection() || code == 0 || code >= 256)
        return std::nullopt;
    const Display_Key& last = Display_Keys()[code];
    // On the display's clock, which wraps; a repeat's press has the release's own time.
    const auto since = static_cast<qint32>(last.time - static_cast<quint32>(release.timestamp()));
    if (!last.seen || !last.press || since < 0)
        return std::nullopt;
    return last.time;
}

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
