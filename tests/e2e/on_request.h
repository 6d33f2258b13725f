#pragma once

// An input that comes while a job waits for one slowed request: it runs once, delay_ms after the
// simulator has logged a request with that command code, at a dispatch of the job's wait.

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

class On_Request {
public:
    // received: every "received" line of the simulator so far, without waiting.
    On_Request(std::function<QStringList()> received, int code, std::function<void()> input,
               int delay_ms = 0)
        : received(std::move(received)), code(code), input(std::move(input)), delay_ms(delay_ms) {
        seen = this->received().size();
        QObject::connect(&poll, &QTimer::timeout, [this] { Look(); });
        poll.start(10);
    }
    On_Request(const On_Request&) = delete;
    On_Request& operator=(const On_Request&) = delete;

    bool given = false;

private:
    static int Code_Of(const QString& line) {
        const QByteArray data =
            QByteArray::fromHex(line.section(QStringLiteral(" data "), 1).toLatin1());
        return data.isEmpty() ? -1 : static_cast<quint8>(data.front());
    }

    void Look() {
        const QStringList lines = received();
        for (qsizetype i = seen; i < lines.size(); ++i) {
            if (Code_Of(lines[i]) != code)
                continue;
            poll.stop();
            QTimer::singleShot(delay_ms, &poll, [this] {
                given = true;
                input();
            });
            return;
        }
        seen = lines.size();
    }

    std::function<QStringList()> received;
    int code;
    std::function<void()> input;
    int delay_ms;
    qsizetype seen = 0;
    QTimer poll;
};
