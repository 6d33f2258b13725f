// The CSV options and workplace files in a real program folder, the workplace station and modem
// from real data files, and the status line they show.
#include "shell/settings_files.h"
#include "shell/status_line.h"

#include "language_fixture.h"
#include "records/modem_record.h"
#include "records/tdf_access.h"
#include "records/tst_tdf_fixture.h"
#include "support/debug_capture.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// What the main window is told.
struct Main_Window_Hook {
    // One call of the status line service, with its arguments copied for later comparison.
    struct Line {
        QString text;
        Colour text_colour;
        Colour background;
    };
    // Both lists grow in the order of the calls, so their size tells how often the window was told
    // something. They are declared before the services: members are destroyed in reverse order, so
    // the lists outlive the functions that write to them.
    QList<Line> lines;
    QList<bool> ship;

    // The function holds a pointer to this hook, so the hook has to stay where it was made while
    // it is installed.
    Scoped_Service<Status_Line_Fn> status_line{
        Status_Line_Service(), [this](const QString& text, Colour text_colour, Colour background) {
            lines.append({text, text_colour, background});
        }};
    Scoped_Service<Ship_Picture_Fn> ship_picture{Ship_Picture_Service(),
                                                 [this](bool visible) { ship.append(visible); }};
};

// Yellow on dark red is the line without a station, black on light grey the one with a station.
constexpr Colour Yellow = RGB(255, 255, 0);
constexpr Colour Dark_Red = RGB(128, 0, 0);
constexpr Colour Light_Grey = RGB(212, 208, 200);

// The raw memory of a record, which is also its form on disk: the tests write these bytes as a
// file and compare whole records with them. The result is a copy, so a later change of the record
// does not reach it.
template <typename Record> QByteArray Bytes(const Record& record) {
    return QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
}

Arbeitsplatz Workplace(const QString& station, const QString& modem) {
    Arbeitsplatz record = Arbeitsplatz_Defaults();
    Put_Text(record.Station_Name, station);
    Put_Text(record.Modem_Name, modem);
    Put_Text(record.Mean_CSV_FileName, QStringLiteral("C:\\Daten\\CF.CSV"));
    Put_Text(record.PowerSocket_IP, QStringLiteral("10.0.0.7"));
    return record;
}

// Needs the open data files that init() provides. The station number 4711 is neither the default 0
// nor the mark 77, so a test can tell a loaded station from a reset or an untouched one.
void Store_Station(const QString& name, qint32 betriebsart) {
    StationRecord station{};
    Init_Station(station);
    Put_Text(station.Stationsname, name);
    station.Stationsnummer = 4711;
    station.Betriebsart = betriebsart;
    // Starting at -1 keeps a call that never sets the status from looking like a success.
    qint32 status = -1;
    TDF_Station(TDF_Insert, station, Key(name), status);
    QCOMPARE(status, 0);
}

void Store_Modem(const QString& name) {
    ModemRecord modem{};
    Init_Modem(modem);
    Put_Text(modem.Modemname, name);
    // 42 is neither the default 30 nor the mark 99, so it can only come from the stored modem.
    modem.Wahlpause = 42;
    qint32 status = -1;
    TDF_Modem(TDF_Insert, modem, Key(name, Modem_Key_Size), status);
    QCOMPARE(status, 0);
}

// Marks that show whether the current records were reset.
void Mark_Current_Records() {
    // These numbers are neither defaults nor stored values. If one of them is still there after a
    // call, the current record was not touched.
    Current_Station.Stationsnummer = 77;
    Current_Modem.Kommandopause = 99;
    Current_Modem.Wahlpause = 99;
}

// Since init() has set the marks, finding 0, 1 and 30 here proves a real reset and not merely that
// nothing was loaded.
void Verify_Current_Defaults() {
    QCOMPARE(Get_Text(Current_Station.Stationsname), QString(32, QLatin1Char(' ')));
    QCOMPARE(Current_Station.Stationsnummer, 0);
    QCOMPARE(Current_Modem.Kommandopause, 1);
    QCOMPARE(Current_Modem.Wahlpause, 30);
}

} // namespace

class Tst_Settings_Files : public QObject {
    Q_OBJECT

    std::unique_ptr<Work_Folder> home;
    // Declared after the folder, so that it is also destroyed before it.
    std::unique_ptr<Data_Store> store; // open local data files: every workplace call reads them

    QString Home_File(const char* name) const { return home->file(QLatin1String(name)); }

private slots:
    // This runs once, before the first init() overwrites the same records with its own values, so
    // it is the only place where their initial state can be seen.
    void initTestCase() {
        // Before any read the program-wide records hold their defaults.
        QCOMPARE(Bytes(ArbeitsplatzRecord), Bytes(Arbeitsplatz_Defaults()));
        QCOMPARE(CSV_Options.Number_Format, 0);
        QCOMPARE(CSV_Options.Date_Format, 0);
    }

    void init() {
        // The program folder and the current directory, fresh for each test.
        home = std::make_unique<Work_Folder>();
        Current_Language = QStringLiteral("DEUTSCH");
        // No test file holds a 5, so 5 afterwards means that the options were not read.
        CSV_Options = {5, 5};
        // "stale" has to vanish with every successful read; a test that still finds it has read
        // nothing.
        ArbeitsplatzRecord = Workplace(QStringLiteral("stale"), QStringLiteral("stale"));
        Mark_Current_Records();
        store = std::make_unique<Data_Store>(false);
        QVERIFY(store->open());
    }

    void cleanup() {
        // The reverse of init(): the data files are closed while their folder still exists.
        store.reset();
        home.reset();
    }

    void first_start() {
        Main_Window_Hook window;
        GetSetCSV(0);
        GetSetArbeitsplatz(0);

        // A missing options file is created at once with two zero numbers of 4 bytes each, which
        // makes 8 bytes.
        QCOMPARE(Read_File(Home_File("KORVEL_CSV.CFG")), QByteArray(8, '\0'));
        QCOMPARE(CSV_Options.Number_Format, 0);
        QCOMPARE(CSV_Options.Date_Format, 0);

        QVERIFY(QFile::exists(Home_File("KORVEL.WRK")));
        // The workplace file is treated differently: it is created but stays empty, and the
        // defaults exist only in memory.
        QCOMPARE(QFileInfo(Home_File("KORVEL.WRK")).size(), 0);
        QCOMPARE(Bytes(ArbeitsplatzRecord), Bytes(Arbeitsplatz_Defaults()));
        QCOMPARE(ArbeitsplatzRecord.Wrk_Marker, 1);
        QCOMPARE(Get_Text(ArbeitsplatzRecord.Station_Name), QString(64, QLatin1Char(' ')));
        QCOMPARE(Get_Text(ArbeitsplatzRecord.Drive_Letter), QStringLiteral("C:"));
        QCOMPARE(Get_Text(ArbeitsplatzRecord.PowerSocket_IP).trimmed(),
                 QStringLiteral("192.168.0.100"));

        // Only the workplace call reports to the window; reading the CSV options shows nothing.
        QCOMPARE(window.lines.size(), 1);
        QCOMPARE(window.lines[0].text, QStringLiteral("Keine Station angewählt!"));
        QCOMPARE(window.lines[0].text_colour, Yellow);
        QCOMPARE(window.lines[0].background, Dark_Red);
        QVERIFY(window.ship.isEmpty()); // the picture keeps its state
        Verify_Current_Defaults();
    }

    void csv_file_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("number_format");
        QTest::addColumn<int>("date_format");
        QTest::addColumn<QByteArray>("file_after");

        // Two 32-bit numbers with the low byte first: 02 00 00 00 is number format 2, 01 00 00 00
        // is date format 1.
        const QByteArray two_one = QByteArray::fromHex("0200000001000000");
        // 5 bytes are less than the 8 of a record, so nothing is taken from them and the file is
        // replaced by zeros.
        QTest::newRow("short file: 0, 0 written")
            << QByteArray("abcde") << 0 << 0 << QByteArray(8, '\0');
        QTest::newRow("another tool's 2") << two_one << 2 << 1 << two_one;
        // Only the first 8 bytes count, and reading a complete record does not write, so the tail
        // survives.
        QTest::newRow("longer file: the first record")
            << two_one + "tail" << 2 << 1 << two_one + "tail";
    }

    void csv_file() {
        QFETCH(QByteArray, file);
        QVERIFY(Write_File(Home_File("KORVEL_CSV.CFG"), file));
        GetSetCSV(0);
        QTEST(int(CSV_Options.Number_Format), "number_format");
        QTEST(int(CSV_Options.Date_Format), "date_format");
        QTEST(Read_File(Home_File("KORVEL_CSV.CFG")), "file_after");
    }

    void csv_meaning_data() {
        QTest::addColumn<int>("number_format");
        QTest::addColumn<int>("date_format");
        QTest::addColumn<QString>("signs"); // decimal sign, separator
        QTest::addColumn<QString>("mask");

        QTest::newRow("0, 0") << 0 << 0 << ".,"
                              << "DD.MM.YYYY";
        QTest::newRow("1, 1") << 1 << 1 << ",;"
                              << "MM/DD/YYYY";
        // Not only 1 selects the second form: 2 does so for both options, and the next row shows
        // the same for a number format of -1.
        QTest::newRow("2, 2 like 1") << 2 << 2 << ",;"
                                     << "MM/DD/YYYY";
        QTest::newRow("-1, 0") << -1 << 0 << ",;"
                               << "DD.MM.YYYY";
    }

    void csv_meaning() {
        QFETCH(int, number_format);
        QFETCH(int, date_format);
        const CSV_Format options{number_format, date_format};
        QTEST(QString(CSV_Decimal_Sign(options)) + CSV_Separator(options), "signs");
        QTEST(CSV_Date_Mask(options), "mask");
    }

    void csv_write_keeps_the_rest() {
        // The file is 4 bytes longer than the record: writing replaces the first 8 bytes and must
        // neither shorten the file nor touch the last 4.
        QVERIFY(Write_File(Home_File("KORVEL_CSV.CFG"), QByteArray(12, 'x')));
        CSV_Options = {1, 0};
        GetSetCSV(1);
        QCOMPARE(Read_File(Home_File("KORVEL_CSV.CFG")),
                 QByteArray::fromHex("0100000000000000") + "xxxx");
    }

    // A record has 637 bytes, so this file is one byte short. It is not used even in part: "Alpha"
    // must not reach the record. Unlike a short options file, it is not rewritten either.
    void workplace_of_636_bytes_is_left_alone() {
        const QByteArray file = Bytes(Workplace(QStringLiteral("Alpha"), QString())).left(636);
        QVERIFY(Write_File(Home_File("KORVEL.WRK"), file));
        Main_Window_Hook window;
        GetSetArbeitsplatz(0);
        QCOMPARE(Bytes(ArbeitsplatzRecord), Bytes(Arbeitsplatz_Defaults()));
        QCOMPARE(Read_File(Home_File("KORVEL.WRK")), file);
        QCOMPARE(window.lines.value(0).text, QStringLiteral("Keine Station angewählt!"));
    }

    void workplace_station_and_modem_data() {
        QTest::addColumn<qint32>("betriebsart");
        QTest::addColumn<bool>("ship");

        // The ship picture follows the station's Betriebsart: 2 and 3 show it, 1 hides it.
        QTest::newRow("standard 2Hz") << 1 << false;
        QTest::newRow("ship 1Hz") << 2 << true;
        QTest::newRow("ship 2Hz") << 3 << true;
    }

    void workplace_station_and_modem() {
        QFETCH(qint32, betriebsart);
        // 40 characters: the status line shows all, the key is the first 32.
        const QString name = QStringLiteral("Nordsee Plattform Alpha Bravo 12 Extra 8");
        // The stored name is "Nordsee Plattform Alpha Bravo 12", exactly 32 characters. The
        // workplace names the station with all 40, so it is found only if the lookup cuts the name
        // to the key length.
        Store_Station(name.left(32), betriebsart);
        Store_Modem(QStringLiteral("GSM Modem"));
        const Arbeitsplatz workplace = Workplace(name, QStringLiteral("GSM Modem"));
        QVERIFY(Write_File(Home_File("KORVEL.WRK"), Bytes(workplace)));

        Main_Window_Hook window;
        GetSetArbeitsplatz(0);

        QCOMPARE(Bytes(ArbeitsplatzRecord), Bytes(workplace));
        QCOMPARE(window.lines.size(), 1);
        QCOMPARE(window.lines[0].text, "Station:    " + name);
        QCOMPARE(window.lines[0].text_colour, Black);
        QCOMPARE(window.lines[0].background, Light_Grey);
        // The name fills all 32 characters of the field, so no trimming is needed here, unlike for
        // the modem below.
        QCOMPARE(Get_Text(Current_Station.Stationsname), name.left(32));
        QCOMPARE(Current_Station.Stationsnummer, 4711);
        QCOMPARE(Current_Station.Betriebsart, betriebsart);
        QTEST(window.ship.value(0), "ship");
        // value(0) gives false for an empty list too, so for the standard station only the size
        // proves that the picture was really switched off.
        QCOMPARE(window.ship.size(), 1);
        QCOMPARE(Get_Text(Current_Modem.Modemname).trimmed(), QStringLiteral("GSM Modem"));
        QCOMPARE(Current_Modem.Wahlpause, 42);
    }

    // The other station is stored as a ship. A lookup that settled for any record would show the
    // picture and bring in the number 4711.
    void workplace_station_not_stored() {
        Store_Station(QStringLiteral("Other"), 2);
        Store_Modem(QStringLiteral("GSM Modem"));
        QVERIFY(Write_File(Home_File("KORVEL.WRK"), Bytes(Workplace(QStringLiteral("  Gone  "),
                                                                    QStringLiteral("GSM Modem")))));

        Main_Window_Hook window;
        GetSetArbeitsplatz(0);

        // The blanks around the name in the file are not shown, and the name appears although no
        // such station is stored.
        QCOMPARE(window.lines.value(0).text, QStringLiteral("Station:    Gone"));
        // A named but unknown station hides the picture, whereas a blank name leaves it as it was,
        // as first_start() checks.
        QCOMPARE(window.ship, QList<bool>{false});
        QCOMPARE(Current_Station.Stationsnummer, 0);
        // The modem is looked up all the same.
        QCOMPARE(Current_Modem.Wahlpause, 42);
    }

    // The modem is stored and named in the workplace, yet without a station it is not looked up:
    // the defaults are expected, with a Wahlpause of 30 and not 42.
    void blank_station_leaves_the_modem() {
        Store_Modem(QStringLiteral("GSM Modem"));
        QVERIFY(Write_File(Home_File("KORVEL.WRK"),
                           Bytes(Workplace(QString(), QStringLiteral("GSM Modem")))));

        Main_Window_Hook window;
        GetSetArbeitsplatz(0);
        QCOMPARE(window.lines.value(0).text, QStringLiteral("Keine Station angewählt!"));
        Verify_Current_Defaults();
    }

    void missing_modem_keeps_its_defaults() {
        Store_Station(QStringLiteral("Alpha"), 0);
        QVERIFY(Write_File(Home_File("KORVEL.WRK"),
                           Bytes(Workplace(QStringLiteral("Alpha"), QStringLiteral("Nowhere")))));
        GetSetArbeitsplatz(0);
        QCOMPARE(Current_Station.Stationsnummer, 4711);
        // 30 and not the mark 99: the modem record is reset even though the lookup finds nothing
        // to put in it.
        QCOMPARE(Current_Modem.Wahlpause, 30);
    }

    void status_line_in_another_language_data() {
        QTest::addColumn<QString>("station");
        QTest::addColumn<QString>("text");

        // In the language file "_" stands for a blank and "|" for a line break, so
        // "No_station|chosen" becomes two lines.
        QTest::newRow("none") << ""
                              << "No station\r\nchosen";
        QTest::newRow("Alpha") << "Alpha"
                               << "Station: Alpha";
    }

    void status_line_in_another_language() {
        QFETCH(QString, station);
        // Replaces the German texts that the other tests rely on. The label ends in a single "_",
        // so one blank precedes the name here and not the four of the German line.
        Language_Fixture english(QStringLiteral("ENGLISH"),
                                 QStringLiteral("[DXMAIN]\nmsgText_1=No_station|chosen\n"
                                                "msgText_2=Station:_\n"));
        QVERIFY(Write_File(Home_File("KORVEL.WRK"), Bytes(Workplace(station, QString()))));
        Main_Window_Hook window;
        GetSetArbeitsplatz(0);
        QTEST(window.lines.value(0).text, "text");
    }

    void workplace_write_keeps_the_rest_and_reloads() {
        Store_Station(QStringLiteral("Alpha"), 3);
        // 700 bytes are the 637 of the record and 63 more, which must still be "x" after the
        // write.
        QVERIFY(Write_File(Home_File("KORVEL.WRK"), QByteArray(700, 'x')));
        ArbeitsplatzRecord = Workplace(QStringLiteral("Alpha"), QString());

        Main_Window_Hook window;
        // Writing also does what reading does afterwards: the station is looked up and the window
        // told, so a changed workplace takes effect at once.
        GetSetArbeitsplatz(1);

        const QByteArray file = Read_File(Home_File("KORVEL.WRK"));
        QCOMPARE(file.left(637), Bytes(ArbeitsplatzRecord));
        QCOMPARE(file.mid(637), QByteArray(63, 'x'));
        QCOMPARE(Current_Station.Betriebsart, 3);
        QCOMPARE(window.ship, QList<bool>{true});
        QCOMPARE(window.lines.value(0).text, QStringLiteral("Station:    Alpha"));
    }

    void files_that_cannot_be_opened() {
        // A folder with the name of the file makes every attempt to open it fail, whatever rights
        // the user has.
        QVERIFY(QDir(home->path()).mkdir(QStringLiteral("KORVEL_CSV.CFG")));
        QVERIFY(QDir(home->path()).mkdir(QStringLiteral("KORVEL.WRK")));
        const Arbeitsplatz in_memory = Workplace(QStringLiteral("Beta"), QString());
        ArbeitsplatzRecord = in_memory;
        Debug_Capture debug;
        Main_Window_Hook window;

        GetSetCSV(0);
        GetSetArbeitsplatz(0);
        GetSetArbeitsplatz(1);

        // One message for each of the three calls, in their order. Reading and writing the
        // workplace report the same text, so only the count tells them apart.
        QCOMPARE(
            debug.lines,
            QStringList({"***  Runtime Error : 75 in KORVEL_Cmd   procedure: GetSetCSV",
                         "***  Runtime Error : 75 in KORVEL_Cmd   procedure: GetSetArbeitsplatz",
                         "***  Runtime Error : 75 in KORVEL_Cmd   procedure: GetSetArbeitsplatz"}));
        // Still the 5 from init(): a failed read leaves the options alone and does not reset them
        // to 0.
        QCOMPARE(CSV_Options.Number_Format, 5);
        QCOMPARE(Bytes(ArbeitsplatzRecord), Bytes(in_memory));
        // The station is made current from the record in memory all the same.
        QCOMPARE(window.lines.size(), 2);
        // The failed write shows the line just as the failed read did. "Beta" is not stored, so
        // the station number below falls from the mark 77 to 0.
        QCOMPARE(window.lines[1].text, QStringLiteral("Station:    Beta"));
        QCOMPARE(Current_Station.Stationsnummer, 0);
    }

    void files_in_another_case() {
        QVERIFY(Write_File(Home_File("korvel_csv.cfg"), QByteArray::fromHex("0100000001000000")));
        QVERIFY(Write_File(Home_File("Korvel.wrk"),
                           Bytes(Workplace(QStringLiteral("Gamma"), QString()))));
        GetSetCSV(0);
        GetSetArbeitsplatz(0);
        QCOMPARE(CSV_Options.Number_Format, 1);
        QCOMPARE(Get_Text(ArbeitsplatzRecord.Station_Name).trimmed(), QStringLiteral("Gamma"));
        // The file found under the other spelling is used and no second one is made beside it.
        // This check needs a file system that tells capitals from small letters.
        QVERIFY(!QFile::exists(Home_File("KORVEL.WRK")));
    }
};

QTEST_GUILESS_MAIN(Tst_Settings_Files)
#include "tst_settings_files.moc"
