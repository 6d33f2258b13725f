// A configuration fetched from the logger simulator, loaded with a stick file of a station of
// its own: the commands for two channels in use, the station stored under the logger's name (new,
// or over an existing one when the user agrees; when not, every page as it was), a close at its
// end that asks nothing and overwrites nothing, spoiled sums, and a failure midway.
#include "config_road_fixture.h"
#include "support/dispatch_points.h"
#include "support/modal_boxes.h"
#include "support/test_files.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <optional>

namespace {

const QString Failed = QStringLiteral("Die Konfiguration konnte nicht abgerufen weden.!\r\n");

const QString New_Sensor = QStringLiteral("Sensor vom Logger");

// The logger's own station: channels 1 and 3 in use, named LOGGER, number 7; channel 3 carries a
// sensor that the PC's sensor file does not hold.
bool Load_Logger(Config_Road& road, const QString& folder) {
    StationRecord station = Road_Station(road.sim.port(), Sim_Station);
    Put_Text(station.Stationsname, QStringLiteral("LOGGER"));
    for (int c = 0; c < Channel_Count; ++c)
        station.Kanal_Aktiv[c] = c == 0 || c == 2 ? 1 : 0;
    const QList<SensorRecord> stored = All_Sensors;
    SensorRecord sensor = Sensor_Of_Channel(2);
    Put_Text(sensor.Sensorname, New_Sensor);
    Put_Text(station.Kanal_Sensor[2], New_Sensor);
    All_Sensors.append(sensor);
    ++All_Sensors_Count;
    auto file = std::make_unique<Stick_Config_File>();
    qint32 err = -1;
    Build_Stick_File(station, *file, err);
    All_Sensors = stored;
    All_Sensors_Count = static_cast<qint32>(stored.size() - 1);
    QFile out(folder + QStringLiteral("/logger.cfg"));
    if (err != 0 || !out.open(QIODevice::WriteOnly))
        return false;
    out.write(reinterpret_cast<const char*>(file.get()), sizeof *file);
    out.close();
    return road.Control(QStringLiteral("load ") + out.fileName());
}

bool Stored_Logger(StationRecord& station) {
    qint32 status = -1;
    station = Stored(QStringLiteral("LOGGER"), status);
    return status == 0;
}

// What the ten pages show: every list's choice, field's and label's text, box's tick, and whether
// each is open.
QStringList Pages_Shown(const Config_Road& road) {
    QStringList shown;
    for (int item = Page_Allgemein; item <= Page_Schiff; ++item) {
        const QWidget* page = road.window->form->Page_Window(Station_Page_Item(item));
        for (const QWidget* control : page->findChildren<QWidget*>()) {
            QString value;
            if (const auto* list = qobject_cast<const QComboBox*>(control))
                value = list->currentText();
            else if (const auto* field = qobject_cast<const QLineEdit*>(control))
                value = field->text();
            else if (const auto* box = qobject_cast<const QAbstractButton*>(control))
                value = box->isChecked() ? QStringLiteral("ticked") : QStringLiteral("clear");
            else if (const auto* label = qobject_cast<const QLabel*>(control))
                value = label->text();
            else
                continue;
            shown << QStringLiteral("%1 %2: %3%4")
                         .arg(item)
                         .arg(control->objectName(), value,
                              control->isEnabled() ? QString() : QStringLiteral(" (closed)"));
        }
    }
    return shown;
}

} // namespace

class Tst_Retrieve_Road : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    std::unique_ptr<Config_Road> road;

private slots:
    void initTestCase() { Install_Station_Windows(); }
    void init() {
        road = std::make_unique<Config_Road>();
        QVERIFY(road->ok());
        QVERIFY(Load_Logger(*road, folder.path()));
        road->Codes();
    }
    void cleanup() { road.reset(); }

    void a_new_station_is_stored_without_a_question() {
        Msg_Box_Hook boxes;
        road->Click("cmdRetrieve");
        QCOMPARE(road->Codes(), QList<int>({24, 22, 10, 10, 6, 8, 12, 20, 26, 2, 4}));
        StationRecord station{};
        QVERIFY(Stored_Logger(station));
        QCOMPARE(station.Stationsnummer, Sim_Station);
        QCOMPARE(station.PC_SNAP_Port, qint32(road->sim.port()));
        QCOMPARE(station.Kanal_Aktiv[0], 1);
        QCOMPARE(station.Kanal_Aktiv[1], 0);
        // The logger's sensor is now a definition the channel pages offer, and channel 3 shows it.
        auto* channel3 =
            road->Page_Control<QComboBox>(Page_Messen0140, QStringLiteral("cbSensor"), 2);
        QVERIFY(channel3);
        QCOMPARE(channel3->currentText().trimmed(), New_Sensor);
        qint32 status = -1;
        SensorRecord sensor{};
        TDF_Sensor(TDF_GetEqual, sensor, To_Cp1252(New_Sensor).leftJustified(Sensor_Key_Size),
                   status);
        QCOMPARE(status, 0);
        QCOMPARE(road->window->Stations()->currentText().trimmed(), QStringLiteral("LOGGER"));
        QCOMPARE(Get_Text(Current_Station.Stationsname).trimmed(), QStringLiteral("LOGGER"));
        QCOMPARE(Station_Busy, 0);
        QCOMPARE(Link_Busy, 0);
        QVERIFY(road->window->Control(QStringLiteral("cmdRetrieve"))->isVisible());

        // Saved as retrieved: the handshakes the window has no list for stay the logger's.
        QCOMPARE(Handshakes(station), Road_Handshakes);
        road->Click("cmdSave");
        QVERIFY(Stored_Logger(station));
        QCOMPARE(Handshakes(station), Road_Handshakes);
    }

    void an_existing_station_is_overwritten_only_on_yes() {
        StationRecord old = Stored_Station(QStringLiteral("LOGGER"), 99);
        QCOMPARE(Store(old), 0);
        {
            Msg_Box_Hook boxes;
            boxes.expect(Msg_Result::No);
            road->Click("cmdRetrieve");
            QCOMPARE(boxes.boxes.value(0).text,
                     QStringLiteral("Es existiert bereits eine Station mit dem Namen:\r\n\r\nLOGGER"
                                    "\r\n\r\nSoll diese Station überschrieben werden?\r\n"));
            QCOMPARE(boxes.boxes.value(0).default_button, Msg_Result::Yes);
        }
        StationRecord station{};
        QVERIFY(Stored_Logger(station));
        QCOMPARE(station.Stationsnummer, 99);
        QCOMPARE(road->window->Stations()->currentText().trimmed(), QStringLiteral("SIM"));
        {
            Msg_Box_Hook boxes;
            boxes.expect(Msg_Result::Yes);
            road->Click("cmdRetrieve");
        }
        QVERIFY(Stored_Logger(station));
        QCOMPARE(station.Stationsnummer, Sim_Station);
    }

    // The logger's sensor is new to the PC, so the channel pages' lists were filled anew behind
    // the question. On No every page shows the station as it stands, its sensors included, and
    // neither the shown station's record nor the existing one changes.
    void a_declined_overwrite_leaves_every_page() {
        QCOMPARE(Store(Stored_Station(QStringLiteral("LOGGER"), 99)), 0);
        StationRecord logger{};
        QVERIFY(Stored_Logger(logger));
        qint32 status = -1;
        const StationRecord sim = Stored(QStringLiteral("SIM"), status);
        QCOMPARE(status, 0);
        auto* channel1 =
            road->Page_Control<QComboBox>(Page_Messen0140, QStringLiteral("cbSensor"), 0);
        QVERIFY(channel1);
        QCOMPARE(sim.Kanal_Aktiv[0], 1);
        QCOMPARE(channel1->currentText().trimmed(), Get_Text(sim.Kanal_Sensor[0]).trimmed());
        QCOMPARE(channel1->findText(New_Sensor, Qt::MatchStartsWith), -1);
        const QStringList shown = Pages_Shown(*road);
        {
            Msg_Box_Hook boxes;
            boxes.expect(Msg_Result::No);
            road->Click("cmdRetrieve");
        }
        QVERIFY(channel1->findText(New_Sensor, Qt::MatchStartsWith) > 0);
        QCOMPARE(Pages_Shown(*road), shown);
        StationRecord after{};
        QVERIFY(Stored_Logger(after));
        QCOMPARE(Bytes(after), Bytes(logger));
        QCOMPARE(Bytes(Stored(QStringLiteral("SIM"), status)), Bytes(sim));
        QCOMPARE(road->window->Stations()->currentText().trimmed(), QStringLiteral("SIM"));
    }

    // The pause at the retrieve's end dispatches nothing, so a Close given then waits in the queue:
    // here queued at the last progress step, just before the pause, or just after the pause's
    // dispatch, as the question is about to show. The question would block the window while it
    // shows and swallow the Close: it is not asked, the existing station is not overwritten, and
    // the window closes. A new name asks nothing: the retrieve that ended whole stores it.
    void a_close_at_the_retrieve_end_data() {
        QTest::addColumn<bool>("existing"); // the logger's name is stored already
        QTest::addColumn<bool>("before_box");
        QTest::newRow("existing, Close in the pause") << true << false;
        QTest::newRow("existing, Close just before the question") << true << true;
        QTest::newRow("new, Close in the pause") << false << false;
    }
    void a_close_at_the_retrieve_end() {
        QFETCH(bool, existing);
        QFETCH(bool, before_box);
        StationRecord before{};
        if (existing) {
            QCOMPARE(Store(Stored_Station(QStringLiteral("LOGGER"), 99)), 0);
            QVERIFY(Stored_Logger(before));
        }
        const auto close = [this] {
            Window_Click(road->window->Control(QStringLiteral("cmdClose")));
        };
        std::optional<At_Progress> in_pause;
        if (!before_box)
            in_pause.emplace(*road, 70, close);
        auto* progress = road->window->Control<QProgressBar>(QStringLiteral("pbProgress"));
        // The pause's is the first dispatch once the link is given up at the last step.
        const After_Dispatch after_pause(
            [&] { return before_box && progress->value() == 70 && Link_Busy == 0; }, close);
        const Modal_Boxes boxes;
        road->Click("cmdRetrieve");
        QCOMPARE(after_pause.queued, before_box);
        QCOMPARE(boxes.texts, QStringList());
        StationRecord station{};
        QVERIFY(Stored_Logger(station));
        if (existing)
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(&station), sizeof station),
                     QByteArray(reinterpret_cast<const char*>(&before), sizeof before));
        else
            QCOMPARE(station.Stationsnummer, Sim_Station);
        QVERIFY(!Form_Exists(road->window->form.get()));
        QCOMPARE(Abort_Flag, 0);
        QCOMPARE(Station_Busy, 0);
    }

    void spoiled_sums_are_named_and_taken_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("text");
        QTest::newRow("channel 3") << "10:2 bad-sum"
                                   << "Falsche Checksummebei Kanal:  3\r\n";
        QTest::newRow("station block") << "4 bad-sum"
                                       << "Falsche Checksummebei Kanal: \r\n";
    }
    void spoiled_sums_are_named_and_taken() {
        QFETCH(QString, fault);
        QFETCH(QString, text);
        QVERIFY(road->Control(QStringLiteral("fault-at ") + fault));
        Msg_Box_Hook boxes;
        boxes.expect();
        road->Click("cmdRetrieve");
        QCOMPARE(boxes.boxes.value(0).text, text);
        QCOMPARE(boxes.boxes.value(0).icon, Msg_Icon::Error);
        StationRecord station{};
        QVERIFY(Stored_Logger(station));
        QCOMPARE(station.Kanal_Aktiv[2], 1);
    }

    void a_failure_midway_stores_nothing_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QList<int>>("codes"); // nothing is asked after the failure
        QTest::newRow("NMEA block") << "8 refuse" << QList<int>({24, 22, 10, 10, 6, 8});
        QTest::newRow("channel 3") << "10:2 refuse" << QList<int>({24, 22, 10, 10});
    }
    void a_failure_midway_stores_nothing() {
        QFETCH(QString, fault);
        QFETCH(QList<int>, codes);
        QVERIFY(road->Control(QStringLiteral("fault-at ") + fault));
        Msg_Box_Hook boxes;
        boxes.expect();
        road->Click("cmdRetrieve");
        QCOMPARE(boxes.boxes.value(0).text, Failed);
        QCOMPARE(road->Codes(), codes);
        StationRecord station{};
        QVERIFY(!Stored_Logger(station));
        QCOMPARE(Get_Text(Current_Station.Stationsname).trimmed(), QStringLiteral("SIM"));
    }
};

QTEST_MAIN(Tst_Retrieve_Road)
#include "tst_retrieve_road.moc"
