// The reading of a period of mean values into a CSV file, against the logger simulator over
// loopback TCP: where it starts and ends, the logger's codes, lost and repeated records, a stop,
// a file that takes no more bytes, and the status history.
#include "datafiles/csv_table.h"
#include "datafiles/mean_export.h"
#include "forms/qt_translation.h"
#include "link/clock_commands.h"
#include "link/tst_station_fixture.h"
#include "platform/dates.h"
#include "platform/program_state.h"
#include "platform/value_format.h"
#include "shell/settings_files.h"
#include "shell/status_history.h"
#include "support/debug_capture.h"
#include "support/test_files.h"

#include <QtTest>
#include <functional>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

const QString Station_Line = QStringLiteral("SIM | 0007 | 0 | 0");

// Three channels with minimum and maximum, as the simulator starts.
Mean_Export_Request Request(double start, double end, const QString& file) {
    Mean_Export_Request request;
    request.start = start;
    request.end = end;
    request.minutes = 10;
    request.station_number = Sim_Address;
    for (const char* name : {"A", "B", "C"}) {
        const QString label = QString::fromLatin1(name);
        request.columns.push_back({label, 1});
        request.columns.push_back({label + QStringLiteral(" Min."), 1});
        request.columns.push_back({label + QStringLiteral(" Max."), 1});
    }
    request.station_line = Station_Line;
    request.header_line = Mean_Csv_Header_Line(request.columns, request.format);
    request.file_name = file;
    return request;
}

double Day(int day, int hour = 0, int minute = 0, int second = 0) {
    return Date_Serial_Time(2024, 3, day, hour, minute, second);
}

// The data lines of the file, without lines 1 and 2.
QStringList Data_Lines(const QString& file) {
    QStringList lines = QString::fromLatin1(Read_File(file)).split(QStringLiteral("\r\n"));
    if (lines.size() < 3 || lines.back() != QString())
        return {QStringLiteral("(not a whole file)")};
    lines.removeLast();
    return lines.mid(2);
}

// "05.03.2024 10:20" of each data line.
QStringList Times(const QStringList& lines) {
    QStringList times;
    for (const QString& line : lines)
        times.append(line.section(QLatin1Char(','), 0, 1)
                         .remove(QLatin1Char('"'))
                         .replace(QLatin1Char(','), QLatin1Char(' ')));
    return times;
}

// Every request the simulator received so far: a control round trip first, since its report of
// the requests comes on the same channel.
QList<int> Codes(Station_Sim& line) {
    line.control(QStringLiteral("slow-ms 5000"));
    return line.codes();
}

struct Run {
    Mean_Export_Result result;
    QList<double> taken;
    int pumps = 0;
};

Run Export(Station_Sim& line, const Mean_Export_Request& request,
           const std::function<void(int taken)>& on_record = {},
           const std::function<bool()>& aborted = {}) {
    Run run;
    const Mean_Export_Hooks hooks{
        .record_taken =
            [&](double t) {
                run.taken.append(t);
                if (on_record)
                    on_record(static_cast<int>(run.taken.size()));
            },
        .pump = [&] { ++run.pumps; },
        .aborted = aborted ? aborted : [] { return false; },
    };
    run.result = Run_Mean_Export(line.link, request, hooks);
    return run;
}

} // namespace

class Tst_Mean_Export : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Init_Unix_Epoch(); }
    void cleanup() { Abort_Flag = 0; }

    // A day whose records run on into the next: the first lies at midnight and is written as
    // the end of the day before; the first of the next day ends the reading, counted.
    void a_day_read_to_its_end() {
        Work_Folder folder;
        Station_Sim line({"--mean-period", "2024-03-05T00:00 200"});
        QVERIFY2(line.ok(), qPrintable(line.error()));
        const Run run = Export(line, Request(Day(5), Day(5, 23, 59, 59), folder.file("a.csv")));
        QCOMPARE(run.result.code, 4);
        QCOMPARE(run.result.records, 145);
        QVERIFY(!run.result.aborted && !run.result.write_failed);
        const QStringList lines = Data_Lines(folder.file("a.csv"));
        QCOMPARE(lines.size(), 144);
        QCOMPARE(lines.first(),
                 QStringLiteral("\"04.03.2024\",\"24:00:00\",10,9,11,20,19,21,30,29,31"));
        QCOMPARE(lines.last(),
                 QStringLiteral("\"05.03.2024\",\"23:50:00\",153,152,154,163,162,164,173,172,174"));
        QCOMPARE(QString::fromLatin1(Read_File(folder.file("a.csv")))
                     .section(QStringLiteral("\r\n"), 0, 1),
                 Station_Line +
                     QStringLiteral("\r\n\"Datum\",\"Zeit\",\"A\",\"A Min.\",\"A Max.\","
                                    "\"B\",\"B Min.\",\"B Max.\",\"C\",\"C Min.\",\"C Max.\""));
        // After the first record, then at every tenth count.
        QCOMPARE(run.pumps, 1 + 14);
        QCOMPARE(Codes(line).count(18), 144);
    }

    // The viewer's reader on what the writer wrote, with either option set: the titles are the
    // labels, separators and quotes in them included, and every cell is the written field without
    // quotes, with a decimal point and with a status code by its name.
    void the_viewer_reads_it_back_data() {
        QTest::addColumn<qint32>("number_format");
        QTest::addColumn<qint32>("date_format");
        QTest::newRow("point, day first") << 0 << 0;
        QTest::newRow("comma, month first") << 1 << 1;
    }
    void the_viewer_reads_it_back() {
        QFETCH(qint32, number_format);
        QFETCH(qint32, date_format);
        Work_Folder folder;
        Station_Sim line({"--mean-period", "2024-03-05T10:00 0", "--filled-channels", "1"});
        QVERIFY2(line.ok(), qPrintable(line.error()));
        for (const char* record : {"2024-03-05T10:00 0 12.5 -0.25 3", "2024-03-05T10:10 1 1 2 3",
                                   "2024-03-05T10:20 0 0.5 7.125 1e20"})
            QVERIFY(line.control(QStringLiteral("mean-record ") + QString::fromLatin1(record)));
        const CSV_Format options{number_format, date_format};
        Mean_Export_Request request = Request(Day(5, 10), Day(5, 23, 59, 59), folder.file("v.csv"));
        request.columns = {{QStringLiteral("T,Luft"), 1},
                           {QStringLiteral("Feuchte \"rel\""), 2},
                           {QStringLiteral("x\";\"y"), 0}};
        request.format = Mean_Csv_Format_Of(options);
        request.station_line = Mean_Csv_Station_Line(QStringLiteral("SIM"), Sim_Address, options);
        request.header_line = Mean_Csv_Header_Line(request.columns, request.format);
        QCOMPARE(Export(line, request).result.code, 4);

        const QByteArray bytes = Read_File(folder.file("v.csv"));
        const CSV_Table table = Read_CSV_Table(bytes);
        QCOMPARE(table.station_text, request.station_line);
        QStringList labels{"Datum", "Zeit"};
        for (const Mean_Column& column : request.columns)
            labels.append(column.label);
        QCOMPARE(table.titles, labels);
        const QChar separator = request.format.separator;
        QStringList written = QString::fromLatin1(bytes).split(QStringLiteral("\r\n")).mid(2);
        written.removeLast();
        QCOMPARE(table.Row_Count(), written.size());
        QCOMPARE(written.size(), 3);
        QVERIFY(
            written[0].contains(number_format ? QStringLiteral("12,5") : QStringLiteral("12.5")));
        for (qsizetype row = 0; row < written.size(); ++row) {
            const QStringList fields = written[row].split(separator);
            QCOMPARE(table.Field_Count(row), fields.size());
            for (qsizetype field = 0; field < fields.size(); ++field) {
                QString expected = fields[field];
                expected.remove(QLatin1Char('"')).replace(QLatin1Char(','), QLatin1Char('.'));
                // Status codes by their names, as the viewer shows them.
                if (field >= 2 && expected.toDouble() > 99999900) {
                    qint32 flag = 0;
                    expected = Messwert_Format(expected.toDouble(), 0, flag);
                }
                QCOMPARE(table.Cell(row, field), expected);
            }
        }
    }

    // The program's language sets Qt's locale; the file keeps every byte of its fixed formats.
    void the_same_bytes_in_every_language() {
        QByteArray files[2];
        const QString languages[2] = {QString(), QStringLiteral("DEUTSCH")};
        for (int run = 0; run < 2; ++run) {
            Load_Qt_Translation(languages[run]);
            Work_Folder folder;
            Station_Sim line({"--mean-period", "2024-03-05T10:00 0", "--filled-channels", "1"});
            QVERIFY2(line.ok(), qPrintable(line.error()));
            QVERIFY(line.control(QStringLiteral("mean-record 2024-03-05T10:00 0 1234.5 -0.25 3")));
            for (const CSV_Format options : {CSV_Format{0, 0}, CSV_Format{1, 1}}) {
                Mean_Export_Request request =
                    Request(Day(5, 10), Day(5, 23, 59, 59), folder.file("l.csv"));
                request.format = Mean_Csv_Format_Of(options);
                QCOMPARE(Export(line, request).result.code, 4);
                files[run] += Read_File(folder.file("l.csv"));
            }
        }
        Load_Qt_Translation(QString());
        QVERIFY(files[0].contains("\"05.03.2024\",\"10:00:00\",1234.5,"));
        QVERIFY(files[0].contains("\"03/05/2024\";\"10:00:00\";1234,5;"));
        QCOMPARE(files[1], files[0]);
    }

    void where_the_reading_starts_data() {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("asked");
        QTest::newRow("inside an hour: one interval back") << Day(5, 10, 30) << Day(5, 10, 20);
        QTest::newRow("a full hour stays") << Day(5, 10, 0) << Day(5, 10, 0);
        QTest::newRow("within hour 0 stays") << Day(5, 0, 30) << Day(5, 0, 30);
    }
    void where_the_reading_starts() {
        QFETCH(double, start);
        QFETCH(double, asked);
        Work_Folder folder;
        Station_Sim line({"--mean-period", "2024-03-05T00:00 80"});
        QVERIFY2(line.ok(), qPrintable(line.error()));
        Export(line, Request(start, Day(5, 11, 0, 59), folder.file("a.csv")));
        QCOMPARE(line.requests(1).first(), QByteArray(1, '\x11') + Date_To_SNAP_Time(asked));
    }

    // No record within the period: lines 1 and 2 only, nothing counted.
    void a_first_record_after_the_end() {
        Work_Folder folder;
        Station_Sim line({"--mean-period", "2024-03-06T00:10 5"});
        QVERIFY2(line.ok(), qPrintable(line.error()));
        const Run run = Export(line, Request(Day(5), Day(5, 23, 59, 59), folder.file("a.csv")));
        QCOMPARE(run.result.code, 4);
        QCOMPARE(run.result.records, 0);
        QCOMPARE(Data_Lines(folder.file("a.csv")), QStringList());
    }

    // The logger's code in the middle of the period ends the reading; the lines stay.
    void a_code_reply_mid_period() {
        Work_Folder folder;
        Station_Sim line({"--mean-period", "2024-03-05T00:00 50", "--mean-code", "5 6"});
        QVERIFY2(line.ok(), qPrintable(line.error()));
        const Run run = Export(line, Request(Day(5), Day(5, 23, 59, 59), folder.file("a.csv")));
        QCOMPARE(run.result.code, 6);
        QCOMPARE(run.result.records, 5);
        QCOMPARE(Data_Lines(folder.file("a.csv")).size(), 5);
    }

    // A logger clock set back twenty minutes stores the times again: every record is written in
    // the logger's order, and only one identical to the line just written is left out.
    void a_clock_set_back_keeps_every_record() {
        Work_Folder folder;
        Station_Sim line({"--mean-period", "2024-03-05T10:00 0", "--filled-channels", "1"});
        QVERIFY2(line.ok(), qPrintable(line.error()));
        for (const char* record :
             {"2024-03-05T10:00 0 1", "2024-03-05T10:10 0 2", "2024-03-05T10:20 0 3",
              "2024-03-05T10:00 0 4", "2024-03-05T10:10 0 5", "2024-03-05T10:10 0 5",
              "2024-03-05T10:10 4 5", "2024-03-05T10:20 0 6"})
            QVERIFY(line.control(QStringLiteral("mean-record ") + QString::fromLatin1(record)));
        Mean_Export_Request request = Request(Day(5, 10), Day(5, 23, 59, 59), folder.file("a.csv"));
        request.columns.resize(1);
        const Run run = Export(line, request);
        QCOMPARE(run.result.code, 4);
        QCOMPARE(run.result.records, 7);
        QCOMPARE(Data_Lines(folder.file("a.csv")),
                 QStringList({"\"05.03.2024\",\"10:00:00\",1", "\"05.03.2024\",\"10:10:00\",2",
                              "\"05.03.2024\",\"10:20:00\",3", "\"05.03.2024\",\"10:00:00\",4",
                              "\"05.03.2024\",\"10:10:00\",5", "\"05.03.2024\",\"10:10:00\",5",
                              "\"05.03.2024\",\"10:20:00\",6"}));
    }

    // A lost next request: the reading asks again for the last written time, leaves out the
    // record it gets again and goes on without a gap or a duplicate.
    void a_lost_request_resynchronises() {
        Work_Folder folder;
        Station_Sim line({"--mean-period", "2024-03-05T10:00 6"});
        QVERIFY2(line.ok(), qPrintable(line.error()));
        const Stepping_Clock clock(Sim_Clock_Step);
        const Run run = Export(line, Request(Day(5, 10), Day(5, 23, 59, 59), folder.file("a.csv")),
                               [&](int taken) {
                                   if (taken == 3)
                                       QVERIFY(line.control(QStringLiteral("fault no-reply")));
                               });
        QCOMPARE(run.result.code, 4);
        QCOMPARE(run.result.records, 6);
        QCOMPARE(
            Times(Data_Lines(folder.file("a.csv"))),
            QStringList({"05.03.2024 10:00:00", "05.03.2024 10:10:00", "05.03.2024 10:20:00",
                         "05.03.2024 10:30:00", "05.03.2024 10:40:00", "05.03.2024 10:50:00"}));
        QCOMPARE(Codes(line), QList<int>({17, 18, 18, 18, 17, 18, 18, 18, 18}));
    }

    // A logger that stops answering: one resynchronisation, then the reading ends with the
    // code it had, which shows no end text.
    void a_logger_that_stops_answering() {
        Work_Folder folder;
        Station_Sim line({"--mean-period", "2024-03-05T10:00 6"});
        QVERIFY2(line.ok(), qPrintable(line.error()));
        line.link.Retries = 0;
        const Stepping_Clock clock(Sim_Clock_Step);
        const Run run = Export(line, Request(Day(5, 10), Day(5, 23, 59, 59), folder.file("a.csv")),
                               [&](int taken) {
                                   if (taken == 2)
                                       QVERIFY(line.control(QStringLiteral("fault no-reply:20")));
                               });
        QCOMPARE(run.result.code, 0);
        QCOMPARE(run.result.records, 2);
        QCOMPARE(Data_Lines(folder.file("a.csv")).size(), 2);
    }

    // A stop is looked at before every request; the lines written stay.
    void a_stop_ends_before_the_next_request() {
        Work_Folder folder;
        Station_Sim line({"--mean-period", "2024-03-05T10:00 20"});
        QVERIFY2(line.ok(), qPrintable(line.error()));
        bool stop = false;
        const Run run = Export(
            line, Request(Day(5, 10), Day(5, 23, 59, 59), folder.file("a.csv")),
            [&](int taken) { stop = taken == 4; }, [&] { return stop; });
        QVERIFY(run.result.aborted);
        QCOMPARE(run.result.records, 4);
        QCOMPARE(Data_Lines(folder.file("a.csv")).size(), 4);
        QCOMPARE(Codes(line), QList<int>({17, 18, 18, 18}));
    }

    // The first file error ends the reading with the fault line; the lines written before it
    // stay, the one that did not fit is taken back whole, and no data line stands without both
    // lines of the header above it: a header cut short leaves none.
    void a_file_that_takes_no_more_bytes_data() {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<bool>("data");
        QTest::addColumn<QByteArray>("kept"); // the whole file, where it has no data line
        QTest::newRow("in the data lines") << qint64(300) << true << QByteArray();
        QTest::newRow("in the header")
            << qint64(Station_Line.size() + 2 + 10) << false << Station_Line.toLatin1() + "\r\n";
        QTest::newRow("no room at all") << qint64(0) << false << QByteArray();
    }
    void a_file_that_takes_no_more_bytes() {
        QFETCH(qint64, limit);
        QFETCH(bool, data);
        QFETCH(QByteArray, kept);
        Work_Folder folder;
        Station_Sim line({"--mean-period", "2024-03-05T10:00 20"});
        QVERIFY2(line.ok(), qPrintable(line.error()));
        Debug_Capture debug;
        Run run;
        {
            const File_Size_Limit full(limit);
            if (!full.ok())
                QSKIP("no file size limit on this platform");
            run = Export(line, Request(Day(5, 10), Day(5, 23, 59, 59), folder.file("a.csv")));
        }
        QVERIFY(run.result.write_failed);
        QVERIFY(run.result.records < 20);
        QCOMPARE(debug.lines.filter(QStringLiteral("procedure: Do_MittelWert")).size(), 1);
        const QByteArray written = Read_File(folder.file("a.csv"));
        QVERIFY(written.size() <= limit);
        if (!data) {
            COMPARE_BYTES(written, kept);
            QCOMPARE(run.result.records, 0);
            return;
        }
        QVERIFY(written.startsWith(Station_Line.toLatin1() + "\r\n\"Datum\""));
        QVERIFY(written.endsWith("\r\n"));
        QVERIFY(written.count("\r\n") > 2);
    }

    void a_file_that_cannot_be_created() {
        Work_Folder folder;
        Station_Sim line({"--mean-period", "2024-03-05T10:00 20"});
        QVERIFY2(line.ok(), qPrintable(line.error()));
        Debug_Capture debug;
        const Run run =
            Export(line, Request(Day(5, 10), Day(5, 23, 59, 59), folder.file("no/such/a.csv")));
        QVERIFY(run.result.write_failed);
        QCOMPARE(run.result.records, 0);
        QCOMPARE(Codes(line), QList<int>());
        const QStringList faults = debug.lines.filter(QStringLiteral("procedure: Do_MittelWert"));
        QCOMPARE(faults.size(), 1);
        QVERIFY(faults.first().startsWith(QStringLiteral("***  Runtime Error :")));
    }

    // A name that shares its bytes with another file: the other keeps them, the name gets a file
    // of its own with the lines.
    void a_name_of_another_file_takes_none_of_its_bytes() {
#ifndef Q_OS_UNIX
        QSKIP("hard links are made here as on Linux");
#else
        Work_Folder folder;
        Station_Sim line({"--mean-period", "2024-03-05T10:00 20"});
        QVERIFY2(line.ok(), qPrintable(line.error()));
        const QString other = folder.file("other.tdf");
        QVERIFY(Write_File(other, "the other's bytes"));
        QCOMPARE(::link(QFile::encodeName(other).constData(),
                        QFile::encodeName(folder.file("a.csv")).constData()),
                 0);
        const Run run = Export(line, Request(Day(5, 10), Day(5, 23, 59, 59), folder.file("a.csv")));
        QVERIFY(!run.result.write_failed);
        COMPARE_BYTES(Read_File(other), QByteArray("the other's bytes"));
        QCOMPARE(Data_Lines(folder.file("a.csv")).size(), 20);
#endif
    }

    // Every record with a status word goes into the history, the first of the run flagged.
    void status_words_go_into_the_history() {
        Work_Folder folder;
        Station_Sim line({"--mean-period", "2024-03-05T10:00 0", "--filled-channels", "1"});
        QVERIFY2(line.ok(), qPrintable(line.error()));
        for (const char* record : {"2024-03-05T10:00 0 1", "2024-03-05T10:10 65 2",
                                   "2024-03-05T10:20 0 3", "2024-03-05T10:30 4 4"})
            QVERIFY(line.control(QStringLiteral("mean-record ") + QString::fromLatin1(record)));
        Mean_Export_Request request = Request(Day(5, 10), Day(5, 23, 59, 59), folder.file("a.csv"));
        request.columns.resize(1);
        Export(line, request);
        QCOMPARE(
            Data_Lines(folder.file("a.csv")),
            QStringList({"\"05.03.2024\",\"10:00:00\",1", "\"05.03.2024\",\"10:10:00\",99999912",
                         "\"05.03.2024\",\"10:20:00\",3", "\"05.03.2024\",\"10:30:00\",4"}));
        const QByteArray history = Read_File(folder.file(Status_History_File));
        QCOMPARE(history.size(), qsizetype(2 * sizeof(StatusHistoryRecord)));
        StatusHistoryRecord entries[2];
        std::memcpy(entries, history.constData(), sizeof entries);
        const auto check = [](const StatusHistoryRecord& entry, double time, qint32 status,
                              qint32 first) {
            QCOMPARE(double(entry.Zeit), time);
            QCOMPARE(qint32(entry.Stationsnummer), qint32(Sim_Address));
            QCOMPARE(qint32(entry.Status), status);
            QCOMPARE(qint32(entry.Erster_Eintrag), first);
        };
        check(entries[0], Day(5, 10, 10), 65, 1);
        check(entries[1], Day(5, 10, 30), 4, 0);
    }
};

QTEST_GUILESS_MAIN(Tst_Mean_Export)
#include "tst_mean_export.moc"
