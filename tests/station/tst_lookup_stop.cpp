// A Close while the name server keeps the station's host lookup waiting: the station window's
// jobs on the link end without the port box, since the port is not at fault, and nothing reaches
// the logger.
#include "e2e/config_road_fixture.h"
#include "support/name_server.h"

namespace {

const QString Port_Error = QStringLiteral("Die angwählte Schnittstelle");

} // namespace

class Tst_Lookup_Stop : public QObject {
    Q_OBJECT

    std::unique_ptr<Config_Road> road;

private slots:
    void initTestCase() { Install_Station_Windows(); }
    void init() {
        road = std::make_unique<Config_Road>();
        QVERIFY(road->ok());
        StationRecord station = Road_Station(road->sim.port(), Sim_Station);
        Put_Text(station.PC_Host, QStringLiteral("logger"));
        road->window.reset();
        QCOMPARE(Store(station), 0);
        road->window = std::make_unique<Station_Form>();
    }
    void cleanup() { road.reset(); }

    // The query ends quietly; a send or retrieve may tell its own failure, never the port's.
    void close_during_the_lookup_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("quiet");
        QTest::newRow("ID ?") << "cmdID" << true;
        QTest::newRow("CFG senden") << "cmdSend" << false;
        QTest::newRow("CFG abrufen") << "cmdRetrieve" << false;
    }
    void close_during_the_lookup() {
        QFETCH(QString, button);
        QFETCH(bool, quiet);

        const Name_Server silent(Name_Server::Kind::Silent);
        QList<Msg_Box_Request> boxes;
        const Scoped_Service<Msg_Box_Fn> answers(
            Msg_Box_Service(), [&boxes](const Msg_Box_Request& request) {
                boxes.append(request);
                return request.buttons == Msg_Buttons::Yes_No ? Msg_Result::Yes
                                                              : request.default_button;
            });
        On_Question close(silent, [this] { road->Click("cmdClose"); });
        road->Click(button.toLatin1().constData());
        QVERIFY(close.taken);

        QStringList shown;
        for (const Msg_Box_Request& box : boxes)
            if (box.buttons != Msg_Buttons::Yes_No)
                shown.append(box.text);
        for (const QString& text : shown)
            QVERIFY2(!text.startsWith(Port_Error), qPrintable(text));
        if (quiet)
            QCOMPARE(shown, QStringList());
        QCOMPARE(road->Codes(), QList<int>());
        QCOMPARE(Link_Busy, 0);
        QCOMPARE(Abort_Flag, 0);
        QCOMPARE(Busy_Cursor_Flag, 0);
    }
};

QTEST_MAIN(Tst_Lookup_Stop)
#include "tst_lookup_stop.moc"
