// The instant-values window of the started program, opened from its menu, against the logger
// simulator over loopback TCP (and a pseudo-terminal in super-user mode).
#include "forms/tab_strip.h"
#include "live/dxmomentan.h"
#include "live/live_slots.h"
#include "live/pages/tmwinddaten.h"
#include "live_fixture.h"
#include "support/env_var.h"
#include "support/pty_pair.h"

#include <QComboBox>
#include <QPushButton>

#include <cstring>

namespace {

// Every test passes this to program.Choose to open the window through the menu entry.
constexpr int Momentanwerte = 6001;
// The super-user tests put this into the environment variable ID and also start the program with
// "NOSS HD". Both are set before the program starts.
const QString Super_User_Id = QStringLiteral("QUISTERAL VEZEDAVIR");

// Channels are zero-based indices into the reading fields. The texts come back in the order the
// channels were given, so a result can be compared directly with a literal list.
QStringList Readings(std::initializer_list<int> channels) {
    QStringList texts;
    for (const int k : channels)
        texts.append(Text(Momentan_Reading_Handles[k]));
    return texts;
}

// Used channels 3, 20 and 55: S04 reads its sensor, S21 and S56 the station's tables.
StationRecord Three_Channel_Station(quint16 port) {
    StationRecord station = Live_Station(port);
    // The blanks around the name are deliberate: the window has to show "Druck" without them.
    Use_Channel(station, 3, QStringLiteral(" Druck "));
    // Only the sensor's name goes into the station. Unit and decimals come from the stored sensor,
    // so the test must store a "BARO" before the window opens.
    Put_Text(station.Kanal_Sensor[3], QStringLiteral("BARO"));
    Use_Channel(station, 20, QStringLiteral("Temp \"innen\""));
    // The Ser_ tables start at channel index 17, hence the subtraction: channel 20 uses entry 3
    // and channel 55 entry 38. An index below 17 has no entry here, which is why channel 3 goes
    // through a sensor.
    Put_Text(station.Ser_Einheit[20 - 17], QStringLiteral("°C"));
    station.Ser_Dezimalstellen[20 - 17] = 2;
    Use_Channel(station, 55, QStringLiteral("Wind"));
    Put_Text(station.Ser_Einheit[55 - 17], QStringLiteral("m/s"));
    // No decimals, so this channel reads "30", while channel 20 with two decimals reads "20.25".
    station.Ser_Dezimalstellen[55 - 17] = 0;
    return station;
}

// Sends a real mouse click through Qt's event handling instead of calling a slot, so a disabled
// button would not react.
void Click(QWidget* control) {
    QTest::mouseClick(control, Qt::LeftButton);
}

// Compares byte for byte, so a change in any field counts, including fields the window never
// shows. This needs a plain record: a member that owned memory through a pointer would be compared
// by address, not by content.
bool Same_Station(const StationRecord& a, const StationRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

// Each test starts its own program and fills Current_Station before it opens the window. The
// callback given to Choose drives the open window with a Script of waiting conditions and actions,
// and stores what it saw in local variables. Most checks follow after the window has closed,
// because a failing QVERIFY or QCOMPARE returns only from the function it stands in, which inside
// the callback would be the lambda.
class Tst_DXMOMENTAN : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and every data row, also after a failed one.
    // The mode is global, so without the reset a super-user row would leave it set for the next
    // test.
    void cleanup() { SuperUser_Mode = 0; }

    // Values land in the fields of the used channels, poll by poll; a status code turns its
    // field yellow on maroon and a value brings back black on light green. Close while the job
    // runs closes after the next poll, with the link closed.
    void shows_the_used_channels() {
        // The value step makes the readings differ from poll to poll. The script depends on that:
        // its second step waits until channel 3 shows something other than its first reading.
        Program_With_Logger program({"--value-step", "1"});
        QVERIFY(program.ok());
        // Gives S04 its unit "hPa" and its one decimal, as in "10.2".
        QVERIFY(Stores_Sensor(QStringLiteral("BARO"), QStringLiteral("hPa"), 1));
        Current_Station = Three_Channel_Station(program.sim.port());
        // Taken before the window opens, so that the comparison at the end covers everything the
        // window does up to its closing.
        const StationRecord before = Current_Station;
        // Noted before the window connects, so the later check looks only at connections made from
        // here on.
        const qint32 last = Last_Connection(program.sim.port());
        const Fast_Date fast(5); // room for the script between two polls

        QStringList first, later, names, units;
        bool start_colours = false, status_colours = false, back_to_normal = false;
        bool open_after_close = false, others_untouched = false;
        int failed = -1;
        VERIFY_DIALOG(program.Choose(Momentanwerte, [&](Form* form) {
            Script script;
            // A filled reading is the sign that the first poll has been shown. Names, units and
            // colours are looked at only then.
            script.then([] { return !Text(Momentan_Reading_Handles[3]).isEmpty(); },
                        [&] {
                            first = Readings({3, 20, 55});
                            for (const int k : {3, 20, 55}) {
                                names.append(Text(Momentan_Name_Handles[k]));
                                units.append(Text(Momentan_Unit_Handles[k]));
                            }
                            start_colours =
                                Coloured(Momentan_Name_Handles[20], Black, Pale_Yellow) &&
                                Coloured(Momentan_Unit_Handles[55], Black, Pale_Yellow) &&
                                Coloured(Momentan_Reading_Handles[3], Black, Light_Green);
                            // Channels 4 and 21 sit right behind the used 3 and 20, so a value
                            // written one field too far would show up here.
                            others_untouched =
                                Readings({0, 4, 21, 59}).join(QString()).isEmpty() &&
                                Text(Momentan_Name_Handles[0]).isEmpty() &&
                                !Coloured(Momentan_Reading_Handles[0], Black, Light_Green);
                        });
            // Refers to the text stored by the step before, so these two steps cannot change
            // places.
            script.then([&] { return Text(Momentan_Reading_Handles[3]) != first[0]; },
                        [&] {
                            // Has to be read before the control line below, or channel 20 could
                            // already show the status text instead of a number.
                            later = Readings({3, 20, 55});
                            // The 2 reaches channel 20, the second of the three used channels. Its
                            // new value is a status code, which the field shows as the text
                            // "No-S-Da" instead of a number.
                            program.Control(QStringLiteral("instant 2 99999902"));
                        });
            script.then([] { return Text(Momentan_Reading_Handles[20]) == "No-S-Da"; },
                        [&] {
                            status_colours = Coloured(Momentan_Reading_Handles[20],
                                                      Flagged_Value_Text, Flagged_Value_Back);
                            // An ordinary value again: with the two decimals of channel 20, -5 has
                            // to appear as "-5.00".
                            program.Control(QStringLiteral("instant 2 -5"));
                        });
            script.then([] { return Text(Momentan_Reading_Handles[20]) == "-5.00"; },
                        [&] {
                            back_to_normal =
                                Coloured(Momentan_Reading_Handles[20], Black, Light_Green);
                            Click(form->Control("cmdClose"));
                            // Must be asked directly after the click. The job is still running at
                            // this moment, so the window has to be there still; the last step then
                            // waits for it to go.
                            open_after_close = Form_Exists(form);
                        });
            script.run([form] { return !Form_Exists(form); });
            // The script lives only inside this callback, so its result has to be copied out
            // before the callback ends.
            failed = script.failed;
        }));
        // Comes before the other checks on purpose: if a step did not run, the lists stay empty,
        // and indexing them below would go out of range.
        QCOMPARE(failed, -1);
        QCOMPARE(first, QStringList({"10.2", "20.25", "30"}));
        // Channel 3 needs no check here, since the script could not have gone on without its
        // reading changing.
        QVERIFY2(later[1] != first[1] && later[2] != first[2], qPrintable(later.join(u' ')));
        QCOMPARE(names, QStringList({"Druck", "Temp \"innen\"", "Wind"}));
        QCOMPARE(units, QStringList({"hPa", "°C", "m/s"}));
        QVERIFY(start_colours);
        QVERIFY(others_untouched);
        QVERIFY(status_colours);
        QVERIFY(back_to_normal);
        QVERIFY(open_after_close);
        QVERIFY(Flags_Cleared());
        QVERIFY(Connections_Closed_Since(last));
        QVERIFY(Same_Station(Current_Station, before));
        const QList<int> codes = program.Codes();
        // One request each of 24 and 22 opens the exchange, and from then on only code 15 may
        // follow. More than four codes in total means at least three polls with 15.
        QCOMPARE(codes.mid(0, 2), QList<int>({24, 22}));
        QVERIFY(codes.size() > 4);
        QVERIFY(std::all_of(codes.begin() + 2, codes.end(), [](int code) { return code == 15; }));
    }

    void no_used_channel_changes_only_the_date() {
        Program_With_Logger program;
        QVERIFY(program.ok());
        Current_Station = Live_Station(program.sim.port());
        const Fast_Date fast(10);
        QString date;
        bool untouched = false;
        VERIFY_DIALOG(program.Choose(Momentanwerte, [&](Form* form) {
            Script script;
            // With no channel in use no reading will ever appear, so the date is the sign that a
            // poll has come through.
            script.then([form] { return !Text(form->Control("lblDateTime")).isEmpty(); },
                        [&] {
                            date = Text(form->Control("lblDateTime"));
                            untouched = true;
                            // Goes through all channels, and the flag stays false once any field
                            // has failed.
                            for (int k = 0; k < Channel_Count; ++k)
                                untouched = untouched &&
                                            Text(Momentan_Reading_Handles[k]).isEmpty() &&
                                            Text(Momentan_Name_Handles[k]).isEmpty() &&
                                            !Coloured(Momentan_Name_Handles[k], Black, Pale_Yellow);
                            Click(form->Control("cmdClose"));
                        });
            script.run([form] { return !Form_Exists(form); });
        }));
        QVERIFY2(Date_Time_Shown.match(date).hasMatch(), qPrintable(date));
        QVERIFY(untouched);
    }

    // From the tab switch on only wind data are asked for. Slots: pair 1 without direction,
    // speed on S07 (its block names S21: two decimals); pair 2 with direction channel 61 (in
    // use, no name) and speed on S05, its block naming index 75 (no decimals). An empty reply
    // shows every value as 0.
    void wind_data_on_their_tab() {
        Program_With_Logger program({"--wind-channel", "2 20", "--wind-channel", "4 75"});
        QVERIFY(program.ok());
        // Two ways of counting meet here. Use_Channel takes a zero-based index, while the Wind
        // fields hold one-based numbers with 0 for none: speed channel 7 is index 6, "Speed", and
        // speed channel 5 is index 4, "Richtung".
        StationRecord station = Live_Station(program.sim.port());
        // Despite its name this channel serves as the speed of pair 2, so "Richtung" is expected
        // as the header of slot 3.
        Use_Channel(station, 4, QStringLiteral(" Richtung"));
        Use_Channel(station, 6, QStringLiteral("Speed "));
        Use_Channel(station, 20, QStringLiteral("T"));
        // These two decimals belong to S21 but show up in slot 1, as in "20.00", because the wind
        // block of that slot names S21.
        station.Ser_Dezimalstellen[20 - 17] = 2;
        station.Wind1_Aktiv = 1;
        station.Wind1_WR_Kanal = 0;
        station.Wind1_WG_Kanal = 7;
        station.Wind2_Aktiv = 1;
        station.Wind2_WR_Kanal = 61;
        station.Wind2_WG_Kanal = 5;
        Current_Station = station;
        const Fast_Date fast(10);

        QList<int> codes;
        QStringList headers;
        std::array<QStringList, Wind_Slot_Count> values;
        QStringList emptied;
        bool green = false, slot_0_grey = false;
        VERIFY_DIALOG(program.Choose(Momentanwerte, [&](Form* form) {
            auto* tabs = form->Control<Tab_Strip>("tabMomentan");
            Script script;
            // Waits for a poll on the first tab, so that the switch happens while the job is
            // running.
            script.then([] { return !Text(Momentan_Reading_Handles[20]).isEmpty(); },
                        [&] {
                            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
                            // The result is dropped on purpose. It takes away the codes requested
                            // for the first tab, so that the list read in the next step holds only
                            // what was asked after the switch.
                            program.Codes();
                        });
            script.then([] { return !Text(Wind_Avr2_Handles[1]).isEmpty(); },
                        [&] {
                            codes = program.Codes();
                            for (int slot = 0; slot < Wind_Slot_Count; ++slot) {
                                headers.append(Text(Wind_Header_Handles[slot]));
                                for (const auto& field : Wind_Value_Fields(slot))
                                    values[slot].append(Text(field));
                            }
                            // One field of a slot in use and one of the slot without a channel:
                            // only the first may have turned green.
                            green = Coloured(Wind_Max10_Handles[3], Black, Light_Green);
                            slot_0_grey = !Coloured(Wind_Avr2_Handles[0], Black, Light_Green);
                            // From here on the simulator answers code 21 with an empty reply.
                            program.Control(QStringLiteral("code-reply 21"));
                        });
            // Slot 1 showed two decimals before, yet the text expected now is a plain "0", not
            // "0.00".
            script.then([] { return Text(Wind_Avr2_Handles[1]) == "0"; },
                        [&] {
                            for (const auto& field : Wind_Value_Fields(3))
                                emptied.append(Text(field));
                            Click(form->Control("cmdClose"));
                        });
            script.run([form] { return !Form_Exists(form); });
        }));
        // Needed before the next check: all_of holds for an empty list, and front() needs an
        // element.
        QVERIFY(!codes.isEmpty());
        QVERIFY2(std::all_of(codes.begin(), codes.end(), [](int code) { return code == 21; }),
                 qPrintable(QString::number(codes.front())));
        // The slots run direction then speed, pair by pair. Slot 0 is empty because pair 1 has no
        // direction, slot 2 because channel 61 has no name.
        QCOMPARE(headers, QStringList({"", "Speed", "", "Richtung"}));
        QCOMPARE(values[0], QStringList({"", "", "", "", "", ""}));
        QCOMPARE(values[1], QStringList({"20.00", "21.00", "22.00", "23.00", "24.00", "25.00"}));
        // A missing name empties only the header; the values of the slot are shown all the same.
        QCOMPARE(values[2], QStringList({"30", "31", "32", "33", "34", "35"}));
        QCOMPARE(values[3], QStringList({"40", "41", "42", "43", "44", "45"}));
        QCOMPARE(emptied, QStringList({"0", "0", "0", "0", "0", "0"}));
        QVERIFY(green);
        QVERIFY(slot_0_grey);
    }

    // Close before the job starts closes at once and asks the logger nothing.
    void close_before_the_job() {
        Program_With_Logger program;
        QVERIFY(program.ok());
        Current_Station = Live_Station(program.sim.port());
        const StationRecord before = Current_Station;
        bool closed = false;
        VERIFY_DIALOG(program.Choose(Momentanwerte, [&](Form* form) {
            // Clicked straight from the callback without a script, so that Close comes before the
            // job has had a chance to start.
            Click(form->Control("cmdClose"));
            closed = !Form_Exists(form);
        }));
        QVERIFY(closed);
        QTest::qWait(700); // past the job's start, had it not been stopped
        QCOMPARE(program.Codes(), QList<int>());
        QVERIFY(Same_Station(Current_Station, before));
    }

    // The clock set back an hour: the next poll comes at once, not an hour later.
    void clock_set_back_keeps_polling() {
        Program_With_Logger program({"--value-step", "1"});
        QVERIFY(program.ok());
        StationRecord station = Live_Station(program.sim.port());
        Use_Channel(station, 0, QStringLiteral("A"));
        Current_Station = station;
        // Not const like in the other tests, because the script moves its offset.
        Fast_Date fast(4);
        QString before;
        int failed = -1;
        VERIFY_DIALOG(program.Choose(Momentanwerte, [&](Form* form) {
            Script script;
            script.then([] { return !Text(Momentan_Reading_Handles[0]).isEmpty(); },
                        [&] {
                            // The offset counts in days, so 1.0 / 24 is one hour.
                            fast.offset -= 1.0 / 24;
                            // Kept after the clock has moved, so a different text later can only
                            // come from a poll made with the clock set back.
                            before = Text(Momentan_Reading_Handles[0]);
                        });
            // If the next poll waited for the old time to come round again, this condition would
            // not be met and the script would report a failed step.
            script.then([&] { return Text(Momentan_Reading_Handles[0]) != before; },
                        [form] { Click(form->Control("cmdClose")); });
            script.run([form] { return !Form_Exists(form); });
            failed = script.failed;
        }));
        QCOMPARE(failed, -1);
    }

    // The logger falls silent with a reply time-out of ten minutes: Close ends the wait for the
    // reply and the window closes long before the time-out, over TCP and on a serial line alike.
    void close_while_the_logger_stays_silent_data() {
        QTest::addColumn<bool>("serial");
        QTest::newRow("TCP") << false;
        QTest::newRow("serial") << true;
    }
    void close_while_the_logger_stays_silent() {
        QFETCH(bool, serial);
        Pty_Pair pty;
        QVERIFY2(pty.ok(), qPrintable(pty.error()));
        // The program finds its COM5 through this variable, which names one end of the
        // pseudo-terminal; the simulator below sits on the other end.
        const Env_Var com("KORVEL_COM5", pty.a());
        const Env_Var id("ID", serial ? Super_User_Id : QString());
        Program_With_Logger program({}, 0,
                                    serial ? QStringLiteral("NOSS HD") : QStringLiteral("NOSS"));
        QVERIFY(program.ok());
        // Started for both rows, but only the serial row talks to it.
        Logger_Sim_Process line_sim(
            {"--serial", pty.b(), "--address", QString::number(Sim_Station)});
        QVERIFY2(line_sim.ok(), qPrintable(line_sim.error()));
        // The control lines have to reach the simulator the window is really talking to, so the
        // rest of the test uses this reference.
        Logger_Sim_Process& sim = serial ? line_sim : program.sim;
        StationRecord station = Live_Station(program.sim.port());
        Use_Channel(station, 0, QStringLiteral("A"));
        // In seconds: 600 is the ten minutes. The check at the end allows a tenth of it, 600 *
        // 1000 / 10 = 60000 ms.
        constexpr qint32 Long_Time_Out = 600;
        station.Timeout = Long_Time_Out;
        Current_Station = station;
        const Fast_Date fast(10);

        int failed = -1;
        QElapsedTimer since_close;
        VERIFY_DIALOG(program.Choose(Momentanwerte, [&](Form* form) {
            Script script;
            // In super-user mode the job waits for a port and the Start button, while in the TCP
            // row it starts by itself.
            if (serial)
                script.then(Always, [form] {
                    auto* combo = form->Control<QComboBox>("cbComPort");
                    // Matches only the start of the entry, so any text after the port name does
                    // not matter.
                    combo->setCurrentIndex(
                        combo->findText(QStringLiteral("COM5"), Qt::MatchStartsWith));
                    Later([form] { Click(form->Control("cmdStart")); });
                });
            qsizetype asked = 0;
            // A control line is a round trip: every request before it has been reported.
            const auto requests = [&sim] {
                sim.control(QStringLiteral("status 0"));
                return sim.received().size();
            };
            script.then([] { return !Text(Momentan_Reading_Handles[0]).isEmpty(); },
                        [&] {
                            sim.control(QStringLiteral("fault no-reply:1000"));
                            // Counted after the fault is set. A higher count later therefore means
                            // a request that gets no answer, and that the window is now waiting
                            // for one.
                            asked = requests();
                        });
            script.then([&] { return requests() > asked; },
                        [&] {
                            // Started before the click, so the time measured includes the handling
                            // of Close itself.
                            since_close.start();
                            Click(form->Control("cmdClose"));
                        });
            // In super-user mode the first Close ends the job but leaves the window open. A second
            // one follows when Link_Busy shows that the job is over.
            if (serial)
                script.then([] { return Link_Busy == 0; },
                            [form] { Click(form->Control("cmdClose")); });
            script.run([form] { return !Form_Exists(form); });
            failed = script.failed;
        }));
        QCOMPARE(failed, -1);
        QVERIFY2(since_close.elapsed() < Long_Time_Out * 1000 / 10,
                 qPrintable(QStringLiteral("closed after %1 ms").arg(since_close.elapsed())));
        QCOMPARE(Link_Busy, 0);
    }

    // A critical error: its box, then the window closes; in super-user mode it stays open.
    void critical_error_data() {
        QTest::addColumn<bool>("super_user");
        QTest::newRow("normal") << false;
        QTest::newRow("super-user") << true;
    }
    void critical_error() {
        QFETCH(bool, super_user);
        const Env_Var id("ID", super_user ? Super_User_Id : QString());
        Program_With_Logger program({"--critical-error", "3"}, 0,
                                    super_user ? QStringLiteral("NOSS HD")
                                               : QStringLiteral("NOSS"));
        QVERIFY(program.ok());
        Current_Station = Live_Station(program.sim.port());
        // Set before the window opens, because the box can appear as soon as the job runs.
        program.start.boxes.expect();
        bool open_after = false;
        VERIFY_DIALOG(program.Choose(Momentanwerte, [&](Form* form) {
            Script script;
            if (super_user)
                script.then(Always,
                            [form] { Later([form] { Click(form->Control("cmdStart")); }); });
            // Both conditions are needed: Link_Busy can also be 0 before the job has started, and
            // the box can appear while the job is still ending.
            script.then([&] { return !program.start.boxes.boxes.isEmpty() && Link_Busy == 0; },
                        [&] {
                            open_after = Form_Exists(form);
                            // In the normal row the window may already be gone, and its Close
                            // button with it, so the click depends on this check.
                            if (open_after)
                                Click(form->Control("cmdClose"));
                        });
            script.run([form] { return !Form_Exists(form); });
        }));
        // Checked before front() is used below, which needs at least one box.
        QCOMPARE(program.start.boxes.boxes.size(), 1);
        QCOMPARE(program.start.boxes.boxes.front().text,
                 QStringLiteral("KORVEL: Messtakt nicht gültig!\r\n"));
        QCOMPARE(open_after, super_user);
        // Close with no job running leaves its stop request standing.
        QCOMPARE(Link_Busy, 0);
    }

    // Super-user mode: Start on the chosen port (the simulator on a pseudo-terminal), Stop keeps
    // the window, Close puts the station's port back.
    void super_user_runs_on_the_chosen_port() {
        Pty_Pair pty;
        QVERIFY2(pty.ok(), qPrintable(pty.error()));
        const Env_Var com("KORVEL_COM5", pty.a());
        const Env_Var id("ID", Super_User_Id);
        Program_With_Logger program({}, 0, QStringLiteral("NOSS HD"));
        QVERIFY(program.ok());
        Logger_Sim_Process serial(
            {"--serial", pty.b(), "--address", QString::number(Sim_Station), "--value-step", "1"});
        QVERIFY2(serial.ok(), qPrintable(serial.error()));
        StationRecord station = Live_Station(program.sim.port());
        Use_Channel(station, 0, QStringLiteral("A"));
        Current_Station = station;
        const StationRecord before = Current_Station;
        const Fast_Date fast(10);

        QString preselected;
        qint32 port_while_running = -1;
        bool stayed_open = false, start_enabled = false;
        int failed = -1;
        VERIFY_DIALOG(program.Choose(Momentanwerte, [&](Form* form) {
            auto* combo = form->Control<QComboBox>("cbComPort");
            // Read before the script changes the selection. The station is set up for TCP, so that
            // entry has to be the selected one.
            preselected = combo->currentText();
            Script script;
            script.then(Always, [&] {
                combo->setCurrentIndex(
                    combo->findText(QStringLiteral("COM5"), Qt::MatchStartsWith));
                Later([form] { Click(form->Control("cmdStart")); });
            });
            script.then([] { return !Text(Momentan_Reading_Handles[0]).isEmpty(); },
                        [&] {
                            // The chosen port stands in the station only while the job runs, so it
                            // has to be read before Stop and Close.
                            port_while_running = Current_Station.PC_Port;
                            Click(form->Control("cmdStop"));
                        });
            script.then([] { return Link_Busy == 0; },
                        [&] {
                            stayed_open = Form_Exists(form);
                            // Start has to be usable again after Stop, so that another run could
                            // follow in the same window.
                            start_enabled = form->Control("cmdStart")->isEnabled();
                            Click(form->Control("cmdClose"));
                        });
            script.run([form] { return !Form_Exists(form); });
            failed = script.failed;
        }));
        QCOMPARE(failed, -1);
        QCOMPARE(preselected, QStringLiteral("TCP/IP Communication"));
        QCOMPARE(port_while_running, 5);
        QVERIFY(stayed_open);
        QVERIFY(start_enabled);
        // Covers the port too: it was 5 during the run and has to be back at its old value.
        QVERIFY(Same_Station(Current_Station, before));
        QCOMPARE(program.Codes(), QList<int>()); // nothing went over TCP
        QCOMPARE(Link_Busy, 0);
    }

    // A port that does not open: its box, the window closes, the station is as before. Without
    // a choice the station's own port is tried.
    void super_user_port_that_fails_data() {
        QTest::addColumn<bool>("choose");
        QTest::newRow("no port chosen") << false;
        QTest::newRow("a port that is no serial device") << true;
    }
    void super_user_port_that_fails() {
        QFETCH(bool, choose);
        Work_Folder folder;
        // An ordinary file exists and can be opened, but it refuses terminal settings, so it
        // cannot serve as a serial port.
        const QString not_a_tty = folder.path() + QStringLiteral("/plain");
        QVERIFY(Write_File(not_a_tty, QByteArray("x")));
        const Env_Var com("KORVEL_COM9", not_a_tty);
        const Env_Var id("ID", Super_User_Id);
        Program_With_Logger program({}, 0, QStringLiteral("NOSS HD"));
        QVERIFY(program.ok());
        StationRecord station = Live_Station(program.sim.port());
        station.PC_Port = choose ? 0 : 200; // 200: not in the list, nothing selected
        Current_Station = station;
        const StationRecord before = Current_Station;
        program.start.boxes.expect();
        VERIFY_DIALOG(program.Choose(Momentanwerte, [&](Form* form) {
            auto* combo = form->Control<QComboBox>("cbComPort");
            if (choose)
                combo->setCurrentIndex(
                    combo->findText(QStringLiteral("COM9"), Qt::MatchStartsWith));
            else if (combo->currentIndex() != -1)
                QFAIL("a port is selected");
            Script script;
            script.then(Always, [form] { Later([form] { Click(form->Control("cmdStart")); }); });
            // Nothing in this test clicks Close, so the script can end only if the window closes
            // by itself after the failure.
            script.run([form] { return !Form_Exists(form); });
        }));
        QCOMPARE(program.start.boxes.boxes.size(), 1);
        QVERIFY(Same_Station(Current_Station, before));
    }
};

// Supplies main() with the application object that the widgets need. The class is declared in a
// source file and uses Q_OBJECT, so the generated moc code has to be included after it.
QTEST_MAIN(Tst_DXMOMENTAN)
#include "tst_dxmomentan.moc"
