// The PC's end of the UDP value service against a station socket of the test's own on another
// loopback address, and the datagram taken apart on its own.
#include "live/udp_datagram.h"
#include "live/udp_station.h"
#include "platform/host_lookup.h"
#include "platform/program_state.h"
#include "records/logger_double.h"
#include "support/debug_capture.h"
#include "support/step_wait.h"
#include "udp_fixture.h"

#include <QScopedValueRollback>
#include <QSemaphore>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// Reads value i straight from the record's bytes: 4 bytes of time stamp, then 8 per value, so
// value 1 starts at offset 12. That is no multiple of 8, hence memcpy and not a cast pointer.
double Slot(const MomentanwertRecord& record, int i) {
    double value = 0;
    std::memcpy(&value, reinterpret_cast<const char*>(&record) + 4 + 8 * i, sizeof value);
    return value;
}

// The double whose eight bytes are all 0x20, as a slot reads when no datagram bytes reached it. It
// is tiny but not zero, so a record filled with zeros would not pass for it.
const double Fill = [] {
    double value = 0;
    std::memset(&value, 0x20, sizeof value);
    return value;
}();

} // namespace

// Covers the PC's end in two ways: Datagram_To_Record alone on prepared bytes, and the socket
// functions against real sockets on loopback. The socket slots share the global UDP_Data_Ready and
// Abort_Flag with the code under test, so they set these themselves before relying on them.
class Tst_UDP_Station : public QObject {
    Q_OBJECT

private slots:
    void datagram_to_record_data() {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<int>("values"); // whole values carried
        const QList<double> sixty_one = [] {
            QList<double> list;
            for (int i = 0; i < 61; ++i)
                list.append(i + 0.5);
            return list;
        }();
        QByteArray long_one = Datagram(7, {});
        // Every piece is built with a time stamp of its own, and mid(4) drops it so that only the
        // 8 value bytes are added. The result is 4 + 61 * 8 = 492 bytes, one value more than a
        // record takes.
        for (const double value : sixty_one)
            long_one += Datagram(0, {value}).mid(4);
        QTest::newRow("two values") << Datagram(7, {1.5, -4.0}) << true << 2;
        QTest::newRow("seven trailing bytes") << Datagram(7, {1.5}, 7) << true << 1;
        QTest::newRow("time stamp only") << Datagram(7, {}) << true << 0;
        // Seven bytes after the time stamp are one short of a value, so the datagram is taken but
        // carries none.
        QTest::newRow("eleven bytes") << Datagram(7, {}, 7) << true << 0;
        QTest::newRow("61 values cut at 60") << long_one << true << 60;
        QTest::newRow("600 bytes")
            << (long_one + QByteArray(600 - long_one.size(), 'x')).left(600) << true << 60;
        QTest::newRow("3 bytes") << QByteArray("abc") << false << 0;
        QTest::newRow("empty") << QByteArray() << false << 0;
        QTest::newRow("request text") << QByteArray(UDP_Request_Text) << false << 0;
        // Only the exact request text is refused. One byte more makes it an ordinary datagram
        // whose first four bytes, MMEP, are read as the time stamp.
        QTest::newRow("request text and more") << QByteArray("MMEPJTx") << true << 0;
    }
    void datagram_to_record() {
        QFETCH(QByteArray, datagram);
        QFETCH(bool, taken);
        QFETCH(int, values);
        MomentanwertRecord record{};
        // A marker: a refused datagram must leave the time stamp as it was.
        record.Zeit = 99;
        QCOMPARE(Datagram_To_Record(datagram, record), taken);
        if (!taken) {
            QCOMPARE(record.Zeit, 99u);
            return;
        }
        QCOMPARE(record.Zeit, qFromLittleEndian<quint32>(datagram.constData()));
        for (int i = 0; i < values; ++i) {
            // The expected value is worked out from the datagram's own bytes through Swap_Double,
            // so this also checks that the byte order is converted for each value.
            Logger_Double wire{};
            std::memcpy(wire.Bytes, datagram.constData() + 4 + 8 * i, sizeof wire.Bytes);
            QCOMPARE(Slot(record, i), Swap_Double(wire));
        }
        // What the datagram does not reach reads as fill bytes, never as what lies after it.
        if (datagram.size() < qsizetype(sizeof record))
            QCOMPARE(Slot(record, 59), Fill);
    }

    // Request out, datagrams in from the station's address, whatever they hold; the flag stays
    // up while more wait, since Qt does not signal again for what is already queued.
    void request_and_datagrams_over_loopback() {
        const quint16 port = Free_Port();
        QUdpSocket station;
        // Both ends use the same port number, so the address has to be shared for the PC's socket
        // to open beside this one.
        QVERIFY(station.bind(Station_Address, port, QAbstractSocket::ShareAddress));
        QObject context;
        UDP_Socket socket;
        QHostAddress address;
        UDP_Data_Ready = 0;
        QCOMPARE(UDP_Open_Station(socket, port, QStringLiteral("127.0.0.2"), address, &context), 1);
        QCOMPARE(address, Station_Address);
        QCOMPARE(UDP_Send_Request(socket, address, port), 1);
        QTRY_VERIFY_WITH_TIMEOUT(station.hasPendingDatagrams(), Step_Wait_Ms());
        const QNetworkDatagram request = station.receiveDatagram();
        QCOMPARE(request.data(), QByteArray("MMEPJT"));
        QCOMPARE(request.senderPort(), int(port));

        // Two good datagrams enclose a short one, an echo of the request and an oversized one. The
        // refused ones must be consumed too, or the loop below would never get to the last.
        for (const QByteArray& datagram :
             {Datagram(1000, {2.5}), QByteArray("abc"), QByteArray(UDP_Request_Text),
              QByteArray(600, '\x01'), Datagram(2000, {3.5, 4.5})})
            station.writeDatagram(datagram, request.senderAddress(), port);
        QTRY_COMPARE_WITH_TIMEOUT(UDP_Data_Ready, 1, Step_Wait_Ms());
        QList<qint32> results;
        QList<quint32> times;
        // The limit of 10 ends the loop if the flag were to stay up with nothing left to read.
        while (UDP_Data_Ready == 1 && results.size() < 10) {
            MomentanwertRecord record{};
            // Cleared before the call, because receiving raises it again while more datagrams
            // wait; clearing it afterwards would lose that.
            UDP_Data_Ready = 0;
            results.append(UDP_Receive_Values(socket, record));
            times.append(record.Zeit);
            // The rest still on its way.
            if (UDP_Data_Ready == 0 && results.size() < 5)
                QTRY_COMPARE_WITH_TIMEOUT(UDP_Data_Ready, 1, Step_Wait_Ms());
        }
        QCOMPARE(results, (QList<qint32>{1, 0, 0, 1, 1}));
        QCOMPARE(times.first(), 1000u);
        QCOMPARE(times.last(), 2000u);
        MomentanwertRecord record{};
        QCOMPARE(UDP_Receive_Values(socket, record), 0); // nothing waits
        UDP_Close_Station(socket);
        QVERIFY(!socket);
    }

    // A port held without sharing cannot be opened; a blank host leaves no address to send to.
    void failures_are_debug_lines() {
        const quint16 port = Free_Port();
        QUdpSocket holder;
        QVERIFY(holder.bind(QHostAddress::AnyIPv4, port, QAbstractSocket::DontShareAddress));
        QObject context;
        UDP_Socket socket;
        QHostAddress address;
        {
            Debug_Capture debug;
            QCOMPARE(UDP_Open_Station(socket, port, QStringLiteral("127.0.0.2"), address, &context),
                     0);
            QCOMPARE(debug.lines, QStringList{"ERROR  Host Connection DX_CONNECT"});
            QVERIFY(!socket);
        }
        // Frees the port, so that the next open succeeds and only the blank host is left to fail.
        holder.close();
        {
            Debug_Capture debug;
            // Opening still reports 1 without an address; the failure shows only when the request
            // is sent.
            QCOMPARE(UDP_Open_Station(socket, port, QString(), address, &context), 1);
            QVERIFY(address.isNull());
            QCOMPARE(UDP_Send_Request(socket, address, port), 0);
            QCOMPARE(debug.lines, QStringList{"ERROR  Host Connection DX_SET"});
        }
        UDP_Close_Station(socket);
        // The range has to be checked before the number is narrowed to 16 bits: 70000 would become
        // 4464 and -1 would become 65535, both usable ports.
        for (const qint32 bad : {0, -1, 70000}) {
            Debug_Capture debug;
            QCOMPARE(UDP_Open_Station(socket, bad, QStringLiteral("127.0.0.2"), address, &context),
                     0);
            QCOMPARE(debug.lines.size(), 1);
        }
    }

    // A name server that never answers: the lookup gives up at its bound, or at once on a Close,
    // leaves no address and keeps the window's messages going meanwhile.
    void a_silent_name_server_freezes_nothing_data() {
        QTest::addColumn<int>("bound_msec");
        QTest::addColumn<bool>("closed"); // a Close comes in the first dispatched messages
        QTest::newRow("the bound ends it") << 300 << false;
        QTest::newRow("a close ends it") << 600000 << true;
    }
    void a_silent_name_server_freezes_nothing() {
        QFETCH(int, bound_msec);
        QFETCH(bool, closed);
        // Starts with no permits, so the lookup blocks until the release below. It is shared with
        // the lookup by value and therefore stays alive even if the lookup outlasts this slot.
        const auto answer = std::make_shared<QSemaphore>();
        const Scoped_Service name_server(Host_Lookup_Service(), [answer](const QString&) {
            answer->tryAcquire(1, 600000);
            return QList<QHostAddress>{Station_Address};
        });
        const QScopedValueRollback bound(UDP_Lookup_Wait_MSec, bound_msec);
        // Puts the flag back to its former value on every way out, so the simulated Close does not
        // reach later slots.
        const QScopedValueRollback stop(Abort_Flag, 0);
        int dispatched = 0;
        QTimer window_messages;
        connect(&window_messages, &QTimer::timeout, [&dispatched, closed] {
            // The third tick plays the Close. With a bound of ten minutes in that row, an early
            // return can only come from this flag.
            if (++dispatched == 3 && closed)
                Abort_Flag = 1;
        });
        window_messages.start(10);
        QObject context;
        UDP_Socket socket;
        // Filled in beforehand, so that the null address checked below proves that the open
        // cleared it.
        QHostAddress address = Station_Address;
        QCOMPARE(UDP_Open_Station(socket, Free_Port(), QStringLiteral("station.invalid"), address,
                                  &context),
                 1);
        // Released only after the open has returned, so the answer comes too late to count, and
        // the blocked lookup need not sit out its ten minutes.
        answer->release();
        QVERIFY(address.isNull());
        // About 30 ticks fit into 300 ms, but one is enough to show that messages were dispatched,
        // so a slow machine passes too.
        QVERIFY(dispatched >= (closed ? 3 : 1));
        UDP_Close_Station(socket);
    }
};

QTEST_MAIN(Tst_UDP_Station)
#include "tst_udp_station.moc"
