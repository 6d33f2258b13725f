// Recording instant values to CSV through a host form that has the recorder's buttons, with the
// loop's steps called as the UDP window's loop calls them. Read back by Python's csv module and,
// where installed, by the office suite's spreadsheet.
#include "forms/control_text.h"
#include "forms/form.h"
#include "live/live_slots.h"
#include "live/momentan_csv.h"
#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "platform/dates.h"
#include "shell/settings_files.h"
#include "shell/tst_start_fixture.h"
#include "support/debug_capture.h"
#include "support/service_hooks.h"
#include "support/test_files.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

class Recorder_Host : public Form {
public:
    Recorder_Host() : Form(nullptr, Window) {
        Build(this, Controls, Routes);
        Control("cmdStop")->setEnabled(false);
    }

private:
    void CMDSTART() { Momentan_CSV_Start(*this); }
    void CMDSTOP() { Momentan_CSV_Stop(*this); }

    static constexpr Form_Def Window{.form = "FIXRECORDER",
                                     .caption = "Momentanwerteversand UDP",
                                     .place = {0, 0, 300, 100},
                                     .section = ""};
    // clang-format off
    static constexpr Control_Def Controls[] = {
        {1000, "cmdStart", Kind::Button, "Start", {8, 8, 57, 24}},
        {1001, "cmdStop", Kind::Button, "Stop", {70, 8, 57, 24}},
        {1002, "lblRecordCount", Kind::Label, "", {140, 8, 124, 20}},
    };
    // clang-format on
    static constexpr Route<Recorder_Host> Routes[] = {
        {"cmdStart", Event::Clicked, &Recorder_Host::CMDSTART},
        {"cmdStop", Event::Clicked, &Recorder_Host::CMDSTOP},
    };
};

const QString Invalid_File = QStringLiteral("Invalid file name | Could not create file");

// A name with a quote, one with both separators and one beyond ASCII.
Live_Slots Slot_Table() {
    return {{.channel = 0, .decimals = 1, .unit = {}, .name = QStringLiteral("Temp \"A\"")},
            {.channel = 4, .decimals = 2, .unit = {}, .name = QStringLiteral("x,y;z")},
            {.channel = 30, .decimals = 0, .unit = {}, .name = QStringLiteral("T °C")}};
}

quint32 Moment() {
    return static_cast<quint32>(Date_To_Unix(Date_Serial_Time(2031, 5, 17, 13, 45, 10)));
}

// What the loop shows of one record, and the line it writes.
void Record(Momentan_Recording& recording, const Live_Slots& table, QWidget* count,
            std::initializer_list<double> values) {
    MomentanwertRecord record{};
    record.Zeit = Moment();
    int i = 0;
    for (const double value : values)
        record.Wert[i++] = value;
    Status_Flags last{};
    QStringList texts;
    Show_Record(table, record, last, -1, &texts);
    Momentan_CSV_Line(recording, record.Zeit, texts, count);
}

QJsonArray Python_Rows(const QString& path, const QString& separator) {
    QProcess python;
    python.start(
        QStringLiteral("python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import csv, json, sys\n"
                        "with open(sys.argv[1], encoding='cp1252', newline='') as f:\n"
                        "    print(json.dumps(list(csv.reader(f, delimiter=sys.argv[2]))))"),
         path, separator});
    if (!python.waitForFinished(-1) || python.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

QJsonArray Json(const QList<QStringList>& rows) {
    QJsonArray array;
    for (const QStringList& row : rows)
        array.append(QJsonArray::fromStringList(row));
    return array;
}

// The cells of the flat spreadsheet file: "float:12.5" for a number, the text otherwise.
QList<QStringList> Spreadsheet_Rows(const QString& fods) {
    QFile file(fods);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    QList<QStringList> rows;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("table-row")) {
            rows.append(QStringList());
        } else if (xml.name() == QLatin1String("table-cell") && !rows.isEmpty()) {
            const auto type = xml.attributes().value(QLatin1String("office:value-type"));
            const QString value = xml.attributes().value(QLatin1String("office:value")).toString();
            const QString text =
                xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
            if (type == QLatin1String("float"))
                rows.last().append(QStringLiteral("float:") + value);
            else if (!text.isEmpty())
                rows.last().append(text);
        }
    }
    while (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    return rows;
}

} // namespace

class Tst_Momentan_CSV : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        Current_Language = QStringLiteral("DEUTSCH");
        Init_Unix_Epoch();
    }
    void cleanup() { Momentan_CSV_End(); }

    // Both option pairs; the header comes from the loop's slot table even though the file
    // choice reloaded the workplace station; Stop and Start again leave one mark.
    void records_what_readers_get_back_data() {
        QTest::addColumn<qint32>("number_format");
        QTest::addColumn<qint32>("date_format");
        QTest::addColumn<QStringList>("data_row");
        QTest::newRow("point and comma, day first")
            << 0 << 0 << QStringList{"17.05.2031", "13:45:10", "12.5", "-3.25", "No-Data"};
        QTest::newRow("comma and semicolon, month first")
            << 1 << 1 << QStringList{"05/17/2031", "13:45:10", "12,5", "-3,25", "No-Data"};
    }
    void records_what_readers_get_back() {
        QFETCH(qint32, number_format);
        QFETCH(qint32, date_format);
        QFETCH(QStringList, data_row);
        Start_Home home;
        CSV_Options = {number_format, date_format};
        const QString path = home.File(QStringLiteral("werte.csv"));
        const QString second = home.File(QStringLiteral("zweite.csv"));
        File_Dialog_Hook dialog;
        dialog.answers << path << second;
        Msg_Box_Hook boxes;
        StationRecord station{};
        station.Kanal_Aktiv[0] = 1;
        Current_Station = station;
        const Live_Slots table = Slot_Table();

        Recorder_Host host;
        QWidget* count = host.Control("lblRecordCount");
        Momentan_Recording recording;
        host.Control<QPushButton>("cmdStart")->click();
        QCOMPARE(Record_State, 1);
        QCOMPARE(Current_Station.Kanal_Aktiv[0], 0); // the choice reloaded the workplace
        QCOMPARE(host.windowTitle(),
                 QStringLiteral("Momentanwerteversand UDP  |   Datenspeicherung: ") + path);
        QVERIFY(!host.Control("cmdStart")->isEnabled());
        Momentan_CSV_Transition(recording, table);
        QCOMPARE(Record_State, 3);
        Record(recording, table, count, {12.5, -3.25, 99999999});
        Record(recording, table, count, {12.5, -3.25, 99999999});
        QCOMPARE(Control_Text(count), QStringLiteral(" 2"));
        host.Control<QPushButton>("cmdStop")->click();
        QCOMPARE(host.windowTitle(), QStringLiteral("Momentanwerteversand UDP"));
        Momentan_CSV_Transition(recording, table);
        QCOMPARE(Record_State, -1);

        const QByteArray bytes = Read_File(path);
        QVERIFY(bytes.endsWith("\r\n"));
        QVERIFY(bytes.contains(To_Cp1252(QStringLiteral("\"T °C\""))));
        const QString separator = number_format == 0 ? QStringLiteral(",") : QStringLiteral(";");
        const QStringList header = {"Datum", "Zeit", "Temp \"A\"", "x,y;z", "T °C"};
        QCOMPARE(Python_Rows(path, separator), Json({header, data_row, data_row}));
        QCOMPARE(Trim_Blanks(Get_Text(ArbeitsplatzRecord.IPMomentan_CSV_FileName)), path);

        // Again: the new file's mark alone, the count from 1.
        host.Control<QPushButton>("cmdStart")->click();
        QCOMPARE(host.windowTitle(),
                 QStringLiteral("Momentanwerteversand UDP  |   Datenspeicherung: ") + second);
        QCOMPARE(dialog.requests.last().file_name, path); // offered the file chosen last
        Momentan_CSV_Transition(recording, table);
        Record(recording, table, count, {1, 2, 3});
        QCOMPARE(Control_Text(count), QStringLiteral(" 1"));
        QVERIFY(boxes.boxes.isEmpty());
    }

    // LibreOffice's spreadsheet, headless, under a decimal-comma locale: names come back as
    // written and "12,5" is the number 12.5.
    void spreadsheet_reads_the_numbers() {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty())
            QSKIP("soffice not found: install libreoffice-calc-nogui (scripts/setup lists it)");
        Start_Home home;
        CSV_Options = {1, 0};
        const QString path = home.File(QStringLiteral("werte.csv"));
        File_Dialog_Hook dialog;
        dialog.answers << path;
        const Live_Slots table = Slot_Table();
        Recorder_Host host;
        Momentan_Recording recording;
        host.Control<QPushButton>("cmdStart")->click();
        Momentan_CSV_Transition(recording, table);
        Record(recording, table, host.Control("lblRecordCount"), {12.5, -3.25, 99999999});
        Momentan_CSV_End();

        QTemporaryDir profile;
        QProcess office;
        office.setWorkingDirectory(home.File(QString()));
        office.start(soffice,
                     {QStringLiteral("-env:UserInstallation=file://") + profile.path(),
                      QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                      QStringLiteral("fods"), QStringLiteral("--infilter=CSV:59,34,1,1,,1031"),
                      QStringLiteral("--outdir"), home.File(QStringLiteral("out")), path});
        QVERIFY(office.waitForFinished(-1));
        const QList<QStringList> rows =
            Spreadsheet_Rows(home.File(QStringLiteral("out/werte.fods")));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0], QStringList({"Datum", "Zeit", "Temp \"A\"", "x,y;z", "T °C"}));
        QCOMPARE(rows[1].mid(2), QStringList({"float:12.5", "float:-3.25", "No-Data"}));
    }

    // A device that takes no bytes: every write fails, the count shows every line lost and none
    // written, each failure leaves its debug line.
    void failed_writes_are_counted_lost() {
        Start_Home home;
        File_Dialog_Hook dialog;
        dialog.answers << QStringLiteral("/dev/full");
        Debug_Capture debug;
        const Live_Slots table = Slot_Table();
        Recorder_Host host;
        QWidget* count = host.Control("lblRecordCount");
        Momentan_Recording recording;
        host.Control<QPushButton>("cmdStart")->click();
        QCOMPARE(Record_State, 1);
        Momentan_CSV_Transition(recording, table);
        Record(recording, table, count, {1, 2, 3});
        Record(recording, table, count, {1, 2, 3});
        QCOMPARE(recording.line_count, 0);
        QCOMPARE(Control_Text(count), QStringLiteral(" 0  verloren: 2"));
        // The header, then the header again before each line.
        QCOMPARE(debug.lines.count(QStringLiteral(
                     "***  Runtime Error : 57 in KORVEL_Cmd   procedure: Do_IPMomentanWert")),
                 3);
    }

    // A disk full for a while: the line that did not fit, half written, is taken back, the lines
    // that find no room leave their debug lines and stand lost beside the count, and once there
    // is room again the recording goes on with its next line; the file holds whole lines only.
    void a_full_disk_for_a_while() {
        Start_Home home;
        const QString path = home.File(QStringLiteral("werte.csv"));
        File_Dialog_Hook dialog;
        dialog.answers << path;
        const Live_Slots table = Slot_Table();
        Recorder_Host host;
        QWidget* count = host.Control("lblRecordCount");
        Momentan_Recording recording;
        host.Control<QPushButton>("cmdStart")->click();
        Momentan_CSV_Transition(recording, table);
        Record(recording, table, count, {1, 2, 3});
        const QByteArray before = Read_File(path);
        const QByteArray line = before.mid(before.indexOf("\r\n") + 2);
        Debug_Capture debug;
        {
            const File_Size_Limit full(before.size() + line.size() / 2);
            if (!full.ok())
                QSKIP("no file size limit on this platform");
            Record(recording, table, count, {1, 2, 3});
            Record(recording, table, count, {1, 2, 3});
        }
        QCOMPARE(debug.lines,
                 QStringList(2, QStringLiteral("***  Runtime Error : 57 in KORVEL_Cmd   procedure: "
                                               "Do_IPMomentanWert")));
        QCOMPARE(Control_Text(count), QStringLiteral(" 1  verloren: 2"));
        Record(recording, table, count, {1, 2, 3});
        Record(recording, table, count, {1, 2, 3});
        QCOMPARE(Control_Text(count), QStringLiteral(" 3  verloren: 2"));
        QCOMPARE(Record_State, 3);
        QVERIFY(host.windowTitle().contains(QStringLiteral("Datenspeicherung: ") + path));
        host.Control<QPushButton>("cmdStop")->click();
        Momentan_CSV_Transition(recording, table);
        COMPARE_BYTES(Read_File(path), before + line + line);
        QCOMPARE(debug.lines.size(), 2);
    }

    // The header finds no room and no record comes before Stop: the close tries it once more,
    // so that the file holds its header once there is room, and nothing was counted lost.
    void a_header_that_found_no_room_lands_at_the_stop() {
        Start_Home home;
        const QString path = home.File(QStringLiteral("werte.csv"));
        File_Dialog_Hook dialog;
        dialog.answers << path;
        const Live_Slots table = Slot_Table();
        Recorder_Host host;
        Momentan_Recording recording;
        host.Control<QPushButton>("cmdStart")->click();
        Debug_Capture debug;
        {
            const File_Size_Limit full(0);
            if (!full.ok())
                QSKIP("no file size limit on this platform");
            Momentan_CSV_Transition(recording, table);
        }
        QCOMPARE(debug.lines.size(), 1);
        QCOMPARE(Read_File(path), QByteArray());
        host.Control<QPushButton>("cmdStop")->click();
        Momentan_CSV_Transition(recording, table);
        QCOMPARE(Python_Rows(path, QStringLiteral(",")).size(), 1);
        QCOMPARE(Control_Text(host.Control("lblRecordCount")), QString());
        QCOMPARE(debug.lines.size(), 1);
    }

    // A file that cannot be created: the box, then the dialog again, until a usable file or
    // Cancel. The remembered file's folder is gone: box, cancel, idle without a mark.
    void unusable_files_data() {
        QTest::addColumn<bool>("then_usable");
        QTest::newRow("an invalid name, then a good one") << true;
        QTest::newRow("the remembered folder removed, then cancel") << false;
    }
    void unusable_files() {
        QFETCH(bool, then_usable);
        Start_Home home;
        const QString gone = home.File(QStringLiteral("weg/werte.csv"));
        Put_Text(ArbeitsplatzRecord.IPMomentan_CSV_FileName, gone);
        GetSetArbeitsplatz(1);
        File_Dialog_Hook dialog;
        const QString usable = home.File(QStringLiteral("gut.csv"));
        // A folder is no file name.
        dialog.answers << (then_usable ? home.File(QString()) : gone);
        if (then_usable)
            dialog.answers.append(usable);
        Msg_Box_Hook boxes;
        boxes.expect();
        Recorder_Host host;
        host.Control<QPushButton>("cmdStart")->click();

        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes.front().text, Invalid_File);
        QCOMPARE(boxes.boxes.front().caption, QStringLiteral("KORVEL_Cmd"));
        QCOMPARE(boxes.boxes.front().icon, Msg_Icon::Error);
        QCOMPARE(dialog.requests.size(), 2);
        QCOMPARE(dialog.requests.front().file_name, gone);
        QCOMPARE(dialog.requests.front().title, QStringLiteral("Momentanwerte  CSV"));
        // The filter takes the extension in any case.
        const QString filter = dialog.requests.front().filters.value(0);
        const QRegularExpression pattern(
            QRegularExpression::wildcardToRegularExpression(filter.section(u'(', 1).chopped(1)));
        for (const char* name : {"a.CSV", "b.csv", "c.Csv"})
            QVERIFY2(pattern.match(QLatin1String(name)).hasMatch(), name);
        QVERIFY(!pattern.match(QStringLiteral("d.txt")).hasMatch());
        QCOMPARE(Record_State, then_usable ? 1 : -1);
        QCOMPARE(host.windowTitle().count(QStringLiteral("  |")), then_usable ? 1 : 0);
        QCOMPARE(host.Control("cmdStart")->isEnabled(), !then_usable);
        QCOMPARE(host.Control("cmdStop")->isEnabled(), then_usable);
    }
};

QTEST_MAIN(Tst_Momentan_CSV)
#include "tst_momentan_csv.moc"
