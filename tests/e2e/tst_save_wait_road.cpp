// What a user gives while the station window stores the station, the store's wait dispatching
// messages: before a send the pages are already the send's, so a typed number cannot slip in
// unsaved, and a close ends the send before anything goes to the logger; a close during a plain
// Save closes the window once the station is stored.
#include "config_road_fixture.h"

namespace {

const QString Send_Failed =
    QStringLiteral("Die Konfiguration konnte nicht erfolgreich durchgeführt werden!\r\n");
const QString Typed_Phone = QStringLiteral("0401234");

QLineEdit* Phone(Config_Road& road) {
    return road.Page_Control<QLineEdit>(Page_Allgemein, QStringLiteral("txtTelefon"));
}

QString Stored_Phone() {
    qint32 status = -1;
    const StationRecord stored = Stored(QStringLiteral("SIM"), status);
    return status == 0 ? Get_Text(stored.Telefonnummer).trimmed() : QString();
}

} // namespace

class Tst_Save_Wait_Road : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Install_Station_Windows(); }

    void typing_during_the_save_before_a_send_is_refused() {
        Config_Road road;
        QVERIFY(road.ok());
        const QString phone_before = Phone(road)->text();
        bool typed_reached = true;
        const At_Save at_save(road, [&] {
            QTest::keyClick(Phone(road), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(Phone(road), Typed_Phone);
            typed_reached = Phone(road)->text() == Typed_Phone;
        });
        Msg_Box_Hook boxes;
        VERIFY_DIALOG(Send(road, boxes));
        QVERIFY(!typed_reached);
        const QList<int> codes = road.Codes();
        QCOMPARE(codes.count(24), 1);
        QCOMPARE(codes.last(), 0); // sent through to the restart
        // What the pages show is what was stored and sent.
        QCOMPARE(Phone(road)->text(), phone_before);
        QCOMPARE(Stored_Phone(), phone_before.trimmed());
        QVERIFY(Phone(road)->isEnabled());
    }

    void a_close_during_the_save_before_a_send_ends_it_unsent() {
        Config_Road road;
        QVERIFY(road.ok());
        Phone(road)->setText(Typed_Phone);
        const At_Save at_save(road, [&road] { road.Click("cmdClose"); });
        const Dialog_Refused<DXCONFIGMSG> no_countdown;
        Msg_Box_Hook boxes;
        boxes.expect(Msg_Result::Yes);
        boxes.expect();
        road.Click("cmdSend");
        QCOMPARE(road.Codes(), QList<int>{});
        QCOMPARE(boxes.boxes.value(1).text, Send_Failed);
        // The store that had begun ran to its end.
        QCOMPARE(Stored_Phone(), Typed_Phone);
        QCOMPARE(Station_Busy, 0);
        QCOMPARE(Link_Busy, 0);
        QCOMPARE(Abort_Flag, 0);
        // As a close during the transfer: the window stays until a second close.
        QVERIFY(Form_Exists(road.window->form.get()));
        QVERIFY(road.window->Stations()->isEnabled());
        road.Click("cmdClose");
        QVERIFY(!Form_Exists(road.window->form.get()));
    }

    void a_close_during_a_save_closes_the_window_after_it_data() {
        QTest::addColumn<bool>("close_during");
        QTest::addColumn<bool>("stop_left_before"); // an earlier close's stop request still set
        QTest::newRow("close during the save") << true << false;
        QTest::newRow("no close, a stop left from before") << false << true;
    }
    void a_close_during_a_save_closes_the_window_after_it() {
        QFETCH(bool, close_during);
        QFETCH(bool, stop_left_before);
        Config_Road road;
        QVERIFY(road.ok());
        Phone(road)->setText(Typed_Phone);
        std::optional<At_Save> at_save;
        if (close_during)
            at_save.emplace(road, [&road] { road.Click("cmdClose"); });
        Abort_Flag = stop_left_before ? 1 : 0;
        Msg_Box_Hook boxes;
        road.Click("cmdSave");
        QCOMPARE(Stored_Phone(), Typed_Phone);
        QCOMPARE(Form_Exists(road.window->form.get()), !close_during);
        QCOMPARE(Station_Busy, 0);
    }
};

QTEST_MAIN(Tst_Save_Wait_Road)
#include "tst_save_wait_road.moc"
