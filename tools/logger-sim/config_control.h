#pragma once

#include "sim.h"

#include <QString>

// The control words for the configuration road. Each takes the word's value and gives false,
// changing nothing, for one it does not take.

// "CODE[:CHANNEL] KIND[:COUNT]": a fault for the next requests with that code (and channel).
bool Add_Aimed_Fault(Sim& sim, const QString& argument);
// "N": the received lines show the first N bytes of each request's data; "all" every byte.
bool Set_Log_Bytes(Sim& sim, const QString& argument);
// "PATH": every configuration block from a file of the USB stick's layout, as a logger takes a
// stick's configuration at its start: its address becomes the file's station number.
bool Load_Config_File(Sim& sim, const QString& argument);
