// Name lists and the sensor library, read from real data files and from the test server.
#include "platform/ttds/ttds.h"
#include "records/record_lists.h"
#include "records/tdf_access.h"

#include "support/debug_capture.h"
#include "tst_tdf_fixture.h"

#include <cstring>

namespace {

template <typename Record> Record Named(QByteArrayView name, qint32 kind = 0) {
    Record record{};
    std::memset(&record, ' ', sizeof record);
    std::memcpy(&record, name.data(), static_cast<std::size_t>(name.size()));
    if constexpr (std::is_same_v<Record, SensorRecord>)
        record.Kanaltyp = kind;
    return record;
}

template <typename Record>
void Insert(void (*access)(qint32, Record&, const QByteArray&, qint32&), Record record) {
    qint32 status = -1;
    access(TDF_Insert, record, QByteArray(reinterpret_cast<const char*>(&record), 32), status);
    QCOMPARE(status, 0);
}

// Entries 1 .. count.
QStringList Listed(const QStringList& names, qint32 count) {
    return names.mid(1, count);
}

// The names as the store sequence "read all" gives them: every record, one read each, from the
// first (a scan from a key of blanks would miss the names below the blank).
template <typename Record>
QStringList Read_All(void (*access)(qint32, Record&, const QByteArray&, qint32&), int key_width) {
    QStringList names;
    Record record{};
    qint32 status = -1;
    for (access(TDF_GetFirst, record, QByteArray(), status); status == 0;
         access(TDF_GetNext, record, QByteArray(), status)) {
        // Blanks only: QString::trimmed would take NUL bytes too.
        QByteArrayView name(reinterpret_cast<const char*>(&record), key_width);
        while (!name.isEmpty() && name.front() == ' ')
            name = name.sliced(1);
        while (!name.isEmpty() && name.back() == ' ')
            name.chop(1);
        names.append(From_Cp1252(name));
    }
    return names;
}

QStringList Sensor_Names(const QList<SensorRecord>& list, qint32 count) {
    QStringList names;
    for (qint32 i = 1; i <= count; ++i)
        names.append(Get_Text(list[i].Sensorname).trimmed());
    return names;
}

} // namespace

class Tst_Record_Lists : public QObject {
    Q_OBJECT
private slots:
    void name_lists_data() { Backends(); }
    void name_lists() {
        QFETCH(bool, server);
        Data_Store store(server);
        OPEN_STORE(store);
        Debug_Capture debug;

        // An empty file leaves the caller's list alone.
        const QStringList before = {"old 0", "old 1"};
        QStringList stations = before;
        QStringList sensors = before;
        QStringList modems = before;
        qint32 count = -1;
        LoadStatArray(stations, count);
        QCOMPARE(count, 0);
        LoadSenArray(sensors, count);
        QCOMPARE(count, 0);
        LoadModemArray(modems, count);
        QCOMPARE(count, 0);
        QCOMPARE(stations + sensors + modems, before + before + before);

        // Byte order; blanks trimmed at both ends, a NUL byte kept.
        for (const QByteArrayView name :
             {QByteArrayView("Zeta"), QByteArrayView("  Leading"), QByteArrayView("\xC4-Nord"),
              QByteArrayView("Nul\0Name", 8), QByteArrayView("Alpha")})
            Insert(TDF_Station, Named<StationRecord>(name));
        LoadStatArray(stations, count);
        QCOMPARE(count, 5);
        QCOMPARE(Listed(stations, count),
                 (QStringList{"Leading", "Alpha", QString::fromLatin1("Nul\0Name", 8), "Zeta",
                              QString::fromLatin1("\xC4-Nord")}));

        // 450 sensors.
        QStringList expected;
        for (int i = 0; i < 450; ++i) {
            const QByteArray name = "Sensor " + QByteArray::number(10000 + i);
            Insert(TDF_Sensor, Named<SensorRecord>(name));
            expected.append(QString::fromLatin1(name));
        }
        LoadSenArray(sensors, count);
        QCOMPARE(count, 450);
        QCOMPARE(sensors.size(), 451);
        QCOMPARE(Listed(sensors, count), expected);

        // Modem names are 40 characters.
        const QByteArray long_name = "Modem with a name of 38 characters ...";
        Insert(TDF_Modem, Named<ModemRecord>(long_name));
        Insert(TDF_Modem, Named<ModemRecord>("GSM"));
        LoadModemArray(modems, count);
        QCOMPARE(count, 2);
        QCOMPARE(Listed(modems, count), (QStringList{"GSM", QString::fromLatin1(long_name)}));
        QCOMPARE(debug.lines, QStringList());
    }

    // The lists come from the keys alone: the same names in the same order as the records give.
    void lists_match_the_records_data() { Backends(); }
    void lists_match_the_records() {
        QFETCH(bool, server);
        Data_Store store(server);
        OPEN_STORE(store);
        // Every byte value at the start and at the end of a name, in a scrambled insert order.
        for (int i = 0; i < 256; ++i) {
            const char c = static_cast<char>((i * 97) % 256);
            const QByteArray name = QByteArray(1, c) + "Mitte" + QByteArray(1, c);
            Insert(TDF_Station, Named<StationRecord>(name));
            Insert(TDF_Sensor, Named<SensorRecord>(name));
            Insert(TDF_Modem, Named<ModemRecord>(name + QByteArray(8, c)));
        }
        QStringList names;
        qint32 count = -1;
        LoadStatArray(names, count);
        QCOMPARE(Listed(names, count), Read_All(TDF_Station, Station_Key_Size));
        LoadSenArray(names, count);
        QCOMPARE(Listed(names, count), Read_All(TDF_Sensor, Sensor_Key_Size));
        LoadModemArray(names, count);
        QCOMPARE(Listed(names, count), Read_All(TDF_Modem, Modem_Key_Size));
        QCOMPARE(count, 256);
    }

    // The server lists of stations and sensors give up on a lost connection; the modem list
    // makes it anew, as every access to the modem file does.
    void lists_after_a_lost_connection() {
        Data_Store store(true);
        OPEN_STORE(store);
        TDF_Waits.Reconnect_Pause_Sec = 1;
        Insert(TDF_Station, Named<StationRecord>("Alpha"));
        Insert(TDF_Modem, Named<ModemRecord>("GSM"));
        QCOMPARE(store.schema->terminate_sessions(), 1);
        QStringList names;
        qint32 count = -1;
        LoadStatArray(names, count);
        QCOMPARE(count, 0);
        LoadModemArray(names, count);
        QCOMPARE(Listed(names, count), QStringList{"GSM"});
        LoadStatArray(names, count);
        QCOMPARE(Listed(names, count), QStringList{"Alpha"});
    }

    void server_browse_without_lock() {
        Data_Store store(true);
        OPEN_STORE(store);
        Insert(TDF_Station, Named<StationRecord>("Alpha"));
        Close_Named_Mutex(TTDS_Mutex);
        Debug_Capture debug;
        QStringList names;
        qint32 count = -1;
        LoadStatArray(names, count);
        QCOMPARE(count, 0);
        QCOMPARE(debug.lines, QStringList{"LAN ACCESS ERROR"});
    }

    void sensor_library() {
        Data_Store store(false);
        OPEN_STORE(store);
        QCOMPARE(All_Sensors.size(), 2); // two zeroed rows from the start
        QCOMPARE(All_Sensors_Count, 0);

        struct Sensor {
            QByteArrayView name;
            qint32 kind;
        };
        const Sensor sensors[] = {
            {"Analog", 0},
            {"Digital", 1},
            {"Status", 2},
            {"Serial", 3},
            {"None", 4},
            {"Virtual", 5},
            {"Other", 6},
            {"", 0}, // a blank name
            {QByteArrayView("Te\0mp", 5), 0},
        };
        for (const Sensor& sensor : sensors)
            Insert(TDF_Sensor, Named<SensorRecord>(sensor.name, sensor.kind));
        SensorRecord nul_name = Named<SensorRecord>("");
        std::memset(nul_name.Sensorname, 0, sizeof nul_name.Sensorname);
        Insert(TDF_Sensor, nul_name);
        Load_All_Sensors();
        QCOMPARE(Sensor_Names(All_Sensors, All_Sensors_Count),
                 (QStringList{"Analog", "Digital", "None", "Other", "Serial", "Status", "Te mp",
                              "Virtual"}));
        QCOMPARE(Sensor_Names(Sensors_Analog, Sensors_Analog_Count),
                 (QStringList{"Analog", "None", "Te mp"}));
        QCOMPARE(Sensor_Names(Sensors_Digital, Sensors_Digital_Count),
                 (QStringList{"Digital", "Status"}));
        QCOMPARE(Sensor_Names(Sensors_Status, Sensors_Status_Count), QStringList{"Status"});
        QCOMPARE(Sensor_Names(Sensors_SerVirt, Sensors_SerVirt_Count),
                 (QStringList{"Serial", "Virtual"}));
        // Whole records, the name with blanks for its NUL bytes.
        const SensorRecord expected = Named<SensorRecord>("Te mp");
        QCOMPARE(std::memcmp(&All_Sensors[7], &expected, sizeof expected), 0);

        // A reload starts from empty lists.
        SensorRecord found{};
        qint32 status = -1;
        TDF_Sensor(TDF_GetEqual, found, Key("Status"), status);
        TDF_Sensor(TDF_Delete, found, Key("Status"), status);
        QCOMPARE(status, 0);
        Load_All_Sensors();
        QCOMPARE(All_Sensors_Count, 7);
        QCOMPARE(Sensors_Digital_Count, 1);
        QCOMPARE(Sensors_Status_Count, 0);
    }

    // The library's read holds the mutex and the file only while it runs: another program then
    // takes the mutex at once, and the next read sees a sensor written meanwhile. While another
    // program holds the mutex, each read waits for it on its own and still finds every sensor.
    void sensor_library_beside_another_program() {
        Data_Store store(false);
        OPEN_STORE(store);
        Insert(TDF_Sensor, Named<SensorRecord>("Analog"));
        const Mutex_Handle other = Create_Named_Mutex(store.mutex_name);
        QCOMPARE(Wait_Named_Mutex(other, 0), Mutex_Wait::Obtained);
        Debug_Capture debug;
        Load_All_Sensors();
        QCOMPARE(Sensor_Names(All_Sensors, All_Sensors_Count), QStringList{"Analog"});
        Release_Named_Mutex(other);

        Load_All_Sensors();
        QCOMPARE(Wait_Named_Mutex(other, 0), Mutex_Wait::Obtained);
        Release_Named_Mutex(other);
        const TDF_File& file = TDF_Files[TDF_Sensor_Entry];
        const qint32 writer = ttds_Open(0, file.File_Name, 1);
        QVERIFY(writer > 0);
        const SensorRecord digital = Named<SensorRecord>("Digital", 1);
        QCOMPARE(ttds_Insert(writer, QByteArray(reinterpret_cast<const char*>(&digital),
                                                file.Record_Length)),
                 Ttds_Ok);
        Load_All_Sensors();
        QCOMPARE(Sensor_Names(All_Sensors, All_Sensors_Count), (QStringList{"Analog", "Digital"}));
        QCOMPARE(debug.lines, QStringList());
        Close_Named_Mutex(other);
    }
};

QTEST_GUILESS_MAIN(Tst_Record_Lists)
#include "tst_record_lists.moc"
