// Closing the station window while a send or a retrieve runs against a slow logger: the transfer
// ends at its next request and nothing more goes to the logger; the failure message shows while
// the window lives, never a countdown or a store warning; the store keeps what the logger last
// acknowledged. The close comes as a user's would: at the next dispatch of messages.
#include "config_road_fixture.h"
#include "platform/dates.h"

#include <QProgressBar>

namespace {

const QString Send_Failed =
    QStringLiteral("Die Konfiguration konnte nicht erfolgreich durchgeführt werden!\r\n");
const QString Retrieve_Failed =
    QStringLiteral("Die Konfiguration konnte nicht abgerufen weden.!\r\n");

// Every reply a little late, so that a close has time to come between requests.
const QStringList Slow_Replies{"--slow-ms", "20"};
const QString Slow_From_Now = QStringLiteral("fault slow:100000");

// By the close button; or by the program, as its end closes every window under a running job.
enum class Close_By { Button, Program };

// Closes the window once the progress bar reaches value, at the next dispatch of messages.
class Close_At {
public:
    Close_At(Config_Road& road, int value, Close_By by)
        : road(road), by(by), at(road, value, [this] { Close(); }) {}

    bool closed = false;
    bool list_enabled = true; // the station list when the close came

private:
    void Close() {
        closed = true;
        list_enabled = road.window->Stations()->isEnabled();
        if (by == Close_By::Button)
            road.Click("cmdClose");
        else
            Close_Form(road.window->form.get(), 0);
    }

    Config_Road& road;
    Close_By by;
    At_Progress at;
};

QList<int> Send_Up_To_Channel(int last) {
    QList<int> codes{24, 22};
    for (int c = 0; c <= last; ++c)
        codes << 10 << 9;
    return codes;
}

QList<int> Retrieve_Up_To_Channel(int last) {
    QList<int> codes{24, 22};
    for (int c = 0; c <= last; ++c)
        codes << 10;
    return codes;
}

// The window after a transfer that ended: flags clear, buttons and station list back; a window
// the user closed during it stays open until a second close.
void Verify_Window_After(Config_Road& road, Close_By by) {
    QCOMPARE(Station_Busy, 0);
    QCOMPARE(Link_Busy, 0);
    QCOMPARE(Abort_Flag, 0);
    if (by == Close_By::Program) {
        QVERIFY(!Form_Exists(road.window->form.get()));
        return;
    }
    QVERIFY(Form_Exists(road.window->form.get()));
    QVERIFY(road.window->Control(QStringLiteral("cmdSend"))->isVisible());
    QVERIFY(road.window->Stations()->isEnabled());
    road.Click("cmdClose");
    QVERIFY(!Form_Exists(road.window->form.get()));
}

} // namespace

class Tst_Transfer_Close_Road : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Install_Station_Windows(); }

    void a_close_ends_the_send_data() {
        QTest::addColumn<bool>("sent_before"); // the logger already holds this configuration
        QTest::addColumn<int>("progress");     // where the close comes
        QTest::addColumn<int>("by");
        QTest::addColumn<QList<int>>("codes");

        QList<int> up_to_station_block = Send_Codes(false);
        up_to_station_block.resize(up_to_station_block.indexOf(3) + 1);
        const int button = static_cast<int>(Close_By::Button);
        const int program = static_cast<int>(Close_By::Program);
        QTest::newRow("before the first request") << false << 0 << button << QList<int>{};
        QTest::newRow("among the channels") << false << 20 << button << Send_Up_To_Channel(20);
        QTest::newRow("among the channels, by the program")
            << false << 20 << program << Send_Up_To_Channel(20);
        // The store and the restart are left: no warning, no countdown.
        QTest::newRow("after the station block") << true << 70 << button << up_to_station_block;
    }
    void a_close_ends_the_send() {
        QFETCH(bool, sent_before);
        QFETCH(int, progress);
        QFETCH(int, by);
        QFETCH(QList<int>, codes);
        const auto close_by = static_cast<Close_By>(by);
        Config_Road road(Sim_Station, Slow_Replies);
        QVERIFY(road.ok());
        Msg_Box_Hook boxes;
        if (sent_before) {
            VERIFY_DIALOG(Send(road, boxes));
            road.Codes();
            boxes.start_over();
        }
        qint32 status = -1;
        const qint64 configured =
            Date_To_Unix(Stored(QStringLiteral("SIM"), status).Letzte_Konfiguration);

        QVERIFY(road.Control(Slow_From_Now));
        Close_At close(road, progress, close_by);
        const Dialog_Refused<DXCONFIGMSG> no_countdown;
        boxes.expect(Msg_Result::Yes);
        if (close_by == Close_By::Button)
            boxes.expect();
        road.Click("cmdSend");
        QVERIFY(close.closed);
        QVERIFY(!close.list_enabled);
        QCOMPARE(road.Codes(), codes);
        if (close_by == Close_By::Button)
            QCOMPARE(boxes.boxes.last().text, Send_Failed);

        // Stamped with the time of sending only when the logger took the station block.
        const StationRecord stored = Stored(QStringLiteral("SIM"), status);
        QCOMPARE(status, 0);
        const qint64 kept = Date_To_Unix(stored.Letzte_Konfiguration);
        if (codes.contains(3))
            QCOMPARE(kept, qint64(road.Logger_Blocks(Sim_Station)->Station.Konfigurationszeit));
        else
            QCOMPARE(kept, configured);
        Verify_Window_After(road, close_by);
    }

    void a_close_ends_the_retrieve_data() {
        QTest::addColumn<int>("by");
        QTest::newRow("by the close button") << static_cast<int>(Close_By::Button);
        QTest::newRow("by the program") << static_cast<int>(Close_By::Program);
    }
    void a_close_ends_the_retrieve() {
        QFETCH(int, by);
        const auto close_by = static_cast<Close_By>(by);
        Config_Road road(Sim_Station, Slow_Replies + QStringList{"--filled-channels", "60"});
        QVERIFY(road.ok());
        Msg_Box_Hook boxes;
        if (close_by == Close_By::Button)
            boxes.expect();
        QVERIFY(road.Control(Slow_From_Now));
        Close_At close(road, 20, close_by);
        road.Click("cmdRetrieve");
        QVERIFY(close.closed);
        QVERIFY(!close.list_enabled);
        QCOMPARE(road.Codes(), Retrieve_Up_To_Channel(20));
        if (close_by == Close_By::Button)
            QCOMPARE(boxes.boxes.last().text, Retrieve_Failed);

        // Nothing stored: not the logger's station, and the shown one as it was.
        qint32 status = -1;
        Stored(QStringLiteral("LOGGER-SIM"), status);
        QVERIFY(status != 0);
        QCOMPARE(Get_Text(Current_Station.Stationsname).trimmed(), QStringLiteral("SIM"));
        Verify_Window_After(road, close_by);
    }
};

QTEST_MAIN(Tst_Transfer_Close_Road)
#include "tst_transfer_close_road.moc"
