/*
 * Loads and stores station, sensor and modem definitions by name through one pair of templates.
 * File_Of tells the templates which key field, access function and defaults belong to a record
 * type; the public overloads only pick the type. Both paths first write the name into the record's
 * key field and then look it up with the key built from that field.
 */
#include "records/named_record.h"

#include "platform/cp1252.h"
#include "records/tdf_access.h"
#include "records/tdf_files.h"

namespace {

// Each file's key field, access and defaults.
template <class Record> struct File_Of;
// A further record type needs its own specialisation like this one, and a Key_Of overload.
template <> struct File_Of<StationRecord> {
    static constexpr auto key = &StationRecord::Stationsname;
    static constexpr auto access = &TDF_Station;
    static constexpr auto defaults = &Init_Station;
};
template <> struct File_Of<SensorRecord> {
    static constexpr auto key = &SensorRecord::Sensorname;
    static constexpr auto access = &TDF_Sensor;
    static constexpr auto defaults = &Init_Sensor;
};
template <> struct File_Of<ModemRecord> {
    static constexpr auto key = &ModemRecord::Modemname;
    static constexpr auto access = &TDF_Modem;
    static constexpr auto defaults = &Init_Modem;
};

// Takes the field's full size, so padding is part of the key and a lookup needs the name padded
// the same way.
template <class Record> QByteArray Key_Field(const Record& record) {
    const auto& field = record.*File_Of<Record>::key;
    return QByteArray(field, sizeof field);
}

template <class Record> bool Load(Record& record, const QString& name) {
    // Clears what the caller's record held, including bytes the defaults do not set, such as the
    // modem's reserve.
    record = Record{};
    Put_Text(record.*File_Of<Record>::key, name);
    // Preset to a failure, so only an access that reports 0 counts as found.
    qint32 status = -1;
    File_Of<Record>::access(TDF_GetEqual, record, Key_Of(record), status);
    if (status == 0)
        return true;
    // Reached on any status but 0, not just for a missing record. The defaults also replace the
    // name put in above.
    File_Of<Record>::defaults(record);
    return false;
}

template <class Record>
qint32 Store(Record& record, const QString& name,
             const std::function<bool(const Record&)>& overwrite) {
    // Changes the caller's record even when the store is declined afterwards.
    Put_Text(record.*File_Of<Record>::key, name);
    const QByteArray key = Key_Of(record);
    // The lookup reads into a second record, since reading into the caller's would replace the
    // data about to be stored.
    Record stored{};
    qint32 status = -1;
    File_Of<Record>::access(TDF_GetEqual, stored, key, status);
    const bool taken = status == 0;
    // Asked only when the name is taken; overwrite must then be callable, as an empty
    // std::function throws.
    if (taken && !overwrite(stored))
        return Store_Declined;
    // Any lookup status but 0 leads to an Insert. The lookup's status is replaced by that of the
    // write.
    File_Of<Record>::access(taken ? TDF_Update : TDF_Insert, record, key, status);
    return status;
}

} // namespace

QByteArray Key_Of(const StationRecord& record) {
    return Key_Field(record);
}

QByteArray Key_Of(const SensorRecord& record) {
    return Key_Field(record);
}

QByteArray Key_Of(const ModemRecord& record) {
    return Key_Field(record);
}

bool Load_Named_Record(StationRecord& record, const QString& name) {
    return Load(record, name);
}

bool Load_Named_Record(SensorRecord& record, const QString& name) {
    return Load(record, name);
}

bool Load_Named_Record(ModemRecord& record, const QString& name) {
    return Load(record, name);
}

qint32 Store_Under_Name(StationRecord& record, const QString& name,
                        const std::function<bool(const StationRecord& stored)>& overwrite) {
    return Store(record, name, overwrite);
}

qint32 Store_Under_Name(SensorRecord& record, const QString& name,
                        const std::function<bool(const SensorRecord& stored)>& overwrite) {
    return Store(record, name, overwrite);
}
