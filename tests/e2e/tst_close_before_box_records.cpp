// A Close raced against every box and dialog of the windows that edit definitions without the
// link: the sensor window's Save, Erase and Copy, the station and sensor import with one overwrite
// question per stored record, and the station window's New; and a Close as each box of the station
// window's other actions is asked for (close_race.h).
#include "close_race_station.h"
#include "datafiles/dximport.h"
#include "records/record_lists.h"
#include "sensors/dxsensorcopy.h"
#include "sensors/sensor_fixture.h"
#include "shell/menu_commands.h"
#include "support/service_hooks.h"
#include "support/test_files.h"

using namespace close_race;

namespace {

const QString Alpha = QStringLiteral("Alpha");
const QString Beta = QStringLiteral("Beta");

// Reserve_088 is written as 0 by every save of the window: a save that did or did not happen
// shows in the bytes.
SensorRecord Alpha_Record() {
    return Sensor(Alpha, [](SensorRecord& r) {
        Put_Text(r.Bezeichnung, QStringLiteral("Druck"));
        r.Grenze_Max = 9;
        r.Reserve_088 = 9;
    });
}

std::map<QString, QByteArray> Stored_Sensors() {
    QStringList names;
    qint32 count = 0;
    LoadSenArray(names, count);
    std::map<QString, QByteArray> stored;
    for (const QString& name : names.mid(1, count))
        if (const std::optional<SensorRecord> record = Stored_Sensor(name.trimmed()))
            stored[name.trimmed()] = Record_Bytes(*record);
    return stored;
}

enum class Sensor_Action { Save, Erase, Copy };

// The sensor window on a local store with Alpha and Beta, Alpha shown.
class Sensor_Scene : public Scene {
public:
    explicit Sensor_Scene(Sensor_Action action) : action(action) {
        if (!store.open())
            return;
        ok = Insert_Sensor(Alpha_Record()) == 0 &&
             Insert_Sensor(Sensor(Beta, [](SensorRecord& r) { r.Reserve_088 = 9; })) == 0;
        window.emplace();
        QComboBox* list = window->list("cbSensor");
        const int row = list->findText(Alpha, Qt::MatchExactly);
        list->setCurrentIndex(row);
        emit list->activated(row);
    }

    bool Ok() const override { return ok && window; }
    Form* Window() const override { return window->form; }

    void Start() override {
        constexpr const char* buttons[] = {"cmdSave", "cmdErase", "cmdCopy"};
        window->click(buttons[static_cast<int>(action)]);
    }

    std::map<QString, QByteArray> Stored() const override { return Stored_Sensors(); }

    bool Confirmed(const Form& dialog) const override {
        return qobject_cast<const DXSENSORCOPY*>(&dialog);
    }

private:
    Sensor_Action action;
    Sensor_Store store;
    bool ok = false;
    std::optional<Sensor_Window> window;
};

// The import of a file with a new definition and three stored ones, the second of them a
// factory definition: a question, a refusal, a question.
class Import_Scene : public Scene {
public:
    explicit Import_Scene(bool stations) {
        Exchange_Mode = stations ? 1 : 0;
        if (!store.open())
            return;
        const QString path =
            folder.file(stations ? QStringLiteral("IMPORT.STA") : QStringLiteral("IMPORT.SEN"));
        QByteArray file;
        if (stations) {
            for (StationRecord station :
                 {Make_Station(QStringLiteral("ONE"), 1), Make_Station(QStringLiteral("TWO"), 2),
                  Make_Station(QStringLiteral("FACTORY"), 3, 1)})
                ok_stored = ok_stored && Save(station) == 0;
            for (const StationRecord& station :
                 {Make_Station(QStringLiteral("NEW"), 14), Make_Station(QStringLiteral("ONE"), 11),
                  Make_Station(QStringLiteral("FACTORY"), 13),
                  Make_Station(QStringLiteral("TWO"), 12)})
                file += Record_Bytes(station);
        } else {
            for (const SensorRecord& sensor :
                 {Make_Sensor(QStringLiteral("ONE"), 1), Make_Sensor(QStringLiteral("TWO"), 2),
                  Make_Sensor(QStringLiteral("FACTORY"), 3, 1)})
                ok_stored = ok_stored && Insert_Sensor(sensor) == 0;
            for (const SensorRecord& sensor :
                 {Make_Sensor(QStringLiteral("NEW"), 4), Make_Sensor(QStringLiteral("ONE"), 5),
                  Make_Sensor(QStringLiteral("FACTORY"), 6), Make_Sensor(QStringLiteral("TWO"), 7)})
                file += Record_Bytes(sensor);
        }
        ok_stored = ok_stored && Write_File(path, file);
        dialog.answers.enqueue(path);
        window = std::make_unique<DXIMPORT>(nullptr);
        window->show();
    }
    ~Import_Scene() override { Exchange_Mode = 0; }

    bool Ok() const override { return ok_stored && window && window->File_Chosen(); }
    Form* Window() const override { return window.get(); }

    void Start() override {
        QTest::mouseClick(window->Control(QStringLiteral("cmdImport")), Qt::LeftButton);
    }

    std::map<QString, QByteArray> Stored() const override {
        if (Exchange_Mode == 0)
            return Stored_Sensors();
        return station_sweep::Stored_Stations();
    }

private:
    Sensor_Store store;
    Work_Folder folder;
    File_Dialog_Hook dialog;
    bool ok_stored = true;
    std::unique_ptr<DXIMPORT> window;
};

template <class Made, class... Args> Raced Scene_Of(const char* name, Args... args) {
    return {name, [=] { return std::make_unique<Made>(args...); }};
}

const Raced Scenes[] = {
    Scene_Of<Sensor_Scene>("sensor save", Sensor_Action::Save),
    Scene_Of<Sensor_Scene>("sensor erase", Sensor_Action::Erase),
    Scene_Of<Sensor_Scene>("sensor copy", Sensor_Action::Copy),
    Scene_Of<Import_Scene>("station import", true),
    Scene_Of<Import_Scene>("sensor import", false),
    Station_Race(station_sweep::Action::New),
    Station_Race(station_sweep::Action::Save_Refused),
};

} // namespace

class Tst_Close_Before_Box_Records : public QObject {
    Q_OBJECT

    std::optional<station_sweep::Sweep_Setup> setup;

private slots:
    void initTestCase() { setup.emplace(); }

    void a_close_before_a_box_data() { Add_Race_Rows(Scenes); }
    void a_close_before_a_box() { Check_Race_Row(Scenes); }
    void a_close_as_a_box_is_asked_data() { Add_Box_Rows(Scenes); }
    void a_close_as_a_box_is_asked() { Check_Race_Row(Scenes); }
    void a_close_as_a_station_box_is_asked_data() { Add_Box_Rows(Station_Races); }
    void a_close_as_a_station_box_is_asked() { Check_Race_Row(Station_Races); }
};

QTEST_MAIN(Tst_Close_Before_Box_Records)
#include "tst_close_before_box_records.moc"
