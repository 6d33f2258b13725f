// The road of a period of mean values: the started program, its menu item "Mittelwerte", the
// picked period, the file chosen, and the simulated logger's records in the CSV file over
// loopback TCP.
#include "datafiles/dxmittelwert.h"
#include "mean_value_fixture.h"
#include "shell/status_history.h"
#include "support/debug_capture.h"
#include "support/service_hooks.h"
#include "support/test_files.h"

#include <QDateTimeEdit>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <cstring>
#include <memory>
#include <optional>

namespace {

constexpr int Mittelwerte = 6004;
constexpr int Messdaten = 6009;

// Day and month differ, so a swapped date order shows in the file: 05.03.2024 with options 0 and
// 03/05/2024 with options 1.
const QDate Day(2024, 3, 5);
const QString All_Read = QStringLiteral("Alle verfügbaren Daten wurden gelesen!");

QString Label_Text(Form* form, const char* name) {
    return form->Control<QLabel>(QString::fromLatin1(name))->text();
}

// Gives the text colour, a space and the background colour, both as QColor::name() writes them
// (#rrggbb in lower case), so that one string compare checks the pair. The three constants below
// follow the same order.
QString Label_Colours(Form* form, const char* name) {
    const QPalette palette = form->Control<QLabel>(QString::fromLatin1(name))->palette();
    return palette.color(QPalette::WindowText).name() + QLatin1Char(' ') +
           palette.color(QPalette::Window).name();
}

const QString Yellow_On_Red = QStringLiteral("#ffff00 #800000");
const QString Black_On_Green = QStringLiteral("#000000 #80ff80");
const QString Black_On_Yellow = QStringLiteral("#000000 #fcfed3");

// Sets the dates only. The times of day sit in controls of their own, dtpStartTime and dtpEndTime,
// and keep what the window gave them, so the same day twice means that whole day.
void Pick_Days(Form* form, const QDate& start, const QDate& end) {
    form->Control<QDateTimeEdit>("dtpStartDate")->setDate(start);
    form->Control<QDateTimeEdit>("dtpEndDate")->setDate(end);
}

// The click runs the whole export; messages are dispatched at its own points and before the
// link's requests.
void Request(Form* form) {
    // click() returns only after the button's handler has run, so a caller may read the labels and
    // the file in the next statement. Whatever should happen during the export has to be armed
    // before this call.
    form->Control<QPushButton>("cmdRequest")->click();
}

// Runs at the first dispatch of messages after the export took its first record (the progress
// shows its time), not at the checks' requests before it.
void At_First_Record(Form* form, const std::function<void()>& step) {
    // The form owns the timer and is also the context of the connection, so the watch cannot
    // outlive the window whose label it reads.
    auto* watch = new QTimer(form);
    QObject::connect(watch, &QTimer::timeout, form, [form, watch, step] {
        // An empty label means no record has been taken yet, and the timer simply fires again. In
        // a reading that never shows a record the step does not run at all.
        if (Label_Text(form, "lblProgress").isEmpty())
            return;
        // Stopped before the step, since the step may dispatch messages itself, as a second
        // Request does, and the watch would then run it again.
        watch->stop();
        step();
    });
    // An interval of 0 makes the timer due at each pass of the event loop, so the step comes at
    // the first dispatch after the label has filled and not some milliseconds later.
    watch->start(0);
}

// The expected file of the simulator's default records k = 0 .. count - 1 from 00:00 of Day.
QByteArray Default_Day_File(int count) {
    // The station line ends in the two CSV options, here 0 and 0, and the title line follows. A
    // quote inside a title is doubled, and the comma in "Druck;hPa,abs" is held by the quotes
    // around the title.
    QByteArray file = "SIM | 0007 | 0 | 0\r\n\"Datum\",\"Zeit\",\"Temp\",\"Temp Min.\",\"Temp "
                      "Max.\",\"Feuchte \"\"rel\"\"\",\"Feuchte \"\"rel\"\" Min.\",\"Feuchte "
                      "\"\"rel\"\" Max.\",\"Druck;hPa,abs\",\"Druck;hPa,abs Min.\",\"Druck;hPa,abs "
                      "Max.\"\r\n";
    for (int k = 0; k < count; ++k) {
        // Serial dates count in days, so ten minutes are 10.0 / 1440. For k = 3 the record lies at
        // 00:30.
        const double t = Date_Serial(2024, 3, 5) + k * 10.0 / 1440;
        QString line = QLatin1Char('"') + Format_Date24(t, QStringLiteral("DD.MM.YYYY")) +
                       QStringLiteral("\",\"") + Format_Date24(t, QStringLiteral("HH:NN:SS")) +
                       QLatin1Char('"');
        // Each of the three columns gives its mean, then one less as minimum and one more as
        // maximum. For k = 3 the line goes on with 13,12,14,23,22,24,33,32,34.
        for (const int mean : {10 + k, 20 + k, 30 + k})
            for (const int value : {mean, mean - 1, mean + 1})
                line += QLatin1Char(',') + QString::number(value);
        // Each line, the last one too, ends in CR LF, so the compare of bytes also covers the end
        // of the file.
        file += line.toLatin1() + "\r\n";
    }
    return file;
}

// Three stored records, read with the options into MW.CSV of the program folder.
bool Export_Records(Program_With_Logger& program, const CSV_Format& options) {
    // A command holds the time, the status word and then the values. Two records share 10:10 but
    // differ in status and values, the one at 10:20:30 lies off the ten-minute grid, and values
    // left out are expected as 0 in the file.
    for (const char* record :
         {"2024-03-05T10:00 0 12.5 1 2 2.5 3 4 0.25 0.125 0.135", "2024-03-05T10:10 65 1 2 3",
          "2024-03-05T10:10 0 7 7 7", "2024-03-05T10:20:30 4 -0.25"}) {
        if (!program.Control(QStringLiteral("mean-record ") + QString::fromLatin1(record)))
            return false;
    }
    // The options are global to the program and stay set after this function returns; cleanup()
    // puts them back after the test.
    CSV_Options = options;
    // The hook has to live until Choose returns, because the file dialog is asked for during the
    // click inside it. Its one queued answer serves the one dialog expected.
    File_Dialog_Hook files;
    files.answers.enqueue(program.start.File(QStringLiteral("MW.CSV")));
    // An empty problem text means that the window was opened and driven without a fault. What the
    // export wrote is left for the caller to check.
    return program
        .Choose(Mittelwerte,
                [](Form* form) {
                    Pick_Days(form, Day, Day);
                    Request(form);
                })
        .problem.isEmpty();
}

// What the CSV reader check makes of the file: its JSON, or an empty object when it failed;
// exit 3 is a missing spreadsheet program.
QJsonObject Read_Back(const QString& file, QChar separator, const QString& spreadsheet_folder,
                      int& exit_code) {
    QStringList arguments{QStringLiteral(MEAN_CSV_CHECK), file, separator};
    if (!spreadsheet_folder.isEmpty())
        arguments << QStringLiteral("--spreadsheet") << spreadsheet_folder;
    QProcess check;
    check.start(QStringLiteral("python3"), arguments);
    // Three minutes leave room for a spreadsheet program to start. A python3 that does not start
    // ends here as well, and -1 keeps both cases apart from the exit codes of the check itself.
    if (!check.waitForFinished(180000)) {
        exit_code = -1;
        return {};
    }
    exit_code = check.exitCode();
    // Output that is not JSON gives a null document, and its object is empty, so callers compare
    // the exit code first and then look up values.
    return QJsonDocument::fromJson(check.readAllStandardOutput()).object();
}

// Gives the fields of one row as texts. A value that is not an array gives an empty list, and a
// field that is not a JSON string gives an empty text, so a number in the reader's output would
// not pass for its digits.
QStringList Strings(const QJsonValue& row) {
    QStringList fields;
    for (const QJsonValue& field : row.toArray())
        fields.append(field.toString());
    return fields;
}

} // namespace

// Each test starts a program of its own beside a simulated logger, configures it and drives a
// window through Choose, which hands the open form to the callback. A failed check inside a
// callback leaves only the callback, so most results are copied out and compared after the dialog
// has ended.
class Tst_Mean_Value_Road : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, also after a failed one.
    // Without it the options of one test would change the file that a later one expects with 0 and
    // 0.
    void cleanup() { CSV_Options = CSV_Format{0, 0}; }

    // The default times of a day: every record of the day, the first at midnight written as
    // the end of the day before, the green end text and the result line.
    void a_default_day_byte_for_byte() {
        // 200 records at ten minutes run on past the end of the day. Only the first 144, 00:00 to
        // 23:50, belong to it, so a reading that misses the end of the period shows as extra
        // lines.
        Program_With_Logger program({"--mean-period", "2024-03-05T00:00 200"});
        QVERIFY(program.ok());
        QVERIFY(Configure(program));
        File_Dialog_Hook files;
        files.answers.enqueue(program.start.File(QStringLiteral("MW.CSV")));
        QString progress, colours, result, target;
        bool closed = false;
        VERIFY_DIALOG(program.Choose(Mittelwerte, [&](Form* form) {
            QCOMPARE(form->Control<QDateTimeEdit>("dtpStartTime")->time(), QTime(0, 0));
            QCOMPARE(form->Control<QDateTimeEdit>("dtpEndTime")->time(), QTime(23, 59, 59));
            QVERIFY(!form->Control<QDateTimeEdit>("dtpEndTime")->isEnabled());
            Pick_Days(form, Day, Day);
            Request(form);
            // The labels are read before the click on cmdClose, after which the form no longer
            // exists.
            progress = Label_Text(form, "lblProgress");
            colours = Label_Colours(form, "lblProgress");
            result = Label_Text(form, "lblResult");
            target = Label_Text(form, "lblTarget");
            QCOMPARE(Mean_Export_Running, 0);
            form->Control<QPushButton>("cmdClose")->click();
            closed = !Form_Exists(form);
        }));
        COMPARE_BYTES(Read_File(program.start.File(QStringLiteral("MW.CSV"))),
                      Default_Day_File(144));
        QCOMPARE(progress, All_Read);
        QCOMPARE(colours, Black_On_Green);
        QVERIFY2(QRegularExpression(QStringLiteral("^ \\d\\d:\\d\\d:\\d\\d    145 Records$"))
                     .match(result)
                     .hasMatch(),
                 qPrintable(result));
        QCOMPARE(target, program.start.File(QStringLiteral("MW.CSV")));
        QVERIFY(closed);
        QCOMPARE(files.requests.size(), 1);
        QCOMPARE(files.requests.front().title, QStringLiteral("KORVEL  CSV"));
        // The chosen file is remembered in the workplace record. Its text is padded with spaces,
        // hence trimmed().
        QCOMPARE(Get_Text(ArbeitsplatzRecord.Mean_CSV_FileName).trimmed(),
                 program.start.File(QStringLiteral("MW.CSV")));
        // Only the opening requests are compared here; the many that fetch the rest of the day are
        // left out. The full sequences are checked in endings().
        QCOMPARE(program.Codes().mid(0, 3), QList<int>({24, 22, 17}));
        QVERIFY(Flags_Cleared());
    }

    // The other CSV options, values with their decimals, status words with their markers and
    // history entries, and a stored record that repeats a time with other values: written too.
    void options_statuses_and_a_repeated_record() {
        // A period of 0 records leaves the logger with just the records that Export_Records gives
        // it.
        Program_With_Logger program({"--mean-period", "2024-03-05T00:00 0"});
        QVERIFY(program.ok());
        QVERIFY(Configure(program));
        QVERIFY(Export_Records(program, CSV_Format{1, 1}));
        // Options 1 and 1 give a semicolon, a decimal comma and month before day. Ties go to the
        // even digit and a leading zero is dropped: 2.5 becomes 2, 0.125 becomes ,12, 0.135
        // becomes ,14 and -0.25 becomes -,2. Status 65 replaces all nine values by the marker
        // 99999912, while status 4 leaves them as they are.
        COMPARE_BYTES(
            Read_File(program.start.File(QStringLiteral("MW.CSV"))),
            QByteArray("SIM | 0007 | 1 | 1\r\n"
                       "\"Datum\";\"Zeit\";\"Temp\";\"Temp Min.\";\"Temp Max.\";\"Feuchte "
                       "\"\"rel\"\"\";\"Feuchte \"\"rel\"\" Min.\";\"Feuchte \"\"rel\"\" "
                       "Max.\";\"Druck;hPa,abs\";\"Druck;hPa,abs Min.\";\"Druck;hPa,abs Max.\"\r\n"
                       "\"03/05/2024\";\"10:00:00\";12,5;1;2;2;3;4;,25;,12;,14\r\n"
                       "\"03/05/2024\";\"10:10:00\";99999912;99999912;99999912;99999912;99999912;"
                       "99999912;99999912;99999912;99999912\r\n"
                       "\"03/05/2024\";\"10:10:00\";7;7;7;0;0;0;0;0;0\r\n"
                       "\"03/05/2024\";\"10:20:30\";-,2;0;0;0;0;0;0;0;0\r\n"));
        const QByteArray history =
            Read_File(program.start.File(QString::fromLatin1(Status_History_File)));
        // Two entries for four records: the ones with status 0 leave none. The size is checked
        // first because the memcpy below reads exactly two entries from the buffer.
        QCOMPARE(history.size(), qsizetype(2 * sizeof(StatusHistoryRecord)));
        StatusHistoryRecord entries[2];
        std::memcpy(entries, history.constData(), sizeof entries);
        QCOMPARE(qint32(entries[0].Status), 65);
        QCOMPARE(qint32(entries[0].Erster_Eintrag), 1);
        QCOMPARE(qint32(entries[1].Status), 4);
        QCOMPARE(qint32(entries[1].Erster_Eintrag), 0);
        QCOMPARE(Format_Date(entries[1].Zeit, QStringLiteral("HH:NN:SS")),
                 QStringLiteral("10:20:30"));
    }

    // How a reading ends that does not reach the end of the data: the logger's code, a lost
    // request, a logger that stops answering, Close, and a file that takes no bytes.
    void endings_data() {
        QTest::addColumn<QStringList>("sim_options");
        QTest::addColumn<QString>("at_first_record"); // a control line, or "close"
        QTest::addColumn<QString>("file");            // empty: MW.CSV in the program folder
        QTest::addColumn<QString>("progress");
        QTest::addColumn<QString>("colours");
        // Number of record lines expected in the file, not counting the station line and the
        // titles; -1 stands for a target that cannot be read back.
        QTest::addColumn<int>("lines");
        QTest::addColumn<QList<int>>("codes"); // the requests after the checks (24, 22)

        // Six records, 10:00 to 10:50. A whole reading takes one request 17, which brings the
        // first record, five requests 18 for the others and one more 18 that finds the end.
        const QStringList day = {"--mean-period", "2024-03-05T10:00 6"};
        // "4 6" makes the logger answer with code 6 after four records: 17 and three 18s bring the
        // four lines, and the fourth 18 gets the code.
        QTest::newRow("code 6 in the middle")
            << QStringList{"--mean-period", "2024-03-05T10:00 6", "--mean-code", "4 6"} << QString()
            << QString() << QStringLiteral("Copmact Flash Karte wurde gewechselt!") << Yellow_On_Red
            << 4 << QList<int>{17, 18, 18, 18, 18};
        // The code reply 17 00 carries no record: no line the logger never sent, and a reading
        // that ends as after a lost reply.
        QTest::newRow("17 00 at the start")
            << QStringList{"--mean-period", "2024-03-05T10:00 6", "--mean-code", "0 0"} << QString()
            << QString() << QString() << Black_On_Yellow << 0 << QList<int>{17};
        // After the code the reading starts over with 17 and 18 and then gives up. The label keeps
        // the time of the fourth record, 10:30, and the four lines stay in the file.
        QTest::newRow("17 00 in the middle")
            << QStringList{"--mean-period", "2024-03-05T10:00 6", "--mean-code", "4 0"} << QString()
            << QString() << QStringLiteral("05.03.2024     10:30:00") << Black_On_Yellow << 4
            << QList<int>{17, 18, 18, 18, 18, 17, 18};
        // The first 18 gets no reply, so the reading begins again with 17. Six 18s follow it, as
        // many as a whole reading takes, and still the file must hold six lines and not seven.
        QTest::newRow("a lost request: no gap, no duplicate")
            << day << QStringLiteral("fault no-reply") << QString() << All_Read << Black_On_Green
            << 6 << QList<int>{17, 18, 17, 18, 18, 18, 18, 18, 18};
        // Here the repeated 17 stays unanswered too, and the reading ends with the one record it
        // had.
        QTest::newRow("a logger that stops answering")
            << day << QStringLiteral("fault no-reply:20") << QString()
            << QStringLiteral("05.03.2024     10:00:00") << Black_On_Yellow << 1
            << QList<int>{17, 18, 17};
        // The click comes while the first record is being handled, so no 18 goes out any more. It
        // ends the export only; the window must still be open afterwards.
        QTest::newRow("Close") << day << QStringLiteral("close") << QString()
                               << QStringLiteral("Abbruch durch Anwender!") << Yellow_On_Red << 1
                               << QList<int>{17};
        // A second click during the export must change nothing: the requests are those of one
        // reading, and the file dialog is asked for once.
        QTest::newRow("Abruf again: nothing more starts")
            << day << QStringLiteral("request") << QString() << All_Read << Black_On_Green << 6
            << QList<int>{17, 18, 18, 18, 18, 18, 18};
        // On Linux /dev/full can be opened, but each write to it fails for lack of space. The
        // failure has to show before any record is asked for, so no code follows 24 and 22.
        QTest::newRow("a target that takes no bytes")
            << day << QString() << QStringLiteral("/dev/full")
            << QStringLiteral("Die CSV-Datei konnte nicht geschrieben werden!") << Yellow_On_Red
            << -1 << QList<int>{};
    }
    void endings() {
        QFETCH(QStringList, sim_options);
        QFETCH(QString, at_first_record);
        QFETCH(QString, file);
        QFETCH(QString, progress);
        QFETCH(QString, colours);
        QFETCH(int, lines);
        QFETCH(QList<int>, codes);
        if (file == QLatin1String("/dev/full") && !QFile::exists(file))
            QSKIP("no /dev/full here");

        Program_With_Logger program(sim_options);
        QVERIFY(program.ok());
        QVERIFY(Configure(program));
        const QString target = file.isEmpty() ? program.start.File(QStringLiteral("MW.CSV")) : file;
        File_Dialog_Hook files;
        files.answers.enqueue(target);
        // Unanswered requests wait for the TCP time-out, on a faster clock.
        std::optional<Fast_Clock> fast;
        // Only the rows with a fault wait for time-outs, so the others keep the normal clock. The
        // optional holds the fast clock until the test returns, past the whole export.
        if (at_first_record.startsWith(QLatin1String("fault")))
            fast.emplace(40);
        Debug_Capture debug;
        bool open_after_export = false;
        bool closed = false;
        QString shown, shown_colours;
        VERIFY_DIALOG(program.Choose(Mittelwerte, [&](Form* form) {
            Pick_Days(form, Day, Day);
            // The step is armed before Request, which does not return until the export is over.
            // The lambda that captures by reference may do so because it runs within that call,
            // while the test's variables still exist.
            if (at_first_record == QLatin1String("close"))
                At_First_Record(form, [form] { form->Control<QPushButton>("cmdClose")->click(); });
            else if (at_first_record == QLatin1String("request"))
                At_First_Record(form, [form] { Request(form); });
            else if (!at_first_record.isEmpty())
                At_First_Record(form, [&] { QVERIFY(program.Control(at_first_record)); });
            Request(form);
            // Read before the next click on cmdClose, which must find no export running and
            // therefore closes the window.
            open_after_export = Form_Exists(form);
            shown = Label_Text(form, "lblProgress");
            shown_colours = Label_Colours(form, "lblProgress");
            form->Control<QPushButton>("cmdClose")->click();
            closed = !Form_Exists(form);
        }));
        QVERIFY(open_after_export);
        QVERIFY(closed);
        QCOMPARE(shown, progress);
        QCOMPARE(shown_colours, colours);
        if (lines >= 0) {
            // Skips the station line and the titles and takes one piece more than the expected
            // lines. With 4 lines that is 5 pieces, and the last must be the empty rest after the
            // final line feed; a fifth record would stand there instead.
            const QList<QByteArray> written = Read_File(target).split('\n').mid(2, lines + 1);
            QCOMPARE(written.size(), lines + 1);
            QCOMPARE(written.back(), QByteArray());
            // Record k lies at 10:k0, so k = 3 must begin with "05.03.2024","10:30:00". This finds
            // a gap, a repeat or a wrong order among the lines.
            for (int k = 0; k < lines; ++k)
                QVERIFY2(written[k].startsWith("\"05.03.2024\",\"" + QByteArray::number(10) + ":" +
                                               QByteArray::number(k) + "0:00\""),
                         written[k].constData());
        } else {
            // The file cannot be counted here, so the test asks for the trace of the failed write
            // instead: exactly one debug line that names the procedure.
            QCOMPARE(debug.lines.filter(QStringLiteral("procedure: Do_MittelWert")).size(), 1);
        }
        // Compares the complete list of requests, so a repeated or additional one fails the row
        // even when the file is right.
        QCOMPARE(program.Codes(), QList<int>({24, 22}) + codes);
        QCOMPARE(files.requests.size(), 1);
        QVERIFY(Flags_Cleared());
        QCOMPARE(Mean_Export_Running, 0);
    }

    // At 10 minutes a period of 455 days may hold fewer records than a spreadsheet takes, one of
    // 456 days not; a start after the end is refused without a word.
    void the_length_of_a_period() {
        Program_With_Logger program;
        QVERIFY(program.ok());
        QVERIFY(Configure(program));
        File_Dialog_Hook files; // cancelled
        program.start.boxes.expect();
        VERIFY_DIALOG(program.Choose(Mittelwerte, [&](Form* form) {
            // Both days count, so 454 days on make 455 days, which at 144 records a day are 65520.
            // One day more makes 65664, and the limit lies between the two. That the file dialog
            // was asked for shows that the length was accepted.
            Pick_Days(form, Day, Day.addDays(454));
            Request(form);
            QCOMPARE(files.requests.size(), 1);
            QCOMPARE(program.start.boxes.boxes.size(), 0);
            Pick_Days(form, Day, Day.addDays(455));
            Request(form);
            QCOMPARE(files.requests.size(), 1);
            QCOMPARE(program.start.boxes.boxes.size(), 1);
            // The count of file dialogs stays at 1, so the reversed period ends before a file is
            // asked for.
            Pick_Days(form, Day.addDays(1), Day);
            Request(form);
            QCOMPARE(files.requests.size(), 1);
            QCOMPARE(Mean_Export_Running, 0);
        }));
        const Msg_Box_Request& box = program.start.boxes.boxes.front();
        QCOMPARE(box.text, QStringLiteral("Der von Ihnen ausgewählte Zeitraum \r\nkann mehr "
                                          "Datensätze enthalten als Excel verarbeiten kann.\r\n"
                                          "\r\nBitte wählen Sie einen kürzeren Zeitraum!\r\n"));
        QCOMPARE(box.icon, Msg_Icon::Error);
        // The first period ended at the cancelled dialog and the other two before it, so the
        // logger must not have been asked anything, not even the checks 24 and 22.
        QCOMPARE(program.Codes(), QList<int>());
    }

    // A name that cannot be created, or that the workplace record, in its code page, would give
    // back as another: the box, then the dialog again with the stored name, and no file made.
    void a_file_that_cannot_be_created_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("a folder that is missing") << "no/such/folder/MW.CSV";
        QTest::newRow("a letter outside the code page") << QStringLiteral("MW_\u0142.CSV");
    }
    void a_file_that_cannot_be_created() {
        QFETCH(QString, name);
        Program_With_Logger program;
        QVERIFY(program.ok());
        QVERIFY(Configure(program));
        // An empty name in the workplace becomes the default, saved as the window opens.
        Put_Text(ArbeitsplatzRecord.Mean_CSV_FileName, QString());
        GetSetArbeitsplatz(1);
        File_Dialog_Hook files;
        // Only the first dialog has an answer. The second finds the queue empty and counts as
        // cancelled, which ends the asking.
        files.answers.enqueue(program.start.File(name));
        program.start.boxes.expect();
        VERIFY_DIALOG(program.Choose(Mittelwerte, [&](Form* form) {
            Pick_Days(form, Day, Day);
            Request(form);
        }));
        QCOMPARE(files.requests.size(), 2);
        // Both dialogs must offer the default: the refused name is not taken over as the stored
        // one.
        QCOMPARE(files.requests[0].file_name, QStringLiteral("CF.CSV"));
        QCOMPARE(files.requests[1].file_name, QStringLiteral("CF.CSV"));
        // The name begins at byte 108 of the workplace file and is filled up with spaces, so the
        // two spaces also show that nothing of another name is left behind it.
        QCOMPARE(Read_File(program.start.File(QString::fromLatin1(Arbeitsplatz_File))).mid(108, 8),
                 QByteArray("CF.CSV  "));
        QCOMPARE(program.start.boxes.boxes.front().text,
                 QStringLiteral("Invalid file name | Could not create file"));
        QCOMPARE(program.Codes(), QList<int>());
        // The pattern covers the program folder, where a file under a changed spelling of the
        // second name would appear.
        QCOMPARE(QDir(program.start.File(QString())).entryList({QStringLiteral("MW*")}),
                 QStringList());
    }

    // A CSV reader splits both layouts into the same fields: labels with a quote or a separator
    // in them stay whole, values keep their texts.
    void a_csv_reader_finds_the_same_fields_data() {
        QTest::addColumn<int>("options");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("last");
        // The expected fields are the texts as they stand in the file, so decimal sign and date
        // order differ between the two rows while the number of fields, eleven, is the same.
        QTest::newRow("point and comma")
            << 0 << "," << QStringList{"05.03.2024", "10:00:00", "12.5", "1",   "2",  "2",
                                       "3",          "4",        ".25",  ".12", ".14"}
            << QStringList{"05.03.2024", "10:20:30", "-.2", "0", "0", "0", "0", "0", "0", "0", "0"};
        QTest::newRow("comma and semicolon")
            << 1 << ";" << QStringList{"03/05/2024", "10:00:00", "12,5", "1",   "2",  "2",
                                       "3",          "4",        ",25",  ",12", ",14"}
            << QStringList{"03/05/2024", "10:20:30", "-,2", "0", "0", "0", "0", "0", "0", "0", "0"};
    }
    void a_csv_reader_finds_the_same_fields() {
        QFETCH(int, options);
        QFETCH(QString, separator);
        QFETCH(QStringList, first);
        QFETCH(QStringList, last);
        if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
            QSKIP("python3 is not installed: the CSV reader check cannot run");
        Program_With_Logger program({"--mean-period", "2024-03-05T00:00 0"});
        QVERIFY(program.ok());
        QVERIFY(Configure(program));
        QVERIFY(Export_Records(program, CSV_Format{options, options}));

        int exit_code = 0;
        // The empty folder leaves out the --spreadsheet argument, so this check needs python3
        // alone.
        const QJsonObject found = Read_Back(program.start.File(QStringLiteral("MW.CSV")),
                                            separator.front(), QString(), exit_code);
        QCOMPARE(exit_code, 0);
        QCOMPARE(found.value("station").toString(),
                 QStringLiteral("SIM | 0007 | %1 | %1").arg(options));
        const QJsonArray rows = found.value("rows").toArray();
        // The titles and four records; the station line comes back apart from them, under
        // "station".
        QCOMPARE(rows.size(), 5);
        QStringList header{"Datum", "Zeit"};
        for (const QString& name : Short_Names)
            header << name << name + " Min." << name + " Max.";
        QCOMPARE(Strings(rows[0]), header);
        QCOMPARE(Strings(rows[1]), first);
        // Without date and time nine values remain, three for each of the three columns, and the
        // record with status 65 must give the marker in all of them.
        QCOMPARE(Strings(rows[2]).mid(2), QStringList(9, QStringLiteral("99999912")));
        QCOMPARE(Strings(rows[4]), last);
    }

    // The program's own viewer, opened from its menu on the file just exported: every title
    // whole, separators and quotes in it included, and every value under its title.
    void the_viewer_shows_the_same_fields_data() {
        QTest::addColumn<int>("options");
        QTest::addColumn<QString>("first");
        QTest::newRow("point and comma") << 0 << "05.03.2024|10:00:00|12.5|1|2|2|3|4|.25|.12|.14";
        // The viewer keeps the date text of the file but shows the values with a decimal point, so
        // 12,5 in the file is expected as 12.5 here.
        QTest::newRow("comma and semicolon")
            << 1 << "03/05/2024|10:00:00|12.5|1|2|2|3|4|.25|.12|.14";
    }
    void the_viewer_shows_the_same_fields() {
        QFETCH(int, options);
        QFETCH(QString, first);
        Program_With_Logger program({"--mean-period", "2024-03-05T00:00 0"});
        QVERIFY(program.ok());
        QVERIFY(Configure(program));
        QVERIFY(Export_Records(program, CSV_Format{options, options}));
        File_Dialog_Hook files;
        files.answers.enqueue(program.start.File(QStringLiteral("MW.CSV")));
        QStringList titles;
        QString shown;
        VERIFY_DIALOG(program.Choose(Messdaten, [&](Form* form) {
            // The viewer may ask for its file only after the window is up, so this keeps the event
            // loop running until it has. The model is read after that.
            QTRY_COMPARE(files.requests.size(), 1);
            const QAbstractItemModel* model = form->Control<QTableView>("lvwData")->model();
            for (int column = 0; column < model->columnCount(); ++column)
                titles.append(model->headerData(column, Qt::Horizontal).toString());
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column)
                cells.append(model->index(0, column).data().toString());
            // Joined into one text, a value under a wrong title or a missing cell shows up in a
            // single compare with the row's expected string.
            shown = cells.join(u'|');
        }));
        QStringList header{"Datum", "Zeit"};
        for (const QString& name : Short_Names)
            header << name << name + " Min." << name + " Max.";
        QCOMPARE(titles, header);
        QCOMPARE(shown, first);
    }

    // A spreadsheet program's headless CSV import finds the same rows and columns.
    void a_spreadsheet_finds_the_same_rows_and_columns() {
        if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
            QSKIP("python3 is not installed: the CSV reader check cannot run");
        // A separate skip, so that the report tells which of the two programs is missing.
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
            QSKIP("soffice (libreoffice-calc-nogui) is not installed: the spreadsheet import is "
                  "not checked");
        Program_With_Logger program({"--mean-period", "2024-03-05T00:00 0"});
        QVERIFY(program.ok());
        QVERIFY(Configure(program));
        QVERIFY(Export_Records(program, CSV_Format{1, 1}));
        // The folder handed to the spreadsheet import is removed with this object at the end of
        // the test, so it must stay alive while Read_Back runs.
        const QTemporaryDir work;
        int exit_code = 0;
        const QJsonObject found = Read_Back(program.start.File(QStringLiteral("MW.CSV")),
                                            QLatin1Char(';'), work.path(), exit_code);
        QCOMPARE(exit_code, 0);
        QList<int> expected;
        // The plain CSV reader sets the measure: its number of fields in each row is what the
        // spreadsheet must find.
        for (const QJsonValue& row : found.value("rows").toArray())
            expected.append(static_cast<int>(row.toArray().size()));
        QList<int> sheet;
        for (const QJsonValue& fields : found.value("sheet").toArray())
            sheet.append(fields.toInt());
        // Comparing the lists checks the number of rows and, row by row, the number of columns. A
        // separator inside a title that split a cell would make the first count too large.
        QCOMPARE(sheet, expected);
    }
};

QTEST_MAIN(Tst_Mean_Value_Road)
#include "tst_mean_value_road.moc"
