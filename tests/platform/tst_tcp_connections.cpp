// Opening a TCP connection on loopback by address and by name: a numeric address needs no lookup,
// a name's addresses are tried in turn, and a name nobody knows or a name server that stays silent
// fails the open, at its bound or at a stop.
#include "platform/tcp_connections.h"
#include "support/name_server.h"

#include <QTcpServer>
#include <QtTest>

namespace {

constexpr qint32 Generous_MSec = 10000;
// Where nothing may wait for the bound: a run that waits all the same outlasts the test's limit.
constexpr qint32 Endless_MSec = 3600 * 1000;

} // namespace

class Tst_Tcp_Connections : public QObject {
    Q_OBJECT

private slots:
    // Nothing listens on the first address of "two addresses".
    void opens_by_address_and_by_name_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<Name_Server::Kind>("kind");
        QTest::addColumn<int>("asked");
        QTest::newRow("numeric address") << "127.0.0.1" << Name_Server::Kind::Silent << 0;
        QTest::newRow("localhost") << "localhost" << Name_Server::Kind::System << 1;
        QTest::newRow("two addresses") << "logger.example" << Name_Server::Kind::Answers << 1;
    }
    void opens_by_address_and_by_name() {
        QFETCH(QString, host);
        QFETCH(Name_Server::Kind, kind);
        QFETCH(int, asked);
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const Name_Server names(kind, {QHostAddress(QStringLiteral("127.0.0.2")),
                                       QHostAddress(QHostAddress::LocalHost)});
        Link_Error error;
        const qint32 number = Tcp_Open(host, server.serverPort(), Generous_MSec, error);
        QVERIFY2(number > 0, qPrintable(error.text));
        QVERIFY(server.waitForNewConnection(Generous_MSec));
        QCOMPARE(names.asked(), asked);
        Tcp_Close(number);
    }

    void a_name_that_gives_no_address_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<Name_Server::Kind>("kind");
        QTest::addColumn<int>("bound_msec");
        QTest::addColumn<int>("stop_at"); // the stop test's call that answers true; 0: none
        QTest::newRow("a name nobody knows")
            << "logger.example" << Name_Server::Kind::Unknown << Endless_MSec << 0;
        QTest::newRow("silent, the bound ends it")
            << "logger.example" << Name_Server::Kind::Silent << 300 << 0;
        QTest::newRow("silent, a stop ends it")
            << "logger.example" << Name_Server::Kind::Silent << Endless_MSec << 3;
        QTest::newRow("no host at all") << "" << Name_Server::Kind::Silent << Endless_MSec << 0;
    }
    void a_name_that_gives_no_address() {
        QFETCH(QString, host);
        QFETCH(Name_Server::Kind, kind);
        QFETCH(int, bound_msec);
        QFETCH(int, stop_at);
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        int stop_calls = 0;
        const std::function<bool()> stop = [&stop_calls, stop_at] {
            return ++stop_calls == stop_at;
        };
        Link_Error error;
        {
            const Name_Server names(kind);
            QCOMPARE(Tcp_Open(host, server.serverPort(), bound_msec, error,
                              stop_at > 0 ? stop : nullptr),
                     0);
        }
        QCOMPARE(error.number, qint32(QAbstractSocket::HostNotFoundError));
        QVERIFY(!server.waitForNewConnection(0));
    }
};

QTEST_GUILESS_MAIN(Tst_Tcp_Connections)
#include "tst_tcp_connections.moc"
