// Opening local data files that are not simply ours: damaged files and other programs' databases
// are refused and left as they are; new, empty and older files of ours are taken and marked.
#include "platform/ttds/ttds.h"
#include "platform/ttds/ttds_local_check.h"

#include "tst_sqlite_files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Record() pads the name to this width and the lookups cut it off again with left(Key_Width). The
// '%-32s' in Unmarked_File has to agree with it, or the old record could not be found by its key.
constexpr int Key_Width = 32;
const QString Sensor_File = QStringLiteral("DX-SENSOR.TDF");
// As the record manager made the file before it marked its files.
const QStringList Unmarked_File = {
    QStringLiteral("PRAGMA journal_mode=WAL"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS dx_sensor (record_key BLOB PRIMARY KEY, "
                   "record_data BLOB NOT NULL)"),
    QStringLiteral("INSERT INTO dx_sensor VALUES (CAST(printf('%-32s', 'Before') AS BLOB), "
                   "CAST(printf('%-340s', 'Before') AS BLOB))")};
// Sets no application_id, which SQLite then leaves at 0, just as in Unmarked_File. The mark alone
// therefore can't tell the two apart; the tables have to.
const QString Foreign_Table = QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, text)");
const QString Foreign_Row = QStringLiteral("INSERT INTO notes (text) VALUES ('kept')");

// Gives 340 bytes: the name padded to 32, then 308 fill characters. leftJustified does not
// shorten, so a name longer than 32 bytes would make the record too long.
QByteArray Record(const QByteArray& name, char fill) {
    return name.leftJustified(Key_Width, ' ') + QByteArray(340 - Key_Width, fill);
}

// A sensor file of ours with 500 records, closed.
bool Our_File(const QString& path) {
    const qint32 file = ttds_Open(0, path, 1);
    bool done = file > 0;
    // 500 records of 340 bytes are 170,000 bytes, over 40 pages at SQLite's default page size of
    // 4096, so there are pages well past the first for a row to zero. The first failed insert ends
    // the loop.
    for (int i = 0; done && i < 500; ++i)
        done = ttds_Insert(file, Record("Sensor " + QByteArray::number(i), 'r')) == Ttds_Ok;
    // Closes after a failure too, so that the rows which go on to damage or alter the file don't
    // do so under an open handle.
    ttds_CloseAll(0);
    return done;
}

// One way to a file that must be refused. make returns false if it could not build the file, which
// fails the test before anything is opened; status is the positive code, which ttds_Open returns
// negated.
struct Refused {
    const char* name;
    bool (*make)(const QString& path);
    qint32 status;
};

// What can't be read as a database expects Ttds_IO_Error; a readable database that isn't
// acceptable expects Ttds_Not_Our_File. The lambdas must stay without captures, or they no longer
// convert to the plain function pointer in Refused.
const Refused Refused_Files[] = {
    {"zeroed pages", [](const QString& p) { return Our_File(p) && Zero_Pages(p, 6, 3); },
     Ttds_IO_Error},
    {"zeroed first page", [](const QString& p) { return Our_File(p) && Zero_Pages(p, 1, 1); },
     Ttds_IO_Error},
    {"no database", [](const QString& p) { return Write_File(p, "Station;Ort\r\nA;B\r\n"); },
     Ttds_IO_Error},
    {"foreign database",
     [](const QString& p) {
         return Sqlite_Exec(p, {Foreign_Table, Foreign_Row});
     },
     Ttds_Not_Our_File},
    {"foreign database with a log",
     [](const QString& p) {
         // WAL mode is stored in the database file, so even reading it can create a log and an
         // index beside it. The comparison of side files in refused_files() would show that.
         return Sqlite_Exec(p, {QStringLiteral("PRAGMA journal_mode=WAL"), Foreign_Table});
     },
     Ttds_Not_Our_File},
    {"foreign application with our table",
     [](const QString& p) {
         // The same file without the id is accepted below, so it is the 42 alone that turns the
         // result.
         return Sqlite_Exec(p, Unmarked_File + QStringList{"PRAGMA application_id = 42"});
     },
     Ttds_Not_Our_File},
    {"our table beside another",
     [](const QString& p) { return Sqlite_Exec(p, Unmarked_File + QStringList{Foreign_Table}); },
     Ttds_Not_Our_File},
    {"our mark, a later format",
     [](const QString& p) {
         // Only the version differs from an accepted file. Should Ttds_File_Format ever reach 2,
         // this number has to rise with it, or the row no longer describes a later format.
         return Our_File(p) && Sqlite_Exec(p, {QStringLiteral("PRAGMA user_version = 2")});
     },
     Ttds_Not_Our_File},
};

struct Accepted {
    const char* name;
    bool (*make)(const QString& path);
    // The full 340 bytes, not just the key; empty when the file starts without records, and the
    // lookup is then left out.
    QByteArray kept; // a record already there
};

// Record("Before", ' ') equals the row that Unmarked_File inserts, since both pad with spaces to
// 340 bytes. "Sensor 42" is one of the 500 that Our_File writes, numbered 0 to 499.
const Accepted Accepted_Files[] = {
    {"missing", [](const QString&) { return true; }, {}},
    {"zero bytes", [](const QString& p) { return Write_File(p, {}); }, {}},
    {"empty database",
     [](const QString& p) { return Sqlite_Exec(p, {QStringLiteral("VACUUM")}); },
     {}},
    {"ours from before the marks", [](const QString& p) { return Sqlite_Exec(p, Unmarked_File); },
     Record("Before", ' ')},
    {"ours", Our_File, Record("Sensor 42", 'r')},
};

} // namespace

class Tst_Ttds_Local_Files : public QObject {
    Q_OBJECT
private slots:
    void refused_files_data() {
        QTest::addColumn<int>("row");
        // Only the index travels through the test data, so the structs with their function
        // pointers need not be registered as Qt metatypes.
        for (int row = 0; row < int(std::size(Refused_Files)); ++row)
            QTest::newRow(Refused_Files[row].name) << row;
    }
    void refused_files() {
        QFETCH(int, row);
        const Refused& refused = Refused_Files[row];
        QTemporaryDir dir;
        const QString path = dir.filePath(Sensor_File);
        QVERIFY(refused.make(path));
        const QByteArray before = Read_File(path);
        // Taken before the first open, as a log may already lie there; the test asks for no
        // change, not for an empty list.
        const QStringList side_files = Side_Files(path);

        QCOMPARE(ttds_Open(0, path, 1), -refused.status);
        QCOMPARE(ttds_Open(0, path, 1), -refused.status); // and again: nothing was changed
        COMPARE_BYTES(Read_File(path), before);
        QCOMPARE(Side_Files(path), side_files);
    }

    void accepted_files_data() {
        QTest::addColumn<int>("row");
        for (int row = 0; row < int(std::size(Accepted_Files)); ++row)
            QTest::newRow(Accepted_Files[row].name) << row;
    }
    void accepted_files() {
        QFETCH(int, row);
        const Accepted& accepted = Accepted_Files[row];
        QTemporaryDir dir;
        const QString path = dir.filePath(Sensor_File);
        QVERIFY(accepted.make(path));

        const qint32 file = ttds_Open(0, path, 1);
        QVERIFY2(file > 0, qPrintable(QString::number(file)));
        // Looked up before the insert below, so that the old record is shown to have survived the
        // marking itself.
        if (!accepted.kept.isEmpty())
            QCOMPARE(ttds_GetEqual(file, 1, accepted.kept.left(Key_Width)), accepted.kept);
        QCOMPARE(ttds_Insert(file, Record("New", 'n')), Ttds_Ok);
        ttds_CloseAll(0);

        // Read through SQLite directly after closing, so the marks are those in the file and not
        // what the record manager believes.
        QCOMPARE(Sqlite_Value(path, "PRAGMA application_id"),
                 QByteArray::number(Ttds_Application_Id));
        QCOMPARE(Sqlite_Value(path, "PRAGMA user_version"), QByteArray::number(Ttds_File_Format));
        QCOMPARE(Sqlite_Value(path, "PRAGMA quick_check"), QByteArray("ok"));
        // Opened again as a marked file; nothing left beside it once closed.
        const qint32 again = ttds_Open(0, path, 1);
        QVERIFY(again > 0);
        QCOMPARE(ttds_GetEqual(again, 1, Record("New", 'n').left(Key_Width)), Record("New", 'n'));
        ttds_CloseAll(0);
        QCOMPARE(Side_Files(path), QStringList());
    }

    // The check reads the very file, whatever the folder is called.
    void folder_names_with_marks() {
        QTemporaryDir dir;
        // In an SQLite URI '?' starts the parameters, '#' the fragment, and %41 decodes to 'A'. A
        // path put into one unescaped would end at "Daten " and name a different file.
        const QString folder = dir.filePath(QStringLiteral("Daten #1 ?a=b&c %41 \u00e4"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QLatin1Char('/') + Sensor_File;
        QVERIFY(Sqlite_Exec(path, {Foreign_Table}));
        // A check that strayed to another path would find no file there, and a missing file is
        // accepted. The refusal thus shows that this very file was read.
        QCOMPARE(ttds_Open(0, path, 1), -Ttds_Not_Our_File);
        QVERIFY(QFile::remove(path));
        QVERIFY(Our_File(path));
        const qint32 file = ttds_Open(0, path, 1);
        QVERIFY(file > 0);
        QCOMPARE(ttds_GetEqual(file, 1, Record("Sensor 7", 'r').left(Key_Width)),
                 Record("Sensor 7", 'r'));
        ttds_CloseAll(0);
    }

    // A second program has the file open, its log beside it: the check reads through the log.
    void file_in_use() {
        QTemporaryDir dir;
        const QString path = dir.filePath(Sensor_File);
        const qint32 first = ttds_Open(0, path, 1);
        QVERIFY(first > 0);
        QCOMPARE(ttds_Insert(first, Record("Open", 'o')), Ttds_Ok);
        QVERIFY(Side_Files(path).contains(QStringLiteral("-wal")));
        // A second handle in the same process stands in for the other program; the first stays
        // open so that the log remains.
        const qint32 second = ttds_Open(0, path, 1);
        QVERIFY(second > 0);
        QCOMPARE(ttds_GetEqual(second, 1, Record("Open", 'o').left(Key_Width)),
                 Record("Open", 'o'));
        ttds_CloseAll(0);
    }
};

QTEST_GUILESS_MAIN(Tst_Ttds_Local_Files)
#include "tst_ttds_local_files.moc"
