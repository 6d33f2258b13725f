// libFuzzer target: the configuration file of a USB stick, read from a stick folder and taken over
// into the local data files. The bytes as they come are read as the logger's file; then they are
// made a file of the right size with a right sum, so that every block's contents reach the rebuild
// of the station, which must store exactly the station it gives back.
#include "fuzz_data_store.h"
#include "records/cfg_conventions.h"
#include "records/tdf_access.h"
#include "records/tdf_files.h"
#include "records/usb_stick_file.h"

#include <QDir>
#include <QFile>

#include <cstring>

namespace {

constexpr qsizetype File_Size = sizeof(Stick_Config_File);
const QString Drive = QStringLiteral("E:");

QString Cfg_Path;

void Write(const QByteArray& bytes) {
    QFile file(Cfg_Path);
    Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
            file.write(bytes) == bytes.size());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const QTemporaryDir& home = Open_Fuzz_Data_Store();
    Require(QDir(home.path()).mkpath(QStringLiteral("stick/KORVEL")));
    qputenv("KORVEL_DRIVES", ("E=" + home.filePath(QStringLiteral("stick"))).toUtf8());
    Cfg_Path = home.filePath(QStringLiteral("stick/KORVEL/KORVEL.CFG"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    QByteArray input = Input_Bytes(bytes, size);

    // As the logger might have left it: only the right size with the right sum is read.
    Write(input);
    Stick_Config_File file;
    std::memset(static_cast<void*>(&file), 0x5A, sizeof file);
    const Stick_File_Check check = Read_Stick_File(Drive, file);
    const bool sound = input.size() == File_Size && Check_CFG_Checksum(input) == 1;
    Require((check == Stick_File_Check::Ok) == sound);
    Require(input.size() == File_Size || check == Stick_File_Check::Invalid_Data);
    Require(!sound || std::memcmp(&file, input.constData(), sizeof file) == 0);

    // Mended, so that the take-over sees whatever the blocks hold.
    input = input.leftJustified(File_Size, '\0', true);
    const quint32 sum = qToLittleEndian(CFG_Checksum(input));
    std::memcpy(input.data() + File_Size - 4, &sum, 4);
    Write(input);
    Require(Read_Stick_File(Drive, file) == Stick_File_Check::Ok);

    StationRecord station{};
    Require(Take_Over_Stick_File(file, station) == 0);
    StationRecord stored{};
    qint32 status = -1;
    TDF_Station(TDF_GetEqual, stored, QByteArray(station.Stationsname, Station_Key_Size), status);
    Require(status == 0 && std::memcmp(&stored, &station, sizeof station) == 0);
    return 0;
}
