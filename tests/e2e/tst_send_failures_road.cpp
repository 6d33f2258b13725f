// Sends that fail or are refused: on the logger (a critical error, no status (the line drops: a
// silent logger costs the link's 30 s), a refused channel, or its clear) and before anything
// leaves the PC (number 0000, no name, a new station, No).
#include "config_road_fixture.h"
#include "maintenance/dxconfigmsg.h"

#include <QComboBox>

namespace {

const QString Failed =
    QStringLiteral("Die Konfiguration konnte nicht erfolgreich durchgeführt werden!\r\n");

// A send starts with 24 and 22, then gives each channel the pair 10, 9. The refused channel's own
// pair is included, because its 9 is the command that gets refused: for 16 that is 2 + 17 * 2 = 36
// codes, the last one 9.
QList<int> Up_To_Channel(int refused) {
    QList<int> codes{24, 22};
    for (int c = 0; c <= refused; ++c)
        codes << 10 << 9;
    return codes;
}

// The bytes are copied out of the local record, so two calls can be compared over the whole record
// and not just over chosen fields.
QByteArray Stored_Bytes() {
    qint32 status = -1;
    const StationRecord station = Stored(QStringLiteral("SIM"), status);
    return QByteArray(reinterpret_cast<const char*>(&station), sizeof station);
}

} // namespace

// Both tests are table driven, and each row builds its own Config_Road, so a fault set on the
// simulator in one row does not reach the next.
class Tst_Send_Failures_Road : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Install_Station_Windows(); }

    void the_logger_fails_the_send_data() {
        QTest::addColumn<QStringList>("controls");
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<int>("boxes"); // after the confirmation, the failure message last
        QTest::addColumn<bool>("sent"); // the station block went and the record was kept

        // The expected list is a full send with the clear, cut just behind its first 204: the
        // refused command itself still arrives, and nothing may follow it.
        QList<int> clear_refused = Send_Codes(true);
        clear_refused.resize(clear_refused.indexOf(204) + 1);
        // Two boxes follow the confirmation here, so the hook ends with three; the other rows show
        // the failure message alone.
        QTest::newRow("critical error")
            << QStringList{"critical-error 3"} << QList<int>{24} << 2 << false;
        // The 22 stays in the expected codes, since the simulator counts the command although it
        // drops the line instead of answering.
        QTest::newRow("no status reply")
            << QStringList{"fault-at 22 drop"} << QList<int>{24, 22} << 1 << false;
        // Channels count from 0 in the code and from 1 in the row's name, so channel 17 is index
        // 16.
        QTest::newRow("channel 17 refused")
            << QStringList{"fault-at 9:16 refuse"} << Up_To_Channel(16) << 1 << false;
        QTest::newRow("clear refused") << QStringList{"refuse 204"} << clear_refused << 1 << true;
    }
    void the_logger_fails_the_send() {
        QFETCH(QStringList, controls);
        QFETCH(QList<int>, codes);
        QFETCH(int, boxes);
        QFETCH(bool, sent);
        Config_Road road;
        QVERIFY(road.ok());
        for (const QString& line : controls)
            QVERIFY2(road.Control(line), qPrintable(line));
        Msg_Box_Hook hook;
        // The boxes are expected in the order they come: Yes for the confirmation, then as many
        // more as the row names.
        hook.expect(Msg_Result::Yes);
        hook.expect(boxes);
        // Must be alive during the click, as a failed send may not reach the countdown dialog.
        const Dialog_Refused<DXCONFIGMSG> no_countdown;
        road.Click("cmdSend");
        QCOMPARE(road.Codes(), codes);
        QCOMPARE(hook.boxes.size(), 1 + boxes);
        QCOMPARE(hook.boxes.last().text, Failed);
        QCOMPARE(hook.boxes.last().icon, Msg_Icon::Error);
        // Saved before the link opened; stamped with the time of sending once the logger took
        // the station block.
        qint32 status = -1;
        const StationRecord stored = Stored(QStringLiteral("SIM"), status);
        QCOMPARE(status, 0);
        // The two dates must differ exactly when sent is true: an unsent station still has the
        // time from Configured_At().
        QCOMPARE(Date_To_Unix(stored.Letzte_Konfiguration) != Date_To_Unix(Configured_At()), sent);
        QCOMPARE(Station_Busy, 0);
        QCOMPARE(Link_Busy, 0);
        QCOMPARE(Abort_Flag, 0);
        QVERIFY(road.window->Control(QStringLiteral("cmdSend"))->isVisible());
        QVERIFY(!road.window->Control(QStringLiteral("pbProgress"))->isVisible());
    }

    void refused_before_the_link_data() {
        QTest::addColumn<int>("setup");
        QTest::addColumn<bool>("asked"); // the confirmation came first
        QTest::addColumn<QString>("text");
        QTest::newRow("number 0000")
            << 0 << true
            << QStringLiteral("KORVEL kann nicht auf die Stationsnummer  0000 eingestellt werden!"
                              "\r\nBitte legen Sie eine andere Stationsnummer fest!\r\n");
        QTest::newRow("empty name") << 1 << true << QStringLiteral("Kein gültiger Stationsname!");
        QTest::newRow("new station") << 2 << false << QStringLiteral("Bitte zuerst speichern!\r\n");
        QTest::newRow("No to the confirmation") << 3 << true << QString();
    }
    void refused_before_the_link() {
        QFETCH(int, setup);
        QFETCH(bool, asked);
        QFETCH(QString, text);
        Config_Road road;
        QVERIFY(road.ok());
        // Taken before the window is touched, so the comparison at the end also shows that a
        // refused send did not save.
        const QByteArray before = Stored_Bytes();
        Msg_Box_Hook hook;
        if (setup == 0)
            road.Page_Control<QLineEdit>(Page_Allgemein, QStringLiteral("txtStation"))
                ->setText(QStringLiteral("0000"));
        if (setup == 1)
            road.window->Stations()->setCurrentIndex(-1);
        if (setup == 2)
            road.Click("cmdNew");
        // Setup 3 is the row that answers No, and it has no text, so no further box is expected
        // after it.
        if (asked)
            hook.expect(setup == 3 ? Msg_Result::No : Msg_Result::Yes);
        if (!text.isEmpty())
            hook.expect();
        const Dialog_Refused<DXCONFIGMSG> no_countdown;
        road.Click("cmdSend");
        // Two boxes for setups 0 and 1, one for setup 2 (message without question) and one for
        // setup 3 (question without message).
        QCOMPARE(hook.boxes.size(), (asked ? 1 : 0) + (text.isEmpty() ? 0 : 1));
        if (!text.isEmpty())
            QCOMPARE(hook.boxes.last().text, text);
        QVERIFY(road.Codes().isEmpty());
        QCOMPARE(Stored_Bytes(), before);
        QCOMPARE(Station_Busy, 0);
    }
};

QTEST_MAIN(Tst_Send_Failures_Road)
#include "tst_send_failures_road.moc"
