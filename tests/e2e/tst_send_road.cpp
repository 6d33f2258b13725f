// A full station sent from the station window to the logger simulator over loopback TCP: the
// commands in order, the blocks it then holds, the record kept, a second send without the clear,
// a changed number that the logger takes only at its restart, and a store it refuses.
#include "config_road_fixture.h"
#include "platform/dates.h"

namespace {

const QString Confirmation = QStringLiteral(
    "Die Daten im KORVEL Speicher werden durch die Neukonfiguration gelöscht.\r\n\r\nWollen Sie "
    "jetzt die Konfiguration durchführen?\r\n");

const QString Not_Stored =
    QStringLiteral("Die Konfiguration konnte nicht im KORVEL gespeichert werden! \r\n");

} // namespace

class Tst_Send_Road : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Install_Station_Windows(); }

    void a_full_station_goes_block_by_block() {
        Config_Road road;
        QVERIFY(road.ok());
        Msg_Box_Hook boxes;
        VERIFY_DIALOG(Send(road, boxes));
        QCOMPARE(boxes.boxes.value(0).text, Confirmation);
        QCOMPARE(boxes.boxes.value(0).default_button, Msg_Result::Yes);
        QCOMPARE(road.Codes(), Send_Codes(true));

        qint32 status = -1;
        const StationRecord stored = Stored(QStringLiteral("SIM"), status);
        QCOMPARE(status, 0);
        QCOMPARE(stored.SNAP_Adresse, -1);
        const auto logger = road.Logger_Blocks(Sim_Station);
        QCOMPARE(Date_To_Unix(stored.Letzte_Konfiguration), logger->Station.Konfigurationszeit);
        auto built = std::make_unique<Stick_Config_File>();
        QCOMPARE(Build(stored, *built), 0);
        QCOMPARE(Block_Bytes(logger->Station), Block_Bytes(built->Station));
        QCOMPARE(Handshakes(logger->Station), Road_Handshakes);
        QCOMPARE(Handshakes(stored), Road_Handshakes);
        QCOMPARE(Block_Bytes(logger->Kunde), Block_Bytes(built->Kunde));
        QCOMPARE(Block_Bytes(logger->OC), Block_Bytes(built->OC));
        QCOMPARE(Block_Bytes(logger->NMEA), Block_Bytes(built->NMEA));
        QCOMPARE(Block_Bytes(logger->DAC), Block_Bytes(built->DAC));
        QCOMPARE(Block_Bytes(logger->DV), Block_Bytes(built->DV));
        for (int c = 0; c < Channel_Count; ++c)
            QVERIFY2(Block_Bytes(logger->Kanal[c]) == Block_Bytes(built->Kanal[c]),
                     qPrintable(QString::number(c)));
        QCOMPARE(std::memcmp(&stored, &Current_Station, sizeof stored), 0);
        QCOMPARE(Station_Busy, 0);
        QCOMPARE(Link_Busy, 0);
        QVERIFY(road.window->Control(QStringLiteral("cmdSend"))->isVisible());

        // Nothing changed: every block goes again, and the logger keeps its data.
        VERIFY_DIALOG(Send(road, boxes));
        QCOMPARE(road.Codes(), Send_Codes(false));
    }

    // Typed without Enter: the logger is addressed under its old number until it restarts.
    void a_new_number_is_taken_at_the_restart() {
        Config_Road road(1);
        QVERIFY(road.ok());
        auto* number = road.Page_Control<QLineEdit>(Page_Allgemein, QStringLiteral("txtStation"));
        QVERIFY(number);
        number->setText(QStringLiteral("0007"));
        Msg_Box_Hook boxes;
        VERIFY_DIALOG(Send(road, boxes));
        QCOMPARE(road.Codes(), Send_Codes(true));
        const QStringList lines = road.sim.received();
        for (const QString& line : lines)
            QVERIFY2(line.contains(QStringLiteral(" to 0001 ")), qPrintable(line));
        const std::unique_ptr<Sim_Line> line = Sim_Line::Tcp(road.sim.port());
        const std::optional<Sim_Reply> reply = line->ask(7, 0, QByteArray(1, 4));
        QVERIFY(reply);
        QCOMPARE(reply->source, quint16(7));
        qint32 status = -1;
        QCOMPARE(Stored(QStringLiteral("SIM"), status).Stationsnummer, 7);
    }

    // A store the logger refuses only warns: it restarts and the countdown runs.
    void a_refused_store_warns_and_restarts() {
        Config_Road road;
        QVERIFY(road.ok());
        QVERIFY(road.Control(QStringLiteral("refuse 205")));
        Msg_Box_Hook hook;
        hook.expect(Msg_Result::Yes);
        hook.expect();
        VERIFY_DIALOG(Drive_Dialog<DXCONFIGMSG>([&road] { road.Click("cmdSend"); },
                                                [](DXCONFIGMSG* countdown) {
                                                    for (int tick = 0; tick < 15; ++tick)
                                                        countdown->DXCONFIGMSG_TIMER1_WM_TIMER();
                                                },
                                                {}, Send_Wait_Ms));
        QCOMPARE(road.Codes(), Send_Codes(true));
        QCOMPARE(hook.boxes.value(1).text, Not_Stored);
        QCOMPARE(hook.boxes.value(1).icon, Msg_Icon::Warning);
        QCOMPARE(hook.boxes.size(), 2);
    }
};

QTEST_MAIN(Tst_Send_Road)
#include "tst_send_road.moc"
