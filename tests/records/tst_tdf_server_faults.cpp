// The data store against a record server that hangs or restarts. The server is a second private
// PostgreSQL that this test starts itself, so that freezing it stops no other test.
#include "platform/ttds/ttds.h"

#include "support/debug_capture.h"
#include "support/env_var.h"
#include "support/private_server.h"
#include "support/service_hooks.h"
#include "tst_tdf_fixture.h"

#include <QElapsedTimer>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

const QString Reconnect_Line = QStringLiteral("z.Z keine Verbindung zum Server.  Bitte warten!");
// The longest a server stays frozen here, as long as in the trial that found the hang.
constexpr int Freeze_MSec = 70000;

// Freezes the server and thaws it after Freeze_MSec at the latest, on a thread of its own: a call
// that still hangs then comes back, and the test sees that it came back too late.
class Freeze {
public:
    explicit Freeze(const Private_Server& server) : server(server) {
        frozen = server.run(QStringLiteral("freeze_record_server"));
        if (!frozen)
            return;
        clock.start();
        watchdog = std::thread([this] {
            std::unique_lock lock(mutex);
            if (!woken.wait_for(lock, std::chrono::milliseconds(Freeze_MSec),
                                [this] { return thaw_asked; }))
                thawed_late = true;
            lock.unlock();
            this->server.run(QStringLiteral("thaw_record_server"));
        });
    }
    ~Freeze() { thaw(); }
    Freeze(const Freeze&) = delete;
    Freeze& operator=(const Freeze&) = delete;

    // Thaws now; whether the server was still frozen until then.
    bool thaw() {
        if (watchdog.joinable()) {
            {
                std::lock_guard lock(mutex);
                thaw_asked = true;
            }
            woken.notify_one();
            watchdog.join();
        }
        return frozen && !thawed_late;
    }
    bool still_frozen() const { return frozen && !thawed_late; }

    bool frozen = false;
    QElapsedTimer clock;

private:
    const Private_Server& server;
    std::thread watchdog;
    std::mutex mutex;
    std::condition_variable woken;
    bool thaw_asked = false;
    std::atomic<bool> thawed_late = false;
};

// The station as stored; empty when there is none.
QByteArray Stored(const QString& name) {
    StationRecord station{};
    qint32 status = -1;
    TDF_Station(TDF_GetEqual, station, Key(name), status);
    return status == 0 ? Bytes(station) : QByteArray();
}

} // namespace

class Tst_Tdf_Server_Faults : public QObject {
    Q_OBJECT

    std::unique_ptr<Private_Server> server;
    std::unique_ptr<Env_Var> address;

private slots:
    void initTestCase() {
        if (!Server_Schema::configured())
            QSKIP("KORVEL_SERVER is not set");
        server = std::make_unique<Private_Server>();
        QVERIFY(server->started);
        address = std::make_unique<Env_Var>("KORVEL_SERVER", server->address());
    }

    void cleanupTestCase() {
        address.reset();
        server.reset();
    }

    // Frozen server: the keep-alive and a save's Update each give up after their wait while the
    // server is still frozen, the reconnect starts and serves the window messages, and once the
    // server thaws the Update is repeated on the record the save had found.
    void frozen_server() {
        Data_Store store(true);
        OPEN_STORE(store);
        TDF_Waits.Reconnect_Pause_Sec = 1;
        TDF_Waits.Retry_Pause_MSec = 100;
        Msg_Box_Hook boxes;
        StationRecord alpha = Station(QStringLiteral("Alpha"), 'a');
        QCOMPARE(Save(alpha), 0);
        const qint32 other = ttds_Connect(Server_Address, Server_Port, QStringLiteral("KORVEL_Cmd"),
                                          QStringLiteral("QMVX"), QStringLiteral("QMVX"), 0);
        QVERIFY(other >= 1);

        StationRecord found{};
        qint32 status = -1;
        TDF_Station(TDF_GetEqual, found, Key(QStringLiteral("Alpha")), status);
        QCOMPARE(status, 0);
        Freeze freeze(*server);
        QVERIFY(freeze.frozen);

        ttds_Ping(other);
        QVERIFY2(freeze.still_frozen(), "the keep-alive waited for the thaw");
        QCOMPARE(ttds_Open(other, QStringLiteral("DX-STATION.TDF"), 1), -Ttds_Not_Connected);
        ttds_Disconnect(other);

        // The reconnect dispatches window messages: this timer sees its line while the server
        // is still frozen, and only then thaws it.
        Debug_Capture debug;
        QElapsedTimer save_clock;
        save_clock.start();
        qint64 reconnect_after = -1;
        bool frozen_at_reconnect = false;
        QTimer watch;
        watch.setInterval(50);
        connect(&watch, &QTimer::timeout, this, [&] {
            if (reconnect_after >= 0 || !debug.lines.contains(Reconnect_Line))
                return;
            reconnect_after = save_clock.elapsed();
            frozen_at_reconnect = freeze.thaw();
        });
        watch.start();
        StationRecord changed = Station(QStringLiteral("Alpha"), 'c');
        TDF_Station(TDF_Update, changed, Key(QStringLiteral("Alpha")), status);
        watch.stop();
        qInfo("frozen for %lld ms in all; the Update gave up and the reconnect started after "
              "%lld ms",
              static_cast<long long>(freeze.clock.elapsed()),
              static_cast<long long>(reconnect_after));
        QVERIFY2(reconnect_after >= 0, "no reconnect");
        QVERIFY2(frozen_at_reconnect, "the Update waited for the thaw");
        // Its wait is 15 s; well under the 70 s of the freeze.
        QVERIFY(reconnect_after < 30000);
        QCOMPARE(status, 0);
        QCOMPARE(boxes.boxes.size(), 0);
        QCOMPARE(Stored(QStringLiteral("Alpha")), Bytes(changed));

        StationRecord beta = Station(QStringLiteral("Beta"), 'b');
        QCOMPARE(Save(beta), 0);
        QCOMPARE(Stored(QStringLiteral("Beta")), Bytes(beta));
    }

    // Server restarted between a save's or an erase's GetEqual and its Update or Delete.
    void restart_between_find_and_change_data() {
        QTest::addColumn<qint32>("op");
        QTest::newRow("update") << TDF_Update;
        QTest::newRow("delete") << TDF_Delete;
    }
    void restart_between_find_and_change() {
        QFETCH(qint32, op);
        Data_Store store(true);
        OPEN_STORE(store);
        TDF_Waits.Reconnect_Pause_Sec = 1;
        TDF_Waits.Retry_Pause_MSec = 100;
        Msg_Box_Hook boxes;
        Beta_Found two;
        QVERIFY(two.ready());
        QVERIFY(server->run(QStringLiteral("restart_record_server")));
        StationRecord changed = Station(QStringLiteral("Beta"), 'c');
        qint32 status = -1;
        TDF_Station(op, changed, two.key, status);
        QCOMPARE(status, 0);
        QCOMPARE(boxes.boxes.size(), 0);
        QCOMPARE(Stored(QStringLiteral("Alpha")), Bytes(two.alpha));
        QCOMPARE(Stored(QStringLiteral("Beta")), op == TDF_Update ? Bytes(changed) : QByteArray());
    }
};

QTEST_GUILESS_MAIN(Tst_Tdf_Server_Faults)
#include "tst_tdf_server_faults.moc"
