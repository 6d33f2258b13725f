/*
 * Carries a station's configuration to a USB stick and back. On the way out Build_Stick_File fills
 * the packed struct and Write_Stick_File saves its bytes unchanged. On the way in Read_Stick_File
 * passes the bytes through Check_Stick_File, and only a file that came back Ok is fit for
 * Take_Over_Stick_File, which checks nothing itself and stores the station.
 */
#include "records/usb_stick_file.h"

#include "platform/chosen_file.h"
#include "platform/drives.h"
#include "platform/language_texts.h"
#include "platform/program_state.h"
#include "records/cfg_build.h"
#include "records/cfg_conventions.h"
#include "records/cfg_rebuild.h"
#include "records/tdf_access.h"
#include "records/tdf_files.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstring>

namespace {

constexpr qint64 File_Size = sizeof(Stick_Config_File);

} // namespace

bool Is_Stick_Drive(const QString& drive) {
    // Exactly two characters: "E:\" is refused for its length, while "e:" is compared as E.
    if (drive.size() != 2 || drive[1] != QLatin1Char(':'))
        return false;
    const QChar letter = drive[0].toUpper();
    const QList<Drive> drives = Drive_Table();
    return std::any_of(drives.begin(), drives.end(),
                       [&](const Drive& d) { return d.letter == letter; });
}

void Build_Stick_File(const StationRecord& station, Stick_Config_File& file, qint32& err) {
    Build_CFG_Records(station, file.Station, file.Kunde, file.OC, file.NMEA, file.DAC, file.DV,
                      file.Kanal, err);
    // The sum covers the whole file, so the reserve must be zeroed before Close_Block; a byte
    // changed after it would make the reader report a bad checksum. An err of 1 does not stop
    // these steps, so the caller has to look at it.
    std::memset(file.Reserve, 0, sizeof file.Reserve);
    Close_Block(file);
}

bool Write_Stick_File(const QString& drive, const Stick_Config_File& file) {
    if (!Is_Stick_Drive(drive))
        return false;
    // The logger keeps its mean-value files in the same folder: replace our file alone, and
    // only once the new one is whole, so that a failed write leaves the old one.
    const QString folder = Native_Path(drive + QStringLiteral("\\korvel"));
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(folder))
        return false;
    return Save_Chosen_File(Native_Path(drive + QStringLiteral("\\korvel\\korvel.cfg")),
                            QByteArray(reinterpret_cast<const char*>(&file), File_Size));
}

Stick_File_Check Read_Stick_File(const QString& drive, Stick_Config_File& file) {
    if (!Is_Stick_Drive(drive))
        return Stick_File_Check::Invalid_Data;
    QFile in(Native_Path(drive + QStringLiteral("\\KORVEL\\KORVEL.CFG")));
    // The size is compared before reading, so a wrong file is turned away without loading it. A
    // read that falls short is caught by the second size test in Check_Stick_File.
    if (!in.open(QIODevice::ReadOnly) || in.size() != File_Size)
        return Stick_File_Check::Invalid_Data;
    return Check_Stick_File(in.read(File_Size), file);
}

Stick_File_Check Check_Stick_File(const QByteArray& bytes, Stick_Config_File& file) {
    if (bytes.size() != File_Size)
        return Stick_File_Check::Invalid_Data;
    // Comes after the size test and before the copy: the memcpy needs all 33804 bytes, and file
    // must stay untouched when the sum is wrong.
    if (Check_CFG_Checksum(bytes) != 1)
        return Stick_File_Check::Bad_Checksum;
    std::memcpy(static_cast<void*>(&file), bytes.constData(), sizeof file);
    return Stick_File_Check::Ok;
}

QString Stick_File_Text(Stick_File_Check check) {
    // Rows of the stick reader's message table.
    static constexpr Message_Def Messages[] = {
        {3, "Der USB Stick enthält ungültige Daten!\r\nEr kann nicht ausgelesen werden!",
         Msg_Buttons::Ok, Msg_Icon::Error, Msg_Kind::Failure},
        {6,
         "Die Konfiguration enthält eine ungültige Checksumme!\r\nSie kann nicht genutzt werden!",
         Msg_Buttons::Ok, Msg_Icon::Error, Msg_Kind::Failure},
    };
    const QString section = QStringLiteral("DXREADUSBSTICK");
    switch (check) {
    case Stick_File_Check::Ok:
        break;
    case Stick_File_Check::Invalid_Data:
        return Message_Text(section, Message(Messages, 3));
    case Stick_File_Check::Bad_Checksum:
        return Message_Text(section, Message(Messages, 6));
    }
    return QString();
}

qint32 Take_Over_Stick_File(const Stick_Config_File& file, StationRecord& station) {
    // The stick carries neither: the serial number, MAC address and firmware stay blank.
    const IdentitatBlock identity{};
    const StationStatusRecord status{};
    qint32 created = 0;
    Rebuild_STAT_SEN(station, file.Station, file.Kunde, file.OC, file.NMEA, file.DAC, file.DV,
                     file.Kanal, identity, status, created);

    // The name is taken at its full key width, and the array holds its own copy of those bytes.
    const QByteArray key(station.Stationsname, Station_Key_Size);
    StationRecord stored{};
    qint32 result = -1;
    TDF_Station(TDF_GetEqual, stored, key, result);
    if (result == 0) {
        // Must come before the update, which would otherwise store the station without the link
        // settings of the stored one. What is returned is the status of the update or insert, not
        // of the lookup.
        Copy_Station_Comm(stored, station);
        TDF_Station(TDF_Update, station, key, result);
    } else {
        TDF_Station(TDF_Insert, station, key, result);
    }
    return result;
}
