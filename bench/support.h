// What several benchmarks set up the same way: the application, a program folder's data files
// and the logger simulator over loopback TCP.
#pragma once

#include "link/link_record.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>

#include <functional>

struct SensorRecord;

// An offscreen QApplication, made on the first call and kept to the end, set up as the program
// sets itself up before its first window, German chosen.
void Ensure_Gui_Application();
// A QCoreApplication, made on the first call and kept to the end.
void Ensure_Core_Application();

// Opens the data files of the program folder `folder`, made the current folder; throws when
// they do not open.
void Open_Bench_Data_Files(const QString& folder, const QString& mutex_name);
// "STATION 0042": the name of the station numbered `number` that Store_Stations wrote.
QString Bench_Station_Name(int number);
// Stations numbered 0 to count - 1 into the open data files; throws when one is not stored.
void Store_Stations(int count);
// Sensors "SENSOR 000" to count - 1, each shaped by `shape` when given; throws when one is not
// stored.
void Store_Sensors(int count, const std::function<void(int, SensorRecord&)>& shape = {});

// Starts the simulator with `options` on a free port: the port it listens on, 0 when it did not
// say it listens.
quint16 Start_Simulator(QProcess& sim, const QStringList& options);
// Starts the simulator with `options` on a free port and opens `link` to it at `address`; false,
// with the run skipped and why, when it is missing, does not start or does not connect.
bool Connect_Simulator(benchmark::State& state, QProcess& sim, KVKommunikationsStruktur& link,
                       quint16 address, const QStringList& options = {});
// Its log of each request must not fill the pipe, or it stops answering.
void Drain(QProcess& sim);
// Closes the link and lets the simulator end.
void Stop_Simulator(KVKommunikationsStruktur& link, QProcess& sim);
