// The simulator's live-value controls: which lines it takes, and what the records carry then.
#include "logger-sim/sim_line.h"
#include "logger-sim/sim_process.h"
#include "records/logger_double.h"

#include <QtEndian>
#include <QtTest>

#include <memory>

namespace {

constexpr quint16 Station = 7;

// Copies the raw bytes first and lets Swap_Double turn them into a number. The data must reach at
// least sizeof logger.Bytes past at, because the copy takes that length as given.
double Value(const QByteArray& data, int at) {
    Logger_Double logger{};
    std::copy_n(data.constData() + at, sizeof logger.Bytes, logger.Bytes);
    return Swap_Double(logger);
}

} // namespace

class Tst_Logger_Sim_Live : public QObject {
    Q_OBJECT

private slots:
    // The rows mark the edges of each range: instant channels count from 1, so 60 is taken while 0
    // and 61 are not, and wind group 5 is refused. The wind channel itself is not held to a range,
    // so 75 and -1 both pass.
    void takes_its_lines_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("taken");
        QTest::newRow("step") << "value-step 0.5" << true;
        QTest::newRow("step, no number") << "value-step x" << false;
        QTest::newRow("instant status code") << "instant 60 99999902" << true;
        QTest::newRow("instant channel 0") << "instant 0 1" << false;
        QTest::newRow("instant channel 61") << "instant 61 1" << false;
        QTest::newRow("raw without value") << "raw 3" << false;
        QTest::newRow("wind channel outside the station") << "wind-channel 4 75" << true;
        QTest::newRow("wind channel negative") << "wind-channel 1 -1" << true;
        QTest::newRow("wind group 5") << "wind-channel 5 1" << false;
    }
    void takes_its_lines() {
        QFETCH(QString, line);
        QFETCH(bool, taken);
        Logger_Sim_Process sim({"--tcp", "0", "--address", "7"});
        QVERIFY2(sim.ok(), qPrintable(sim.error()));
        // Any answer other than ok counts as a refusal, so the wording of an error can change
        // without breaking the rows.
        QCOMPARE(sim.control(line) == QLatin1String("ok"), taken);
    }

    // Each answer moves by the step; a pinned channel stays; the wind group carries its channel.
    void records_move_and_pin() {
        Logger_Sim_Process sim({"--tcp", "0", "--address", "7", "--value-step", "2", "--raw",
                                "2 99999999", "--wind-channel", "3 75"});
        QVERIFY2(sim.ok(), qPrintable(sim.error()));
        // The process was started with TCP port 0, so the port to connect to has to come from
        // sim.port().
        const std::unique_ptr<Sim_Line> line = Sim_Line::Tcp(sim.port());
        QVERIFY(line);
        const auto ask = [&](char code) {
            const std::optional<Sim_Reply> reply = line->ask(Station, 0, QByteArray(1, code));
            return reply ? reply->data : QByteArray();
        };
        QCOMPARE(Value(ask(15), 4), 10.25);
        QCOMPARE(Value(ask(15), 4), 12.25);
        const QByteArray raw = ask(27);
        QCOMPARE(Value(raw, 4), 100.5);
        // Doubles follow each other from offset 4, so channel 2 sits at 4 + 8 = 12.
        QCOMPARE(Value(raw, 12), 99999999.0);
        QCOMPARE(Value(ask(27), 4), 102.5);
        const QByteArray wind = ask(21);
        // The entry of wind group 3 starts at 0x74 with its channel as a little-endian 32-bit
        // number, and the value follows 4 bytes later.
        QCOMPARE(qFromLittleEndian<qint32>(wind.constData() + 0x74), 75);
        QCOMPARE(Value(wind, 0x74 + 4), 30.0);
        QCOMPARE(Value(ask(21), 0x74 + 4), 32.0);
    }
};

QTEST_MAIN(Tst_Logger_Sim_Live)
#include "tst_logger_sim_live.moc"
