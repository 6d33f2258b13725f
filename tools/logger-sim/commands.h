#pragma once

#include "station.h"

#include <QByteArray>
#include <optional>

// Carries out one request (command code first) on the station. The data of the reply, or
// nullopt when the logger refuses the command: an unknown code or arguments too short.
std::optional<QByteArray> Run_Command(Station& station, const QByteArray& request);
