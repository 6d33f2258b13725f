#pragma once

// Makes the station and modem of ArbeitsplatzRecord current: Current_Station and Current_Modem
// start from their defaults and are loaded from the data files by the workplace names; the status
// line shows the station, or that none is chosen. Changes to either record that were not saved
// to the data files are lost.
void Load_Workplace_Station();
