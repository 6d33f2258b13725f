#pragma once

// When a box or form was on the screen. It goes modal as soon as it is shown, but it is on the
// screen only once the window system has mapped it and the program has drawn it: on a busy
// display, or under a compositor, some hundred milliseconds later. On X11 it is drawn once the
// display has done what its first paint sent: the display is asked for its time after it, and that
// time is the mark; input that the display took before still comes before its answer. Where the
// answer does not come, or there is no display, the box counts as drawn at its first paint.

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QObject>

#include <optional>

class QDialog;
class QInputEvent;

class Box_Drawn_Mark : public QObject, public QAbstractNativeEventFilter {
public:
    explicit Box_Drawn_Mark(QDialog& box);
    ~Box_Drawn_Mark() override;
    Box_Drawn_Mark(const Box_Drawn_Mark&) = delete;
    Box_Drawn_Mark& operator=(const Box_Drawn_Mark&) = delete;

    bool Drawn() const { return drawn_; }
    // Times are the display's where it gives them.
    bool Display_Times() const { return time_property_ != 0; }
    // An input's time on the mark's clock: the display's, else the program's as it comes.
    quint32 Time_Of(const QInputEvent& event) const;
    // The mark on that clock, as a press of time meets it; none while the box is not drawn.
    std::optional<quint32> At(quint32 time);

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Painted();
    void Drawn(std::optional<quint32> at);

    QDialog& box_;
    quint32 time_property_ = 0;
    bool painted_ = false;
    bool drawn_ = false;
    QElapsedTimer clock_;    // the program's, where the display gives no times
    quint32 painted_at_ = 0; // the first paint, on the program's clock
    std::optional<quint32> drawn_at_;
};
