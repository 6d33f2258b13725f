/*
 * A factory per action builds a scene with a Config_Road of its own, so no run inherits another's
 * window or simulator link. Race first checks that the scene came up, then starts the action with
 * one click, asks at each dispatch whether a store wait is showing, and reads the stored stations
 * once the run has settled.
 */
#pragma once

// The station window as a scene of the Close race: its station linked to the simulator, slowed so
// that a click lands inside each of its waits, and the stored stations as its records.

#include "close_race.h"
#include "station_sweep.h"

namespace close_race {

class Station_Scene : public Scene {
public:
    explicit Station_Scene(station_sweep::Action action) : action(action) {
        if (!road.ok())
            return;
        road.Control(QStringLiteral("slow-ms 300"));
        road.Control(QStringLiteral("fault slow:1"));
        // Save and Save_Refused click the same button in Start; only this preparation, done before
        // the click, tells them apart.
        if (action == station_sweep::Action::Save_Refused)
            station_sweep::Refuse_New_Station(road);
    }

    // Race asks this before Window, which would go through a null pointer if the simulator had not
    // started.
    bool Ok() const override { return road.ok(); }
    Form* Window() const override { return road.window->form.get(); }

    void Start() override {
        using station_sweep::Action;
        switch (action) {
        case Action::Erase:
            road.Click("cmdErase");
            break;
        case Action::Copy:
            road.Click("cmdCopy");
            break;
        case Action::New:
            road.Click("cmdNew");
            break;
        case Action::Lock:
            // Road.Click looks its control up as a QAbstractButton; this one is taken as a plain
            // QWidget.
            QTest::mouseClick(Window()->Control(QStringLiteral("imgSchlossAuf")), Qt::LeftButton);
            break;
        case Action::Stick:
            road.Click("cmdCFGSchreiben");
            break;
        case Action::Query:
            road.Click("cmdID");
            break;
        case Action::Save:
        case Action::Save_Refused:
            road.Click("cmdSave");
            break;
        case Action::Retrieve:
            road.Click("cmdRetrieve");
            break;
        case Action::Send:
            road.Click("cmdSend");
            break;
        default:
            break;
        }
    }

    std::map<QString, QByteArray> Stored() const override {
        return station_sweep::Stored_Stations();
    }

    bool Store_Waits() const override {
        const QWidget* label = Window()->Control(QStringLiteral("lblSave"));
        return label && label->isVisible();
    }

    // While the run is calm, these two get a click on cmdOK; the DXCONFIGMSG countdown is ticked
    // before this is ever asked.
    bool Confirmed(const Form& dialog) const override {
        return qobject_cast<const DXSTATIONCOPY*>(&dialog) || qobject_cast<const DXUSBLW*>(&dialog);
    }

private:
    station_sweep::Action action;
    mutable Config_Road road;
};

// The name is also half the key under which Calm keeps its runs, so two actions sharing one would
// share their calm records.
inline Raced Station_Race(station_sweep::Action action) {
    return {station_sweep::Name(action),
            [action] { return std::make_unique<Station_Scene>(action); }};
}

// The station window's actions that show a box or open a dialog, but New.
inline const Raced Station_Races[] = {
    Station_Race(station_sweep::Action::Erase),    Station_Race(station_sweep::Action::Copy),
    Station_Race(station_sweep::Action::Lock),     Station_Race(station_sweep::Action::Stick),
    Station_Race(station_sweep::Action::Query),    Station_Race(station_sweep::Action::Save),
    Station_Race(station_sweep::Action::Retrieve), Station_Race(station_sweep::Action::Send)};

} // namespace close_race
