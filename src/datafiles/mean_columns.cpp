/*
 * Turns a station record into the flat list of value columns that its mean records fill, so a
 * column's position is also the index of its value. A channel that is off takes no column, and one
 * in use gives one or three. Decimals come through a callable for channels with a sensor key, by
 * default from the sensor data file, and from the station record itself for the extension
 * channels.
 */
#include "datafiles/mean_columns.h"

#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "records/sensor_record.h"
#include "records/station_record.h"
#include "records/tdf_access.h"
#include "records/tdf_files.h"

#include <memory>

namespace {

QString Trimmed(const char* field, std::size_t size) {
    return From_Cp1252(Trimmed_Blanks(QByteArrayView(field, static_cast<qsizetype>(size))));
}

} // namespace

Sensor_Decimals Read_Sensor_Decimals(const QByteArray& key) {
    auto sensor = std::make_unique<SensorRecord>();
    qint32 status = -1;
    TDF_Sensor(TDF_GetEqual, *sensor, key, status);
    // Any status but 0 falls back to the defaults, while the status still goes back so that a
    // caller can tell the two apart.
    if (status != 0)
        Init_Sensor(*sensor);
    return {sensor->Dezimalstellen, status};
}

qint32 Stored_Sensor_Decimals(const QByteArray& key) {
    return Read_Sensor_Decimals(key).decimals;
}

std::vector<Mean_Column> Mean_Columns(const StationRecord& station, Extension_Extremes extremes,
                                      const Sensor_Decimals_Fn& sensor_decimals) {
    std::vector<Mean_Column> columns;
    const bool with_extremes = station.Extremwerte == 1;
    for (int c = 0; c < Channel_Count; ++c) {
        if (station.Kanal_Aktiv[c] == 0)
            continue;
        const QString name = Trimmed(station.Kanal_LCD_Name[c], sizeof station.Kanal_LCD_Name[c]);
        QString extreme = name;
        qint32 decimals = 0;
        if (c < First_Extension_Channel) {
            // The key goes out at the full width of its field, blanks included, unlike the trimmed
            // labels.
            decimals = sensor_decimals(
                QByteArray(station.Kanal_Sensor[c], sizeof station.Kanal_Sensor[c]));
        } else {
            const int e = c - First_Extension_Channel;
            decimals = station.Ser_Dezimalstellen[e];
            if (extremes == Extension_Extremes::Designation)
                extreme = Trimmed(station.Ser_Bezeichnung[e], sizeof station.Ser_Bezeichnung[e]);
        }
        columns.push_back({name, decimals});
        if (with_extremes) {
            columns.push_back({extreme + QStringLiteral(" Min."), decimals});
            columns.push_back({extreme + QStringLiteral(" Max."), decimals});
        }
    }
    return columns;
}
