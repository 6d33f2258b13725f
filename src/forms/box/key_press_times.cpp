#include "forms/box/key_press_times.h"

#include "platform/window_events.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>

namespace {
std::optional<quint32>& Last_Press() {
    static std::optional<quint32> time;
    return time;
}

class Key_Press_Times : public QObject, public QAbstractNativeEventFilter {
public:
    using QObject::QObject;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        const Window_Event event = Decode_Window_Event(type, message, {});
        if (event.kind == Window_Event::Kind::Key_Press && !event.sent)
            Note_Key_Press(event.time);
        return false;
    }
};
} // namespace

void Watch_Key_Presses() {
    // One for the application: it goes with it.
    static QPointer<Key_Press_Times> times;
    if (times || !QCoreApplication::instance())
        return;
    times = new Key_Press_Times(QCoreApplication::instance());
    QCoreApplication::instance()->installNativeEventFilter(times);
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
