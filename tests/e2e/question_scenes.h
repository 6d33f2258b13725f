#pragma once

// The two questions that the station window asks before it changes the records, for the rows that
// give the user's keys and clicks about the moment each comes: Löschen and CFG abrufen. Both have
// Yes as their default and focused button.

#include "close_race_station.h"

#include <QByteArray>
#include <QString>

#include <map>

namespace close_race {

const Raced Erase = Station_Race(station_sweep::Action::Erase);
const Raced Retrieve = Station_Race(station_sweep::Action::Retrieve);

struct Scene_Row {
    const Raced& raced;
    const char* start; // the button that asks the question
    // The retrieve asks only before it overwrites: the logger's station is stored already.
    bool logger_stored;
};

const Scene_Row Scenes[] = {{Erase, "cmdErase", false}, {Retrieve, "cmdRetrieve", true}};

// A station of its own under each name that the action stores anew, where it found none before.
bool Store_Beforehand(const std::map<QString, QByteArray>& before,
                      const std::map<QString, QByteArray>& after) {
    for (const auto& [name, bytes] : after)
        if (!before.contains(name) && Store(Stored_Station(name, 99)) != 0)
            return false;
    return true;
}

} // namespace close_race
