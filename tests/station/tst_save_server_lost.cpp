// The station window's Save on a record server that stops for good while the Save runs, with the
// user's Close given meanwhile and kept by the Save. The server is a private PostgreSQL that this
// test starts and stops itself, so that stopping it stops no other test.
#include "forms/box/box_actions.h"
#include "forms/form.h"
#include "forms/window_action.h"
#include "station/station_windows.h"
#include "station_fixture.h"
#include "support/debug_capture.h"
#include "support/modal_boxes.h"
#include "support/private_server.h"
#include "support/service_hooks.h"

#include <QLineEdit>

namespace {

const QString Nordmole = QStringLiteral("Nordmole");
const QString Gone_Text = QStringLiteral("Keine Verbindung möglich! Programm bitte abbrechen!");
const QString Reconnect_Line = QStringLiteral("z.Z keine Verbindung zum Server.  Bitte warten!");
// The reconnect rounds that give up before the server comes back, each to be told.
constexpr int Rounds_Told = 2;

} // namespace

class Tst_Save_Server_Lost : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Install_Station_Windows(); }

    // The reconnect tells each round that it gave up, the kept Close notwithstanding; the Save
    // repeats its call after each box, so once the server is back it stores and the window
    // closes: told, not a grey window without a word, and no success in between.
    void a_server_gone_during_a_save_is_told_then_the_window_closes() {
        if (!Server_Schema::configured())
            QSKIP("KORVEL_SERVER is not set");
        Private_Server server;
        QVERIFY(server.started);
        const Env_Var address("KORVEL_SERVER", server.address());
        Station_Home home(true);
        TDF_Waits.Reconnect_Limit_Sec = 2;
        TDF_Waits.Reconnect_Pause_Sec = 1;
        TDF_Waits.Retry_Pause_MSec = 100;
        StationRecord nordmole = Stored_Station(Nordmole, 4711);
        nordmole.PC_Port = 0;
        QCOMPARE(Store(nordmole), 0);
        home.Workplace(Nordmole);
        Station_Form window;
        QCOMPARE(window.Stations()->currentText(), Nordmole);
        HWND_TMALLGEMEIN->Control<QLineEdit>(QStringLiteral("txtTelefon"))
            ->setText(QStringLiteral("040 1234"));

        Msg_Box_Hook boxes;
        boxes.expect(Rounds_Told);
        const Debug_Capture debug;
        bool stopped = false;
        bool back = false;
        bool kept_behind_boxes = false;
        const auto come_back = [&] {
            kept_behind_boxes = Form_Exists(window.form.get()) && window.form->isVisible() &&
                                Close_Kept_For(window.form.get());
            back = true;
            QVERIFY(server.run(QStringLiteral("start_record_server")));
        };
        // The server comes back as the last of those boxes is answered, before the Save repeats
        // its call; should the boxes not be shown, a round later all the same, so the test ends.
        const Msg_Box_Fn answer = Msg_Box_Service().get();
        const Scoped_Service<Msg_Box_Fn> told(Msg_Box_Service(),
                                              [&](const Msg_Box_Request& request) {
                                                  const Msg_Result given = answer(request);
                                                  if (!back && boxes.boxes.size() == Rounds_Told)
                                                      come_back();
                                                  return given;
                                              });
        QWidget* label = window.Control(QStringLiteral("lblSave"));
        const Scoped_Service<Pump_Fn> pump(Pump_Service(), [&] {
            if (!stopped && label->isVisible()) {
                // The store is about to be called: the user closes, the server goes.
                stopped = true;
                Window_Click(window.Control(QStringLiteral("cmdClose")));
                QVERIFY(server.run(QStringLiteral("stop_record_server")));
            } else if (!back && debug.lines.count(Reconnect_Line) > Rounds_Told + 1) {
                come_back();
            }
            QCoreApplication::processEvents();
        });
        QTest::mouseClick(window.Control(QStringLiteral("cmdSave")), Qt::LeftButton);

        QVERIFY(stopped);
        QCOMPARE(boxes.complaints, QStringList());
        QCOMPARE(boxes.boxes.size(), Rounds_Told);
        for (const Msg_Box_Request& box : std::as_const(boxes.boxes)) {
            QCOMPARE(box.text, Gone_Text);
            QCOMPARE(box.kind, Msg_Kind::Failure);
        }
        QVERIFY2(kept_behind_boxes, "the window was not open with its Close kept while told");
        QVERIFY(!Form_Exists(window.form.get()));
        QCOMPARE(Station_Busy, 0);
        qint32 status = -1;
        const StationRecord stored = Stored(Nordmole, status);
        QCOMPARE(status, 0);
        QCOMPARE(Get_Text(stored.Telefonnummer).trimmed(), QStringLiteral("040 1234"));
    }
};

QTEST_MAIN(Tst_Save_Server_Lost)
#include "tst_save_server_lost.moc"
