// The status history file "DX.DAT", appended and trimmed in a real folder.
#include "shell/record_file.h"
#include "shell/status_history.h"

#include "support/debug_capture.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {

// Checks how DX_Store_Status() adds one fixed-size record to the end of the history, and how it
// cuts a full history down by way of DX.XXX. The helpers build numbered old records and read
// records back by position, so the bytes show which records were kept. Each test has its own
// folder and passes in its own counter, which the call raises by one even when the write fails. A
// counter of 0 on entry marks the new record as the first of a series.
constexpr qint64 Record_Size = sizeof(StatusHistoryRecord);

// Record n (from 1) of a made-up history: every field tells n.
StatusHistoryRecord Old_Record(qint32 n) {
    // The time alone makes each record different. The flag is 1 for n = 1, 8, 15 and so on, so old
    // records carry both flag values through a trim.
    return {45000.0 + n, n % 65536, n, n % 7 == 1 ? 1 : 0};
}

QByteArray Old_Records(qint32 count) {
    QByteArray bytes;
    bytes.reserve(count * Record_Size);
    for (qint32 n = 1; n <= count; ++n) {
        const StatusHistoryRecord record = Old_Record(n);
        bytes.append(reinterpret_cast<const char*>(&record), Record_Size);
    }
    return bytes;
}

// n counts from 1, and the caller must have checked the size first. Record 2 starts at byte 20,
// which is no multiple of 8, so the bytes are copied instead of read through a cast pointer.
StatusHistoryRecord Record_At(const QByteArray& bytes, qint64 n) {
    StatusHistoryRecord record{};
    std::memcpy(&record, bytes.constData() + (n - 1) * Record_Size, Record_Size);
    return record;
}

// Comparing bytes works because the fields fill all 20 bytes of the record; padding between them
// could hold anything.
bool Same(const StatusHistoryRecord& a, const StatusHistoryRecord& b) {
    return std::memcmp(&a, &b, Record_Size) == 0;
}

} // namespace

class Tst_Status_History : public QObject {
    Q_OBJECT

    std::unique_ptr<Work_Folder> folder;

private slots:
    void init() {
        // A fresh current directory for each test: the history lives there.
        folder = std::make_unique<Work_Folder>();
    }
    void cleanup() { folder.reset(); }

    void series_flag_and_counter() {
        qint32 counter = 0;
        DX_Store_Status(5, 45123.25, 65535, counter);
        QCOMPARE(counter, 1);
        DX_Store_Status(64, 45123.5, 12, counter);
        QCOMPARE(counter, 2);

        const QByteArray bytes = Read_File(QStringLiteral("DX.DAT"));
        QCOMPARE(bytes.size(), 2 * Record_Size);
        const StatusHistoryRecord first = Record_At(bytes, 1);
        QCOMPARE(first.Zeit, 45123.25);
        QCOMPARE(first.Stationsnummer, 65535);
        QCOMPARE(first.Status, 5);
        QCOMPARE(first.Erster_Eintrag, 1);
        const StatusHistoryRecord second = Record_At(bytes, 2);
        QCOMPARE(second.Stationsnummer, 12);
        QCOMPARE(second.Erster_Eintrag, 0);
    }

    void append_or_trim_data() {
        QTest::addColumn<qint32>("records");
        QTest::addColumn<qint64>("extra_bytes");
        QTest::addColumn<qint32>("result_records");
        QTest::addColumn<qint32>("first_kept");

        QTest::newRow("9999 records: append") << 9999 << qint64(0) << 10000 << 1;
        // A trim keeps the old records 5000 to 10000, which are 5001, and adds the new one: 5002.
        QTest::newRow("10000 records: trim") << 10000 << qint64(0) << 5002 << 5000;
        QTest::newRow("beyond 10000 dropped too") << 10003 << qint64(0) << 5002 << 5000;
        // 199985 bytes hold 9999 whole records. The new one goes to byte 199980, over the 5 odd
        // bytes, and the file ends at 200000.
        QTest::newRow("a partial record is overwritten") << 9999 << qint64(5) << 10000 << 1;
        QTest::newRow("10000 and a partial record: trim") << 10000 << qint64(19) << 5002 << 5000;
    }

    void append_or_trim() {
        QFETCH(qint32, records);
        QFETCH(qint64, extra_bytes);
        QFETCH(qint32, result_records);
        QFETCH(qint32, first_kept);
        QVERIFY(Write_File(QStringLiteral("DX.DAT"),
                           Old_Records(records) + QByteArray(extra_bytes, 'x')));

        qint32 counter = 3;
        DX_Store_Status(0x41, 46000.5, 4711, counter);
        QCOMPARE(counter, 4);

        const QByteArray bytes = Read_File(QStringLiteral("DX.DAT"));
        QCOMPARE(bytes.size(), result_records * Record_Size);
        QVERIFY(Same(Record_At(bytes, 1), Old_Record(first_kept)));
        // The last old record sits just before the new one: 1 + 10000 - 2 = 9999 after an append,
        // 5000 + 5002 - 2 = 10000 after a trim.
        QVERIFY(Same(Record_At(bytes, result_records - 1),
                     Old_Record(first_kept + result_records - 2)));
        const StatusHistoryRecord added{46000.5, 4711, 0x41, 0};
        QVERIFY(Same(Record_At(bytes, result_records), added));
        QVERIFY(!QFile::exists(QStringLiteral("DX.XXX")));
    }

    void forty_five_bytes() {
        const QByteArray before = Old_Records(2) + QByteArray("abcde");
        QVERIFY(Write_File(QStringLiteral("DX.DAT"), before));
        qint32 counter = 0;
        DX_Store_Status(1, 1.5, 3, counter);

        const QByteArray bytes = Read_File(QStringLiteral("DX.DAT"));
        // 45 bytes are two whole records of 20 and 5 bytes over, so the third record starts at
        // byte 40 and ends at 60.
        QCOMPARE(bytes.size(), 60);
        QCOMPARE(bytes.left(40), before.left(40));
        QVERIFY(Same(Record_At(bytes, 3), StatusHistoryRecord{1.5, 3, 1, 1}));
    }

    void longer_leftover_of_a_trim_is_cut() {
        QVERIFY(Write_File(QStringLiteral("DX.DAT"), Old_Records(10000)));
        // The leftover has 160000 bytes, the trimmed history 100040. Without emptying DX.XXX
        // first, the old tail would end up in DX.DAT.
        QVERIFY(Write_File(QStringLiteral("DX.XXX"), QByteArray(8000 * Record_Size, '\x7f')));
        qint32 counter = 1;
        DX_Store_Status(2, 2.0, 2, counter);

        const QByteArray bytes = Read_File(QStringLiteral("DX.DAT"));
        QCOMPARE(bytes.size(), 5002 * Record_Size);
        QVERIFY(Same(Record_At(bytes, 5001), Old_Record(10000)));
    }

    void interrupted_trim_keeps_the_history() {
        const QByteArray history = Old_Records(10000);
        QVERIFY(Write_File(QStringLiteral("DX.DAT"), history));
        qint32 counter = 0;
        {
            // The hook makes the last step of the trim fail, when DX.XXX is to take the place of
            // DX.DAT. It holds only for this block, so the later call replaces the file normally.
            const Scoped_Service refused(Replace_File_Hook(),
                                         [](const QString&, const QString&) { return false; });
            Debug_Capture debug;
            DX_Store_Status(7, 7.0, 7, counter);

            QCOMPARE(Read_File(QStringLiteral("DX.DAT")), history);
            // The copy is complete, new record included, before the replace is tried.
            QCOMPARE(Read_File(QStringLiteral("DX.XXX")).size(), 5002 * Record_Size);
            QCOMPARE(debug.lines, QStringList{"***  Runtime Error : 75 in KORVEL_Cmd   procedure: "
                                              "DX_Store_Status"});
            QCOMPARE(counter, 1);
        }

        // The next append trims again, over the leftover.
        DX_Store_Status(8, 8.0, 8, counter);
        const QByteArray bytes = Read_File(QStringLiteral("DX.DAT"));
        QCOMPARE(bytes.size(), 5002 * Record_Size);
        QVERIFY(Same(Record_At(bytes, 1), Old_Record(5000)));
        // The failed call already raised the counter to 1, so this record has flag 0.
        QVERIFY(Same(Record_At(bytes, 5002), StatusHistoryRecord{8.0, 8, 8, 0}));
        QVERIFY(!QFile::exists(QStringLiteral("DX.XXX")));
    }

    void history_that_cannot_be_opened() {
        // A folder of that name cannot be opened as a file, which makes the open itself fail.
        QVERIFY(QDir().mkdir(QStringLiteral("DX.DAT")));
        Debug_Capture debug;
        qint32 counter = 4;
        DX_Store_Status(1, 1.0, 1, counter);
        QCOMPARE(counter, 5);
        QCOMPARE(debug.lines,
                 QStringList{"***  Runtime Error : 75 in KORVEL_Cmd   procedure: DX_Store_Status"});
        // rmdir() removes only an empty folder, so this also shows that nothing was put into it.
        QVERIFY(QDir().rmdir(QStringLiteral("DX.DAT")));
    }

    void history_in_lower_case() {
        QVERIFY(Write_File(QStringLiteral("dx.dat"), Old_Records(1)));
        qint32 counter = 1;
        DX_Store_Status(1, 1.0, 1, counter);
        QCOMPARE(Read_File(QStringLiteral("dx.dat")).size(), 2 * Record_Size);
        // This needs a file system that tells upper from lower case, where the two names are two
        // files.
        QVERIFY(!QFile::exists(QStringLiteral("DX.DAT")));
        QFile::remove(QStringLiteral("dx.dat"));
    }
};

QTEST_GUILESS_MAIN(Tst_Status_History)
#include "tst_status_history.moc"
