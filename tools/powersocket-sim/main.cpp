// A stand-in for the network power socket: answers the switching requests over HTTP and
// misbehaves on request (README.md).
#include "stand-in/control_input.h"
#include "stand-in/say.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <array>
#include <cstdio>

namespace {

constexpr int Usage_Error = 2;
// An ON page with its end is 159 bytes and an OFF page 160, so either goes out in 32 writes. With
// 31 pauses of 20 ms between them that takes at least 620 ms.
constexpr int Piece_Size = 5;
constexpr int Piece_Pause_MSec = 20;
constexpr int Flood_Chunk = 8192;

// How the next requests are answered.
enum class Reply { Normal, Pieces, Wrong, Lower, No_End, Silent, Close, Endless };

struct Reply_Name {
    const char* name;
    Reply reply;
};

// The command line, the control line and the help text all draw on this table, so a new kind needs
// an entry here, a higher count and a case in answer().
constexpr std::array<Reply_Name, 8> Reply_Names{{
    {"normal", Reply::Normal},
    {"pieces", Reply::Pieces},
    {"wrong", Reply::Wrong},
    {"lower", Reply::Lower},
    {"no-end", Reply::No_End},
    {"silent", Reply::Silent},
    {"close", Reply::Close},
    {"endless", Reply::Endless},
}};

// The match is exact and case-sensitive. An unknown name leaves reply untouched, so a mistyped
// control line keeps the current behaviour.
bool Reply_From(const QString& name, Reply& reply) {
    for (const Reply_Name& entry : Reply_Names) {
        if (name == QLatin1String(entry.name)) {
            reply = entry.reply;
            return true;
        }
    }
    return false;
}

// CR and LF shown as \r and \n, so that a request fits on one line.
QString Escaped(const QByteArray& bytes) {
    // Latin-1 turns each byte into one character, so even bytes that are not valid UTF-8 show up
    // in the line.
    QString text = QString::fromLatin1(bytes);
    text.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return text;
}

// The header gives no length, so a client can tell that the page is complete only by "</HTML>" or
// by the connection closing. lower_case changes the state word alone, not the tags.
QByteArray Page(bool on, bool lower_case, bool with_end) {
    QByteArray state = on ? "ON" : "OFF";
    if (lower_case)
        state = state.toLower();
    QByteArray page = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n"
                      "<HTML><HEAD><TITLE>Steckdose</TITLE></HEAD><BODY><TABLE><TR>"
                      "<TD>Relais 0</TD><TD>" +
                      state + "</TD></TR></TABLE></BODY>";
    if (with_end)
        page += "</HTML>";
    return page;
}

// Bytes flow from take() through read(), which gathers them per connection, to answer(), which
// updates the switch state and then replies as the current kind demands. The kind is looked up for
// each complete request, so a change applies from the next one on, also on open connections.
class Socket_Sim : public QObject {
public:
    Reply reply = Reply::Normal;

    bool listen(quint16 port) {
        connect(&server, &QTcpServer::newConnection, this, &Socket_Sim::take);
        return server.listen(QHostAddress::LocalHost, port);
    }
    quint16 port() const { return server.serverPort(); }

private:
    void take() {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // The pointer serves only as a key here. Without the removal, a later socket at the
            // same address would inherit the old one's unfinished bytes.
            connect(socket, &QObject::destroyed, this, [this, socket] { requests.remove(socket); });
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        }
    }

    void read(QTcpSocket* socket) {
        QByteArray& request = requests[socket];
        request += socket->readAll();
        const qsizetype end = request.indexOf("\r\n\r\n");
        // A request may arrive in parts: "GET /r?r=0&s=1 HT" stays in the buffer until the blank
        // line has come.
        if (end < 0)
            return;
        const QByteArray whole = request.left(end + 4);
        request.remove(0, end + 4);
        // Reported before the reply, so that a request is seen even when the answer is silence or
        // a closed connection.
        Say(QStringLiteral("received ") + Escaped(whole));
        answer(socket, whole);
    }

    void answer(QTcpSocket* socket, const QByteArray& request) {
        // The space after the digit makes the target match as a whole: "s=10" switches nothing.
        // Any other request leaves the state alone and still gets an answer.
        const bool asks_on = request.startsWith("GET /r?r=0&s=1 ");
        if (request.startsWith("GET /r?r=0&s=0 ") || asks_on)
            on = asks_on;
        switch (reply) {
        case Reply::Normal:
            socket->write(Page(on, false, true));
            break;
        // Only the page lies; the state itself stays right, so a later normal reply tells the
        // truth.
        case Reply::Wrong:
            socket->write(Page(!on, false, true));
            break;
        case Reply::Lower:
            socket->write(Page(on, true, true));
            break;
        case Reply::No_End:
            socket->write(Page(on, false, false));
            break;
        case Reply::Pieces:
            send_pieces(socket, Page(on, false, true));
            break;
        case Reply::Silent:
            break;
        case Reply::Close:
            socket->disconnectFromHost();
            break;
        case Reply::Endless:
            socket->write(Page(on, false, false));
            flood(socket);
            break;
        }
    }

    // Sends one piece and leaves the rest to a timer that calls this again, so other connections
    // are served meanwhile. The last piece may be shorter; after it the rest is empty and the
    // chain ends. The guarded pointer turns null if the socket is deleted during a pause.
    void send_pieces(QTcpSocket* socket, const QByteArray& rest) {
        QPointer<QTcpSocket> alive(socket);
        if (!alive || rest.isEmpty())
            return;
        socket->write(rest.left(Piece_Size));
        socket->flush();
        QTimer::singleShot(Piece_Pause_MSec, this, [this, alive, rest] {
            if (alive)
                send_pieces(alive, rest.mid(Piece_Size));
        });
    }

    // Never "</HTML>", never an end: only the client's own limit stops it.
    void flood(QTcpSocket* socket) {
        // Refills only when less than one chunk is waiting, so the unsent data stays below 16384
        // bytes however slowly the client reads.
        connect(socket, &QTcpSocket::bytesWritten, socket, [socket] {
            if (socket->bytesToWrite() < Flood_Chunk)
                socket->write(QByteArray(Flood_Chunk, 'x'));
        });
        socket->write(QByteArray(Flood_Chunk, 'x'));
    }

    QTcpServer server;
    QHash<QTcpSocket*, QByteArray> requests;
    // Shared by all connections; changed by switching requests whatever the reply kind.
    bool on = false;
};

int Fail(const QString& message) {
    std::fputs(qPrintable(QStringLiteral("powersocket-sim: ") + message + QLatin1Char('\n')),
               stderr);
    return Usage_Error;
}

QString Control(Socket_Sim& sim, const QString& line) {
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Reply_From comes last because it writes to sim.reply: the line must have the right shape
    // first.
    if (words.size() == 2 && words[0] == QLatin1String("reply") && Reply_From(words[1], sim.reply))
        return QStringLiteral("ok");
    return QStringLiteral("error: usage: reply KIND");
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Network power socket stand-in"));
    parser.addHelpOption();
    const QCommandLineOption port_option(
        QStringLiteral("port"), QStringLiteral("Listen on this loopback port (0: a free one)."),
        QStringLiteral("port"), QStringLiteral("0"));
    QStringList kinds;
    for (const Reply_Name& entry : Reply_Names)
        kinds.append(QLatin1String(entry.name));
    const QCommandLineOption reply_option(QStringLiteral("reply"),
                                          QStringLiteral("How to answer (default normal): ") +
                                              kinds.join(QStringLiteral(", ")) + QLatin1Char('.'),
                                          QStringLiteral("kind"), QStringLiteral("normal"));
    parser.addOptions({port_option, reply_option});
    parser.process(app);

    Socket_Sim sim;
    if (!Reply_From(parser.value(reply_option), sim.reply))
        return Fail(QStringLiteral("unknown reply ") + parser.value(reply_option));
    bool ok = false;
    const uint port = parser.value(port_option).toUInt(&ok);
    // The range is checked before the cast, which would turn 65536 into 0 and so pick a free port.
    if (!ok || port > 0xFFFF || !sim.listen(static_cast<quint16>(port)))
        return Fail(QStringLiteral("cannot listen on port ") + parser.value(port_option));
    // Must precede "listening": whoever waits for that line then looks for the port among the
    // lines before it.
    Say(QStringLiteral("port %1").arg(sim.port()));
    // The answers are queued to this thread and run only inside exec(), so none is printed before
    // "listening".
    Start_Control_Input([&sim](const QString& line) { return Control(sim, line); });
    Say(QStringLiteral("listening"));
    return app.exec();
}
