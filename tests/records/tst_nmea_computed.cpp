// The NMEA fields no page offers: whether any sentence is on, and whether the sensor on each
// wind-speed channel measures in m/s.
#include "records/nmea_computed.h"

#include "platform/cp1252.h"
#include "record_image.h"

#include <QtTest>

namespace {

// Offsets of the eight on flags, MWV .. TXT.
const QList<int> Sentence_Offsets = {0x004, 0x038, 0x064, 0x088, 0x0B4, 0x0D8, 0x100, 0x12C};
// Parallel to Sentence_Offsets: entry s names the sentence whose on flag lies at
// Sentence_Offsets[s], so both lists must keep the same order and length.
const QStringList Sentences = {"MWV", "MWD", "MTA", "MHU", "MMB", "MTW", "CL31", "TXT"};

// Copies the image's bytes straight over the struct, so a test can set a field by its file offset.
// The image must hold at least sizeof settings bytes; the callers here pass 512.
NMEA_Settings From_Image(const Record_Image& image) {
    NMEA_Settings settings;
    std::memcpy(&settings, image.bytes.constData(), sizeof settings);
    return settings;
}

// Init_Sensor runs first so that the name and the unit written after it are what the record ends
// up with.
SensorRecord Sensor(const QString& name, qint32 windeinheit) {
    SensorRecord sensor;
    Init_Sensor(sensor);
    Put_Text(sensor.Sensorname, name);
    sensor.Windeinheit = windeinheit;
    return sensor;
}

// Windeinheit rows: 0 "---", 1 "m/s", 2 "kt".
const QList<SensorRecord> Library = {
    Sensor("WG kt", 2),          Sensor("WG m/s", 1), Sensor("Twice", 2),
    Sensor("Twice", 1),          Sensor("W", 1),      Sensor("WG ohne Einheit", 0),
    Sensor(QString(32, 'x'), 1),
};

// names[0] becomes channel S01, names[1] S02 and so on. Each channel past the end of the list gets
// "---", so Channels({}) is a station without any sensor.
Station_Channels Channels(const QStringList& names) {
    Station_Channels tables{};
    for (int c = 0; c < Channel_Count; ++c)
        Put_Text(tables.Channel_Sensor[c], c < names.size() ? names[c] : QStringLiteral("---"));
    return tables;
}

} // namespace

// Lets QTest::addColumn and QFETCH carry the struct as a table column. The macro has to stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(NMEA_Settings)

class Tst_NMEA_Computed : public QObject {
    Q_OBJECT
private slots:
    void any_sentence_on_data() {
        QTest::addColumn<NMEA_Settings>("settings");
        QTest::addColumn<int>("aktiv");

        Record_Image all_off(512);
        // Sets the five port flags behind each on flag, for MWV those at 0x008 to 0x018, while the
        // on flags themselves stay 0. Port flags alone must not count as a sentence being on.
        for (int offset : Sentence_Offsets)
            for (int port = 0; port < 5; ++port)
                all_off.Int(offset + 4 + 4 * port, 1);
        all_off.Int(0x020, 1).Int(0x024, 3).Int(0x02C, 4).Int(0x034, 1); // true wind, channels
        QTest::newRow("all off, every port flag set") << From_Image(all_off) << 0;
        // A 1 left at offset 0 by an earlier computation has to be reset to 0, not merely left as
        // it is.
        QTest::newRow("all off, flag set before") << From_Image(Record_Image(512).Int(0, 1)) << 0;
        // One row per sentence with just that flag set, so an on flag missing from the check fails
        // under its own name.
        for (int s = 0; s < Sentences.size(); ++s) {
            QTest::addRow("only %s on", qPrintable(Sentences[s]))
                << From_Image(Record_Image(512).Int(Sentence_Offsets[s], 1)) << 1;
        }
    }
    void any_sentence_on() {
        QFETCH(NMEA_Settings, settings);
        QFETCH(int, aktiv);
        Set_NMEA_Computed(settings, Channels({}), Library);
        QCOMPARE(qint32(settings.NMEA_Aktiv), aktiv);
    }

    void speed_sensor_in_ms_data() {
        // Channel numbers in the next two columns count from 1, so channel 7 is names[6], here
        // "W". 0 and negative numbers mean that no channel is chosen.
        QTest::addColumn<QStringList>("names"); // channels S01.. in order
        QTest::addColumn<int>("mwv_channel");
        QTest::addColumn<int>("mwd_channel");
        QTest::addColumn<int>("mwv_ms");
        QTest::addColumn<int>("mwd_ms");
        const QStringList names = {"WG m/s",        "WG kt", "---", "wg m/s",
                                   "Gone",          "Twice", "W",   "WG ohne Einheit",
                                   QString(32, 'x')};
        // Channel 1 is "WG m/s" with unit 1 and gives 1; channel 2 is "WG kt" with unit 2 and
        // gives 0. The next row swaps the two, which shows that MWV and MWD are worked out
        // separately.
        QTest::newRow("m/s and kt") << names << 1 << 2 << 1 << 0;
        QTest::newRow("kt and m/s") << names << 2 << 1 << 0 << 1;
        QTest::newRow("no channel chosen") << names << 0 << -1 << 0 << 0;
        QTest::newRow("channel without sensor") << names << 3 << 3 << 0 << 0;
        // The library has "WG m/s" but not "wg m/s": names match only with the same case.
        QTest::newRow("name in other case") << names << 4 << 4 << 0 << 0;
        QTest::newRow("sensor no longer defined") << names << 5 << 5 << 0 << 0;
        // The library lists "Twice" first with unit 2, then with unit 1. The expected 0 shows that
        // the first match decides; taking the last one would give 1.
        QTest::newRow("first of two with the name") << names << 6 << 6 << 0 << 0;
        QTest::newRow("one-character name") << names << 7 << 7 << 1 << 1;
        QTest::newRow("wind unit ---") << names << 8 << 8 << 0 << 0;
        // The name fills the whole 32-byte channel slot, so no blank or NUL marks its end.
        QTest::newRow("32-character name") << names << 9 << 9 << 1 << 1;
        QStringList last(60, QStringLiteral("---"));
        last[59] = QStringLiteral("WG m/s");
        QTest::newRow("S60") << last << 60 << 60 << 1 << 1;
        // Numbers above the 60 channels must give 0 instead of an index past the end of the table.
        QTest::newRow("beyond S60") << last << 61 << 1000 << 0 << 0;
    }
    void speed_sensor_in_ms() {
        QFETCH(QStringList, names);
        QFETCH(int, mwv_channel);
        QFETCH(int, mwd_channel);
        QFETCH(int, mwv_ms);
        QFETCH(int, mwd_ms);
        // The 0x5A fill makes a computed field that is never written stand out, since it would
        // hold neither 0 nor 1.
        NMEA_Settings settings = Filled<NMEA_Settings>('\x5A');
        settings.MWV_WG_Kanal = mwv_channel;
        settings.MWD_WG_Kanal = mwd_channel;
        // Taken after the two channel numbers are set, so that they do not show up as differences.
        const QByteArray before = Bytes_Of(settings);

        Set_NMEA_Computed(settings, Channels(names), Library);
        QCOMPARE(qint32(settings.MWV_WG_ms), mwv_ms);
        QCOMPARE(qint32(settings.MWD_WG_ms), mwd_ms);
        // Nothing but the three computed fields; the output unit is the user's.
        const QByteArray after = Bytes_Of(settings);
        // No byte of a stored 0 or 1 equals 0x5A, so each rewritten field shows as one run that
        // starts at the field's own offset. That is why checking the start is enough to name the
        // field.
        for (const auto& [offset, length] : Differences(before, after))
            QVERIFY2(offset == 0x000 || offset == 0x030 || offset == 0x060,
                     qPrintable(QString::number(offset, 16)));
    }

    void empty_library_finds_nothing() {
        NMEA_Settings settings{};
        settings.MWV_WG_Kanal = 1;
        // The channel does carry a name, so the 0 comes from the failed lookup and not from a
        // missing channel sensor.
        Set_NMEA_Computed(settings, Channels({"WG m/s"}), {});
        QCOMPARE(qint32(settings.MWV_WG_ms), 0);
    }
};

QTEST_GUILESS_MAIN(Tst_NMEA_Computed)
#include "tst_nmea_computed.moc"
