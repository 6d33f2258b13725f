// The configuration file on a USB stick, a real folder lettered through KORVEL_DRIVES: its
// layout, replacing it beside the logger's mean-value files, refusing it with the reader's texts,
// and taking it over into the station data file.
#include "records/cfg_conventions.h"
#include "records/tdf_access.h"
#include "records/usb_stick_file.h"

#include "record_image.h"
#include "support/debug_capture.h"
#include "support/test_files.h"
#include "tst_cfg_fixture.h"
#include "tst_tdf_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Invalid_Text = QStringLiteral("Der USB Stick enthält ungültige Daten!\r\n"
                                            "Er kann nicht ausgelesen werden!");
const QString Checksum_Text = QStringLiteral("Die Konfiguration enthält eine ungültige "
                                             "Checksumme!\r\nSie kann nicht genutzt werden!");

// The tests compare this image with the file byte for byte, so the struct's memory layout is the
// file's layout.
QByteArray Image(const Stick_Config_File& file) {
    return Bytes_Of(file);
}

// The file sum of bytes, as a writer stores it.
QByteArray With_Sum(QByteArray bytes) {
    // The sum is taken while the old one is still in the bytes. That works because it covers only
    // what lies before offset 0x8408; the order of the two steps would matter if the sum field
    // were included.
    const quint32 sum = qToLittleEndian(CFG_Checksum(bytes));
    bytes.replace(0x8408, 4, QByteArray(reinterpret_cast<const char*>(&sum), 4));
    return bytes;
}

// No channel gets a sensor, which is why file_layout can expect 60 equal channel blocks.
StationRecord Station_Without_Sensors() {
    StationRecord station{};
    Init_Station(station);
    Put_Bytes(station.Stationsname, "Stick");
    station.Letzte_Konfiguration = Configured_At();
    return station;
}

} // namespace

// Each test works on a temporary folder that KORVEL_DRIVES presents as drive E:. The writer and
// reader are given only the drive text, while the checks go straight to the folder, so the file is
// judged without relying on the code under test.
class Tst_Cfg_Stick_File : public QObject {
    Q_OBJECT

    QTemporaryDir stick;
    QString cfg_folder;
    // The variable belongs to the whole process, so its earlier value is kept here until
    // cleanupTestCase puts it back.
    QByteArray saved_drives;

private slots:
    void initTestCase() {
        Cfg_Start_Up();
        saved_drives = qgetenv("KORVEL_DRIVES");
        qputenv("KORVEL_DRIVES", ("E=" + stick.path()).toUtf8());
    }
    void cleanupTestCase() { qputenv("KORVEL_DRIVES", saved_drives); }
    // Runs before every test function and every data row. Removing the stick deletes the folder
    // itself, so it is made again at the same path, which KORVEL_DRIVES still names. The language
    // is set back because refusal_texts_from_the_language_file leaves it at English and the other
    // texts are compared in German.
    void init() {
        QDir(stick.path()).removeRecursively();
        QDir().mkpath(stick.path());
        Current_Language = QStringLiteral("DEUTSCH");
    }

    // A station without sensors: the blocks end to end, the customer block first, 60 equal
    // channel blocks, an all-zero DV block, 8 zero bytes and the sum over all of it.
    void file_layout() {
        Use_Library({});
        const StationRecord station = Station_Without_Sensors();
        Stick_Config_File file;
        qint32 err = -1;
        Build_Stick_File(station, file, err);
        QCOMPARE(err, 0);
        QVERIFY(Write_Stick_File(QStringLiteral("E:"), file));

        const QByteArray bytes = Read_File(stick.path() + "/korvel/korvel.cfg");
        // 66 blocks of 512 bytes make 33792, and the 8 zero bytes and the 4-byte sum bring it to
        // 33804.
        QCOMPARE(bytes.size(), 33804);
        Stick_Config_File blocks;
        Build(station, blocks);
        QCOMPARE(bytes.mid(0x0000, 512), Bytes_Of(blocks.Kunde));
        QCOMPARE(bytes.mid(0x0200, 512), Bytes_Of(blocks.Station));
        QCOMPARE(bytes.mid(0x0400, 512), Bytes_Of(blocks.OC));
        QCOMPARE(bytes.mid(0x0600, 512), Bytes_Of(blocks.NMEA));
        QCOMPARE(bytes.mid(0x0800, 512), Bytes_Of(blocks.DAC));
        QCOMPARE(bytes.mid(0x0A00, 512), QByteArray(512, '\0'));
        // The channel blocks run from 0x0C00 to 0x8400: 3072 + 60 * 512 = 33792.
        for (int n = 0; n < 60; ++n)
            QCOMPARE(bytes.mid(0x0C00 + 512 * n, 512), Bytes_Of(blocks.Kanal[0]));
        QCOMPARE(bytes.mid(0x8400, 8), QByteArray(8, '\0'));
        const quint32 sum = qFromLittleEndian<quint32>(bytes.constData() + 0x8408);
        // Rules out a sum that was never stored and matches only because both sides are 0.
        QVERIFY(sum != 0);
        QCOMPARE(sum, CFG_Checksum(bytes));
        // Offset 0x28 of the station block, which starts at 0x0200, holds the time of
        // Configured_At as little-endian Unix seconds.
        QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 0x0228), 1709649015);
    }

    // Writing replaces the logger's file of any letter case and keeps its mean-value files.
    void writing_keeps_the_loggers_files() {
        const QString kmh = stick.path() + "/KORVEL/20240305.KMH";
        QVERIFY(Write_File(kmh, "mean values"));
        QVERIFY(Write_File(stick.path() + "/KORVEL/KORVEL.CFG", "old"));
        Use_Library({});
        Stick_Config_File file;
        qint32 err = -1;
        Build_Stick_File(Station_Without_Sensors(), file, err);

        // The first round replaces the logger's file, the second one the writer itself left. The
        // small drive letter must work as well.
        for (int round = 0; round < 2; ++round)
            QVERIFY(Write_Stick_File(QStringLiteral("e:"), file));
        // A second folder in another letter case would show up here on a file system that tells
        // the cases apart.
        QCOMPARE(QDir(stick.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"KORVEL"});
        // Hidden files are listed too, so a leftover of the replacing would be seen.
        QCOMPARE(QDir(stick.path() + "/KORVEL").entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"20240305.KMH", "KORVEL.CFG"}));
        QCOMPARE(Read_File(kmh), QByteArray("mean values"));
        QCOMPARE(Read_File(stick.path() + "/KORVEL/KORVEL.CFG"), Image(file));
    }

    // A drive text that is not a letter of the drive table writes nothing anywhere.
    void refused_drives_data() {
        QTest::addColumn<QString>("drive");
        QTest::newRow("empty") << QString();
        QTest::newRow("letter alone") << QStringLiteral("E");
        QTest::newRow("with a backslash") << QStringLiteral("E:\\");
        QTest::newRow("not a stick") << QStringLiteral("Q:");
        QTest::newRow("no colon") << QStringLiteral("EE");
    }
    void refused_drives() {
        QFETCH(QString, drive);
        const Work_Folder work;
        Stick_Config_File file{};
        QVERIFY(!Write_Stick_File(drive, file));
        // Neither the work folder nor the stick may receive anything, so a refused text can't end
        // up as part of a relative path.
        QVERIFY(QDir(work.path()).isEmpty());
        QVERIFY(QDir(stick.path()).isEmpty());
        QCOMPARE(Read_Stick_File(drive, file), Stick_File_Check::Invalid_Data);
    }

    // The reader refuses a file of any other size, and one whose sum does not match any of its
    // bytes; the blocks' own sums are not its concern.
    void reading_data() {
        // "size" cuts or pads the file to n bytes, "byte" flips the lowest bit at the offset, and
        // "block" overwrites one byte and then stores a matching file sum. An empty change leaves
        // the file as built.
        QTest::addColumn<QByteArray>("change"); // "size:n", "byte:offset", "block:offset"
        QTest::addColumn<int>("check");
        QTest::newRow("as written") << QByteArray() << int(Stick_File_Check::Ok);
        QTest::newRow("one byte more")
            << QByteArray("size:33805") << int(Stick_File_Check::Invalid_Data);
        QTest::newRow("one byte less")
            << QByteArray("size:33803") << int(Stick_File_Check::Invalid_Data);
        QTest::newRow("empty") << QByteArray("size:0") << int(Stick_File_Check::Invalid_Data);
        QTest::newRow("first byte") << QByteArray("byte:0") << int(Stick_File_Check::Bad_Checksum);
        QTest::newRow("station number")
            << QByteArray("byte:512") << int(Stick_File_Check::Bad_Checksum);
        // The 8 zero bytes lie at 33792..33799, so they are summed although they hold no data; the
        // sum itself starts at 33800.
        QTest::newRow("zero bytes")
            << QByteArray("byte:33793") << int(Stick_File_Check::Bad_Checksum);
        QTest::newRow("last summed byte")
            << QByteArray("byte:33799") << int(Stick_File_Check::Bad_Checksum);
        QTest::newRow("the sum") << QByteArray("byte:33800") << int(Stick_File_Check::Bad_Checksum);
        // 3092 is byte 20 of the first channel block, 3072 + 20. That block's own sum is left as
        // it was, and the reader still accepts the file.
        QTest::newRow("block changed, file sum mended")
            << QByteArray("block:3092") << int(Stick_File_Check::Ok);
    }
    void reading() {
        QFETCH(QByteArray, change);
        QFETCH(int, check);
        Use_Library({});
        Stick_Config_File file;
        qint32 err = -1;
        Build_Stick_File(Station_Without_Sensors(), file, err);
        QByteArray bytes = Image(file);
        // Splitting an empty change gives one empty part, so parts[0] exists and none of the
        // branches below is taken.
        const QList<QByteArray> parts = change.split(':');
        if (parts[0] == "size")
            bytes = bytes.leftJustified(parts[1].toInt(), '\0', true);
        else if (parts[0] == "byte")
            bytes[parts[1].toInt()] = char(bytes[parts[1].toInt()] ^ 0x01);
        else if (parts[0] == "block")
            bytes = With_Sum(bytes.replace(parts[1].toInt(), 1, "X"));
        QVERIFY(Write_File(stick.path() + "/KORVEL/KORVEL.CFG", bytes));

        // The pattern shows whether a refused read touched the caller's blocks: they must still
        // hold 0x11 throughout, and only an accepted file may replace them.
        Stick_Config_File read = Filled<Stick_Config_File>('\x11');
        const auto result = Read_Stick_File(QStringLiteral("E:"), read);
        QCOMPARE(int(result), check);
        // Indexed by the check's number, so the order must follow Stick_File_Check: Ok,
        // Invalid_Data, Bad_Checksum.
        const QString texts[] = {QString(), Invalid_Text, Checksum_Text};
        QCOMPARE(Stick_File_Text(result), texts[check]);
        if (result == Stick_File_Check::Ok)
            QCOMPARE(Image(read), bytes);
        else
            QCOMPARE(Image(read), Image(Filled<Stick_Config_File>('\x11')));
    }

    void missing_file_is_invalid_data() {
        Stick_Config_File file;
        QCOMPARE(Read_Stick_File(QStringLiteral("E:"), file), Stick_File_Check::Invalid_Data);
        // Now the name exists but is a folder, which can't be read as a file; the answer must be
        // the same as for no file.
        QDir().mkpath(stick.path() + "/KORVEL/KORVEL.CFG");
        QCOMPARE(Read_Stick_File(QStringLiteral("E:"), file), Stick_File_Check::Invalid_Data);
    }

    // In another language the texts come from the reader's section of the language file.
    void refusal_texts_from_the_language_file() {
        QTemporaryDir folder;
        Current_Language = QStringLiteral("ENGLISH");
        Language_File = folder.path() + "/ENGLISH.INI";
        // In the language file an underscore stands for a blank and a bar for a line break, as the
        // expected texts below show.
        QVERIFY(Write_File(Language_File,
                           "[DXREADUSBSTICK]\r\nmsgText_3=Invalid_data!|Cannot read.\r\n"
                           "msgText_6=Bad_checksum!\r\n"));
        QCOMPARE(Stick_File_Text(Stick_File_Check::Invalid_Data),
                 QStringLiteral("Invalid data!\r\nCannot read."));
        QCOMPARE(Stick_File_Text(Stick_File_Check::Bad_Checksum), QStringLiteral("Bad checksum!"));
        QCOMPARE(Stick_File_Text(Stick_File_Check::Ok), QString());
    }

    // Taking a file over stores the station by name: a stored one keeps its PC link settings,
    // and the sensors the sensor file lacks are stored with it.
    void taking_a_file_over_data() {
        QTest::addColumn<bool>("stored_before");
        QTest::newRow("new station") << false;
        QTest::newRow("station of that name stored") << true;
    }
    void taking_a_file_over() {
        QFETCH(bool, stored_before);
        Data_Store store(false);
        OPEN_STORE(store);
        // The library must be in place before the station is built, as the channel blocks carry
        // sensor values.
        Use_Library(Full_Library());
        StationRecord sent = Full_Station();
        Put_Bytes(sent.Seriennummer, "SN-1");
        Stick_Config_File file;
        qint32 err = -1;
        Build_Stick_File(sent, file, err);
        QCOMPARE(err, 0);
        QVERIFY(Write_Stick_File(QStringLiteral("E:"), file));

        // The stored station differs from the sent one in three fields: the port and telephone
        // number must survive the take-over, and the station number 1 must give way to 4711 from
        // the file.
        StationRecord stored = Full_Station();
        stored.PC_Port = 7;
        Put_Bytes(stored.Telefonnummer, "0815 4711");
        stored.Stationsnummer = 1;
        // The name is padded with blanks to its full field, so these bytes serve as the key for
        // both the insert and the later lookup.
        const QByteArray key(sent.Stationsname, Station_Key_Size);
        qint32 status = -1;
        if (stored_before) {
            TDF_Station(TDF_Insert, stored, key, status);
            QCOMPARE(status, 0);
        }

        Stick_Config_File read;
        QCOMPARE(Read_Stick_File(QStringLiteral("E:"), read), Stick_File_Check::Ok);
        StationRecord station;
        QCOMPARE(Take_Over_Stick_File(read, station), 0);

        StationRecord on_file{};
        TDF_Station(TDF_GetEqual, on_file, key, status);
        QCOMPARE(status, 0);
        // The record handed back must be the one on file, byte for byte, so the checks on station
        // below hold for the stored record too.
        QCOMPARE(Bytes_Of(on_file), Bytes_Of(station));
        QCOMPARE(station.Stationsnummer, 4711);
        // The file carries no serial number, so "SN-1" of the sent station must not appear; the
        // field comes back blank.
        QCOMPARE(QByteArray(station.Seriennummer, 12), QByteArray(12, ' '));
        QCOMPARE(station.PC_Port, stored_before ? 7 : Station_Without_Sensors().PC_Port);
        QCOMPARE(QByteArray(station.Telefonnummer, 20),
                 (stored_before ? QByteArray("0815 4711") : QByteArray()).leftJustified(20));
        qint32 found = -1;
        SensorRecord sensor{};
        // The store held no sensors at the start, so finding "Sensor 60", that of the last
        // channel, shows that the take-over stored it.
        TDF_Sensor(TDF_GetEqual, sensor, Sensor_Name(59).leftJustified(32), found);
        QCOMPARE(found, 0);
    }
};

QTEST_GUILESS_MAIN(Tst_Cfg_Stick_File)
#include "tst_cfg_stick_file.moc"
