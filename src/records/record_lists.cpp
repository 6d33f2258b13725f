#include "records/record_lists.h"

#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "platform/debug_output.h"
#include "platform/program_state.h"
#include "platform/ttds/ttds.h"
#include "records/tdf_access.h"
#include "records/tdf_files.h"
#include "records/tdf_open.h"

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
constexpr int Scan_Wait_MSec = 100;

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

// Entries 1 .. count; a longer list keeps its tail.
void Fill_Names(const QList<QByteArray>& keys, QStringList& names, qint32& count) {
    count = 0;
    if (!keys.isEmpty() && names.size() < keys.size() + 1)
        names.resize(keys.size() + 1);
    for (const QByteArray& key : keys)
        names[++count] = From_Cp1252(Trimmed_Blanks(key)); // NUL bytes stay in a name
}

// The server's station and sensor lists: a failed wait ends the list; no status checks, retries
// or trace.
void Browse_Keys(int entry_index, QList<QByteArray>& keys) {
    const qint32 handle = TDF_Files[static_cast<std::size_t>(entry_index)].File_Handle;
    if (Wait_Named_Mutex(TTDS_Mutex, Browse_Wait_MSec) == Mutex_Wait::Failed) {
        Debug_Output(QStringLiteral("LAN ACCESS ERROR"));
        return;
    }
    ttds_Keys(handle, 1, keys);
    Release_Named_Mutex(TTDS_Mutex);
}

// The other lists keep to the access operation's rules: the read goes ahead after any wait, a
// locked file is asked again and a lost connection made anew; any other failure ends the list.
void Scan_Keys(int entry_index, QList<QByteArray>& keys) {
    bool lock_line = false;
    for (;;) {
        const TDF_File& entry = TDF_Files[static_cast<std::size_t>(entry_index)];
        const bool locked = Wait_Named_Mutex(TTDS_Mutex, Scan_Wait_MSec) != Mutex_Wait::Failed;
        if (!locked)
            Lock_Line_Once(entry, lock_line);
        const qint32 status = ttds_Keys(entry.File_Handle, 1, keys);
        if (locked)
            Release_Named_Mutex(TTDS_Mutex);
        if (status == Ttds_Locked) {
            Lock_Line_Once(entry, lock_line);
        } else if (status == Ttds_Connection_Lost || status == Ttds_Not_Connected) {
            TTDS_Reconnect(); // a new handle in TDF_Files
        } else {
            return;
        }
    }
}

// The keys alone, never the records.
void Key_List(int entry_index, bool browse, QStringList& names, qint32& count) {
    QList<QByteArray> keys;
    if (browse)
        Browse_Keys(entry_index, keys);
    else
        Scan_Keys(entry_index, keys);
    Fill_Names(keys, names, count);
}

QList<Definition_Key> Definition_Keys(int entry_index) {
    QList<QByteArray> keys;
    if (Server_Mode == 1)
        Browse_Keys(entry_index, keys);
    else
        Scan_Keys(entry_index, keys);
    QList<Definition_Key> list;
    list.reserve(keys.size());
    for (const QByteArray& key : keys)
        list.append({From_Cp1252(Trimmed_Blanks(key)), key});
    return list;
}

void Append_Sensor(QList<SensorRecord>& list, qint32& count, const SensorRecord& sensor) {
    ++count;
    if (list.size() < count + 1)
        list.resize(count + 1);
    list[count] = sensor;
}

// A scan of a local file holds the mutex and one read transaction of the file from its first
// record to its last when the mutex is free at once: each read's own wait then finds it held, and
// no read takes the file's read lock anew, instead of both for every record. While another
// program holds the mutex, and on the server, where every read is a round trip, each read waits
// for the mutex on its own.
class Local_Scan {
public:
    explicit Local_Scan(int entry_index) {
        if (Server_Mode == 1)
            return;
        const Mutex_Wait wait = Wait_Named_Mutex(TTDS_Mutex, 0);
        if (wait != Mutex_Wait::Obtained && wait != Mutex_Wait::Abandoned)
            return;
        held_ = true;
        handle_ = TDF_Files[static_cast<std::size_t>(entry_index)].File_Handle;
        ttds_Begin_Reads(handle_);
    }
    ~Local_Scan() {
        if (!held_)
            return;
        ttds_End_Reads(handle_);
        Release_Named_Mutex(TTDS_Mutex);
    }
    Local_Scan(const Local_Scan&) = delete;
    Local_Scan& operator=(const Local_Scan&) = delete;

private:
    bool held_ = false;
    qint32 handle_ = 0;
};

void Load_Sensors() {
    const Local_Scan scan(TDF_Sensor_Entry);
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
    Run_With_Fault_Line(QStringLiteral("LoadStatArray"),
                        [&] { Key_List(TDF_Station_Entry, Server_Mode == 1, names, count); });
}

void LoadSenArray(QStringList& names, qint32& count) {
    Run_With_Fault_Line(QStringLiteral("LoadSenArray"),
                        [&] { Key_List(TDF_Sensor_Entry, Server_Mode == 1, names, count); });
}

void LoadModemArray(QStringList& names, qint32& count) {
    Run_With_Fault_Line(QStringLiteral("LoadModemArray"),
                        [&] { Key_List(TDF_Modem_Entry, false, names, count); });
}

QList<Definition_Key> LoadStatKeys() {
    QList<Definition_Key> list;
    Run_With_Fault_Line(QStringLiteral("LoadStatKeys"),
                        [&] { list = Definition_Keys(TDF_Station_Entry); });
    return list;
}

QList<Definition_Key> LoadSenKeys() {
    QList<Definition_Key> list;
    Run_With_Fault_Line(QStringLiteral("LoadSenKeys"),
                        [&] { list = Definition_Keys(TDF_Sensor_Entry); });
    return list;
}

std::span<const SensorRecord> Sensor_Library() {
    const qsizetype size = All_Sensors.size();
    if (size < 2)
        return {};
    const qsizetype count = std::clamp<qsizetype>(All_Sensors_Count, 0, size - 1);
    return std::span(All_Sensors.constData() + 1, static_cast<std::size_t>(count));
}

void Load_All_Sensors() {
    Run_With_Fault_Line(QStringLiteral("Load_All_Sensors"), Load_Sensors);
}
