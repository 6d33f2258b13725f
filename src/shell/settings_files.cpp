#include "shell/settings_files.h"

#include "platform/program_folder.h"
#include "shell/record_file.h"
#include "shell/workplace_station.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <cstring>

namespace {

// The record over the file's first bytes, the bytes behind it kept. It goes to a new file that
// then replaces the old one, so a write that fails halfway leaves the old file whole.
template <typename Record>
void Put_Record(Record_File& file, const QString& procedure, const Record& record) {
    QByteArray bytes(std::max(file.size(), static_cast<qint64>(sizeof record)), '\0');
    if (!file.read(0, bytes.data(), file.size()) || !file.close_synced())
        return;
    std::memcpy(bytes.data(), &record, sizeof record);
    Record_File fresh(file.path() + QStringLiteral(".NEW"), procedure);
    if (!fresh.is_open() || !fresh.truncate() || !fresh.write(0, bytes.constData(), bytes.size()) ||
        !fresh.close_synced() || !Replace_File(fresh.path(), file.path(), procedure))
        QFile::remove(fresh.path()); // a half-written copy is of no use to anyone
}

// Mode 0 reads the record, or hands a file shorter than the record to short_file; any other mode
// writes it.
template <typename Record, typename Short_File>
void Get_Set_Record(const QString& name, const QString& procedure, qint32 mode, Record& record,
                    Short_File&& short_file) {
    Record_File file(name, procedure);
    if (!file.is_open())
        return;
    if (mode != 0) {
        Put_Record(file, procedure, record);
        return;
    }
    if (file.size() < static_cast<qint64>(sizeof record)) {
        short_file(file);
        return;
    }
    Record read{};
    if (file.read(0, &read, sizeof read))
        record = read;
}

template <std::size_t N> void Put_Latin1(char (&field)[N], const char* text) {
    std::memset(field, ' ', N);
    std::memcpy(field, text, std::min(N, std::strlen(text)));
}

} // namespace

CSV_Format CSV_Options{0, 0};
Arbeitsplatz ArbeitsplatzRecord = Arbeitsplatz_Defaults();

QChar CSV_Decimal_Sign(const CSV_Format& options) {
    return options.Number_Format == 0 ? QLatin1Char('.') : QLatin1Char(',');
}

QChar CSV_Separator(const CSV_Format& options) {
    return options.Number_Format == 0 ? QLatin1Char(',') : QLatin1Char(';');
}

QString CSV_Date_Mask(const CSV_Format& options) {
    return options.Date_Format == 0 ? QStringLiteral("DD.MM.YYYY") : QStringLiteral("MM/DD/YYYY");
}

Arbeitsplatz Arbeitsplatz_Defaults() {
    Arbeitsplatz record{};
    record.Wrk_Marker = 1;
    Put_Latin1(record.Station_Name, "");
    Put_Latin1(record.Modem_Name, "");
    Put_Latin1(record.Mean_CSV_FileName, "");
    Put_Latin1(record.IPMomentan_CSV_FileName, "");
    Put_Latin1(record.Drive_Letter, "C:");
    Put_Latin1(record.PowerSocket_IP, "192.168.0.100");
    return record;
}

void GetSetCSV(qint32 mode) {
    Get_Set_Record(QString::fromLatin1(CSV_Options_File), QStringLiteral("GetSetCSV"), mode,
                   CSV_Options, [](Record_File& file) {
                       CSV_Options = CSV_Format{0, 0};
                       file.write(0, &CSV_Options, sizeof CSV_Options);
                   });
}

void GetSetArbeitsplatz(qint32 mode) {
    Get_Set_Record(Program_Folder() + QLatin1String(Arbeitsplatz_File),
                   QStringLiteral("GetSetArbeitsplatz"), mode, ArbeitsplatzRecord,
                   [](Record_File&) { ArbeitsplatzRecord = Arbeitsplatz_Defaults(); });
    Load_Workplace_Station();
}
