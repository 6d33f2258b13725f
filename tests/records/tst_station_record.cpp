// The station record's defaults byte for byte, the PC port a new station gets, and carrying the
// PC's link settings from one station into another.
#include "records/station_record.h"

#include "platform/program_state.h"
#include "record_image.h"

#include "platform/dates.h"

#include <QtTest>

namespace {

// Port_List is global, so every entry is reset first and no name from an earlier row can survive.
// last is passed separately from the names, which lets a row put an entry behind the end of the
// valid list.
void Set_Ports(const QStringList& names, int last) {
    for (Port_Entry& entry : Port_List) {
        entry.Number = 999;
        std::memset(entry.Name, ' ', sizeof entry.Name);
    }
    for (int i = 0; i < names.size(); ++i) {
        // Entry 0 gets number 0, entry 1 gets 11, entry 2 gets 12. The numbers differ from both
        // the list index and the COM number, so a mix-up of the three shows in the result.
        Port_List[i].Number = i == 0 ? 0 : 10 + i;
        // Pads with blanks or cuts to exactly 40 bytes, the length the memcpy below reads.
        const QByteArray name = names[i].toLatin1().leftJustified(40, ' ', true);
        std::memcpy(Port_List[i].Name, name.constData(), 40);
    }
    Port_List_Last = last;
}

template <class Part> QByteArray Default_Part(void (*init)(Part&)) {
    Part part{};
    init(part);
    return Bytes_Of(part);
}

} // namespace

class Tst_Station_Record : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row. With only the TCP/IP entry
    // in the list, the default PC port does not depend on the ports of the machine or on an
    // earlier row.
    void init() { Set_Ports({QStringLiteral("TCP/IP Communication")}, 0); }

    void defaults_byte_for_byte() {
        StationRecord station{};
        // Init_Station stamps the record with the current time, which no fixed image can hold. The
        // stamp is checked to lie between two clock readings and then copied into the expected
        // bytes.
        const double before = Date_Now();
        Init_Station(station);
        const double now = station.Letzte_Konfiguration;
        QVERIFY(now >= before && now <= Date_Now());

        // The five 512-byte parts start at 0x3BA8 and the last one ends at 0x43A8 + 512 = 17832,
        // the end of the record.
        Record_Image expected(17832);
        expected.Text(0x000, 32, "").Int(0x024, -1);
        expected.Text(0x028, 12, "").Text(0x034, 20, "").Text(0x048, 32, "");
        expected.Double(0x068, now).Int(0x070, 5).Int(0x074, 1);
        expected.Int(0x080, 1).Int(0x084, 10).Int(0x090, 2).Int(0x094, 5);
        expected.Text(0x098, 20, "").Int(0x0AC, 60).Int(0x0B0, 5).Int(0x0B4, 3);
        expected.Int(0x0BC, 1).Int(0x0C0, 1);
        expected.Text(0x0C8, 16, "192.168.1.1").Text(0x0D8, 16, "255.255.255.0");
        expected.Text(0x0E8, 16, "0.0.0.0").Int(0x0F8, 4648).Int(0x0FC, 4649);
        for (int k = 0; k < 6; ++k)
            expected.Int(0x100 + 4 * k, 8).Int(0x118 + 4 * k, 1);
        expected.Text(0x1F8, 56, "192.168.1.1").Int(0x230, 4648).Int(0x234, 4649);
        // Sixty names of 32 bytes reach from 0x328 to 0xAA8, where the 16-byte texts follow
        // directly.
        for (int c = 0; c < 60; ++c)
            expected.Text(0x328 + 32 * c, 32, "---").Text(0xAA8 + 16 * c, 16, "");
        for (int i = 0; i < 43; ++i) {
            expected.Text(0x160C + 32 * i, 32, "").Text(0x1B6C + 8 * i, 8, "");
            // Each of the 43 rows is 176 bytes long; its text takes the last 112, from 0x40 on.
            expected.Text(0x1D70 + 176 * i + 0x40, 112, "");
        }
        // The parts come from their own initialisers, so this test proves where each part lies and
        // that Init_Station sets it up, not what its defaults are. Replacing 512 bytes by 512
        // keeps all later offsets in place.
        expected.bytes.replace(0x3BA8, 512, Default_Part(Init_OC));
        expected.bytes.replace(0x3DA8, 512, Default_Part(Init_NMEA));
        expected.bytes.replace(0x3FA8, 512, Default_Part(Init_DAC));
        expected.bytes.replace(0x41A8, 512, Default_Part(Init_DV));
        expected.bytes.replace(0x43A8, 512, Default_Part(Init_KD));

        QCOMPARE(Differences(Bytes_Of(station), expected.bytes), Byte_Ranges{});
    }

    // A record read from a file keeps its reserves and the tails behind the parts' NULs.
    void leaves_reserves_and_text_tails_alone() {
        // Init_Station must leave these bytes as it finds them, so that initialising a record does
        // not wipe what it holds there.
        const Byte_Ranges untouched = Untouched_By<StationRecord>([](StationRecord& s) {
            Init_Station(s);
            s.Letzte_Konfiguration = 0.0; // the clock may tick between the two runs
        });
        // Offsets count from the start of the station, as part start plus offset within the part.
        // The DV range ends at 0x43A8, and the customer part's written first byte keeps it apart
        // from the next one.
        const Byte_Ranges expected = {
            {0x01EC, 10},              // reserve
            {0x3BA8 + 0x1FC, 4},       // switching outputs' check slot
            {0x3DA8 + 0x15D, 159 + 4}, // NMEA text tail, check slot
            {0x3FA8 + 0x1A2, 90 + 4},  // analog outputs' reserve, slot
            {0x41A8 + 1, 511},         // DV text tail, check slot
            {0x43A8 + 0x001, 7},
            {0x43A8 + 0x009, 31}, // order, customer
            {0x43A8 + 0x029, 199},
            {0x43A8 + 0x0F5, 31},  // customer text, wiring diagram
            {0x43A8 + 0x115, 231}, // wiring diagram text
        };
        QCOMPARE(untouched, expected);
    }

    void pc_port_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("port");
        const QString tcp = QStringLiteral("TCP/IP Communication");
        // COM ports are listed, but none is the logger's, so the port falls back to 1.
        QTest::newRow("no logger port: COM1")
            << QStringList{tcp, QStringLiteral("COM3 Kommunikationsanschluss"),
                           QStringLiteral("USB Serial Port (COM5)")}
            << 2 << 1;
        // The expected 12 is the Number of entry 2, not the 7 that appears in its name.
        QTest::newRow("the logger's port")
            << QStringList{tcp, QStringLiteral("COM3 Kommunikationsanschluss"),
                           QStringLiteral("KORVEL USB Port (COM7)")}
            << 2 << 12;
        // Entries 2 and 3 both match; the search has to stop at 12 and not go on to 13.
        QTest::newRow("the first of two")
            << QStringList{tcp, QStringLiteral("COM1"), QStringLiteral("KORVEL A"),
                           QStringLiteral("KORVEL B")}
            << 3 << 12;
        QTest::newRow("upper case only")
            << QStringList{tcp, QStringLiteral("korvel usb port"), QStringLiteral("Korvel")} << 2
            << 1;
        // 34 fillers and the 6 letters end exactly at byte 40, so a search that stops one position
        // early would miss them. Entry 1 has number 11.
        QTest::newRow("at the end of the 40 characters")
            << QStringList{tcp, QString(34, QLatin1Char('x')) + QStringLiteral("KORVEL")} << 1
            << 11;
        // The matching name sits in entry 2 while the last valid entry is 1. It must be ignored,
        // which leaves the fallback of 1.
        QTest::newRow("not beyond the last entry")
            << QStringList{tcp, QStringLiteral("COM1"), QStringLiteral("KORVEL")} << 1 << 1;
    }
    void pc_port() {
        QFETCH(QStringList, names);
        QFETCH(int, last);
        QFETCH(int, port);
        // Has to come before Init_Station, which picks the port from the list as it stands at that
        // moment.
        Set_Ports(names, last);
        StationRecord station{};
        Init_Station(station);
        QCOMPARE(station.PC_Port, port);
    }

    void copy_comm_takes_exactly_the_pc_link() {
        // Source and target differ in every byte, so each byte copied is visible and none can
        // match by chance.
        const StationRecord source = Filled<StationRecord>('\x11');
        StationRecord target = Filled<StationRecord>('\x22');
        Copy_Station_Comm(source, target);

        const QByteArray after = Bytes_Of(target);
        // Port .. Max_Wahlwiederholung with the phone number, then PC_Host and the two ports.
        const Byte_Ranges copied = {{0x080, 0x38}, {0x1F8, 0x40}};
        // The first range runs from 0x080 to 0x0B7, the second from 0x1F8 to 0x237: 56 bytes of
        // host name and two four-byte ports. A byte too many or too few changes the ranges.
        QCOMPARE(Differences(after, Bytes_Of(Filled<StationRecord>('\x22'))), copied);
        // The ranges only show that bytes changed; this shows that they took the source's values.
        for (const auto& [offset, length] : copied)
            QCOMPARE(after.mid(offset, length), QByteArray(length, '\x11'));
    }
};

QTEST_GUILESS_MAIN(Tst_Station_Record)
#include "tst_station_record.moc"
