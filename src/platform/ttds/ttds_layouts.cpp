/*
 * Finds the table and key width for a data file's path in a fixed list, and writes the column
 * definition that local and server tables are both created with.
 */
#include "platform/ttds/ttds_layouts.h"

#include "platform/data_file_names.h"

namespace {
constexpr Ttds_Layout Layouts[] = {
    {Station_Data_File, "dx_station", 32},
    {Modem_Data_File, "dx_modem", 40},
    {Sensor_Data_File, "dx_sensor", 32},
};
} // namespace

const Ttds_Layout* Ttds_Layout_For(const QString& file_name) {
    // Either separator: the data folder may come in the platform's own spelling.
    const qsizetype slash =
        qMax(file_name.lastIndexOf(QLatin1Char('/')), file_name.lastIndexOf(QLatin1Char('\\')));
    // Without a separator slash is -1, so the whole name is kept.
    const QString bare = file_name.mid(slash + 1);
    for (const Ttds_Layout& layout : Layouts) {
        if (bare.compare(QLatin1String(layout.file_name), Qt::CaseInsensitive) == 0)
            return &layout;
    }
    return nullptr;
}

QString Ttds_Table_Definition(const Ttds_Layout& layout, const char* type) {
    // The local check compares this text exactly with the schema of files without marks: a changed
    // blank or word would get them refused.
    return QStringLiteral("%1 (record_key %2 PRIMARY KEY, record_data %2 NOT NULL)")
        .arg(QLatin1String(layout.table), QLatin1String(type));
}
