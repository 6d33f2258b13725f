#pragma once

// Message boxes and clicks as a user meets them on the desktop. A box shows modal over its owner
// and is answered only after the input queued before it has run; input that the window system
// delivers to a window the box blocks is lost to that window. A test that queues input while a
// window cannot dispatch sees where it ends up.

#include "platform/services.h"

#include <QDialog>
#include <QMessageBox>
#include <QStringList>
#include <QWidget>
#include <QWindow>
#include <QtTest>

// Records the texts; a question is answered Yes, any other box with its default button.
class Modal_Boxes {
public:
    QStringList texts;

private:
    Scoped_Service<Msg_Box_Fn> service{
        Msg_Box_Service(), [this](const Msg_Box_Request& request) {
            texts.append(request.text);
            QMessageBox box(QMessageBox::Information, request.caption, request.text,
                            QMessageBox::Ok, request.owner);
            // Posted after what was queued before the box: its loop runs that first.
            QMetaObject::invokeMethod(&box, &QDialog::accept, Qt::QueuedConnection);
            box.exec();
            return request.buttons == Msg_Buttons::Yes_No ? Msg_Result::Yes
                                                          : request.default_button;
        }};
};

// A click through the window system: to the target's window, which a modal box may block.
inline void Window_Click(const QWidget* target) {
    QTest::mouseClick(target->window()->windowHandle(), Qt::LeftButton, {},
                      target->mapTo(target->window(), target->rect().center()));
}
