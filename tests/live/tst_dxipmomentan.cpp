// The UDP instant-values window of the started program, opened from its menu, against a station
// of the test's own on 127.0.0.2, with the PC clock in the test's hand.
#include "live/live_slots.h"
#include "live/momentan_csv.h"
#include "live_fixture.h"
#include "support/debug_capture.h"
#include "support/event_spy.h"
#include "support/service_hooks.h"
#include "support/test_files.h"
#include "udp_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QPushButton>

#include <optional>

namespace {

constexpr int Momentanwerte_UDP = 6002;

// Date_Now as the test sets it.
class Held_Clock {
public:
    explicit Held_Clock(double start) : now(start) {}
    // Read anew at each call of Date_Now, so a script step moves the program's time by assigning
    // to it. It is declared before source, so it has its value before the hook goes in and is
    // still there when the hook is taken out.
    double now;

private:
    Scoped_Service<Date_Source_Fn> source{Date_Source(), [this] { return now; }};
};

// The day and the hour are fixed at 17.05.2031, 13 h; the tests only move within that hour.
double At(int minute, int second) {
    return Date_Serial_Time(2031, 5, 17, 13, minute, second);
}

// The same moment in the form a datagram carries, so a test can give the datagram a time that
// differs from the held clock and see which of the two is shown.
quint32 Unix(int minute, int second) {
    return static_cast<quint32>(Date_To_Unix(At(minute, second)));
}

// S04 reads its sensor (one decimal), S21 two decimals, S56 none; values go to the station's UDP
// port on 127.0.0.2.
StationRecord UDP_Station(quint16 link_port, quint16 udp_port, const QString& host) {
    StationRecord station = Live_Station(link_port);
    // Channel indexes count from 0, so S04 is index 3, S21 is 20 and S56 is 55.
    Use_Channel(station, 3, QStringLiteral("Druck"));
    Put_Text(station.Kanal_Sensor[3], QStringLiteral("BARO"));
    Use_Channel(station, 20, QStringLiteral("Temp"));
    // This array starts at channel index 17, so S21 has entry 3 and S56 entry 38. S04 lies below
    // it and gets its decimals from the sensor named above.
    station.Ser_Dezimalstellen[20 - 17] = 2;
    Use_Channel(station, 55, QStringLiteral("Wind"));
    station.Ser_Dezimalstellen[55 - 17] = 0;
    Put_Text(station.PC_Host, host);
    station.PC_UDP_Port = udp_port;
    return station;
}

// The workplace's station as the workplace dialog stores it: the file dialog reads the workplace
// again, and with it the station.
bool Store_Workplace_Station(StationRecord station) {
    const QString name = QStringLiteral("LOGGER-SIM");
    qint32 status = -1;
    // The key is the name in the station's code page, filled with blanks to the full key size.
    TDF_Station(TDF_Insert, station, To_Cp1252(name).leftJustified(Station_Key_Size, ' '), status);
    Put_Text(ArbeitsplatzRecord.Station_Name, name);
    GetSetArbeitsplatz(1);
    // Current_Station is not set directly here, so the port comparison proves that the station
    // came back through the stored workplace.
    return status == 0 && Current_Station.PC_UDP_Port == station.PC_UDP_Port;
}

// In the order of the channels, which is also the order of the values in the test's datagrams.
QStringList Readings() {
    return {Text(Momentan_Reading_Handles[3]), Text(Momentan_Reading_Handles[20]),
            Text(Momentan_Reading_Handles[55])};
}

// Reads the file with a CSV reader that is not the program's own, giving each cell as text.
// newline='' leaves the line ends to that reader. A missing interpreter or a failed run gives an
// empty array, so the comparisons with real rows fail instead of passing unnoticed.
QJsonArray Python_Rows(const QString& path) {
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, json, sys\n"
                                 "with open(sys.argv[1], encoding='cp1252', newline='') as f:\n"
                                 "    print(json.dumps(list(csv.reader(f))))"),
                  path});
    if (!python.waitForFinished(-1) || python.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

void Click(QWidget* control) {
    QTest::mouseClick(control, Qt::LeftButton);
}

} // namespace

// The scripts only note what they see in local variables, and the checks follow once Choose has
// returned. A failing QCOMPARE returns from the function it stands in, which inside the script
// would be just the lambda. The variables start with values that fail, so a step that never ran
// cannot pass as a good one.
class Tst_DXIPMOMENTAN : public QObject {
    Q_OBJECT

private slots:
    // Started in second 0 the request goes twice, then once a minute. A status code colours its
    // field and a value brings it back; a short datagram shows 0 where it carries nothing; the
    // request text and 3 bytes change nothing, garbage of every length crashes nothing. Close
    // ends the window at once and nothing is asked afterwards.
    void shows_datagrams_and_asks_once_a_minute() {
        Program_With_Logger program;
        QVERIFY(program.ok());
        QVERIFY(Stores_Sensor(QStringLiteral("BARO"), QStringLiteral("hPa"), 1));
        const quint16 port = Free_Port();
        Test_Station station;
        QVERIFY(station.Open(port));
        Current_Station = UDP_Station(program.sim.port(), port, QStringLiteral("127.0.0.2"));
        Held_Clock clock(At(45, 0));

        QStringList first, second, third;
        QString date;
        int requests_at_close = 0;
        bool status_colours = false, back_to_normal = false, open_after_close = true;
        bool first_lamp = false, second_lamp = false, ignored = false, request_ignored = false;
        int failed = -1;
        VERIFY_DIALOG(program.Choose(Momentanwerte_UDP, [&](Form* form) {
            QWidget* lamp = form->Control("lblLED");
            QWidget* shown_date = form->Control("lblDateTime");
            Script script;
            script.then([&] { return station.Requests() >= 2; },
                        [&] {
                            // Still the same minute, so this move brings no request; the count of
                            // 3 at the end depends on that.
                            clock.now = At(45, 30);
                            // The three fields show one case each: 12.34 is rounded to the
                            // sensor's one decimal, 99999901 is a status code that appears as
                            // Open-Ch, and 7.6 becomes 8 without decimals. The time lies before
                            // the held clock, so the date shown proves to be the datagram's.
                            station.Send(Datagram(Unix(44, 59), {12.34, 99999901, 7.6}));
                        });
            script.then([] { return Text(Momentan_Reading_Handles[3]) == "12.3"; },
                        [&] {
                            first = Readings();
                            date = Text(shown_date);
                            status_colours = Coloured(Momentan_Reading_Handles[20],
                                                      Flagged_Value_Text, Flagged_Value_Back);
                            // The lamp changes with each datagram taken: dark green after the
                            // first, light green after the second, and so on. The later steps use
                            // this to tell a datagram that was ignored from one that was taken.
                            first_lamp = Coloured(lamp, Black, Dark_Green);
                            // A new minute, which brings the third request although second 0
                            // itself was skipped.
                            clock.now = At(46, 1);
                        });
            script.then([&] { return station.Requests() >= 3; },
                        [&] {
                            clock.now = At(46, 30);
                            // Only two values, so S56 has nothing in the datagram and has to show
                            // 0 instead of keeping the 8 from before.
                            station.Send(Datagram(Unix(46, 0), {1.5, -5}));
                        });
            script.then([] { return Text(Momentan_Reading_Handles[20]) == "-5.00"; },
                        [&] {
                            second = Readings();
                            back_to_normal =
                                Coloured(Momentan_Reading_Handles[20], Black, Light_Green);
                            second_lamp = Coloured(lamp, Black, Light_Green);
                            // Sent ahead of a good datagram, whose 3.0 tells when both have been
                            // handled. Had the three bytes been taken as well, the lamp would have
                            // changed twice and be light green again.
                            station.Send(QByteArray("abc"));
                            station.Send(Datagram(Unix(47, 0), {3}));
                        });
            script.then([] { return Text(Momentan_Reading_Handles[3]) == "3.0"; },
                        [&] {
                            ignored = Coloured(lamp, Black, Dark_Green) &&
                                      Text(shown_date) == "17.05.2031    13.47.00";
                            // The window's own request text, as it could come back from the
                            // network. The lamp is checked in the same way: one change for the
                            // 4.0, none for this.
                            station.Send(QByteArray(UDP_Request_Text));
                            station.Send(Datagram(Unix(48, 0), {4}));
                        });
            script.then(
                [] { return Text(Momentan_Reading_Handles[3]) == "4.0"; },
                [&] {
                    request_ignored = Coloured(lamp, Black, Light_Green);
                    // Few enough that the socket's buffer keeps them all.
                    for (const int length : {0, 1, 3, 4, 5, 11, 12, 13, 483, 484, 485, 600, 1000})
                        for (const char fill : {'\xff', '\x7f', '\x41'})
                            station.Send(QByteArray(length, fill));
                    station.Send(Datagram(Unix(49, 0), {5, 6, 7}));
                });
            script.then(
                [] {
                    // All three fields are awaited together, since the garbage before may leave
                    // odd readings for a moment. Reaching 5, 6 and 7 shows that the window still
                    // works after it.
                    return Readings() == QStringList({"5.0", "6.00", "7"});
                },
                [&] {
                    third = Readings();
                    requests_at_close = station.Requests();
                    Click(form->Control("cmdClose"));
                    // Asked straight after the click, with no event loop in between, so the window
                    // must be gone within the click itself.
                    open_after_close = Form_Exists(form);
                });
            script.run([form] { return !Form_Exists(form); });
            failed = script.failed;
        }));
        QCOMPARE(failed, -1);
        QCOMPARE(first, QStringList({"12.3", "Open-Ch", "8"}));
        QCOMPARE(date, QStringLiteral("17.05.2031    13.44.59"));
        QCOMPARE(second, QStringList({"1.5", "-5.00", "0"}));
        QVERIFY(status_colours);
        QVERIFY(back_to_normal);
        QVERIFY(first_lamp);
        QVERIFY(second_lamp);
        QVERIFY(ignored);
        QVERIFY(request_ignored);
        QCOMPARE(third, QStringList({"5.0", "6.00", "7"}));
        QCOMPARE(requests_at_close, 3);
        QVERIFY(!open_after_close);
        QVERIFY(Flags_Cleared());
        // Four minutes on and in second 0, when a loop still alive would ask again. The wait gives
        // it the chance to do so.
        clock.now = At(50, 0);
        QTest::qWait(300);
        QCOMPARE(station.Requests(), 3);
        QCOMPARE(program.Codes(), QList<int>()); // no station link
    }

    // Against the simulator's UDP service on 127.0.0.2: its moving values show, its raw sends of
    // 3 bytes and of the request text change nothing, and it heard the window's request.
    void shows_the_simulators_values() {
        const quint16 port = Free_Port();
        // The simulator sends every 50 ms with values that grow by the step, so the script can
        // wait for a change instead of counting datagrams.
        Program_With_Logger program({"--udp", QStringLiteral("127.0.0.2:%1").arg(port),
                                     "--udp-interval", "50", "--value-step", "1"});
        QVERIFY(program.ok());
        StationRecord station = Live_Station(program.sim.port());
        for (const int k : {0, 1, 2})
            Use_Channel(station, k, QStringLiteral("K%1").arg(k + 1));
        Put_Text(station.PC_Host, QStringLiteral("127.0.0.2"));
        station.PC_UDP_Port = port;
        Current_Station = station;
        Held_Clock clock(At(45, 30));
        QString first, moved, date;
        int failed = -1;
        VERIFY_DIALOG(program.Choose(Momentanwerte_UDP, [&](Form* form) {
            Script script;
            script.then([] { return !Text(Momentan_Reading_Handles[0]).isEmpty(); },
                        [&] {
                            first = Text(Momentan_Reading_Handles[0]);
                            // Sent out by the simulator to the window while its normal datagrams
                            // go on. The next step waits for a new reading, so the window must
                            // have come through both.
                            program.Control(QStringLiteral("udp-send 010203"));
                            program.Control(QStringLiteral("udp-send 4d4d45504a54"));
                        });
            script.then([&] { return Text(Momentan_Reading_Handles[0]) != first; },
                        [&] {
                            moved = Text(Momentan_Reading_Handles[0]);
                            date = Text(form->Control("lblDateTime"));
                            QTest::mouseClick(form->Control("cmdClose"), Qt::LeftButton);
                        });
            script.run([form] { return !Form_Exists(form); });
            failed = script.failed;
        }));
        QCOMPARE(failed, -1);
        // toInt gives 0 for text that is no number, so a status text in the field fails here too.
        QVERIFY2(first.toInt() >= 10 && moved.toInt() > first.toInt(), qPrintable(moved));
        // Only the form is checked: the time comes with the simulator's datagram and not from the
        // held clock.
        QVERIFY2(Date_Time_Shown.match(date).hasMatch(), qPrintable(date));
        // The list holds what the simulator received, not what it sent, so this entry is the
        // window's request and not the udp-send above.
        QVERIFY(program.sim.received().contains(QStringLiteral("udp 4d4d45504a54")));
        QVERIFY(Flags_Cleared());
    }

    // The window closes by itself with only the debug line: a port held without sharing, or a
    // host that gives no address.
    void closes_when_the_service_cannot_start_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("hold_port");
        QTest::addColumn<QString>("line");
        // The two debug lines differ in their last word, which tells the stage that failed:
        // DX_CONNECT for the port, DX_SET for the host.
        QTest::newRow("held port") << "127.0.0.2" << true << "ERROR  Host Connection DX_CONNECT";
        QTest::newRow("blank host") << "" << false << "ERROR  Host Connection DX_SET";
    }
    void closes_when_the_service_cannot_start() {
        QFETCH(QString, host);
        QFETCH(bool, hold_port);
        QFETCH(QString, line);
        Program_With_Logger program;
        QVERIFY(program.ok());
        const quint16 port = Free_Port();
        QUdpSocket holder;
        // Bound to all IPv4 addresses without sharing, so the window cannot get the same port on
        // any of them. The holder lives to the end of the test and keeps the port while the window
        // tries.
        if (hold_port)
            QVERIFY(holder.bind(QHostAddress::AnyIPv4, port, QAbstractSocket::DontShareAddress));
        Current_Station = UDP_Station(program.sim.port(), port, host);
        Debug_Capture debug;
        VERIFY_DIALOG(program.Choose(Momentanwerte_UDP, [&](Form* form) {
            Script script;
            // With no steps and no click the script just waits for the window to go by itself.
            script.run([form] { return !Form_Exists(form); });
        }));
        QVERIFY2(debug.lines.contains(line), qPrintable(debug.lines.join(u'\n')));
        QVERIFY(Flags_Cleared());
    }

    // Lab mode: Start, a file from the dialog, three datagrams, Stop: the file reads back as the
    // texts shown. Close while recording keeps the lines written.
    void records_what_it_shows() {
        Program_With_Logger program({}, 0, QStringLiteral("NOSS LABOR"));
        QVERIFY(program.ok());
        // The mode text passed to the program must have switched lab mode on; without it the Start
        // and Stop controls below would not be there to use.
        QCOMPARE(Lab_Mode, 1);
        const quint16 port = Free_Port();
        Test_Station station;
        QVERIFY(station.Open(port));
        CSV_Options = {0, 0};
        Current_Station = UDP_Station(program.sim.port(), port, QStringLiteral("127.0.0.2"));
        Held_Clock clock(At(45, 30));
        const QString path = program.start.File(QStringLiteral("udp.csv"));
        const QString second_path = program.start.File(QStringLiteral("udp2.csv"));
        File_Dialog_Hook dialog;
        // Answers are used up in order: the first recording goes to path, the one that Close
        // interrupts to second_path.
        dialog.answers << path << second_path;

        QList<QStringList> shown;
        QString count, marked, unmarked;
        bool lab_controls = false;
        int failed = -1;
        const QList<QList<double>> values = {
            {1.25, 2, 3}, {99999999, -2.5, 4}, {0.05, 99999980, 5}};
        VERIFY_DIALOG(program.Choose(Momentanwerte_UDP, [&](Form* form) {
            Script script;
            // The first request shows that the window's loop is running, which Start needs.
            script.then([&] { return station.Requests() >= 1; },
                        [&] {
                            lab_controls = form->Control("cmdStart")->isVisible() &&
                                           form->Control("cmdStart")->isEnabled() &&
                                           form->Control("lblRecordCount")->isVisible();
                            Click(form->Control("cmdStart"));
                            marked = form->windowTitle();
                        });
            for (int i = 0; i < values.size(); ++i) {
                // Only the first datagram has to wait until the recording has started, as one sent
                // earlier might be shown without being written. The later ones follow a step that
                // already saw the count rise.
                script.then([i] { return Record_State == 3 || i > 0; },
                            [&, i] { station.Send(Datagram(Unix(46, i), values[i])); });
                script.then(
                    [form, i] {
                        // The count stands behind a blank, " 1" for the first line. It rises once
                        // the line is written, so the readings noted next are the ones that belong
                        // to it.
                        return Text(form->Control("lblRecordCount")) ==
                               " " + QString::number(i + 1);
                    },
                    [&] { shown.append(Readings()); });
            }
            script.then(Always, [&] {
                count = Text(form->Control("lblRecordCount"));
                Click(form->Control("cmdStop"));
                unmarked = form->windowTitle();
            });
            // Stop takes effect in the loop, not in the click, so the second Start has to wait for
            // the idle state -1.
            script.then([] { return Record_State == -1; },
                        [&] { Click(form->Control("cmdStart")); });
            script.then([] { return Record_State == 3; },
                        [&] {
                            station.Send(Datagram(Unix(47, 0), {9, 9, 9}));
                        });
            // The count begins at 1 again for the new file. Close is clicked here without Stop,
            // while the recording is still open.
            script.then([form] { return Text(form->Control("lblRecordCount")) == " 1"; },
                        [&] { Click(form->Control("cmdClose")); });
            script.run([form] { return !Form_Exists(form); });
            failed = script.failed;
        }));
        QCOMPARE(failed, -1);
        QVERIFY(lab_controls);
        QCOMPARE(count, QStringLiteral(" 3"));
        QCOMPARE(marked, QStringLiteral("Momentanwerteversand UDP  |   Datenspeicherung: ") + path);
        QCOMPARE(unmarked, QStringLiteral("Momentanwerteversand UDP"));
        QCOMPARE(shown[1], QStringList({"No-Data", "-2.50", "4"}));

        QJsonArray expected;
        // The header has date and time, then the LCD names of the channels in use in channel
        // order.
        expected.append(QJsonArray::fromStringList({"Datum", "Zeit", "Druck", "Temp", "Wind"}));
        // Date and time are those of the datagrams, 13:46:00 to 13:46:02, though the clock is held
        // at 13:45:30. The values are compared as the texts shown, so No-Data has to appear in the
        // file just as in the field.
        for (int i = 0; i < shown.size(); ++i)
            expected.append(QJsonArray::fromStringList(
                QStringList{"17.05.2031", QStringLiteral("13:46:0%1").arg(i)} + shown[i]));
        QCOMPARE(Python_Rows(path), expected);
        const QJsonArray kept = Python_Rows(second_path);
        // The header and the one line written before Close.
        QCOMPARE(kept.size(), 2);
        QCOMPARE(kept[1].toArray().last().toString(), QStringLiteral("9"));
        QCOMPARE(Record_State, -1);
        QVERIFY(!Momentan_CSV_File);
    }

    // Start clicked before the loop runs opens no dialog: one left open then would have the
    // loop start inside it. Once the loop runs Start records (the dialog answered only when the
    // first request is out), and Close leaves the finished file whole and closed.
    void start_before_the_loop_runs() {
        Program_With_Logger program({}, 0, QStringLiteral("NOSS LABOR"));
        QVERIFY(program.ok());
        const quint16 port = Free_Port();
        Test_Station station;
        QVERIFY(station.Open(port));
        CSV_Options = {0, 0};
        QVERIFY(Store_Workplace_Station(
            UDP_Station(program.sim.port(), port, QStringLiteral("127.0.0.2"))));
        Held_Clock clock(At(45, 30));
        const QString path = program.start.File(QStringLiteral("udp.csv"));
        File_Dialog_Hook dialog;
        // Two answers although one dialog is expected: a dialog opened too early would then be
        // answered as well, and the count of requests at the end would show it.
        dialog.answers << path << path;
        bool answered = false;
        // Keeps a dialog open until the first request is out, so a dialog opened by the early
        // click would still be there when the loop starts.
        dialog.held = [&] { return !answered; };

        // Start clicked as the window shows, before its timer can start the loop.
        bool enabled_at_open = true;
        bool opened = false;
        // Sees the show events of the whole program, so it has to pick the first form that has a
        // cmdStart. opened also keeps a later show event from clicking a second time.
        const Event_Spy shows(QEvent::Show, [&](QObject* target) {
            auto* form = qobject_cast<Form*>(target);
            if (opened || !form || !form->Control("cmdStart"))
                return;
            opened = true;
            enabled_at_open = form->Control("cmdStart")->isEnabled();
            // Clicked although the button should be disabled: the click must have no effect.
            Click(form->Control("cmdStart"));
        });
        int failed = -1;
        VERIFY_DIALOG(program.Choose(Momentanwerte_UDP, [&](Form* form) {
            Script script;
            script.then([&] { return station.Requests() >= 1; }, [&] { answered = true; });
            // The enabled button is the sign that the loop runs. The click goes through Later so
            // that this step returns first and the script goes on polling while Start has its
            // dialog open.
            script.then([form] { return form->Control("cmdStart")->isEnabled(); },
                        [form] { Later([form] { Click(form->Control("cmdStart")); }); });
            script.then([] { return Record_State == 3; },
                        [&] {
                            station.Send(Datagram(Unix(46, 0), {1, 2, 3}));
                        });
            script.then([form] { return Text(form->Control("lblRecordCount")) == " 1"; },
                        [form] { Click(form->Control("cmdStop")); });
            // The click on Close waits until Stop has finished the file, so this test covers the
            // orderly end and not the interrupted one.
            script.then([] { return Record_State == -1; },
                        [form] { Click(form->Control("cmdClose")); });
            script.run([form] { return !Form_Exists(form); });
            failed = script.failed;
        }));
        QCOMPARE(failed, -1);
        // Compared byte by byte: texts, date and time in quotes, numbers bare, lines ended by CR
        // LF. BARO is not stored as a sensor in this test, so S04 is written as 1 and not as 1.0.
        QCOMPARE(Read_File(path), QByteArray("\"Datum\",\"Zeit\",\"Druck\",\"Temp\",\"Wind\"\r\n"
                                             "\"17.05.2031\",\"13:46:00\",1,2.00,3\r\n"));
        QVERIFY(!Momentan_CSV_File);
        QCOMPARE(Record_State, -1);
        QVERIFY(opened);
        QVERIFY(!enabled_at_open);
        QCOMPARE(dialog.requests.size(), 1);
    }

    // A disk that has no room when the recording starts, and one that fills while it runs: the
    // window goes on showing, the count shows the lines lost beside the lines written from the
    // first lost one to the end, no box opens, each lost line leaves its debug line, and once
    // there is room the file takes the header it missed, then the next line.
    void shows_lines_lost_on_a_full_disk_data() {
        QTest::addColumn<bool>("full_at_start");
        // One text for each datagram sent, in order. landed holds the indexes of the datagrams
        // whose line reaches the file; the others are lost.
        QTest::addColumn<QStringList>("counts");
        QTest::addColumn<QList<int>>("landed");
        QTest::newRow("full at the start")
            << true << QStringList{" 0  verloren: 1", " 0  verloren: 2", " 1  verloren: 2"}
            << QList<int>{2};
        QTest::newRow("fills while it runs")
            << false << QStringList{" 1", " 1  verloren: 1", " 1  verloren: 2", " 2  verloren: 2"}
            << QList<int>{0, 3};
    }
    void shows_lines_lost_on_a_full_disk() {
        QFETCH(bool, full_at_start);
        QFETCH(QStringList, counts);
        QFETCH(QList<int>, landed);
        Program_With_Logger program({}, 0, QStringLiteral("NOSS LABOR"));
        QVERIFY(program.ok());
        const quint16 port = Free_Port();
        Test_Station station;
        QVERIFY(station.Open(port));
        CSV_Options = {0, 0};
        Current_Station = UDP_Station(program.sim.port(), port, QStringLiteral("127.0.0.2"));
        Held_Clock clock(At(45, 30));
        const QString path = program.start.File(QStringLiteral("udp.csv"));
        File_Dialog_Hook dialog;
        dialog.answers << path;
        Msg_Box_Hook boxes;
        Debug_Capture debug;
        // Stands for the full disk: emplace sets the limit on file size, reset lifts it. limited
        // remembers whether the platform could set it.
        std::optional<File_Size_Limit> full;
        bool limited = true;

        QStringList shown_counts;
        QString caption_while_lost, count_after_stop;
        int failed = -1;
        VERIFY_DIALOG(program.Choose(Momentanwerte_UDP, [&](Form* form) {
            QWidget* count = form->Control("lblRecordCount");
            Script script;
            script.then([&] { return station.Requests() >= 1; },
                        [&] {
                            Click(form->Control("cmdStart"));
                            // Before the loop's pass writes the header.
                            if (full_at_start) {
                                full.emplace(0);
                                limited = full->ok();
                            }
                        });
            for (int i = 0; i < counts.size(); ++i) {
                script.then([i] { return Record_State == 3 || i > 0; },
                            [&, i] {
                                // In the second row datagram 0 finds room, 1 sets the limit, 2
                                // finds it still set and 3 lifts it. In the first row the limit is
                                // there from the start and datagram 2 lifts it.
                                const bool room = landed.contains(i);
                                if (room)
                                    full.reset();
                                else if (!full) {
                                    // The limit is the size the file has now, header and first
                                    // line, so not one further byte fits.
                                    full.emplace(QFileInfo(path).size());
                                    limited = full->ok();
                                }
                                station.Send(Datagram(Unix(46, i), {1, 2, static_cast<double>(i)}));
                            });
                // Each datagram waits for the count of the one before, so the limit is never
                // changed while a line is still on its way.
                script.then([count, &counts, i] { return Text(count) == counts[i]; },
                            [&, count] {
                                shown_counts.append(Text(count));
                                caption_while_lost = form->windowTitle();
                            });
            }
            script.then(Always, [&] { Click(form->Control("cmdStop")); });
            script.then([] { return Record_State == -1; },
                        [&, count] {
                            // The lost lines must stay visible after Stop, not only while
                            // recording.
                            count_after_stop = Text(count);
                            Click(form->Control("cmdClose"));
                        });
            script.run([form] { return !Form_Exists(form); });
            failed = script.failed;
        }));
        full.reset();
        // Checked ahead of the script's result: where no limit can be set the lines are not lost,
        // the expected counts never come and the script fails for that reason alone.
        if (!limited)
            QSKIP("no file size limit on this platform");
        QCOMPARE(failed, -1);
        QCOMPARE(shown_counts, counts);
        QCOMPARE(caption_while_lost,
                 QStringLiteral("Momentanwerteversand UDP  |   Datenspeicherung: ") + path);
        QCOMPARE(count_after_stop, counts.last());
        QVERIFY(boxes.boxes.isEmpty());
        // The second row loses 4 - 2 = 2 lines. The first loses 3 - 1 = 2, and the header that
        // found no room adds one more debug line, which makes 3.
        const qsizetype lost = counts.size() - landed.size();
        QCOMPARE(debug.lines.count(QStringLiteral(
                     "***  Runtime Error : 57 in KORVEL_Cmd   procedure: Do_IPMomentanWert")),
                 lost + (full_at_start ? 1 : 0));
        QByteArray expected = "\"Datum\",\"Zeit\",\"Druck\",\"Temp\",\"Wind\"\r\n";
        // Both %1 take the same number, once as the second of the time and once as the third
        // value: datagram 3 gives 13:46:03 and ends in 3. The header stands once at the top in
        // both rows, also where it could only be written late.
        for (const int i : landed)
            expected +=
                QStringLiteral("\"17.05.2031\",\"13:46:0%1\",1,2.00,%1\r\n").arg(i).toLatin1();
        COMPARE_BYTES(Read_File(path), expected);
    }
};

// The program opens real windows, so the test needs the full application object and not just an
// event loop.
QTEST_MAIN(Tst_DXIPMOMENTAN)
#include "tst_dxipmomentan.moc"
