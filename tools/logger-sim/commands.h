#pragma once

#include "sim.h"
#include "station.h"

#include <QByteArray>
#include <optional>

// The data of a reply, or nullopt when the logger refuses the command (ACK 3).
using Reply = std::optional<QByteArray>;
// The arguments may end in the blanks that pad a frame's data field to its size class.
using Handler = Reply (*)(Station& station, const QByteArray& arguments);

// Carries out one request (command code first) on the station: refused for an unknown code or
// arguments it cannot take.
Reply Run_Command(Station& station, const QByteArray& request);

// A standing answer for the request's code if one was given, else Run_Command.
Reply Answer(Sim& sim, const QByteArray& request);
