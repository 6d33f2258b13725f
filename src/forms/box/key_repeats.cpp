#include "forms/box/key_repeats.h"

#include "forms/box/box_display.h"
#include "forms/box/key_press_times.h"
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

class Press_Drop : public QObject {
public:
    Press_Drop(QObject& receiver, int key, quint64 time)
        : QObject(&receiver), key_(key), time_(time) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool dropped =
            key->type() == QEvent::KeyPress && Key_Id(*key) == key_ && key->timestamp() == time_;
        // Whatever key comes next, the press is past.
        QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
        return dropped;
    }

private:
    int key_;
    quint64 time_;
};
} // namespace

int Key_Id(const QKeyEvent& event) {
    return event.nativeScanCode() != 0 ? static_cast<int>(event.nativeScanCode()) : -event.key();
}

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

void Drop_Key_Press(QObject& receiver, int key, quint64 time) {
    new Press_Drop(receiver, key, time);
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
