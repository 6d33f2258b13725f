// Switching the network power socket against its HTTP stand-in over loopback: the request as the
// device expects it, the answers that count as switched and those that do not, and connections
// that are refused or never answer.
#include "link/power_socket.h"
#include "powersocket-sim/sim_process.h"
#include "support/env_var.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

namespace {

// Long enough for a loaded machine to answer, short enough for the cases that must wait.
constexpr qint32 Short_Timeout_MSec = 1500;
// Where nothing may wait for a time-out: a run that waits all the same outlasts the test's limit.
constexpr qint32 Endless_Timeout_MSec = 3600 * 1000;

using Switch = qint32 (*)(const QString&);

// Points the program at the port and sets its waits for one test.
struct Socket_Port {
    explicit Socket_Port(quint16 port, qint32 timeout_ms = Short_Timeout_MSec)
        : env("KORVEL_POWERSOCKET_PORT", QString::number(port)), saved(PowerSocket_Waits) {
        PowerSocket_Waits.Timeout_MSec = timeout_ms;
    }
    ~Socket_Port() { PowerSocket_Waits = saved; }
    Socket_Port(const Socket_Port&) = delete;
    Socket_Port& operator=(const Socket_Port&) = delete;

    Env_Var env;
    PowerSocket_Timing saved;
};

} // namespace

class Tst_Power_Socket : public QObject {
    Q_OBJECT

private slots:
    void request_carries_the_host_text_as_passed() {
        Power_Socket_Sim_Process sim;
        QVERIFY2(sim.ok(), qPrintable(sim.error()));
        Socket_Port port(sim.port(), Endless_Timeout_MSec);

        QCOMPARE(PowerSocket_On(QStringLiteral("localhost")), 1);
        QCOMPARE(PowerSocket_Off(QStringLiteral("127.0.0.1")), 1);
        const QStringList requests = sim.received(2);
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0], QStringLiteral("GET /r?r=0&s=1 HTTP/1.1\\r\\nHOST: localhost\\r\\n"
                                             "User-Agent: PJ\\r\\n\\r\\n"));
        QCOMPARE(requests[1], QStringLiteral("GET /r?r=0&s=0 HTTP/1.1\\r\\nHOST: 127.0.0.1\\r\\n"
                                             "User-Agent: PJ\\r\\n\\r\\n"));
    }

    void answers_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("waits"); // for the receive's time-out
        QTest::addColumn<int>("result");

        QTest::newRow("on") << QStringLiteral("normal") << true << false << 1;
        QTest::newRow("off") << QStringLiteral("normal") << false << false << 1;
        QTest::newRow("on, page in pieces") << QStringLiteral("pieces") << true << false << 1;
        QTest::newRow("off, page in pieces") << QStringLiteral("pieces") << false << false << 1;
        QTest::newRow("on answered OFF") << QStringLiteral("wrong") << true << false << 0;
        QTest::newRow("off answered ON") << QStringLiteral("wrong") << false << false << 0;
        QTest::newRow("on, mark in lower case") << QStringLiteral("lower") << true << false << 0;
        QTest::newRow("off, mark in lower case") << QStringLiteral("lower") << false << false << 0;
        // Collected until the receive times out, then judged all the same.
        QTest::newRow("on, page without end") << QStringLiteral("no-end") << true << true << 1;
        QTest::newRow("off, page without end") << QStringLiteral("no-end") << false << true << 1;
        QTest::newRow("no answer, left open") << QStringLiteral("silent") << true << true << 0;
        QTest::newRow("closed without answer") << QStringLiteral("close") << false << false << 0;
        // Stops at its own limit instead of collecting for ever.
        QTest::newRow("on, sending without end") << QStringLiteral("endless") << true << false << 1;
    }

    void answers() {
        QFETCH(QString, reply);
        QFETCH(bool, on);
        QFETCH(bool, waits);
        Power_Socket_Sim_Process sim({QStringLiteral("--reply"), reply});
        QVERIFY2(sim.ok(), qPrintable(sim.error()));
        Socket_Port port(sim.port(), waits ? Short_Timeout_MSec : Endless_Timeout_MSec);

        const Switch power = on ? PowerSocket_On : PowerSocket_Off;
        QTEST(int(power(QStringLiteral("127.0.0.1"))), "result");
        QCOMPARE(sim.received(1).size(), 1);
    }

    void the_next_switching_is_a_new_connection() {
        Power_Socket_Sim_Process sim({QStringLiteral("--reply"), QStringLiteral("silent")});
        QVERIFY2(sim.ok(), qPrintable(sim.error()));
        Socket_Port port(sim.port());

        QCOMPARE(PowerSocket_On(QStringLiteral("127.0.0.1")), 0);
        QCOMPARE(sim.control(QStringLiteral("reply normal")), QStringLiteral("ok"));
        QCOMPARE(PowerSocket_On(QStringLiteral("127.0.0.1")), 1);
        QCOMPARE(sim.received(2).size(), 2);
    }

    void no_connection() {
        // A port that nothing listens on refuses.
        quint16 closed_port = 0;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            closed_port = probe.serverPort();
        }
        {
            Socket_Port port(closed_port);
            QCOMPARE(PowerSocket_On(QStringLiteral("127.0.0.1")), 0);
            QCOMPARE(PowerSocket_Off(QStringLiteral("127.0.0.1")), 0);
            // An empty address in the workplace file.
            QCOMPARE(PowerSocket_On(QString()), 0);
        }

        // A listener whose queue is full never completes the connect: the wait is bounded.
        QTcpServer full;
        full.setListenBacklogSize(0);
        QVERIFY(full.listen(QHostAddress::LocalHost));
        full.pauseAccepting();
        QTcpSocket filler;
        filler.connectToHost(QHostAddress::LocalHost, full.serverPort());
        QVERIFY(filler.waitForConnected(5000));
        Socket_Port port(full.serverPort());
        QCOMPARE(PowerSocket_On(QStringLiteral("127.0.0.1")), 0);
    }
};

QTEST_GUILESS_MAIN(Tst_Power_Socket)
#include "tst_power_socket.moc"
