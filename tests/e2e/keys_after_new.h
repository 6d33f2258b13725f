#pragma once

// The station, sensor and modem windows, each over a stored definition, for a name typed right
// after a click on "Neu": the name field it leaves with the focus, and the check that the whole
// name went there and that Save stores it beside the stored definition, unchanged.

#include "maintenance/dxmodem.h"
#include "platform/services.h"
#include "sensors/sensor_fixture.h"
#include "station/station_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace keys_after_new {

inline const QString Typed = QStringLiteral("Station Z");

// When the keys come after the click: the first key's delay and the time between two keys.
struct Moment_Row {
    const char* name;
    int first_ms;
    int apart_ms;
};

// A window and its stored definition, by the name its list shows.
struct Scene_Row {
    const char* name;
    std::function<std::unique_ptr<Form>()> open;
    const char* listed;
    const char* list;
    const char* name_field;
    // The stored definition of a name as bytes; empty when there is none.
    std::function<QByteArray(const QString&)> stored;
};

inline const Scene_Row Scenes[] = {
    {"station",
     [] {
         Insert_Station(Make_Station(QStringLiteral("Alpha"), 12));
         Put_Text(ArbeitsplatzRecord.Station_Name, QStringLiteral("Alpha"));
         return std::make_unique<DXSTATION>(nullptr);
     },
     "Alpha", "cbStation", "txtStationName",
     [](const QString& name) { return Record_Bytes(Stored_Station(name)); }},
    {"sensor",
     [] {
         Insert_Sensor(Sensor(QStringLiteral("S01")));
         auto window = std::make_unique<DXSENSOR>(nullptr);
         window->Control<QComboBox>(QStringLiteral("cbSensor"))->setCurrentIndex(0);
         return window;
     },
     "S01", "cbSensor", "txtName",
     [](const QString& name) { return Record_Bytes(Stored_Sensor(name)); }},
    {"modem",
     [] {
         ModemRecord modem{};
         Init_Modem(modem);
         Put_Text(modem.Modemname, QStringLiteral("Modem1"));
         Insert_Modem(modem);
         Put_Text(ArbeitsplatzRecord.Modem_Name, QStringLiteral("Modem1"));
         return std::make_unique<DXMODEM>(nullptr);
     },
     "Modem1", "cbModem", "txtName",
     [](const QString& name) { return Record_Bytes(Stored_Modem(name)); }},
};

// A row for each window at each moment: the columns "scene" and "moment", their indexes.
inline void Add_Rows(std::span<const Moment_Row> moments) {
    QTest::addColumn<int>("scene");
    QTest::addColumn<int>("moment");
    for (int scene = 0; scene < int(std::size(Scenes)); ++scene)
        for (int moment = 0; moment < int(moments.size()); ++moment)
            QTest::addRow("%s: %s", Scenes[scene].name, moments[moment].name) << scene << moment;
}

// One row's run: the data files, the program's pump (the windows' steps dispatch what came
// meanwhile), the window shown and active.
class Scene {
public:
    explicit Scene(const Scene_Row& row) : row_(row) {}

    [[nodiscard]] bool Open() {
        window_ = row_.open();
        before_ = row_.stored(QString::fromLatin1(row_.listed));
        window_->show();
        window_->activateWindow();
        return !before_.isEmpty() && QTest::qWaitForWindowActive(window_.get());
    }

    Form& Window() const { return *window_; }
    QPushButton& New_Button() const {
        return *window_->Control<QPushButton>(QStringLiteral("cmdNew"));
    }

    QLineEdit& Name_Field() const {
        return *window_->Control<QLineEdit>(QString::fromLatin1(row_.name_field));
    }

    // The whole name in the field the action focused, nothing in the list; Save stores it.
    void Check_Typed() const {
        QCOMPARE(New_Mode, 1);
        QLineEdit* field = &Name_Field();
        QCOMPARE(window_->focusWidget(), field);
        QCOMPARE(field->text(), Typed);
        // None went to the list, which would have picked another definition by its letters.
        QCOMPARE(window_->Control<QComboBox>(QString::fromLatin1(row_.list))->currentText(),
                 QString::fromLatin1(row_.listed));
        QTest::mouseClick(window_->Control<QPushButton>(QStringLiteral("cmdSave")), Qt::LeftButton);
        QVERIFY(!row_.stored(Typed).isEmpty());
        COMPARE_BYTES(row_.stored(QString::fromLatin1(row_.listed)), before_);
    }

private:
    const Scene_Row& row_;
    Station_Home home_;
    const Scoped_Service<Pump_Fn> pump_{Pump_Service(), [] { QApplication::processEvents(); }};
    std::unique_ptr<Form> window_;
    QByteArray before_;
};

} // namespace keys_after_new
