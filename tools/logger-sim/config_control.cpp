/*
 * Applies control words that aim faults, limit the logged bytes and load a configuration. Each
 * parses and checks its whole argument before it writes to the simulator, so a false result leaves
 * the state as it was. Loading goes through a heap copy of the stick's file and then block by
 * block into the station.
 */
#include "config_control.h"

#include "records/usb_stick_file.h"

#include <QFile>
#include <cstring>
#include <memory>

bool Add_Aimed_Fault(Sim& sim, const QString& argument) {
    return sim.aimed.add(argument);
}

bool Set_Log_Bytes(Sim& sim, const QString& argument) {
    if (argument == QLatin1String("all")) {
        sim.log_bytes = -1;
        return true;
    }
    bool ok = false;
    const int bytes = argument.toInt(&ok);
    if (!ok || bytes < 0)
        return false;
    sim.log_bytes = bytes;
    return true;
}

bool Load_Config_File(Sim& sim, const QString& argument) {
    QFile in(argument);
    if (!in.open(QIODevice::ReadOnly) ||
        in.size() != static_cast<qint64>(sizeof(Stick_Config_File)))
        return false;
    const QByteArray bytes = in.readAll();
    // A read that fails midway gives fewer bytes than the file's size, and the memcpy below would
    // then run past them.
    if (bytes.size() != static_cast<qsizetype>(sizeof(Stick_Config_File)))
        return false;
    auto file = std::make_unique<Stick_Config_File>();
    std::memcpy(static_cast<void*>(file.get()), bytes.constData(), sizeof(Stick_Config_File));
    Station& station = sim.station;
    station.kunde = file->Kunde;
    station.station = file->Station;
    station.oc = file->OC;
    station.nmea = file->NMEA;
    station.dac = file->DAC;
    station.dv = file->DV;
    std::copy(std::begin(file->Kanal), std::end(file->Kanal), station.channels.begin());
    station.Restart();
    return true;
}
