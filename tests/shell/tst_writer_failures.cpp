// Every writer of settings, status history and stick files on a disk that refuses bytes beyond a
// limit: it reports the failure, never success, and the file it had stays as it was.
#include "platform/program_state.h"
#include "records/usb_stick_file.h"
#include "shell/settings_files.h"
#include "shell/status_history.h"
#include "support/debug_capture.h"
#include "support/env_var.h"
#include "support/test_files.h"

#include <QtTest>

#include <cstring>
#include <functional>

namespace {

// Runs each writer in turn against a file that already has content, under a size limit that its
// output does not fit into. Writers() is the table: the old bytes, the limit and a call that tells
// whether the failure was reported. The one test puts the old file in place, sets the limit, calls
// the writer and compares the file afterwards. Settings and history report through a fault line in
// the debug output, the stick writer through its return value.
constexpr qint64 History_Record = sizeof(StatusHistoryRecord);

// Copies the record's memory as it is, so it suits only plain records without pointers or Qt
// strings.
template <typename Record> QByteArray Bytes(const Record& record) {
    return QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
}

QByteArray History(qint64 count) {
    QByteArray bytes;
    for (qint64 n = 1; n <= count; ++n)
        bytes += Bytes(StatusHistoryRecord{45000.0 + double(n), qint32(n % 100), 7, 0});
    return bytes;
}

// The field is filled with spaces and gets no closing zero. The text must not be longer than the
// field, since nothing here checks it.
Arbeitsplatz Workplace(const char* power_socket) {
    Arbeitsplatz record = Arbeitsplatz_Defaults();
    std::memset(record.PowerSocket_IP, ' ', sizeof record.PowerSocket_IP);
    std::memcpy(record.PowerSocket_IP, power_socket, std::strlen(power_socket));
    return record;
}

// Runs a writer that reports through its fault line; whether it wrote one.
bool Fault_Line_After(const std::function<void()>& write, const char* procedure) {
    const Debug_Capture debug;
    write();
    return !debug.lines.filter(QStringLiteral("Runtime Error"))
                .filter(QLatin1String(procedure))
                .isEmpty();
}

void Store_Status() {
    qint32 counter = 0;
    DX_Store_Status(9, 46000.0, 1, counter);
}

struct Writer {
    const char* name;
    const char* file; // in the working folder, which is also the program folder and the stick
    QByteArray old;
    // In bytes. It must be smaller than what the writer wants to write, or nothing is refused.
    qint64 limit;
    // Writes; whether it reported the failure.
    std::function<bool()> reports_failure;
    // An appended record cut short may stay behind the old records: the next append
    // overwrites it.
    bool cut_record_may_follow = false;
};

const QList<Writer>& Writers() {
    // Built once and kept, so the reference to a row stays valid through the test. The append row
    // allows three records and half of a fourth, 70 bytes, so the new record is cut after 10.
    static const QList<Writer> writers{
        {.name = "workplace settings",
         .file = "KORVEL.WRK",
         .old = Bytes(Workplace("10.0.0.1")),
         .limit = sizeof(Arbeitsplatz) - 1,
         .reports_failure =
             [] {
                 // Differs from the old record in one digit, so a file that was overwritten after
                 // all would show.
                 ArbeitsplatzRecord = Workplace("10.0.0.2");
                 return Fault_Line_After([] { GetSetArbeitsplatz(1); }, "GetSetArbeitsplatz");
             }},
        {.name = "CSV options",
         .file = "KORVEL_CSV.CFG",
         .old = Bytes(CSV_Format{1, 1}) + "rest",
         .limit = 4,
         .reports_failure =
             [] {
                 // The old file holds 1 and 1, so new options in it would be noticed.
                 CSV_Options = {0, 0};
                 return Fault_Line_After([] { GetSetCSV(1); }, "GetSetCSV");
             }},
        {.name = "status history, append",
         .file = "DX.DAT",
         .old = History(3),
         .limit = 3 * History_Record + History_Record / 2,
         .reports_failure = [] { return Fault_Line_After(Store_Status, "DX_Store_Status"); },
         .cut_record_may_follow = true},
        {.name = "status history, trimmed",
         .file = "DX.DAT",
         .old = History(Status_History_Limit),
         .limit = 4096,
         .reports_failure = [] { return Fault_Line_After(Store_Status, "DX_Store_Status"); }},
        {.name = "stick file",
         .file = "korvel/korvel.cfg",
         .old = QByteArray("old configuration"),
         .limit = 4096,
         .reports_failure = [] { return !Write_Stick_File(QStringLiteral("E:"), {}); }},
    };
    return writers;
}

} // namespace

class Tst_Writer_Failures : public QObject {
    Q_OBJECT

private slots:
    void refused_bytes_leave_the_old_file_data() {
        QTest::addColumn<int>("row");
        for (int row = 0; row < Writers().size(); ++row)
            QTest::newRow(Writers()[row].name) << row;
    }
    void refused_bytes_leave_the_old_file() {
        QFETCH(int, row);
        const Writer& writer = Writers()[row];
        const Work_Folder work;
        // Makes the work folder drive E:, where the stick writer is sent.
        const Env_Var drives("KORVEL_DRIVES", QStringLiteral("E=") + work.path());
        Current_Language = QStringLiteral("DEUTSCH");
        const QString path = work.file(QLatin1String(writer.file));
        QVERIFY(Write_File(path, writer.old));

        bool reported = false;
        {
            // Set only after the old file is written, since the full history is itself larger than
            // its limit of 4096 bytes. It ends with the block, so the checks below run without it.
            const File_Size_Limit limit(writer.limit);
            if (!limit.ok())
                QSKIP("no file size limit on this platform");
            reported = writer.reports_failure();
        }

        QVERIFY(reported);
        const QByteArray now = Read_File(path);
        if (writer.cut_record_may_follow) {
            COMPARE_BYTES(now.left(writer.old.size()), writer.old);
            // Less than one whole record may follow the old ones, so a size of 70 bytes passes
            // after three records and 80 does not.
            QVERIFY(now.size() < writer.old.size() + History_Record);
        } else {
            COMPARE_BYTES(now, writer.old);
        }
        QVERIFY2(!QFile::exists(path + QStringLiteral(".NEW")),
                 "a half-written copy stayed behind");
    }
};

QTEST_GUILESS_MAIN(Tst_Writer_Failures)
#include "tst_writer_failures.moc"
