// The logger simulator that starts only when asked for: a test that asks it on a line of its own
// and waits for the reply without dispatching gets the reply, and what it set before is in place
// for that first request; a test that only sets and reads without a connection starts none.
#include "logger-sim/sim_line.h"
#include "sim_on_demand.h"

#include <QtTest>

#include <memory>
#include <optional>

namespace {

constexpr quint16 Station = 7;
const QByteArray Get_Station_Block(1, 4);

} // namespace

class Tst_Sim_On_Demand : public QObject {
    Q_OBJECT
private slots:
    void starts_for_a_line_that_waits_without_dispatching() {
        Sim_On_Demand sim({"--address", QString::number(Station)});
        QVERIFY2(sim.ok(), qPrintable(sim.error()));
        QCOMPARE(sim.control(QStringLiteral("code-reply 4 0102")), QStringLiteral("ok"));
        QVERIFY(!sim.started());

        const std::unique_ptr<Sim_Line> line = Sim_Line::Tcp(sim.port());
        QVERIFY(line);
        const std::optional<Sim_Reply> reply = line->ask(Station, 0, Get_Station_Block);
        QVERIFY(reply);
        QCOMPARE(reply->source, Station);
        QVERIFY(sim.started());
        QCOMPARE(sim.received(1).size(), 1);
        // The kept line was in place for the request that was already waiting as it started.
        QVERIFY2(reply->data.startsWith(QByteArray::fromHex("0102")), reply->data.toHex().data());
    }

    void starts_none_while_nothing_connects() {
        Sim_On_Demand sim({"--address", QString::number(Station)});
        QVERIFY2(sim.ok(), qPrintable(sim.error()));
        QCOMPARE(sim.control(QStringLiteral("status 0")), QStringLiteral("ok"));
        QVERIFY(sim.received().isEmpty());
        QVERIFY(!sim.started());
    }
};

QTEST_MAIN(Tst_Sim_On_Demand)
#include "tst_sim_on_demand.moc"
