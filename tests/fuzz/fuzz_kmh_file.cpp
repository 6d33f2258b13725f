// libFuzzer target: the mean-value files of a USB stick read for any column count 0 to 180, and the
// size and sum check of the stick's configuration file, on any bytes.
#include "datafiles/kmh_file.h"
#include "fuzz_support.h"
#include "records/cfg_conventions.h"
#include "records/usb_stick_file.h"

#include <QtEndian>

#include <cstring>

namespace {

quint32 Sum_Of(const char* bytes, qsizetype size) {
    quint32 sum = 0;
    for (qsizetype i = 0; i < size; ++i)
        sum += static_cast<quint8>(bytes[i]);
    return sum;
}

void Read_Records(const QByteArray& file, qint32 columns) {
    const KMH_Reading reading = Read_KMH(file, columns);
    const qsizetype length = KMH_Record_Length(columns);
    const auto count = static_cast<qsizetype>(reading.records.size());
    // Every byte is a good record's, a bad record's or trailing.
    Require(count * length + reading.trailing == file.size());
    Require(reading.trailing >= 0 && reading.trailing < length);
    qint32 bad = 0;
    for (qsizetype r = 0; r < count; ++r) {
        const KMH_Record& record = reading.records[static_cast<std::size_t>(r)];
        const char* at = file.constData() + r * length;
        const quint32 stored = qFromLittleEndian<quint32>(at + length - 4);
        Require(record.good == (stored == Sum_Of(at, length - 4)));
        if (!record.good) {
            ++bad;
            continue;
        }
        Require(record.time == qFromLittleEndian<quint32>(at));
        Require(record.values.size() == static_cast<std::size_t>(columns));
        for (qint32 k = 0; k < columns; ++k) {
            // The halves exchanged back, compared as bytes: a NaN compares unequal.
            const double value = record.values[static_cast<std::size_t>(k)];
            char bytes[8];
            std::memcpy(bytes, &value, 8);
            const char* stick = at + 4 + 8 * k;
            Require(std::memcmp(bytes, stick + 4, 4) == 0 && std::memcmp(bytes + 4, stick, 4) == 0);
        }
    }
    Require(bad == reading.bad);
}

void Check_Config(const QByteArray& bytes) {
    Stick_Config_File file;
    std::memset(static_cast<void*>(&file), 0x5A, sizeof file);
    const Stick_File_Check check = Check_Stick_File(bytes, file);
    const bool sized = bytes.size() == qsizetype(sizeof file);
    Require(sized || check == Stick_File_Check::Invalid_Data);
    Require((check == Stick_File_Check::Ok) == (sized && Check_CFG_Checksum(bytes) == 1));
    Require(check != Stick_File_Check::Ok ||
            std::memcmp(&file, bytes.constData(), sizeof file) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size < 1)
        return 0;
    // The first byte picks the column count; the bytes after it are the file, held where they
    // are, so that a read past them is the sanitizer's finding.
    const qint32 columns = bytes[0] % (KMH_Most_Columns + 1);
    const QByteArray file = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes + 1),
                                                    static_cast<qsizetype>(size - 1));
    Read_Records(file, columns);
    Check_Config(Input_Bytes(bytes, size));
    return 0;
}
