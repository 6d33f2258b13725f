// The raw-values window of the started program, opened from its menu, against the logger
// simulator over loopback TCP.
#include "live/live_slots.h"
#include "live_fixture.h"
#include "support/debug_capture.h"

namespace {
constexpr int Rohdaten = 6003;
} // namespace

// Each test starts its own program with a simulator, sets Current_Station and opens the window
// through Choose, whose callback drives it with a Script. What the callback sees is copied into
// locals and checked after Choose returns, because a failing QCOMPARE inside the lambda would
// leave just the lambda, not the test.
class Tst_DXROHWERT : public QObject {
    Q_OBJECT

private slots:
    // Four decimals whatever the sensor, no units, a debug line per value with its 0-based
    // channel; a status code shows by name in the status colours and back.
    void shows_raw_values() {
        Program_With_Logger program;
        QVERIFY(program.ok());
        // Channel 0 gets a unit through its sensor and channel 17 through Ser_Einheit, so the
        // empty unit labels checked below show that configured units are left out.
        QVERIFY(Stores_Sensor(QStringLiteral("BARO"), QStringLiteral("hPa"), 1));
        StationRecord station = Live_Station(program.sim.port());
        Use_Channel(station, 0, QStringLiteral("Druck"));
        Put_Text(station.Kanal_Sensor[0], QStringLiteral("BARO"));
        Use_Channel(station, 5, QStringLiteral("Feuchte"));
        Use_Channel(station, 17, QStringLiteral("Seriell"));
        Put_Text(station.Ser_Einheit[0], QStringLiteral("mm"));
        Current_Station = station;
        // Taken before the window opens, so that the check at the end covers the connections made
        // from here on.
        const qint32 last = Last_Connection(program.sim.port());
        const Fast_Date fast(10);
        Debug_Capture debug;

        QStringList first, units;
        bool units_coloured = false, status = false, normal = false, open_after_close = false;
        int failed = -1;
        VERIFY_DIALOG(program.Choose(Rohdaten, [&](Form* form) {
            Script script;
            // Channel 17 is the highest of the three in use, so its text is awaited before all
            // three are read.
            script.then([] { return !Text(Momentan_Reading_Handles[17]).isEmpty(); },
                        [&] {
                            for (const int k : {0, 5, 17}) {
                                first.append(Text(Momentan_Reading_Handles[k]));
                                units.append(Text(Momentan_Unit_Handles[k]));
                            }
                            units_coloured = Coloured(Momentan_Unit_Handles[0], Black, Pale_Yellow);
                            // The simulator counts the values in use from 1: value 2 belongs to
                            // channel 5, the second of 0, 5 and 17.
                            program.Control(QStringLiteral("raw 2 99999999"));
                        });
            script.then([] { return Text(Momentan_Reading_Handles[5]) == "No-Data"; },
                        [&] {
                            status = Coloured(Momentan_Reading_Handles[5], Flagged_Value_Text,
                                              Flagged_Value_Back);
                            program.Control(QStringLiteral("raw 2 7"));
                        });
            script.then([] { return Text(Momentan_Reading_Handles[5]) == "7.0000"; },
                        [&] {
                            normal = Coloured(Momentan_Reading_Handles[5], Black, Light_Green);
                            QTest::mouseClick(form->Control("cmdClose"), Qt::LeftButton);
                            // The click does not destroy the form at once; the end condition of
                            // run waits until it is gone.
                            open_after_close = Form_Exists(form);
                        });
            script.run([form] { return !Form_Exists(form); });
            failed = script.failed;
        }));
        QCOMPARE(failed, -1);
        QCOMPARE(first, QStringList({"100.5000", "200.5000", "300.5000"}));
        QCOMPARE(units, QStringList({"", "", ""}));
        QVERIFY(units_coloured);
        QVERIFY(status);
        QVERIFY(normal);
        QVERIFY(open_after_close);
        // The debug line carries six decimals where the label has four: 100.500000 here, 100.5000
        // in the window.
        QVERIFY(debug.lines.contains(QStringLiteral("Kanal   Wert  : 0   |   100.500000")));
        QVERIFY(debug.lines.contains(QStringLiteral("Kanal   Wert  : 5   |   200.500000")));
        QVERIFY(debug.lines.contains(QStringLiteral("Kanal   Wert  : 17   |   300.500000")));
        QVERIFY(Flags_Cleared());
        QVERIFY(Connections_Closed_Since(last));
        const QList<int> codes = program.Codes();
        // The first two codes are skipped, so at least two must have been recorded; from the third
        // on nothing but 27 may follow.
        QVERIFY(std::all_of(codes.begin() + 2, codes.end(), [](int code) { return code == 27; }));
    }

    // A logger that does not answer the check: its box, then the window closes by itself.
    void closes_when_the_logger_does_not_answer() {
        Program_With_Logger program;
        QVERIFY(program.ok());
        Current_Station = Live_Station(program.sim.port());
        QVERIFY(program.Control(QStringLiteral("refuse 22")));
        // Announced before Choose, because the box comes up while the menu command is still
        // running.
        program.start.boxes.expect();
        bool closed = false;
        VERIFY_DIALOG(program.Choose(Rohdaten, [&](Form* form) {
            Script script;
            // With no step and no click in the script, the form can disappear here just by the
            // window closing itself.
            script.run([form] { return !Form_Exists(form); });
            closed = !Form_Exists(form);
        }));
        QVERIFY(closed);
        QCOMPARE(program.start.boxes.boxes.size(), 1);
        QCOMPARE(program.start.boxes.boxes.front().text,
                 QStringLiteral("Die Station antwortet nicht!\r\n"));
        QVERIFY(Flags_Cleared());
    }
};

QTEST_MAIN(Tst_DXROHWERT)
#include "tst_dxrohwert.moc"
