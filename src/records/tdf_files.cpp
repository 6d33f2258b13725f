/*
 * Holds the data store's shared state and builds the file table from constant rows, which give
 * each entry its name and record length.
 */
#include "records/tdf_files.h"

#include "platform/data_file_names.h"
#include "platform/program_state.h"
#include "records/modem_record.h"
#include "records/sensor_record.h"
#include "records/station_record.h"

namespace {

constexpr int File_Name_Width = 256;

struct File_Row {
    const char* name;
    qint32 record_length;
};
// The order must match TDF_Station_Entry, TDF_Modem_Entry and TDF_Sensor_Entry (0, 1, 2); the
// assertion below checks only the count, not the order.
constexpr File_Row File_Rows[] = {
    {Station_Data_File, sizeof(StationRecord)},
    {Modem_Data_File, sizeof(ModemRecord)},
    {Sensor_Data_File, sizeof(SensorRecord)},
};
static_assert(std::size(File_Rows) == std::tuple_size_v<decltype(TDF_Files)>);

} // namespace

std::array<TDF_File, 3> TDF_Files;
qint32 TTDS_Connection = 0;
qint32 TTDS_Quiet = 0;
TDF_Timing TDF_Waits;

// Sets every handle to 0 without closing it, so it belongs before the files are opened.
void Init_TDF_Table() {
    for (std::size_t i = 0; i < TDF_Files.size(); ++i) {
        const QString bare = QLatin1String(File_Rows[i].name);
        const QString name = Server_Mode == 1 ? bare : Data_Directory + bare;
        // Padded, never cut: a long data folder must still name the file.
        TDF_Files[i] = {File_Rows[i].record_length, name.leftJustified(File_Name_Width), 0};
    }
}
