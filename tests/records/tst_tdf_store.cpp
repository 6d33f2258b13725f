// The data store against real SQLite files, the test record server and second processes: the
// store sequences, the trace, statuses, the lock, opening and closing, and the reconnect.
#include "platform/data_file_names.h"
#include "platform/ttds/ttds.h"
#include "records/tdf_access.h"

#include "support/debug_capture.h"
#include "support/lost_reply_proxy.h"
#include "support/service_hooks.h"
#include "tst_tdf_fixture.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>

#include <algorithm>
#include <cstring>
#include <future>
#include <thread>

namespace {

// Read all: GetEqualOrGreater on blanks, then GetNext while 0.
QList<StationRecord> Read_All() {
    // The records come back in key order, and the position that GetEqualOrGreater sets is what
    // each GetNext moves on from. No other call on the station file may come between them.
    QList<StationRecord> all;
    StationRecord station{};
    qint32 status = -1;
    // A key of blanks sorts before the test names, which begin with letters, so the search lands
    // on the first record. An empty file gives a status other than 0 and so an empty list.
    TDF_Station(TDF_GetEqualOrGreater, station, Key(QString()), status);
    // Any status but 0 ends the loop, a failure as well as the end of the file. Callers therefore
    // compare the size or the contents of the list.
    while (status == 0) {
        all.append(station);
        TDF_Station(TDF_GetNext, station, Key(QString()), status);
    }
    return all;
}

// Byte arrays let QCOMPARE compare whole lists, in key order and including the fill bytes behind
// the name.
QList<QByteArray> Stored_All() {
    QList<QByteArray> stored;
    for (const StationRecord& station : Read_All())
        stored.append(Bytes(station));
    return stored;
}

// For trace lines whose beginning is fixed and whose end varies, such as a return code. The order
// of the lines is kept.
QStringList Matching(const QStringList& lines, const QString& start) {
    QStringList found;
    for (const QString& line : lines) {
        if (line.startsWith(start))
            found.append(line);
    }
    return found;
}

// ---- Second processes --------------------------------------------------------------------------

// "--save SERVER FOLDER MUTEX PREFIX COUNT": saves COUNT stations, then saves each again.
// "--loop FOLDER MUTEX": saves 20 stations over and over, each record filled with the round's
// byte; writes "running" after the first round. Both open the store as the program does.
int Child(const QStringList& args) {
    // args[0] is the program itself. "--loop" has no server argument, so its folder and mutex
    // stand at 2 and 3, where "--save" has them at 3 and 4.
    const bool loop = args[1] == QLatin1String("--loop");
    const bool server = !loop && args[2] == QLatin1String("1");
    // This store makes no Server_Schema of its own, so the server address is set here, before
    // open() needs it.
    if (server)
        Init_Server_Address();
    // The parent's folder and mutex name are what make the two processes share one set of files
    // and take turns on one lock.
    Data_Store store(server, args[loop ? 2 : 3], args[loop ? 3 : 4]);
    // The exit code tells the parent how far the child came: 2 when the store did not open, 3 when
    // a save failed, 0 when all was saved.
    if (!store.open())
        return 2;
    if (loop) {
        QTextStream out(stdout);
        // Has no end of its own: the parent kills the process, or a failed save leaves the loop.
        // The fill byte runs from 'A' to 'Z' and starts again, so round 27 gives 27 % 26 = 1 and
        // writes 'B'.
        for (int round = 0;; ++round) {
            for (int i = 0; i < 20; ++i) {
                StationRecord station =
                    Station(QStringLiteral("L%1").arg(i), static_cast<char>('A' + round % 26));
                if (Save(station) != 0)
                    return 3;
            }
            // Said only once all 20 stations exist, so the parent can count on 20 records from
            // then on. Qt::endl also flushes, without which the word could stay in the buffer.
            if (round == 0)
                out << "running" << Qt::endl;
        }
    }
    const QString prefix = args[5];
    const int count = args[6].toInt();
    // The first pass inserts with 'i' and the second finds the same names and updates them with
    // 'u'. After a full run each record of this prefix holds 'u', which the parent checks.
    for (const char fill : {'i', 'u'}) {
        for (int i = 0; i < count; ++i) {
            StationRecord station = Station(prefix + QString::number(i), fill);
            if (Save(station) != 0)
                return 3;
        }
    }
    return 0;
}

// Starts this same test program again with other arguments, which main() hands to Child(). The
// process begins in the constructor.
class Child_Process {
public:
    explicit Child_Process(const QStringList& args) {
        // Errors of the child appear in the test's own error output, while its standard output
        // stays a pipe that the parent can wait on.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationFilePath(), args);
    }
    ~Child_Process() {
        // A failed check returns from the test early. Killing the child here keeps it from writing
        // on in a folder that the test is about to remove.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(30000);
        }
    }
    Child_Process(const Child_Process&) = delete;
    Child_Process& operator=(const Child_Process&) = delete;

    QProcess process;
};

// Holds SQLite's write lock on a data file from another connection for a while.
std::thread Hold_Write_Lock(const QString& path, int milliseconds, std::promise<bool>& held) {
    // The path is copied into the thread but the promise is only referred to, so the caller's
    // promise has to live until the thread has set it. The connection is made inside the thread
    // because Qt allows its use only in the thread that created it.
    return std::thread([path, milliseconds, &held] {
        const QString name = QStringLiteral("holder");
        {
            // The inner block ends the lives of the query and the database object before
            // removeDatabase, which otherwise warns that the connection is still in use.
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            database.setDatabaseName(path);
            QSqlQuery query(database);
            // BEGIN IMMEDIATE takes the write lock at once and not at a first write. The promise
            // is set after it, so a caller that has read true knows the lock is held.
            held.set_value(database.open() && query.exec(QStringLiteral("BEGIN IMMEDIATE")));
            QThread::msleep(static_cast<unsigned long>(milliseconds));
            query.exec(QStringLiteral("COMMIT"));
        }
        QSqlDatabase::removeDatabase(name);
    });
}

} // namespace

// Each test makes its own Data_Store, whose destructor resets the debug mode, the quiet flag and
// the waits. Tests change these freely and do not put them back.
class Tst_Tdf_Store : public QObject {
    Q_OBJECT
private slots:
    void store_sequences_data() { Backends(); }
    void store_sequences() {
        QFETCH(bool, server);
        Data_Store store(server);
        // Listens from before the opening, so the check for no lines at the end covers the opening
        // as well as the reads and writes.
        Debug_Capture debug;
        OPEN_STORE(store);
        for (const TDF_File& entry : TDF_Files)
            QVERIFY(entry.File_Handle > 0);
        // Only the local store keeps its data in files in the folder; with a server there is
        // nothing to look for there.
        if (!server) {
            for (const char* name : Data_File_Names)
                QVERIFY(QFile::exists(Path(QLatin1String(name))));
        }

        StationRecord beta = Station(QStringLiteral("Beta"), 'b');
        StationRecord alpha = Station(QStringLiteral("Alpha"), 'a');
        QCOMPARE(Save(beta), 0); // insert
        QCOMPARE(Save(alpha), 0);
        // Another fill than the first Alpha, so that the later read shows whether the update
        // replaced the stored bytes or left the old ones.
        alpha = Station(QStringLiteral("Alpha"), 'A');
        QCOMPARE(Save(alpha), 0); // update

        // Find one; a miss leaves the record as it was.
        StationRecord found = Station(QStringLiteral("scratch"), 's');
        qint32 status = -1;
        TDF_Station(TDF_GetEqual, found, Key(QStringLiteral("Alpha")), status);
        QCOMPARE(status, 0);
        QCOMPARE(Bytes(found), Bytes(alpha));
        const StationRecord before = found;
        // The record still holds Alpha from the hit before, so a miss that cleared or partly
        // filled it would show in the comparison.
        TDF_Station(TDF_GetEqual, found, Key(QStringLiteral("Gamma")), status);
        QVERIFY(status == 4 || status == 9);
        QCOMPARE(Bytes(found), Bytes(before));
        // Exactly the record length went to the file.
        QCOMPARE(
            ttds_GetEqual(TDF_Files[TDF_Station_Entry].File_Handle, 1, Key(QStringLiteral("Beta")))
                .size(),
            17832);

        // Erase: find, then delete.
        TDF_Station(TDF_GetEqual, found, Key(QStringLiteral("Beta")), status);
        // Delete works on the record that the GetEqual before it found, which is why the two calls
        // stand together with nothing between them.
        TDF_Station(TDF_Delete, found, Key(QStringLiteral("Beta")), status);
        QCOMPARE(status, 0);
        StationRecord gamma = Station(QStringLiteral("Gamma"), 'g');
        QCOMPARE(Save(gamma), 0);
        const QList<StationRecord> all = Read_All();
        // Alpha and Beta were stored, Beta was erased and Gamma added, which leaves two. Alpha has
        // to carry the updated fill 'A'.
        QCOMPARE(all.size(), 2);
        QCOMPARE(Bytes(all[0]), Bytes(alpha));
        QCOMPARE(Bytes(all[1]), Bytes(gamma));

        // The modem file has its own, longer key.
        ModemRecord modem{};
        Init_Modem(modem);
        // Exactly 40 characters, while a station key has 32. A key cut or padded to the station
        // width would not match this modem.
        const QString long_name = QStringLiteral("A modem with a name of forty characters!");
        Put_Text(modem.Modemname, long_name);
        TDF_Modem(TDF_Insert, modem, Key(long_name, Modem_Key_Size), status);
        QCOMPARE(status, 0);
        ModemRecord modem_found{};
        TDF_Modem(TDF_GetEqual, modem_found, Key(long_name, Modem_Key_Size), status);
        QCOMPARE(status, 0);
        QCOMPARE(std::memcmp(&modem_found, &modem, sizeof modem), 0);

        QCOMPARE(debug.lines, QStringList()); // 0, 4 and 9 are no news
    }

    void trace_in_debug_mode() {
        Data_Store store(false);
        OPEN_STORE(store);
        // Switched on after the opening, so that the trace in this test is that of the single
        // calls below.
        Debug_Mode = 1;
        Debug_Capture debug;
        const QString file = QStringLiteral("File: ") + Path(QStringLiteral("DX-STATION.TDF"));
        const QString alpha_key = QString::fromLatin1(Key(QStringLiteral("Alpha")));
        // The trace shows the first 40 characters of a record and not all 17832: here the 32 of
        // the key and 8 of the fill.
        const QString alpha_40 = alpha_key + QStringLiteral("xxxxxxxx");
        const QString beta_key = QString::fromLatin1(Key(QStringLiteral("Beta")));
        // The four lines that open every traced call: separator, file, operation and key. What
        // follows depends on the operation and its result and is passed in as rest.
        auto block = [&](const QString& operation, const QString& key, const QStringList& rest) {
            return QStringList{QStringLiteral("-------------------"), file,
                               QStringLiteral("Operation: ") + operation,
                               QStringLiteral("To TTDS: KeyBuf: ") + key} +
                   rest;
        };
        struct Step {
            qint32 op;
            QString key;
            qint32 status;
            QStringList lines;
        };
        // The steps build on each other: the Insert stores the Alpha that later steps find and
        // delete, and Beta is never stored. Codes 14 and 1 have no name in the trace, so their
        // number stands there, and they come back with 0.
        const Step steps[] = {
            {TDF_Insert, alpha_key, 0,
             block("Insert", alpha_key,
                   {"To TTDS: Record: " + alpha_40, "From TTDS: Record: " + alpha_40,
                    "From TTDS: RETCode:  0"})},
            {TDF_GetEqual, alpha_key, 0,
             block("GetEqual", alpha_key,
                   {"From TTDS: Record: " + alpha_40, "From TTDS: RETCode:  0"})},
            {TDF_GetEqual, beta_key, 4,
             block("GetEqual", beta_key, {"From TTDS: Record: ", "From TTDS: RETCode:  4"})},
            {14, beta_key, 0,
             block(" 14", beta_key, {"From TTDS: Record: ", "From TTDS: RETCode:  0"})},
            {1, beta_key, 0,
             block(" 1", beta_key, {"From TTDS: Record: ", "From TTDS: RETCode:  0"})},
            {TDF_GetEqual, alpha_key, 0, {}}, // positions the delete
            {TDF_Delete, alpha_key, 0,
             block("Delete", alpha_key, {"From TTDS: Record: ", "From TTDS: RETCode:  0"})},
        };
        for (const Step& step : steps) {
            // These are the same bytes that the first step stores. A GetEqual that hits therefore
            // returns an equal record, and one comparison at the end fits every step.
            StationRecord station = Station(QStringLiteral("Alpha"), 'x');
            const StationRecord sent = station;
            // Each step is compared with its own lines alone.
            debug.lines.clear();
            qint32 status = -1;
            TDF_Station(step.op, station, To_Cp1252(step.key), status);
            QCOMPARE(status, step.status);
            // The step that only sets the position for the delete lists no lines, as the trace of
            // the same call was already compared in the second step.
            if (!step.lines.isEmpty())
                QCOMPARE(debug.lines, step.lines);
            QCOMPARE(Bytes(station), Bytes(sent)); // an unknown code or a miss changes nothing
        }
    }

    // 4 and 9 come back quietly; any other status is traced and named in the error line.
    void error_statuses_are_traced() {
        Data_Store store(false);
        OPEN_STORE(store);
        StationRecord alpha = Station(QStringLiteral("Alpha"), 'a');
        QCOMPARE(Save(alpha), 0);
        Debug_Capture debug;
        qint32 status = -1;
        StationRecord station = Station(QStringLiteral("Alpha"), 'z');
        TDF_Station(TDF_GetEqual, station, Key(QStringLiteral("Omega")), status);
        QCOMPARE(status, 4);
        // Alpha is the only record, so GetLast stands on it and the GetNext after it runs past the
        // end and gives 9.
        TDF_Station(TDF_GetLast, station, Key(QString()), status);
        TDF_Station(TDF_GetNext, station, Key(QString()), status);
        QCOMPARE(status, 9);
        QCOMPARE(debug.lines, QStringList());

        // GetLast has just read the stored Alpha into this record. The fill is set again so that
        // the refused Insert carries bytes that differ from the stored ones.
        station = Station(QStringLiteral("Alpha"), 'z');
        TDF_Station(TDF_Insert, station, Key(QStringLiteral("Alpha")), status);
        QCOMPARE(status, Ttds_Duplicate_Key);
        // Four opening lines, the record sent, the record returned and the return code make seven,
        // at 0 to 6. The error line is the eighth, at 7, although the debug mode is off.
        QCOMPARE(debug.lines.size(), 8);
        QCOMPARE(debug.lines[6], QStringLiteral("From TTDS: RETCode:  5"));
        QCOMPARE(debug.lines[7], QStringLiteral("TTDS_Dispatch Error:   5\r\n") +
                                     Path(QStringLiteral("DX-STATION.TDF")));
        // The refused Insert must not have touched the stored record, so this read has to give the
        // fill 'a' and not 'z'.
        TDF_Station(TDF_GetEqual, station, Key(QStringLiteral("Alpha")), status);
        QCOMPARE(Bytes(station), Bytes(alpha));
    }

    // A stored record shorter than the file's record length is padded with NUL bytes, and the
    // trace says so; a longer one is cut.
    void short_and_long_records() {
        Data_Store store(false);
        OPEN_STORE(store);
        const qint32 handle = TDF_Files[TDF_Station_Entry].File_Handle;
        // TDF_Station takes a whole StationRecord, so records of other lengths are written through
        // the file handle directly. This one has 32 bytes of key and 8 of text, 40 in all.
        QCOMPARE(ttds_Insert(handle, Key(QStringLiteral("Short")) + "12345678"), Ttds_Ok);
        // 17832 bytes and the 7 of "surplus", so 17839 are stored.
        QCOMPARE(ttds_Insert(handle, Bytes(Station(QStringLiteral("Long"), 'l')) + "surplus"),
                 Ttds_Ok);
        Debug_Mode = 1;
        Debug_Capture debug;
        // Filled with 'x' so that the NUL padding must really be written: of 17832 bytes, 40 come
        // from the file and the other 17792 have to become 0.
        StationRecord station = Station(QStringLiteral("x"), 'x');
        qint32 status = -1;
        TDF_Station(TDF_GetEqual, station, Key(QStringLiteral("Short")), status);
        QCOMPARE(status, 0);
        QCOMPARE(Bytes(station),
                 (Key(QStringLiteral("Short")) + "12345678").leftJustified(17832, '\0'));
        // The first four lines are the usual opening of a trace; the lengths and the note on the
        // padding come after the return code.
        QCOMPARE(
            debug.lines.mid(4),
            (QStringList{"From TTDS: Record: " + QString::fromLatin1(Key("Short")) + "12345678",
                         "From TTDS: RETCode:  0", "Buffer length:  17832", "Record length:  40",
                         "Nulls appended to Record"}));
        debug.lines.clear();
        TDF_Station(TDF_GetEqual, station, Key(QStringLiteral("Long")), status);
        QCOMPARE(Bytes(station), Bytes(Station(QStringLiteral("Long"), 'l')));
        // Four opening lines, the record and the return code. Cutting a long record adds no length
        // lines, unlike the padding of a short one.
        QCOMPARE(debug.lines.size(), 6);
    }

    // Another program holds the file's write lock past SQLite's busy wait: the call is repeated
    // until it goes through, with one lock line.
    void locked_file_is_waited_for() {
        Data_Store store(false);
        OPEN_STORE(store);
        Debug_Capture debug;
        std::promise<bool> held;
        std::thread holder = Hold_Write_Lock(Path(QStringLiteral("DX-STATION.TDF")), 2500, held);
        // Waits until the other connection really has the lock. Without this the Insert could run
        // first and meet no lock.
        QVERIFY(held.get_future().get());
        StationRecord alpha = Station(QStringLiteral("Alpha"), 'a');
        qint32 status = -1;
        // Returns only after the holder has let go, since the call is repeated inside TDF_Station.
        // The test itself makes no second try.
        TDF_Station(TDF_Insert, alpha, Key(QStringLiteral("Alpha")), status);
        // Joined before the checks: a failing one returns from the test, and destroying a thread
        // that is still joinable ends the whole program.
        holder.join();
        QCOMPARE(status, 0);
        const QString lock_line = QStringLiteral("Datei:") +
                                  Path(QStringLiteral("DX-STATION.TDF")) +
                                  QStringLiteral(" ist gesperret. Bitte warten!");
        QCOMPARE(debug.lines.count(lock_line), 1);
        // Status 99 stands in the trace, but a lock that was waited out is not reported as an
        // error and the caller sees only the final 0.
        QVERIFY(debug.lines.contains(QStringLiteral("From TTDS: RETCode:  99")));
        QCOMPARE(Matching(debug.lines, QStringLiteral("TTDS_Dispatch Error")), QStringList());
        // The repeated tries have stored the station once.
        QCOMPARE(Read_All().size(), 1);
    }

    // Without a usable mutex (never made, or closed at Exit) every call goes ahead unlocked and
    // says so once; the files still open and close.
    void failed_mutex_wait_goes_ahead() {
        Data_Store store(false);
        // Closed before the store opens, so the opening too has to manage without the mutex.
        Close_Named_Mutex(TTDS_Mutex);
        OPEN_STORE(store);
        Debug_Capture debug;
        StationRecord alpha = Station(QStringLiteral("Alpha"), 'a');
        // The first save of Alpha is a GetEqual that misses and then an Insert. Each waits in vain
        // for the mutex and writes its own line, hence two equal lines below.
        QCOMPARE(Save(alpha), 0); // two calls
        const QString lock_line = QStringLiteral("Datei:") +
                                  Path(QStringLiteral("DX-STATION.TDF")) +
                                  QStringLiteral(" ist gesperret. Bitte warten!");
        QCOMPARE(debug.lines, (QStringList{lock_line, lock_line}));

        // Kept from before the close, so that the old handle can be tried afterwards. GetFirst
        // returns a record and no status, so its result is asked for separately.
        const qint32 handle = TDF_Files[TDF_Station_Entry].File_Handle;
        qint32 op = 1;
        qint32 err = -1;
        Open_Close_TDF(op, err);
        QCOMPARE(err, 0);
        ttds_GetFirst(handle, 1);
        QCOMPARE(ttds_Result(handle), Ttds_Not_Connected); // closed
    }

    void open_failures() {
        Msg_Box_Hook boxes;
        boxes.expect();
        {
            // The block ends this store before the server store is made. Its destructor resets the
            // program-wide state, which the second constructor then sets anew.
            Data_Store store(false);
            // Replaces the folder that the constructor set. SQLite creates a missing file but not
            // a missing folder, so the first file already fails to open.
            Data_Directory = store.dir->filePath(QStringLiteral("missing")) + QLatin1Char('/');
            TTDS_Quiet = 1; // does not hold back this box
            Init_TDF_Table();
            qint32 op = 0;
            qint32 err = 0;
            Open_Close_TDF(op, err);
            QCOMPARE(err, 1);
            // The operation comes back changed to tell the cause: 99 when files do not open, 98
            // further down when there is no connection to the server.
            QCOMPARE(op, 99);
            QCOMPARE(boxes.boxes.size(), 1);
            QCOMPARE(boxes.boxes[0].text, QStringLiteral("Dateien können nicht geöffnet werden!"));
            QCOMPARE(boxes.boxes[0].caption, QString());
            QVERIFY(TDF_Files[TDF_Station_Entry].File_Handle <= 0);
            QCOMPARE(TDF_Files[TDF_Modem_Entry].File_Handle, 0); // not tried after the first
        }
        // The boxes counted from here on are those of the server part alone.
        boxes.boxes.clear();
        boxes.expect();
        // Listening and closing again yields a port that was free a moment ago, where a connection
        // is refused and no server answers.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        Data_Store store(true);
        Init_TDF_Table();
        Server_Address = QStringLiteral("127.0.0.1");
        Server_Port = port;
        // Both rounds fail alike, with the same status and operation. Only the first, with the
        // quiet flag at 0, may show a box, so the total is one.
        for (const qint32 quiet : {0, 1}) {
            TTDS_Quiet = quiet;
            qint32 op = 0;
            qint32 err = 0;
            Open_Close_TDF(op, err);
            QCOMPARE(err, 1);
            QCOMPARE(op, 98);
            QVERIFY(TTDS_Connection < 1);
        }
        QCOMPARE(boxes.boxes.size(), 1); // none while quiet
        QCOMPARE(boxes.boxes[0].text, ttds_ErrorMessage(Ttds_Server_Unreachable));
        QCOMPARE(boxes.boxes[0].caption, QString());
    }

    // A server session ended from outside: two tries, the reconnect, and the call repeated.
    void reconnect_after_terminated_connection() {
        Data_Store store(true);
        OPEN_STORE(store);
        TDF_Waits.Reconnect_Pause_Sec = 1;
        Msg_Box_Hook boxes;
        StationRecord alpha = Station(QStringLiteral("Alpha"), 'a');
        QCOMPARE(Save(alpha), 0);
        // The reconnect has to give another connection number; the old one is kept to compare.
        const qint32 connection = TTDS_Connection;
        // The store has a single session on the server, so ending exactly one shows that it was
        // the store's.
        QCOMPARE(store.schema->terminate_sessions(), 1);

        Debug_Capture debug;
        StationRecord found{};
        qint32 status = -1;
        // The caller makes one plain call. The failed tries, the reconnect and the repeat all
        // happen inside it, and it still returns 0 and the record.
        TDF_Station(TDF_GetEqual, found, Key(QStringLiteral("Alpha")), status);
        QCOMPARE(status, 0);
        QCOMPARE(Bytes(found), Bytes(alpha));
        QVERIFY(TTDS_Connection >= 1 && TTDS_Connection != connection);
        // Attempts to connect are made quietly, so the flag must be back at 0 after success or
        // later error boxes would stay hidden.
        QCOMPARE(TTDS_Quiet, 0);
        QCOMPARE(boxes.boxes.size(), 0);
        QCOMPARE(
            debug.lines.count(QStringLiteral("z.Z keine Verbindung zum Server.  Bitte warten!")),
            1);
        const QStringList codes = Matching(debug.lines, QStringLiteral("From TTDS: RETCode:"));
        QCOMPARE(codes.size(), 1); // one trace for the two tries
        QVERIFY(codes[0].endsWith(QLatin1String("1200")) ||
                codes[0].endsWith(QLatin1String("1201")));
        QCOMPARE(Matching(debug.lines, QStringLiteral("TTDS_Dispatch Error")), QStringList());

        // A GetEqual and an Insert on the new connection: the store has to work on with its
        // reopened files, not just finish the one call.
        StationRecord beta = Station(QStringLiteral("Beta"), 'b');
        QCOMPARE(Save(beta), 0);
        QCOMPARE(Read_All().size(), 2);
    }

    // The connection lost (or the local file closed) between a GetEqual and its Update or
    // Delete: after the reconnect the call finds its record again and goes through; a record
    // removed meanwhile is not brought back.
    void change_after_reconnect_data() {
        QTest::addColumn<bool>("server");
        QTest::addColumn<qint32>("op");
        QTest::addColumn<bool>("removed_meanwhile");
        QTest::newRow("local update") << false << TDF_Update << false;
        QTest::newRow("local delete") << false << TDF_Delete << false;
        QTest::newRow("server update") << true << TDF_Update << false;
        QTest::newRow("server delete") << true << TDF_Delete << false;
        QTest::newRow("server update, removed meanwhile") << true << TDF_Update << true;
    }
    void change_after_reconnect() {
        QFETCH(bool, server);
        QFETCH(qint32, op);
        QFETCH(bool, removed_meanwhile);
        Data_Store store(server);
        OPEN_STORE(store);
        TDF_Waits.Reconnect_Pause_Sec = 1;
        TDF_Waits.Retry_Pause_MSec = 10;
        Msg_Box_Hook boxes;
        Beta_Found two;
        // Leaves the position on Beta. Nothing below may read the station file before the change,
        // or the position under test would be another one.
        QVERIFY(two.ready());
        const QByteArray& key = two.key;
        const StationRecord& alpha = two.alpha;
        qint32 status = -1;
        const qint32 handle = TDF_Files[TDF_Station_Entry].File_Handle;
        if (server) {
            QCOMPARE(store.schema->terminate_sessions(), 1);
            // The row is removed after the store's session has ended, so only the search after the
            // reconnect can notice it. The key is given as hex bytes: "Beta" is 42657461, followed
            // by 28 times 20 for the padding blanks.
            if (removed_meanwhile)
                QVERIFY(store.schema->run(
                    QStringLiteral("DELETE FROM %1.dx_station WHERE record_key = '\\x%2'")
                        .arg(store.schema->name, QString::fromLatin1(key.toHex()))));
        } else {
            // Closes the local file without telling the store, whose table still holds the old
            // handle. This is the local counterpart of a lost session.
            ttds_CloseAll(0);
        }

        Debug_Capture debug;
        StationRecord changed = Station(QStringLiteral("Beta"), 'c');
        TDF_Station(op, changed, key, status);
        // A new handle proves that the files were opened again and the change did not go through
        // on the old one.
        QVERIFY(TDF_Files[TDF_Station_Entry].File_Handle != handle);
        QCOMPARE(
            debug.lines.count(QStringLiteral("z.Z keine Verbindung zum Server.  Bitte warten!")),
            1);
        QCOMPARE(boxes.boxes.size(), 0);
        const QList<QByteArray> stored = Stored_All();
        if (removed_meanwhile) {
            // The Update reports that it has no record to stand on. Falling back to an Insert here
            // would bring back a station that someone else had deleted.
            QCOMPARE(status, Ttds_No_Position);
            QCOMPARE(stored, QList<QByteArray>{Bytes(alpha)});
        } else if (op == TDF_Update) {
            QCOMPARE(status, 0);
            QCOMPARE(stored, (QList<QByteArray>{Bytes(alpha), Bytes(changed)}));
        } else {
            QCOMPARE(status, 0);
            QCOMPARE(stored, QList<QByteArray>{Bytes(alpha)});
        }
    }

    // The connection lost (or the local file closed) in the middle of a scan: after the
    // reconnect the scan goes on from the record it had reached, forwards or backwards, and a
    // record removed meanwhile does not end it.
    void scan_across_reconnect_data() {
        QTest::addColumn<bool>("server");
        QTest::addColumn<qint32>("step");
        QTest::addColumn<bool>("removed_meanwhile");
        QTest::newRow("local next") << false << TDF_GetNext << false;
        QTest::newRow("local previous") << false << TDF_GetPrevious << false;
        QTest::newRow("server next") << true << TDF_GetNext << false;
        QTest::newRow("server previous") << true << TDF_GetPrevious << false;
        QTest::newRow("server next, removed meanwhile") << true << TDF_GetNext << true;
    }
    void scan_across_reconnect() {
        QFETCH(bool, server);
        QFETCH(qint32, step);
        QFETCH(bool, removed_meanwhile);
        Data_Store store(server);
        OPEN_STORE(store);
        TDF_Waits.Reconnect_Pause_Sec = 1;
        TDF_Waits.Retry_Pause_MSec = 10;
        Msg_Box_Hook boxes;
        // In key order, so the list is also the order expected from a forward scan, and reversed
        // that of a backward one.
        QStringList in_order = {"Alpha", "Beta", "Delta", "Gamma"};
        for (const QString& name : in_order) {
            StationRecord station = Station(name, 's');
            QCOMPARE(Save(station), 0);
        }
        if (step == TDF_GetPrevious)
            std::reverse(in_order.begin(), in_order.end());

        QStringList scanned;
        StationRecord station{};
        qint32 status = -1;
        // The scan calls get an empty key, so the place to go on from after a reconnect can only
        // come from what the store itself remembers.
        TDF_Station(step == TDF_GetNext ? TDF_GetFirst : TDF_GetLast, station, QByteArray(),
                    status);
        // The next step is taken in the loop header, so it also runs after each continue below.
        for (; status == 0; TDF_Station(step, station, QByteArray(), status)) {
            scanned.append(Get_Text(station.Stationsname).trimmed());
            // The break comes once, right after the second record: Beta when going forwards, Delta
            // when going backwards.
            if (scanned.size() != 2)
                continue;
            if (!server) {
                ttds_CloseAll(0);
                continue;
            }
            QCOMPARE(store.schema->terminate_sessions(), 1);
            // Removes the very record the scan stands on. Beta was already read and stays in the
            // list, and the scan has to go on with Delta.
            if (removed_meanwhile)
                QVERIFY(store.schema->run(
                    QStringLiteral("DELETE FROM %1.dx_station WHERE record_key = '\\x%2'")
                        .arg(store.schema->name,
                             QString::fromLatin1(Key(scanned.last()).toHex()))));
        }
        // A scan that broke off would end with another status, and one that began again or skipped
        // would give another list.
        QCOMPARE(status, Ttds_End_Of_File);
        QCOMPARE(scanned, in_order);
        QCOMPARE(boxes.boxes.size(), 0);
    }

    // An Insert that the server committed but whose answer was lost is repeated after the
    // reconnect and meets its own record: saved, and positioned on as after any Insert. A record
    // another writer had stored under the key stays a duplicate.
    void insert_after_lost_reply_data() {
        QTest::addColumn<bool>("theirs_stored");
        QTest::newRow("ours committed") << false;
        QTest::newRow("another writer's stored") << true;
    }
    void insert_after_lost_reply() {
        QFETCH(bool, theirs_stored);
        Data_Store store(true);
        SERVER_OR_SKIP(*store.schema);
        // Kept because the globals are about to point at the proxy. The proxy needs the real
        // server behind it, and so does the second writer below.
        const QString server_address = Server_Address;
        const qint32 server_port = Server_Port;
        Lost_Reply_Proxy proxy(server_address, static_cast<quint16>(server_port));
        QVERIFY(proxy.port() != 0);
        Server_Address = QStringLiteral("127.0.0.1");
        Server_Port = proxy.port();
        // Opened only now, so that the store's connection runs through the proxy.
        QVERIFY(store.open());
        TDF_Waits.Reconnect_Pause_Sec = 1;
        TDF_Waits.Retry_Pause_MSec = 10;
        Msg_Box_Hook boxes;
        // Prepares the Insert on this connection: the armed statement is the Insert itself.
        StationRecord alpha = Station(QStringLiteral("Alpha"), 'a');
        QCOMPARE(Save(alpha), 0);
        const StationRecord theirs = Station(QStringLiteral("Beta"), 't');
        if (theirs_stored) {
            // The other writer goes straight to the real server, past the proxy, so its Insert
            // neither uses up nor disturbs the lost reply.
            const qint32 other =
                ttds_Connect(server_address, server_port, QStringLiteral("KORVEL_Cmd"),
                             QStringLiteral("QMVX"), QStringLiteral("QMVX"), 0);
            QVERIFY(other >= 1);
            const qint32 file = ttds_Open(other, TDF_Files[TDF_Station_Entry].File_Name, 1);
            QVERIFY(file > 0);
            QCOMPARE(ttds_Insert(file, Bytes(theirs)), 0);
            ttds_CloseAll(other);
            ttds_Disconnect(other);
        }

        const QByteArray key = Key(QStringLiteral("Beta"));
        StationRecord beta = Station(QStringLiteral("Beta"), 'b');
        // Armed at the last moment, with everything else already sent, so that the reply lost is
        // the one to the Insert below.
        proxy.arm();
        qint32 status = -1;
        TDF_Station(TDF_Insert, beta, key, status);
        QCOMPARE(proxy.replies_lost(), 1);
        QCOMPARE(boxes.boxes.size(), 0);
        if (theirs_stored) {
            // Both records have the key Beta but different fills, 't' and 'b'. That difference is
            // all that tells a stranger's record from the store's own repeated Insert.
            QCOMPARE(status, Ttds_Duplicate_Key);
            QCOMPARE(Stored_All(), (QList<QByteArray>{Bytes(alpha), Bytes(theirs)}));
            return;
        }
        QCOMPARE(status, 0);
        StationRecord changed = Station(QStringLiteral("Beta"), 'c');
        TDF_Station(TDF_Update, changed, key, status); // on the position the Insert left
        QCOMPARE(status, 0);
        QCOMPARE(Stored_All(), (QList<QByteArray>{Bytes(alpha), Bytes(changed)}));
    }

    // A server that stays away: connect attempts show no box, giving up does.
    void reconnect_gives_up() {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        // The store is never opened here; the reconnect is called directly, as if the connection
        // had just been lost.
        Data_Store store(true);
        Server_Address = QStringLiteral("127.0.0.1");
        Server_Port = port;
        TDF_Waits.Reconnect_Pause_Sec = 1;
        // Together with the pause of one second this lets the reconnect give up after about two
        // seconds.
        TDF_Waits.Reconnect_Limit_Sec = 2;
        Msg_Box_Hook boxes;
        boxes.expect();
        Debug_Capture debug;
        TTDS_Reconnect();
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].text,
                 QStringLiteral("Keine Verbindung möglich! Programm bitte abbrechen!"));
        QCOMPARE(debug.lines, QStringList{"z.Z keine Verbindung zum Server.  Bitte warten!"});
        // After giving up the quiet flag stays at 1, unlike after a reconnect that succeeds. The
        // store's destructor clears it for the next test.
        QCOMPARE(TTDS_Quiet, 1);
    }

    // The server answers but the files cannot be opened: that box, and the reconnect ends.
    void reconnect_ends_when_files_do_not_open() {
        Data_Store store(true);
        OPEN_STORE(store);
        TDF_Waits.Reconnect_Pause_Sec = 1;
        Msg_Box_Hook boxes;
        boxes.expect(2);
        Debug_Capture debug;
        // The PostgreSQL client library reads PGOPTIONS when it connects. A search path to a
        // schema that does not exist still lets the connection succeed, but the tables are not
        // found.
        const QByteArray options = qgetenv("PGOPTIONS");
        qputenv("PGOPTIONS", "-c search_path=no_such_schema");
        TTDS_Reconnect();
        // Put back before the first check, because a failing check returns and would leave the
        // wrong search path to the tests that follow.
        qputenv("PGOPTIONS", options);
        QCOMPARE(boxes.boxes.size(), 2);
        // The first box comes from opening the files, the second from the reconnect that ends
        // because of it.
        QCOMPARE(boxes.boxes[0].text, QStringLiteral("Dateien können nicht geöffnet werden!"));
        QCOMPARE(boxes.boxes[1].text,
                 QStringLiteral("Keine Verbindung möglich! Programm bitte abbrechen!"));
    }

    void two_processes_write_through_the_lock_data() { Backends(); }
    void two_processes_write_through_the_lock() {
        QFETCH(bool, server);
        Data_Store store(server);
        OPEN_STORE(store);
        const QString mode = server ? QStringLiteral("1") : QStringLiteral("0");
        const QString count = QStringLiteral("150");
        // Different prefixes keep the names apart, so 2 times 150 gives 300 records. Both children
        // run before the first wait, so their writes can overlap.
        Child_Process first({"--save", mode, store.dir->path(), store.mutex_name, "P", count});
        Child_Process second({"--save", mode, store.dir->path(), store.mutex_name, "Q", count});
        for (Child_Process* child : {&first, &second}) {
            QVERIFY(child->process.waitForFinished(120000));
            QCOMPARE(child->process.exitCode(), 0);
        }
        const QList<StationRecord> all = Read_All();
        QCOMPARE(all.size(), 300);
        for (const StationRecord& station : all) {
            const QString name = Get_Text(station.Stationsname).trimmed();
            // An update lost to the other process would leave an 'i' record, and a mixed write
            // would leave unequal bytes.
            QCOMPARE(Bytes(station), Bytes(Station(name, 'u')));
        }
    }

    // Killed at any moment of a write loop, a writer leaves every stored record whole.
    void killed_writer_leaves_records_whole() {
        Data_Store store(false);
        OPEN_STORE(store);
        const qint32 handle = TDF_Files[TDF_Station_Entry].File_Handle;
        // Milliseconds between the sign of life and the kill, so that the writer is stopped at
        // different points of its rounds.
        for (const int delay : {0, 37, 150}) {
            {
                Child_Process writer({"--loop", store.dir->path(), store.mutex_name});
                // The first output comes after a full round, so all 20 stations are stored and the
                // kill can only hit updates.
                QVERIFY(writer.process.waitForReadyRead(60000));
                QThread::msleep(static_cast<unsigned long>(delay));
                writer.process.kill();
                QVERIFY(writer.process.waitForFinished(30000));
            }
            int records = 0;
            // Read through the file handle and not through TDF_Station, which would pad a short
            // record or cut a long one and so hide the damage.
            for (QByteArray record = ttds_GetFirst(handle, 1); ttds_Result(handle) == Ttds_Ok;
                 record = ttds_GetNext(handle)) {
                ++records;
                QCOMPARE(record.size(), 17832);
                const QByteArray body = record.mid(Station_Key_Size);
                // Everything behind the key has to be one single byte. A record half from the 'B'
                // round and half from the 'C' round would count too few; different records may
                // well be from different rounds.
                QCOMPARE(body.count(body.front()), body.size());
            }
            QCOMPARE(records, 20);
            // The loop stops at any failure, so this makes sure it was the end of the file that
            // stopped it.
            QCOMPARE(ttds_Result(handle), Ttds_End_Of_File);
        }
        // A connection of its own, past the data store, lets SQLite check the structure of the
        // whole file after the three kills.
        QSqlDatabase check = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "check");
        check.setDatabaseName(Path(QStringLiteral("DX-STATION.TDF")));
        QVERIFY(check.open());
        QSqlQuery query(check);
        QVERIFY(query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("ok"));
        // The query and the database object let go of the connection first, since it may be
        // removed only when nothing uses it any more.
        query = QSqlQuery();
        check = QSqlDatabase();
        QSqlDatabase::removeDatabase("check");
    }
};

// Written out instead of using a QTest main macro, because the same program also serves as the
// second process of its own tests.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Decided before QTest sees the arguments, as it does not know these two options. A child runs
    // no tests and returns its own exit code.
    if (args.size() > 1 &&
        (args[1] == QLatin1String("--save") || args[1] == QLatin1String("--loop")))
        return Child(args);
    Tst_Tdf_Store test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tdf_store.moc"
