// libFuzzer target: the CSV options file and the workplace file read at start, whatever they hold.
// The first byte picks the file. A short file gives the defaults (the CSV options written back as
// zeros, the workplace file left alone); a long one gives its first record; nothing else changes.
#include "fuzz_data_store.h"
#include "records/modem_record.h"
#include "records/station_record.h"
#include "shell/settings_files.h"
#include "shell/status_line.h"

#include <QFile>

#include <cstring>

namespace {

const QTemporaryDir* Home = nullptr;
QString Shown;

QString File_Path(const char* name) {
    return Home->filePath(QString::fromLatin1(name));
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
            file.write(bytes) == bytes.size());
}

QByteArray Read_All(const QString& path) {
    QFile file(path);
    Require(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

template <class Record> QByteArray Bytes_Of(const Record& record) {
    return QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
}

void Read_CSV_Options(const QByteArray& bytes) {
    const QString path = File_Path(CSV_Options_File);
    Write(path, bytes);
    CSV_Options = CSV_Format{-7, -7};
    GetSetCSV(0);
    if (bytes.size() < qsizetype(sizeof(CSV_Format))) {
        Require(CSV_Options.Number_Format == 0 && CSV_Options.Date_Format == 0);
        Require(Read_All(path) == QByteArray(sizeof(CSV_Format), '\0'));
    } else {
        Require(Bytes_Of(CSV_Options) == bytes.left(sizeof(CSV_Format)));
        Require(Read_All(path) == bytes);
    }
}

void Read_Workplace(const QByteArray& bytes) {
    const QString path = File_Path(Arbeitsplatz_File);
    Write(path, bytes);
    std::memset(static_cast<void*>(&ArbeitsplatzRecord), 0x5A, sizeof ArbeitsplatzRecord);
    Shown.clear();
    GetSetArbeitsplatz(0);
    const Arbeitsplatz expected = bytes.size() < qsizetype(sizeof(Arbeitsplatz))
                                      ? Arbeitsplatz_Defaults()
                                      : *reinterpret_cast<const Arbeitsplatz*>(bytes.constData());
    Require(Bytes_Of(ArbeitsplatzRecord) == Bytes_Of(expected));
    Require(Read_All(path) == bytes);
    // The data files are empty: whatever the names, the defaults stay current.
    StationRecord station{};
    Init_Station(station);
    station.Letzte_Konfiguration = Current_Station.Letzte_Konfiguration; // the time it was made
    ModemRecord modem{};
    Init_Modem(modem);
    Require(Bytes_Of(Current_Station) == Bytes_Of(station));
    Require(Bytes_Of(Current_Modem) == Bytes_Of(modem));
    Require(!Shown.isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Home = &Open_Fuzz_Data_Store();
    qputenv("KORVEL_HOME", Home->path().toUtf8());
    Status_Line_Service().exchange([](const QString& text, Colour, Colour) { Shown = text; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0)
        return 0;
    // The CSV options file has no folder: the current directory is the program folder here.
    static const bool moved = QDir::setCurrent(Home->path());
    Require(moved);
    const QByteArray file = Input_Bytes(bytes + 1, size - 1);
    if (bytes[0] & 1)
        Read_Workplace(file);
    else
        Read_CSV_Options(file);
    return 0;
}
