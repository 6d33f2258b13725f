#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <memory>
#include <optional>

// One frame as the PC's end decodes it.
struct Sim_Reply {
    quint16 source = 0;
    quint16 destination = 0;
    qint32 ack = -1;
    QByteArray data; // with any padding blanks of the frame's size class at its end
};

// The PC's end of a line to the simulator, for tests: raw bytes, or a request and its reply.
// Every wait is bounded generously; nothing is timed.
class Sim_Line {
public:
    // Null when the line does not open.
    static std::unique_ptr<Sim_Line> Tcp(quint16 port);
    static std::unique_ptr<Sim_Line> Serial(const QString& device);

    QIODevice& device() { return *line; }
    bool send(const QByteArray& bytes);
    // What arrives until there are at least count bytes.
    QByteArray receive(qsizetype count);
    // Sends a request from the PC's address with the 8-bit sum; the first valid frame back, or
    // nullopt when none arrives.
    std::optional<Sim_Reply> ask(quint16 destination, qint32 ack, const QByteArray& data);

private:
    explicit Sim_Line(std::unique_ptr<QIODevice> line) : line(std::move(line)) {}
    std::unique_ptr<QIODevice> line;
    QByteArray pending; // received, not yet decoded
};
