#include "records/record_lists.h"

#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "platform/debug_output.h"
#include "platform/program_state.h"
#include "platform/ttds/ttds.h"
#include "records/modem_record.h"
#include "records/station_record.h"
#include "records/tdf_access.h"
#include "records/tdf_files.h"

#include <algorithm>
#include <exception>
#include <new>

// Two zeroed rows from the start, as the lookup tables are made.
QList<SensorRecord> All_Sensors(2);
qint32 All_Sensors_Count = 0;
QList<SensorRecord> Sensors_Analog(2);
qint32 Sensors_Analog_Count = 0;
QList<SensorRecord> Sensors_Digital(2);
qint32 Sensors_Digital_Count = 0;
QList<SensorRecord> Sensors_Status(2);
qint32 Sensors_Status_Count = 0;
QList<SensorRecord> Sensors_SerVirt(2);
qint32 Sensors_SerVirt_Count = 0;

namespace {

constexpr int Browse_Wait_MSec = 1000;
constexpr qint32 Browse_Chunk = 200;
constexpr qsizetype Browse_Key_Width = 32;
constexpr qsizetype Browse_Entry_Width = 34;
const QString Browse_Description = QStringLiteral("1;32;s");

struct Kind_List {
    QList<SensorRecord>* list;
    qint32* count;
    std::initializer_list<qint32> kinds;
};

const Kind_List Kind_Lists[] = {
    {&Sensors_Analog, &Sensors_Analog_Count, {0, 4}},
    {&Sensors_Digital, &Sensors_Digital_Count, {1, 2}},
    {&Sensors_Status, &Sensors_Status_Count, {2}},
    {&Sensors_SerVirt, &Sensors_SerVirt_Count, {3, 5}},
};

void Append_Name(QStringList& names, qint32& count, QByteArrayView key) {
    ++count;
    if (names.size() < count + 1)
        names.resize(count + 1);
    names[count] = From_Cp1252(Trimmed_Blanks(key)); // NUL bytes stay in a name
}

template <typename Record>
using Access_Operation = void (*)(qint32, Record&, const QByteArray&, qint32&);

template <typename Record>
void Scan(Access_Operation<Record> access, int key_width, QStringList& names, qint32& count) {
    count = 0;
    const QByteArray key(key_width, ' ');
    Record scratch{};
    qint32 status = 0;
    access(TDF_GetEqualOrGreater, scratch, key, status);
    while (status == 0) {
        Append_Name(names, count,
                    QByteArrayView(reinterpret_cast<const char*>(&scratch), key_width));
        access(TDF_GetNext, scratch, key, status);
    }
}

// Each call under its own short hold of TTDS_Mutex; false after a failed wait.
template <typename Call> bool Locked_Call(Call&& call) {
    if (Wait_Named_Mutex(TTDS_Mutex, Browse_Wait_MSec) == Mutex_Wait::Failed) {
        Debug_Output(QStringLiteral("LAN ACCESS ERROR"));
        return false;
    }
    call();
    Release_Named_Mutex(TTDS_Mutex);
    return true;
}

// Keys only, 200 a call: no status checks, retries or trace.
void Browse(int entry_index, QStringList& names, qint32& count) {
    count = 0;
    const qint32 handle = TDF_Files[static_cast<std::size_t>(entry_index)].File_Handle;
    qint32 ready = -1;
    if (!Locked_Call([&] { ready = ttds_SetBrowse(handle, Browse_Description); }) || ready != 0)
        return;
    QByteArray chunk;
    qint32 n = 0;
    if (!Locked_Call([&] { chunk = ttds_Browse(handle, Ttds_Browse_First, 1, Browse_Chunk, n); }))
        return;
    while (n != 0) {
        for (QByteArrayView rest(chunk); rest.size() >= Browse_Key_Width;
             rest = rest.sliced(qMin(Browse_Entry_Width, rest.size())))
            Append_Name(names, count, rest.first(Browse_Key_Width));
        if (!Locked_Call(
                [&] { chunk = ttds_Browse(handle, Ttds_Browse_Next, 1, Browse_Chunk, n); }))
            return;
    }
}

void Append_Sensor(QList<SensorRecord>& list, qint32& count, const SensorRecord& sensor) {
    ++count;
    if (list.size() < count + 1)
        list.resize(count + 1);
    list[count] = sensor;
}

void Load_Sensors() {
    All_Sensors_Count = 0;
    for (const Kind_List& kind_list : Kind_Lists)
        *kind_list.count = 0;
    const QByteArray key(40, ' '); // plays no part
    SensorRecord sensor{};
    qint32 status = 0;
    TDF_Sensor(TDF_GetFirst, sensor, key, status);
    while (status == 0) {
        char* const name = sensor.Sensorname;
        std::replace(name, name + Sensor_Key_Size, '\0', ' ');
        if (std::any_of(name, name + Sensor_Key_Size, [](char c) { return c != ' '; })) {
            Append_Sensor(All_Sensors, All_Sensors_Count, sensor);
            const qint32 kind = sensor.Kanaltyp;
            for (const Kind_List& kind_list : Kind_Lists) {
                if (std::find(kind_list.kinds.begin(), kind_list.kinds.end(), kind) !=
                    kind_list.kinds.end())
                    Append_Sensor(*kind_list.list, *kind_list.count, sensor);
            }
        }
        TDF_Sensor(TDF_GetNext, sensor, key, status);
    }
}

} // namespace

void LoadStatArray(QStringList& names, qint32& count) {
    Run_With_Fault_Line(QStringLiteral("LoadStatArray"), [&] {
        if (Server_Mode == 1)
            Browse(TDF_Station_Entry, names, count);
        else
            Scan<StationRecord>(TDF_Station, Station_Key_Size, names, count);
    });
}

void LoadSenArray(QStringList& names, qint32& count) {
    Run_With_Fault_Line(QStringLiteral("LoadSenArray"), [&] {
        if (Server_Mode == 1)
            Browse(TDF_Sensor_Entry, names, count);
        else
            Scan<SensorRecord>(TDF_Sensor, Sensor_Key_Size, names, count);
    });
}

void LoadModemArray(QStringList& names, qint32& count) {
    Run_With_Fault_Line(QStringLiteral("LoadModemArray"),
                        [&] { Scan<ModemRecord>(TDF_Modem, Modem_Key_Size, names, count); });
}

void Load_All_Sensors() {
    Run_With_Fault_Line(QStringLiteral("Load_All_Sensors"), Load_Sensors);
}
