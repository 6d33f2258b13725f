#include "stand-in/control_input.h"

#include "stand-in/say.h"

#include <QCoreApplication>

#include <iostream>
#include <string>
#include <thread>

void Start_Control_Input(std::function<QString(const QString& line)> answer) {
    // A thread of its own: reading standard input blocks, and Qt offers no portable notifier
    // for it. The answers are made on the application's thread.
    std::thread([answer = std::move(answer)] {
        std::string line;
        while (std::getline(std::cin, line)) {
            const QString text = QString::fromLocal8Bit(line).trimmed();
            QMetaObject::invokeMethod(
                qApp, [answer, text] { Say(answer(text)); }, Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }).detach();
}
