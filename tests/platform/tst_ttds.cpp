// The record manager against real SQLite files and the test record server: records, key order,
// positions, browsing, foreign locks, a lost connection and failures.
#include "platform/host_lookup.h"
#include "platform/ttds/ttds.h"
#include "platform/ttds/ttds_server_address.h"

#include "tst_ttds_server.h"

#include <QHostAddress>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <thread>

namespace {

constexpr int Key_Width = 32; // of the sensor file the tests use
constexpr int Record_Length = 340;
const QString Sensor_File = QStringLiteral("DX-SENSOR.TDF");

QByteArray Key(const QByteArray& name) {
    return name.leftJustified(Key_Width, ' ');
}

QByteArray Record(const QByteArray& name, char fill, int length = Record_Length) {
    QByteArray record = Key(name);
    record.append(length - Key_Width, fill);
    return record;
}

// One back end with the sensor file open: a local file in a folder of its own, or the file on
// the test server in a schema of its own.
class Store {
public:
    explicit Store(bool server) : server(server) {}
    ~Store() {
        ttds_CloseAll(connection);
        ttds_Disconnect(connection);
    }
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    bool start() {
        if (server) {
            connection = ttds_Connect(Server_Address, Server_Port, QStringLiteral("KORVEL_Cmd"),
                                      QStringLiteral("QMVX"), QStringLiteral("QMVX"), 0);
            if (connection < 1)
                return false;
        }
        file = open();
        return file > 0;
    }
    qint32 open() {
        const QString name = server ? Sensor_File : dir.filePath(Sensor_File);
        return ttds_Open(connection, name.leftJustified(256), 1);
    }
    QString path() const { return dir.filePath(Sensor_File); }

    const bool server;
    Server_Schema schema{};
    QTemporaryDir dir;
    qint32 connection = 0;
    qint32 file = 0;
};

#define START_STORE(store)                                                                         \
    do {                                                                                           \
        if ((store).server)                                                                        \
            SERVER_OR_SKIP((store).schema);                                                        \
        QVERIFY((store).start());                                                                  \
    } while (false)

void Backends() {
    QTest::addColumn<bool>("server");
    QTest::newRow("local") << false;
    QTest::newRow("server") << true;
}

// The keys from GetFirst and GetNext on.
QList<QByteArray> Scan_Keys(qint32 file) {
    QList<QByteArray> keys;
    for (QByteArray record = ttds_GetFirst(file, 1); ttds_Result(file) == Ttds_Ok;
         record = ttds_GetNext(file))
        keys.append(record.left(Key_Width));
    return keys;
}

} // namespace

class Tst_Ttds : public QObject {
    Q_OBJECT
private slots:
    void store_sequence_data() { Backends(); }
    void store_sequence() {
        QFETCH(bool, server);
        Store store(server);
        START_STORE(store);
        const qint32 f = store.file;

        // Without a current record nothing can be changed.
        QCOMPARE(ttds_Update(f, Record("A", 'x')), Ttds_No_Position);
        QCOMPARE(ttds_Delete(f), Ttds_No_Position);
        QVERIFY(ttds_GetEqual(f, 1, Key("A")).isEmpty());
        QCOMPARE(ttds_Result(f), Ttds_Key_Not_Found);

        QCOMPARE(ttds_Insert(f, Record("A", 'a')), Ttds_Ok);
        QCOMPARE(ttds_Insert(f, Record("B", 'b')), Ttds_Ok);
        QCOMPARE(ttds_Insert(f, Record("A", 'z')), Ttds_Duplicate_Key);
        QCOMPARE(ttds_Insert(f, QByteArray("short")), Ttds_Bad_Argument);

        // Save: find, then update what was found.
        QCOMPARE(ttds_GetEqual(f, 1, Key("A")), Record("A", 'a'));
        QCOMPARE(ttds_Result(f), Ttds_Ok);
        QCOMPARE(ttds_Update(f, Record("A", 'c')), Ttds_Ok);
        QCOMPARE(ttds_GetEqual(f, 1, Key("A")), Record("A", 'c'));
        QCOMPARE(ttds_Update(f, Record("B", 'c')), Ttds_Duplicate_Key); // would overwrite B
        QCOMPARE(ttds_GetEqual(f, 1, Key("B")), Record("B", 'b'));
        QCOMPARE(ttds_GetEqual(f, 2, Key("B")), QByteArray());
        QCOMPARE(ttds_Result(f), Ttds_Bad_Argument);

        // Erase: find, then delete what was found.
        ttds_GetEqual(f, 1, Key("B"));
        QCOMPARE(ttds_Delete(f), Ttds_Ok);
        QVERIFY(ttds_GetEqual(f, 1, Key("B")).isEmpty());
        QCOMPARE(ttds_Result(f), Ttds_Key_Not_Found);

        // A record is kept as given, however long; a short key is padded for the search.
        const QByteArray short_record = Key("C") + "tail";
        QCOMPARE(ttds_Insert(f, short_record), Ttds_Ok);
        QCOMPARE(ttds_GetEqual(f, 1, "C"), short_record);
        QCOMPARE(ttds_GetEqual(f, 1, Key("A") + "more than the key"), Record("A", 'c'));

        // What one handle wrote, another one reads.
        const qint32 other = store.open();
        QVERIFY(other > 0);
        QCOMPARE(Scan_Keys(other), (QList<QByteArray>{Key("A"), Key("C")}));
    }

    void key_order_data() { Backends(); }
    void key_order() {
        QFETCH(bool, server);
        Store store(server);
        START_STORE(store);
        const qint32 f = store.file;
        // Byte order, not a collation: blank < 'A' < 'Z' < 'a' < 0xC4 (Ä in code page 1252).
        const QList<QByteArray> sorted = {Key(" B"), Key("A"), Key("Z"), Key("a"), Key("\xC4")};
        for (const QByteArray& key : {sorted[3], sorted[4], sorted[0], sorted[2], sorted[1]})
            QCOMPARE(ttds_Insert(f, key + QByteArray(8, 'r')), Ttds_Ok);

        QCOMPARE(Scan_Keys(f), sorted);
        QList<QByteArray> keys;
        QCOMPARE(ttds_Keys(f, 1, keys), Ttds_Ok);
        QCOMPARE(keys, sorted);
        QCOMPARE(ttds_Keys(f, 2, keys), Ttds_Bad_Argument);
        QCOMPARE(ttds_GetNext(f), QByteArray());
        QCOMPARE(ttds_Result(f), Ttds_End_Of_File);

        QList<QByteArray> backwards;
        for (QByteArray record = ttds_GetLast(f, 1); ttds_Result(f) == Ttds_Ok;
             record = ttds_GetPrev(f))
            backwards.append(record.left(Key_Width));
        std::reverse(backwards.begin(), backwards.end());
        QCOMPARE(backwards, sorted);

        struct Search {
            QByteArray (*call)(qint32, qint32, const QByteArray&);
            QByteArray key;
            QByteArray found; // empty: end of file
        };
        const Search searches[] = {
            {ttds_GetEqualOrGreater, Key("B"), Key("Z")},
            {ttds_GetEqualOrGreater, Key("Z"), Key("Z")},
            {ttds_GetEqualOrGreater, QByteArray(40, ' '), Key(" B")},
            {ttds_GetGreater, Key("Z"), Key("a")},
            {ttds_GetLess, Key("a"), Key("Z")},
            {ttds_GetEqualOrLess, Key("a"), Key("a")},
            {ttds_GetEqualOrLess, Key("b"), Key("a")},
            {ttds_GetGreater, Key("\xC4"), {}},
            {ttds_GetLess, Key(" B"), {}},
        };
        for (const Search& search : searches) {
            const QByteArray record = search.call(f, 1, search.key);
            QCOMPARE(record.left(Key_Width), search.found);
            QCOMPARE(ttds_Result(f), search.found.isEmpty() ? Ttds_End_Of_File : Ttds_Ok);
        }
        // A search that found nothing leaves no position to go on from.
        ttds_GetNext(f);
        QCOMPARE(ttds_Result(f), Ttds_No_Position);
    }

    void positions_are_per_handle() {
        Store store(false);
        START_STORE(store);
        const qint32 first = store.file;
        const qint32 second = store.open();
        for (const char* name : {"1", "2", "3", "4"})
            QCOMPARE(ttds_Insert(first, Record(name, 'r')), Ttds_Ok);

        ttds_GetFirst(first, 1);
        ttds_GetLast(second, 1);
        QCOMPARE(ttds_GetNext(first).left(Key_Width), Key("2"));
        QCOMPARE(ttds_Delete(second), Ttds_Ok); // "4", the second handle's record
        QCOMPARE(ttds_Update(first, Record("2", 'u')), Ttds_Ok);
        QCOMPARE(ttds_GetNext(first).left(Key_Width), Key("3"));
        QCOMPARE(ttds_GetNext(first), QByteArray());
        // Deleting leaves the position on the removed key: the scan goes on from there.
        ttds_GetEqual(second, 1, Key("1"));
        QCOMPARE(ttds_Delete(second), Ttds_Ok);
        QCOMPARE(ttds_GetNext(second), Record("2", 'u'));
    }

    // Held reads of a local file see it as it was at the first of them and leave other writers
    // free; once they end, the next read sees what was written meanwhile. On the server, which
    // holds nothing, each read sees every record written before it.
    void held_reads_data() { Backends(); }
    void held_reads() {
        QFETCH(bool, server);
        Store store(server);
        START_STORE(store);
        const qint32 reader = store.file;
        const qint32 writer = store.open();
        for (const char* name : {"A", "C"})
            QCOMPARE(ttds_Insert(writer, Record(name, 'r')), Ttds_Ok);
        const QList<QByteArray> before{Key("A"), Key("C")};
        const QList<QByteArray> after{Key("A"), Key("B"), Key("C")};

        ttds_Begin_Reads(reader);
        QCOMPARE(ttds_GetFirst(reader, 1), Record("A", 'r'));
        QCOMPARE(ttds_Insert(writer, Record("B", 'r')), Ttds_Ok);
        QCOMPARE(Scan_Keys(reader), server ? after : before);
        ttds_End_Reads(reader);
        QCOMPARE(Scan_Keys(reader), after);

        // Ended twice, or on a handle not open, nothing happens; the reader writes as before.
        ttds_End_Reads(reader);
        ttds_Begin_Reads(0);
        ttds_End_Reads(0);
        QCOMPARE(ttds_Insert(reader, Record("D", 'r')), Ttds_Ok);
        QCOMPARE(Scan_Keys(writer).size(), 4);
    }

    void browse_in_pages_data() { Backends(); }
    void browse_in_pages() {
        QFETCH(bool, server);
        Store store(server);
        START_STORE(store);
        const qint32 f = store.file;
        qint32 count = -1;
        QCOMPARE(ttds_Browse(f, Ttds_Browse_First, 1, 200, count), QByteArray());
        QCOMPARE(count, 0); // not prepared
        QVERIFY(ttds_SetBrowse(f, QStringLiteral("1;40;s")) != Ttds_Ok);

        QList<QByteArray> inserted;
        for (int i = 449; i >= 0; --i) {
            inserted.prepend(Key(QByteArray::number(1000 + i)));
            QCOMPARE(ttds_Insert(f, inserted.front() + "record"), Ttds_Ok);
        }
        QCOMPARE(ttds_SetBrowse(f, QStringLiteral("1;32;s")), Ttds_Ok);
        QList<qint32> counts;
        QByteArray all;
        for (qint32 direction = Ttds_Browse_First;; direction = Ttds_Browse_Next) {
            const QByteArray chunk = ttds_Browse(f, direction, 1, 200, count);
            QCOMPARE(chunk.size(), count * 34);
            counts.append(count);
            all += chunk;
            if (count == 0)
                break;
        }
        QCOMPARE(counts, (QList<qint32>{200, 200, 50, 0}));
        QList<QByteArray> keys;
        for (qsizetype at = 0; at < all.size(); at += 34) {
            keys.append(all.mid(at, Key_Width));
            QCOMPARE(all.mid(at + Key_Width, 2), QByteArray("\r\n"));
        }
        QCOMPARE(keys, inserted);
    }

    // Another program holds a write transaction: writes report locked once SQLite's busy wait is
    // over, reads go on, and the write goes through after the commit.
    void foreign_write_lock_local() {
        Store store(false);
        START_STORE(store);
        QCOMPARE(ttds_Insert(store.file, Record("A", 'a')), Ttds_Ok);
        {
            QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "holder");
            holder.setDatabaseName(store.path());
            QVERIFY(holder.open());
            QSqlQuery hold(holder);
            QVERIFY(hold.exec(QStringLiteral("BEGIN IMMEDIATE")));
            QVERIFY(hold.exec(QStringLiteral("DELETE FROM dx_sensor WHERE record_key > x'41'")));

            QCOMPARE(ttds_Insert(store.file, Record("B", 'b')), Ttds_Locked);
            QCOMPARE(ttds_GetEqual(store.file, 1, Key("A")), Record("A", 'a'));
            QVERIFY(hold.exec(QStringLiteral("COMMIT")));
        }
        QSqlDatabase::removeDatabase("holder");
        QCOMPARE(ttds_Insert(store.file, Record("B", 'b')), Ttds_Ok);
    }

    void foreign_row_lock_server() {
        Store store(true);
        START_STORE(store);
        QCOMPARE(ttds_Insert(store.file, Record("A", 'a')), Ttds_Ok);
        Server_Schema& schema = store.schema;
        QVERIFY(schema.run(QStringLiteral("BEGIN")));
        QVERIFY(
            schema.run(QStringLiteral("SELECT * FROM %1.dx_sensor FOR UPDATE").arg(schema.name)));

        ttds_GetEqual(store.file, 1, Key("A"));
        QCOMPARE(ttds_Update(store.file, Record("A", 'u')), Ttds_Locked);
        QCOMPARE(ttds_GetEqual(store.file, 1, Key("A")), Record("A", 'a'));
        QVERIFY(schema.run(QStringLiteral("COMMIT")));
        QCOMPARE(ttds_Update(store.file, Record("A", 'u')), Ttds_Ok);
    }

    void lost_server_connection() {
        Store store(true);
        START_STORE(store);
        QCOMPARE(ttds_Insert(store.file, Record("A", 'a')), Ttds_Ok);
        QCOMPARE(store.schema.terminate_sessions(), 1);

        QCOMPARE(ttds_GetEqual(store.file, 1, Key("A")), QByteArray());
        const qint32 first = ttds_Result(store.file);
        QVERIFY2(first == Ttds_Connection_Lost || first == Ttds_Not_Connected,
                 qPrintable(QString::number(first)));
        // From then on the connection stays lost until it is made anew.
        QCOMPARE(ttds_Insert(store.file, Record("B", 'b')), Ttds_Not_Connected);
        ttds_GetFirst(store.file, 1);
        QCOMPARE(ttds_Result(store.file), Ttds_Not_Connected);
        ttds_Ping(store.connection);
        QVERIFY(store.open() <= 0);

        ttds_CloseAll(store.connection);
        ttds_Disconnect(store.connection);
        ttds_Disconnect(store.connection);
        QVERIFY(store.start());
        QCOMPARE(ttds_GetEqual(store.file, 1, Key("A")), Record("A", 'a'));
    }

    void connect_failures() {
        QTcpServer closed; // a port nobody answers on
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        const qint32 unreachable =
            ttds_Connect(QStringLiteral("127.0.0.1"), port, "KORVEL_Cmd", "QMVX", "QMVX", 0);
        QCOMPARE(unreachable, Ttds_Server_Unreachable);
        QVERIFY(!ttds_ErrorMessage(unreachable).isEmpty());

        Server_Schema schema;
        SERVER_OR_SKIP(schema);
        const qint32 refused =
            ttds_Connect(Server_Address, Server_Port, "KORVEL_Cmd", "QMVX", "wrong", 0);
        QCOMPARE(refused, Ttds_Login_Refused);
        QVERIFY(ttds_ErrorMessage(refused) != ttds_ErrorMessage(unreachable));
    }

    // A server given by name: the name server's addresses are tried in turn, and one that does
    // not answer costs a bounded wait, not the program.
    void server_by_name_data() {
        QTest::addColumn<QString>("answer"); // "addresses", "nothing" or "silence"
        QTest::addColumn<bool>("connects");
        QTest::newRow("addresses") << QStringLiteral("addresses") << true;
        QTest::newRow("no such name") << QStringLiteral("nothing") << false;
        QTest::newRow("no answer") << QStringLiteral("silence") << false;
    }
    void server_by_name() {
        QFETCH(QString, answer);
        QFETCH(bool, connects);
        Server_Schema schema;
        SERVER_OR_SKIP(schema);
        const QHostAddress server(Server_Address);
        if (server.isNull())
            QSKIP("the test server is not given by its address");
        // Nothing listens on the first address. A silent name server answers once the test is
        // done, or after a minute: a connect that waited for it would then go through.
        const QList<QHostAddress> addresses = {QHostAddress(QStringLiteral("127.0.0.2")), server};
        const auto released = std::make_shared<QSemaphore>();
        const Scoped_Service name_server(
            Host_Lookup_Service(), [answer, addresses, released](const QString& host) {
                if (answer == QLatin1String("nothing") || host != QLatin1String("records.example"))
                    return QList<QHostAddress>();
                if (answer == QLatin1String("silence"))
                    released->tryAcquire(1, 60000);
                return addresses;
            });
        const qint32 connection = ttds_Connect(QStringLiteral(" records.example "), Server_Port,
                                               "KORVEL_Cmd", "QMVX", "QMVX", 0);
        released->release();
        if (connects) {
            QVERIFY(connection >= 1);
            ttds_Disconnect(connection);
        } else {
            QCOMPARE(connection, Ttds_Server_Unreachable);
        }
    }

    void open_failures_and_closed_handles() {
        QTemporaryDir dir;
        QVERIFY(ttds_Open(0, dir.filePath("DX-OTHER.TDF"), 1) <= 0);
        QVERIFY(ttds_Open(0, dir.filePath("missing/DX-SENSOR.TDF"), 1) <= 0);
        // A file of another program under the data file's name is not taken over.
        QFile foreign(dir.filePath(Sensor_File));
        QVERIFY(foreign.open(QIODevice::WriteOnly));
        foreign.write(QByteArray(4096, '\x5A'));
        foreign.close();
        QVERIFY(ttds_Open(0, foreign.fileName(), 1) <= 0);
        QCOMPARE(foreign.size(), 4096);
        QVERIFY(ttds_Open(4711, Sensor_File, 1) <= 0); // no such connection

        Store store(false);
        START_STORE(store);
        ttds_CloseAll(0);
        QCOMPARE(ttds_Insert(store.file, Record("A", 'a')), Ttds_Not_Connected);
        ttds_GetFirst(store.file, 1);
        QCOMPARE(ttds_Result(store.file), Ttds_Not_Connected);
        QCOMPARE(ttds_Result(0), Ttds_Not_Connected);
        // Opening again finds the file as it was made.
        QVERIFY(store.start());
        QCOMPARE(ttds_Insert(store.file, Record("A", 'a')), Ttds_Ok);
    }

    void server_address_data() {
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<QString>("address");
        QTest::addColumn<qint32>("port");
        QTest::newRow("unset") << QByteArray() << QStringLiteral("192.168.100.10") << 4645;
        QTest::newRow("host") << QByteArray("db.example") << QStringLiteral("db.example") << 4645;
        QTest::newRow("host:port")
            << QByteArray("10.1.2.3:5433") << QStringLiteral("10.1.2.3") << 5433;
        QTest::newRow("bad port") << QByteArray("10.1.2.3:x") << QStringLiteral("10.1.2.3") << 4645;
    }
    void server_address() {
        QFETCH(QByteArray, setting);
        QFETCH(QString, address);
        QFETCH(qint32, port);
        const QByteArray saved = qgetenv("KORVEL_SERVER");
        if (setting.isEmpty())
            qunsetenv("KORVEL_SERVER");
        else
            qputenv("KORVEL_SERVER", setting);
        Init_Server_Address();
        if (saved.isEmpty())
            qunsetenv("KORVEL_SERVER");
        else
            qputenv("KORVEL_SERVER", saved);
        QCOMPARE(Server_Address, address);
        QCOMPARE(Server_Port, port);
    }
};

QTEST_GUILESS_MAIN(Tst_Ttds)
#include "tst_ttds.moc"
