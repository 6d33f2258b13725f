// The program start with real folders and data files: modes from ID and the command line with
// their caption marks, the data files opened or the start ended, the record server, the lock,
// the settings files and the status line.
#include "tst_start_fixture.h"

#include "platform/blanks.h"
#include "platform/ttds/ttds.h"
#include "records/station_record.h"
#include "records/tdf_access.h"
#include "records/tst_tdf_fixture.h"
#include "shell/settings_files.h"

#include <QLabel>
#include <QSqlQuery>
#include <QTcpServer>

namespace {

// The caption without marks; the modes add theirs directly behind it.
const QString Title = QStringLiteral("KORVEL-Zentaro");

// The modes set, by name, in a fixed order.
QString Modes() {
    // The table is built anew at each call because it copies the current values of the flags. Its
    // order alone sets the order of the names in the result, so the expected texts have to follow
    // it.
    const std::pair<const char*, qint32> flags[] = {
        {"InHouse", InHouse_Mode}, {"SuperUser", SuperUser_Mode}, {"Server", Server_Mode},
        {"Lab", Lab_Mode},         {"ExtDAC", ExtDAC_Mode},       {"PowerSwitch", PowerSwitch_Mode},
        {"Debug", Debug_Mode},     {"NoSplash", No_Splash},       {"Master", Master_Mode},
    };
    QStringList set;
    for (const auto& [name, value] : flags)
        if (value != 0)
            set.append(QLatin1String(name));
    return set.join(QLatin1Char(' '));
}

// Station data files in folder holding one station, closed again.
void Store_Station(const QString& folder, const QString& name, qint32 betriebsart) {
    // The mutex name contains the process id, so two test programs running at the same time do not
    // share it. The store lives only in this function, so the data files are closed again before a
    // test starts the program on the same folder.
    Data_Store store(
        false, folder,
        QStringLiteral("TTDS_Mutex_test_start_%1").arg(QCoreApplication::applicationPid()));
    QVERIFY(store.open());
    StationRecord station{};
    Init_Station(station);
    Put_Text(station.Stationsname, name);
    station.Betriebsart = betriebsart;
    qint32 status = -1;
    TDF_Station(TDF_Insert, station, Key(name), status);
    QCOMPARE(status, 0);
}

// The content of a KORVEL.WRK with everything at its defaults except the station.
QByteArray Workplace_Naming(const QString& station) {
    Arbeitsplatz record = Arbeitsplatz_Defaults();
    Put_Text(record.Station_Name, station);
    return QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
}

// A loopback port that nothing listens on.
quint16 Dead_Port() {
    // Port 0 lets the system choose a free port. The server is gone when the function returns, so
    // a connection to that number finds nobody listening.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

QString Status_Line_Text(const DXSTART* window) {
    return window->Control<QLabel>("Status_Line")->text();
}

} // namespace

class Tst_Start : public QObject {
    Q_OBJECT

private slots:
    void modes_data() {
        QTest::addColumn<QString>("id"); // null: the variable is not set
        QTest::addColumn<QString>("command_line");
        QTest::addColumn<bool>("network_folder");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("modes");

        // HD and the network folder matter only with an in-house ID. Without one there is neither
        // an HD nor a LAN mark, although the folder exists.
        QTest::newRow("no ID: HD is not looked at") << QString() << "HD NOSS" << true << ""
                                                    << "NoSplash";
        QTest::newRow("super-user token alone counts for nothing") << "vezedavir"
                                                                   << "noss" << true << ""
                                                                   << "NoSplash";
        // The ID token is found inside other text and in any case. The folder is there, but "/hd"
        // takes precedence, so the start stays local.
        QTest::newRow("in-house with HD: local, network folder not tested")
            << "xxQuisteralxx"
            << "/hd NOSS" << true << " - HD - "
            << "InHouse NoSplash";
        QTest::newRow("in-house without network folder: local") << "QUISTERAL"
                                                                << "NOSS" << false << " - HD - "
                                                                << "InHouse NoSplash";
        QTest::newRow("NOSS and DEBUG in lower case: no marks")
            << QString() << "noss debug" << false << ""
            << "Debug NoSplash";
        // The switches are searched as plain parts of the command line: "-Laboratorium" contains
        // LABOR and sets the mode.
        QTest::newRow("switch inside another word")
            << QString() << "-Laboratorium -noss" << false << " - LABOR - "
            << "Lab NoSplash";
        // The marks keep a fixed order, whatever the order on the command line: ALL3075 comes
        // first there and last in the caption. DEBUG and NOSS set their modes but leave no mark.
        QTest::newRow("everything: marks in their order, directly joined")
            << "quisteral;vezedavir"
            << "ALL3075 debug -extdac /LABOR hd NOSS" << true
            << " - HD -  - SU -  - LABOR -  - EXTDAC -  - ALL3075 - "
            << "InHouse SuperUser Lab ExtDAC PowerSwitch Debug NoSplash";
    }

    void modes() {
        QFETCH(QString, id);
        QFETCH(QString, command_line);
        QFETCH(bool, network_folder);
        Start_Home start;
        // The variable is held in an optional because some rows need it absent. In that case it is
        // removed explicitly, since the shell that runs the test may have set an ID.
        std::optional<Env_Var> id_var;
        if (!id.isNull())
            id_var.emplace("ID", id);
        else
            qunsetenv("ID");
        QTemporaryDir network;
        // "gone" is never created inside the fresh folder, so this path surely does not exist.
        const Env_Var network_dir("KORVEL_NETWORK_DIR",
                                  network_folder ? network.path()
                                                 : network.path() + QStringLiteral("/gone"));

        // Everything the modes depend on has to be in place before this call.
        DXSTART* window = start.Start(command_line);

        QVERIFY(Form_Exists(window));
        QFETCH(QString, marks);
        QCOMPARE(window->windowTitle(), Title + marks);
        QCOMPARE(Base_Title, Title + marks);
        QTEST(Modes(), "modes");
        // No row here leads to the record server: those with a network folder either lack the
        // in-house ID or have HD.
        QCOMPARE(TTDS_Connection, 0);
        QVERIFY(start.boxes.boxes.isEmpty());
    }

    void data_file_not_opened() {
        Start_Home start;
        // A folder where the station file should be: SQLite cannot open it.
        QVERIFY(QDir(start.home.path()).mkdir(QStringLiteral("DX-STATION.TDF")));
        Command_Line = QStringLiteral("NOSS");
        const Dialog_Refused<DXSTART> main_window;
        // The number of expected message boxes has to be announced before the start that raises
        // them.
        start.boxes.expect(2);

        // Called directly, and not through the fixture's Start(), so that its result can be
        // checked: 0 for a start that was given up.
        QCOMPARE(DXSTART_Show(nullptr, 1, 0), 0);

        QCOMPARE(start.boxes.boxes.size(), 2);
        QCOMPARE(start.boxes.boxes[0].text,
                 QStringLiteral("Dateien können nicht geöffnet werden!"));
        // 99 stands for local data files that did not open; an unreachable record server ends with
        // 98, as the next test shows.
        QCOMPARE(start.boxes.boxes[1].text, QStringLiteral("ERROR File System  99"));
        QCOMPARE(start.boxes.boxes[1].caption, QString());
        QCOMPARE(start.boxes.boxes[1].buttons, Msg_Buttons::Ok);
        QCOMPARE(start.boxes.boxes[1].icon, Msg_Icon::None);
        QVERIFY(Main_Window.isNull());
        // The start-up ended there: the settings files were not read.
        QVERIFY(!QFile::exists(start.File(QStringLiteral("KORVEL_CSV.CFG"))));
        QVERIFY(!QFile::exists(start.File(QStringLiteral("KORVEL.WRK"))));
    }

    void record_server_down() {
        Start_Home start;
        // An in-house ID together with an existing network folder and no HD is what selects the
        // record server.
        const Env_Var id("ID", QStringLiteral("QUISTERAL"));
        const Env_Var network_dir("KORVEL_NETWORK_DIR", start.home.path());
        const Env_Var server("KORVEL_SERVER", QStringLiteral("127.0.0.1:%1").arg(Dead_Port()));
        start.boxes.expect(2);

        DXSTART* window = start.Start(QStringLiteral("NOSS"));

        QVERIFY(!Form_Exists(window));
        // The mode stays set although the connection failed.
        QCOMPARE(Server_Mode, 1);
        QCOMPARE(start.boxes.boxes.size(), 2);
        // The reason comes first, in the words of the record layer, and then the general error
        // that ends the start.
        QCOMPARE(start.boxes.boxes[0].text, ttds_ErrorMessage(Ttds_Server_Unreachable));
        QCOMPARE(start.boxes.boxes[1].text, QStringLiteral("ERROR File System  98"));
        QVERIFY(!QFile::exists(start.File(QStringLiteral("KORVEL.WRK"))));
    }

    void record_server() {
        Server_Schema schema;
        SERVER_OR_SKIP(schema);
        Start_Home start;
        const Env_Var id("ID", QStringLiteral("Quisteral"));
        // The folder is given with a slash at its end, a form that has to be recognised as well.
        const Env_Var network_dir("KORVEL_NETWORK_DIR", start.home.path() + QLatin1Char('/'));

        DXSTART* window = start.Start(QStringLiteral("noss"));

        QVERIFY(Form_Exists(window));
        QCOMPARE(window->windowTitle(), Title + QStringLiteral(" - LAN - "));
        QCOMPARE(Server_Mode, 1);
        QVERIFY(TTDS_Connection > 0);
        QVERIFY(start.boxes.boxes.isEmpty());
        // The data files are the server's: none in the program folder.
        QVERIFY(!QFile::exists(start.File(QStringLiteral("DX-STATION.TDF"))));
        QCOMPARE(Status_Line_Text(window), QStringLiteral("Keine Station angewählt!"));

        // Counts the program's sessions on the PostgreSQL server by their application name, which
        // is that of the schema. A failed query gives -1, so it cannot pass for the 0 expected
        // after the end.
        const auto sessions = [&schema] {
            QSqlQuery query(schema.admin);
            query.exec(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE "
                                      "application_name = '%1'")
                           .arg(schema.name));
            return query.next() ? query.value(0).toInt() : -1;
        };
        window->DXSTART_TIMER_1002(); // the keep-alive
        StationRecord station{};
        qint32 status = -1;
        TDF_Station(TDF_GetFirst, station, QByteArray(), status);
        // The schema holds no station, so end of file is the right answer, and one that only a
        // working connection can give.
        QCOMPARE(status, Ttds_End_Of_File); // the connection still serves
        // Still one session: the keep-alive uses the existing connection and opens no second one.
        QCOMPARE(sessions(), 1);

        // Item 6035 ends the program: triggering it closes the main window and, with it, the
        // session.
        QVERIFY(Main_Menu_Item(6035));
        Main_Menu_Item(6035)->trigger();
        QVERIFY(!Form_Exists(window));
        // The server drops a session a moment after the client has left, so the count is polled
        // until it reaches 0.
        QTRY_COMPARE(sessions(), 0);
        // A late tick of the timer must not connect again.
        window->DXSTART_TIMER_1002(); // after the end: nothing
        QCOMPARE(sessions(), 0);
    }

    void lock_not_made() {
        Start_Home start;
        // The station is stored first, while the temporary folder is still usable, because this
        // opens a data store with a mutex of its own.
        Store_Station(start.home.path(), QStringLiteral("LEUCHTTURM"), 0);
        start.Write(QStringLiteral("KORVEL.WRK"), Workplace_Naming(QStringLiteral("LEUCHTTURM")));
        // The temporary folder is a plain file: no lock file can be made in it.
        start.Write(QStringLiteral("not a folder"), QByteArray("x"));
        const Env_Var tmp("TMPDIR", start.File(QStringLiteral("not a folder")));

        DXSTART* window = start.Start(QStringLiteral("NOSS"));

        // 0 means that there is no lock. The start goes on without a message and still loads the
        // station.
        QCOMPARE(TTDS_Mutex, 0);
        QVERIFY(Form_Exists(window));
        QVERIFY(start.boxes.boxes.isEmpty());
        QCOMPARE(Trim_Blanks(Get_Text(Current_Station.Stationsname)), QStringLiteral("LEUCHTTURM"));
    }

    void settings_and_status_line_data() {
        QTest::addColumn<QString>("station");    // the workplace's, empty for a first start
        QTest::addColumn<qint32>("betriebsart"); // of the stored station; -1: not stored
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("ship");

        QTest::newRow("first start") << "" << -1 << "Keine Station angewählt!" << false;
        QTest::newRow("ship station") << "MS NORDWIND" << 2 << "Station:    MS NORDWIND" << true;
        QTest::newRow("land station") << "DEICH" << 0 << "Station:    DEICH" << false;
        QTest::newRow("station gone from the data file")
            << "VERSCHOLLEN" << -1 << "Station:    VERSCHOLLEN" << false;
    }

    void settings_and_status_line() {
        QFETCH(QString, station);
        QFETCH(qint32, betriebsart);
        Start_Home start;
        // -1 leaves the station out of the data files while the workplace may still name it, as in
        // the VERSCHOLLEN row.
        if (betriebsart >= 0)
            Store_Station(start.home.path(), station, betriebsart);
        if (!station.isEmpty())
            start.Write(QStringLiteral("KORVEL.WRK"), Workplace_Naming(station));

        DXSTART* window = start.Start(QStringLiteral("NOSS"));

        QTEST(Status_Line_Text(window), "status");
        // isHidden() tells the state of the label itself; isVisible() would also depend on whether
        // the window is shown.
        QTEST(!window->Control<QLabel>("Ship_Picture")->isHidden(), "ship");
        // A station that was not found leaves a name of blanks, which trims to the empty text.
        QCOMPARE(Trim_Blanks(Get_Text(Current_Station.Stationsname)),
                 betriebsart >= 0 ? station : QString());
        QFile csv(start.File(QStringLiteral("KORVEL_CSV.CFG")));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // No row supplies an options file, so each start has to create it with its 8 zero bytes.
        QCOMPARE(csv.readAll(), QByteArray(8, '\0'));
    }

    void resize() {
        Start_Home start;
        DXSTART* window = start.Start(QStringLiteral("NOSS"));
        window->show();
        // The geometry is only taken once the window is on the screen, so that a late first layout
        // does not count as a change.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* status = window->Control<QLabel>("Status_Line");
        auto* ship = window->Control<QLabel>("Ship_Picture");
        const QRect ship_before = ship->geometry();
        const QRect status_before = status->geometry();

        // The window grows in both directions, since the checks below look at the width and at the
        // height.
        window->resize(window->width() + 260, window->height() + 210);

        // The new size may arrive with a later event, so this check waits for it. The plain checks
        // that follow rely on that and have to stay behind it.
        QTRY_COMPARE(status->width(), window->width());
        // The picture is tied to the top left corner and does not grow with the window.
        QCOMPARE(ship->geometry(), ship_before);
        QCOMPARE(status->x(), 0);
        // The status line moves down and also becomes taller, so it takes a share of the added
        // height and is not merely shifted.
        QVERIFY(status->y() > status_before.y());
        QVERIFY(status->height() > status_before.height());
        // It was drawn at the foot of the client area, and stays there.
        QCOMPARE(status->geometry().bottom(), window->height() - 1);
    }
};

// The start creates real widgets, which need a QApplication; the main function without a GUI would
// not do here.
QTEST_MAIN(Tst_Start)
#include "tst_start.moc"
