#include "forms/box/box_drawn_mark.h"

#include "forms/box/box_display.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QInputEvent>
#include <QTimer>
#include <QWindow>

Box_Drawn_Mark::Box_Drawn_Mark(QDialog& box) : box_(box) {
    time_property_ = Display_Time_Property();
    clock_.start();
    const QWindow* handle = box.windowHandle();
    if (box.isVisible() && handle && handle->isExposed()) {
        painted_ = true;
        Drawn(time_property_ == 0 ? std::optional<quint32>(painted_at_) : std::nullopt);
    }
    QCoreApplication::instance()->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

Box_Drawn_Mark::~Box_Drawn_Mark() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
    QCoreApplication::instance()->removeEventFilter(this);
}

quint32 Box_Drawn_Mark::Time_Of(const QInputEvent& event) const {
    if (time_property_ != 0)
        return static_cast<quint32>(event.timestamp());
    return static_cast<quint32>(clock_.elapsed());
}

std::optional<quint32> Box_Drawn_Mark::At(quint32 time) {
    // Drawn without the display's time of it: drawn at its first paint, which lies as far before
    // the press as the program's clock has run since.
    if (drawn_ && !drawn_at_)
        drawn_at_ = time - (static_cast<quint32>(clock_.elapsed()) - painted_at_);
    return drawn_at_;
}

bool Box_Drawn_Mark::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &box_ && event->type() == QEvent::Paint && !painted_)
        Painted();
    return false;
}

void Box_Drawn_Mark::Painted() {
    painted_ = true;
    painted_at_ = static_cast<quint32>(clock_.elapsed());
    // Its window is exposed. Without a display to ask, what it paints is on the screen now.
    if (time_property_ == 0) {
        Drawn(painted_at_);
        return;
    }
    // What the paint draws goes to the display as this event ends; input the display took before
    // it had drawn that may still be read later. The display's time after the drawing tells it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!Ask_Display_Time(Display_Connection(), box_.internalWinId(), time_property_)) {
                Drawn(std::nullopt);
                return;
            }
            QTimer::singleShot(Display_Answer_Wait_Ms, this, [this] { Drawn(std::nullopt); });
        },
        Qt::QueuedConnection);
}

void Box_Drawn_Mark::Drawn(std::optional<quint32> at) {
    if (drawn_)
        return;
    drawn_ = true;
    drawn_at_ = at;
}

bool Box_Drawn_Mark::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    const Window_Event event = Decode_Window_Event(type, message, {});
    // The display's answer to the box's first paint: it has drawn the box.
    if (event.kind == Window_Event::Kind::Property && painted_ &&
        event.property == time_property_ && event.window == box_.internalWinId())
        Drawn(event.time);
    return false;
}
