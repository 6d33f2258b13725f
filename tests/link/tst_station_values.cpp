// The value, status and error requests against the logger simulator over TCP: what each record
// takes of a reply, the mean values of a period, code replies and check sums.
#include "link/clock_commands.h"
#include "link/value_records.h"
#include "link/value_requests.h"
#include "platform/dates.h"
#include "records/cfg_conventions.h"
#include "records/logger_double.h"
#include "records/station_status_record.h"
#include "support/debug_capture.h"
#include "tst_station_fixture.h"

#include <QtEndian>
#include <QtTest>
#include <cstring>
#include <optional>

namespace {

// Handed to Fast_Clock, and only in the critical-error row that has to sit through time-outs.
constexpr int Clock_Factor = 50;
// Put into the count, status and code variables before a call. No row expects -7 from a reply, so
// finding it afterwards proves that the request did not write there.
constexpr qint32 Untouched = -7;

// A record with guard bytes on both sides, to see that nothing is written past it.
template <class Record> struct Guarded {
    char before[16];
    Record record;
    char after[16];

    // The fill covers the record as well as the guards, so a blank or a zero found in the record
    // later was written by the request, and 0xAB means a byte it left alone.
    Guarded() { std::memset(static_cast<void*>(this), 0xAB, sizeof *this); }
    bool guards_kept() const {
        for (int i = 0; i < 16; ++i) {
            if (static_cast<quint8>(before[i]) != 0xAB || static_cast<quint8>(after[i]) != 0xAB)
                return false;
        }
        return true;
    }
    // A deep copy, so a snapshot taken before a request stays as it was when the request
    // overwrites the record.
    QByteArray bytes() const {
        return QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
    }
};

void Append_U32(QByteArray& bytes, quint32 value) {
    char little[4];
    qToLittleEndian(value, little);
    bytes.append(little, 4);
}

// The values count up from first, in the logger's byte order. With the default they are 1, 2, 3
// and so on, so after conversion Wert[i] must equal i + 1.
void Append_Values(QByteArray& bytes, int count, double first = 1) {
    for (int i = 0; i < count; ++i) {
        const Logger_Double value = Swap_Double(first + i);
        bytes.append(reinterpret_cast<const char*>(value.Bytes), 8);
    }
}

// A mean value as the logger sends it: time, values, filler, status word, sum.
QByteArray Mean_Reply(int values, quint32 status, int filler = 0) {
    QByteArray reply;
    Append_U32(reply, 1709629200);
    Append_Values(reply, values);
    reply.append(filler, 'f');
    Append_U32(reply, status);
    // The sum is taken with four zero bytes in its own place and then appended. The whole reply
    // has 4 + 8 * values + filler + 4 + 4 bytes, 28 for two values without filler.
    Append_U32(reply, CFG_Checksum(reply + QByteArray(4, '\0')));
    return reply;
}

// Like a mean value but without status word and sum: 4 + 8 * values + filler bytes, so 30 for
// three values and two filler bytes.
QByteArray Instant_Reply(int values, int filler = 0) {
    QByteArray reply;
    Append_U32(reply, 1709629200);
    Append_Values(reply, values);
    reply.append(filler, 'f');
    return reply;
}

// A packed field by value: QCOMPARE takes references, which a packed field cannot give.
template <class T> T Copy(T value) {
    return value;
}

} // namespace

class Tst_Station_Values : public QObject {
    Q_OBJECT

private slots:
    void init() { Init_Unix_Epoch(); }
    // Abort_Flag is global. QtTest runs this after each test function and each data row, so a flag
    // raised in one cannot stop the requests of the next.
    void cleanup() { Abort_Flag = 0; }

    void values_of_three_channels_in_use() {
        Station_Sim line;
        QVERIFY2(line.ok(), qPrintable(line.error()));
        Guarded<MomentanwertRecord> instant;
        QCOMPARE(DX_Get_Momentanwert(line.link, instant.record), 1);
        QCOMPARE(Copy(instant.record.Wert[0]), 10.25);
        QCOMPARE(Copy(instant.record.Wert[1]), 20.25);
        QCOMPARE(Copy(instant.record.Wert[2]), 30.25);
        // Time and three values take 4 + 3 * 8 = 28 bytes of the record's 4 + 60 * 8 = 484.
        // Channels not in use are left as blanks, not as zeros.
        QCOMPARE(instant.bytes().mid(28), QByteArray(484 - 28, ' '));

        double clock = 0;
        QCOMPARE(DX_GetClock(line.link, clock), 1);
        // Both times are in days, so the factor 86400 gives seconds. The clock is read by a second
        // request after the values, hence the margin of five.
        QVERIFY(std::abs(Unix_To_Date(instant.record.Zeit) - clock) * 86400 < 5);

        Guarded<MomentanwertRecord> raw;
        QCOMPARE(DX_Get_Rohwert(line.link, raw.record), 1);
        QCOMPARE(Copy(raw.record.Wert[0]), 100.5);
        QCOMPARE(Copy(raw.record.Wert[2]), 300.5);
        QCOMPARE(raw.bytes().mid(28), QByteArray(484 - 28, ' '));
        // One code for each call in the order made: values, clock, raw values. A repeated request
        // would show up as a further entry.
        QCOMPARE(line.codes(3), (QList<int>{15, 14, 27}));
    }

    void what_an_instant_value_record_takes_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("converted");
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("30 bytes: 3 values, 2 bytes over") << Instant_Reply(3, 2) << 3;
        QTest::newRow("60 values") << Instant_Reply(60) << 60;
        // 61 values make 492 bytes, 8 more than the record holds. The guards show whether the
        // surplus was dropped or written past the end.
        QTest::newRow("61 values: cut at 60") << Instant_Reply(61) << 60;
        QTest::newRow("far too long") << Instant_Reply(100, 5) << 60;
    }
    void what_an_instant_value_record_takes() {
        QFETCH(QByteArray, reply);
        QFETCH(int, converted);
        Station_Sim line;
        QVERIFY2(line.ok(), qPrintable(line.error()));
        QVERIFY(line.control("code-reply 15 " + Hex(reply)));

        Guarded<MomentanwertRecord> values;
        QCOMPARE(DX_Get_Momentanwert(line.link, values.record), 1);
        QVERIFY(values.guards_kept());
        for (int i = 0; i < converted; ++i)
            QCOMPARE(Copy(values.record.Wert[i]), i + 1.0);
        // After the converted values: the reply's further bytes as they came, then blanks.
        const qsizetype end = 4 + converted * 8;
        // With the 30-byte reply end is 28, rest is the two filler bytes and 484 - 28 - 2 = 454
        // blanks must follow. With the empty reply rest is empty and the check covers the bytes
        // from 4 on; the first four are left to the comparison with 484 blanks below.
        const QByteArray rest = reply.mid(end, 484 - end);
        QCOMPARE(values.bytes().mid(end, rest.size()), rest);
        QVERIFY(values.bytes().mid(end + rest.size()).count(' ') == 484 - end - rest.size());
        if (reply.isEmpty())
            QCOMPARE(values.bytes(), QByteArray(484, ' '));
    }

    void wind_data() {
        Station_Sim line;
        QVERIFY2(line.ok(), qPrintable(line.error()));
        Guarded<WindDatenRecord> wind;
        QCOMPARE(DX_Get_WindDaten(line.link, wind.record), 1);
        // Pair 1 on channels 1 and 2, pair 2 without channels.
        QCOMPARE(Wind_Kanal(wind.record.Paar[0].Gruppe[0]), 0);
        QCOMPARE(Wind_Kanal(wind.record.Paar[0].Gruppe[1]), 1);
        QCOMPARE(Wind_Kanal(wind.record.Paar[1].Gruppe[0]), -1);
        QCOMPARE(Copy(wind.record.Paar[0].Gruppe[0].Mittel_2min), 10.0);
        QCOMPARE(Copy(wind.record.Paar[0].Gruppe[0].Max_10min), 15.0);
        QCOMPARE(Copy(wind.record.Paar[0].Gruppe[1].Min_2min), 21.0);
        QCOMPARE(Copy(wind.record.Paar[1].Gruppe[1].Max_10min), 45.0);

        // An empty reply: all blanks, converted or not, and no channel anyone could index with.
        QVERIFY(line.control("code-reply 21"));
        // The record still holds the first reply here, so the blanks also prove that old readings
        // do not survive an empty one.
        QCOMPARE(DX_Get_WindDaten(line.link, wind.record), 1);
        QCOMPARE(wind.bytes(), QByteArray(220, ' '));
        QVERIFY(wind.guards_kept());
        for (const Wind_Paar& pair : wind.record.Paar) {
            for (const Wind_Gruppe& group : pair.Gruppe)
                QCOMPARE(Wind_Kanal(group), -1);
        }
    }

    void station_status() {
        Station_Sim line({"--firmware", "KORVEL V1.23"});
        QVERIFY2(line.ok(), qPrintable(line.error()));
        Guarded<StationStatusRecord> status;
        QCOMPARE(DX_Get_Station_Status(line.link, status.record), 1);
        QCOMPARE(Copy(status.record.Stationsnummer), qint32(Sim_Address));
        // The station block's name: all 32 characters, trailing blanks included.
        QCOMPARE(Logger_Text(status.record.Stationsname, 36),
                 QByteArrayView(QByteArray("LOGGER-SIM").leftJustified(32)));
        QCOMPARE(Logger_Text(status.record.Firmware, 44), QByteArrayView("KORVEL V1.23"));
        QCOMPARE(Format_Date(Unix_To_Date(status.record.Konfigurationszeit), "DD.MM.YYYY HH:NN"),
                 QStringLiteral("01.01.2024 00:00"));
        // The array counts from 0: the simulator's third channel is in use, its fourth is not.
        QVERIFY(Copy(status.record.Kanal_Aktiv[2]) != 0);
        QCOMPARE(Copy(status.record.Kanal_Aktiv[3]), 0);

        // A short reply counts, blank-filled.
        QVERIFY(line.control("code-reply 22 0a000000"));
        // The four bytes are a little-endian 10, which differs from the simulator's address 7, so
        // the number must come from this reply. The other 360 bytes of the record turn blank,
        // including the names read before.
        QCOMPARE(DX_Get_Station_Status(line.link, status.record), 1);
        QCOMPARE(Copy(status.record.Stationsnummer), 10);
        QCOMPARE(status.bytes().mid(4), QByteArray(360, ' '));
        QVERIFY(status.guards_kept());
    }

    void the_mean_values_of_a_period() {
        Station_Sim line({"--mean-period", "2024-03-05T10:00 3", "--status", "65"});
        QVERIFY2(line.ok(), qPrintable(line.error()));
        MittelwertRecord record{};
        qint32 count = Untouched, status = Untouched, code = Untouched;
        const double start = Date_Serial_Time(2024, 3, 5, 10, 0, 0);
        QCOMPARE(DX_Get_Mittelwert(line.link, record, start, count, status, code), 1);
        QCOMPARE(code, 0);
        QCOMPARE(count, 9); // three channels with minimum and maximum
        QCOMPARE(status, 65);
        QCOMPARE(Format_Date(Unix_To_Date(record.Zeit), "HH:NN"), QStringLiteral("10:00"));
        QCOMPARE(Copy(record.Wert[0]), 10.0);
        QCOMPARE(Copy(record.Wert[1]), 9.0);
        // Nine values in groups of three, one group for each channel: index 0 and 1 belong to the
        // first channel, and index 8 is the last value of the third.
        QCOMPARE(Copy(record.Wert[8]), 31.0);
        // The request is the command byte 0x11, which is 17, followed by the start of the period
        // in the logger's time form.
        QCOMPARE(line.requests(1).first(), QByteArray(1, '\x11') + Date_To_SNAP_Time(start));

        // These calls pass no time. The logger keeps the place in the period that the first
        // request set, so the order of the calls decides which record comes.
        for (const char* time : {"10:10", "10:20"}) {
            QCOMPARE(DX_Get_Next_Mittelwert(line.link, record, count, status, code), 1);
            QCOMPARE(code, 0);
            QCOMPARE(Format_Date(Unix_To_Date(record.Zeit), "HH:NN"), QString::fromLatin1(time));
        }
        QCOMPARE(Copy(record.Wert[0]), 12.0);

        // Past the period the logger's code ends the reading; the last record stays.
        const MittelwertRecord last = record;
        count = status = Untouched;
        QCOMPARE(DX_Get_Next_Mittelwert(line.link, record, count, status, code), 1);
        // The call still returns 1, as a code reply is a proper answer. A loop over a period
        // therefore has to look at the code to find its end, not at the result alone.
        QCOMPARE(code, 4);
        QCOMPARE(count, Untouched);
        QCOMPARE(status, Untouched);
        QCOMPARE(std::memcmp(&record, &last, sizeof record), 0);

        // Cleared first, so that the 12.0 below has to come from this request and not from the
        // record of the reading before.
        record = MittelwertRecord{};
        QCOMPARE(DX_Get_LastMittelwert(line.link, record, count, status), 1);
        QCOMPARE(count, 9);
        QCOMPARE(Copy(record.Wert[0]), 12.0);
    }

    void mean_value_replies_data() {
        QTest::addColumn<int>("request"); // 16, 17 or 18
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("status");

        // A code reply is two bytes, 0x17 and the code. Requests 17 and 18 return 1 for it and
        // hand out the code, leaving count and status as they were.
        const QByteArray code_5 = QByteArray::fromHex("1705");
        QTest::newRow("17 05 to the first") << 17 << code_5 << 1 << 5 << Untouched << Untouched;
        QTest::newRow("17 05 to the next") << 18 << code_5 << 1 << 5 << Untouched << Untouched;
        // DX_Get_LastMittelwert has no code parameter, so a code reply is a plain failure there,
        // and the code stays Untouched because the test never passes it in.
        QTest::newRow("17 05 to the last")
            << 16 << code_5 << 0 << Untouched << Untouched << Untouched;
        // The code 0 is no code: such a reply carries no record either.
        const QByteArray code_0 = QByteArray::fromHex("1700");
        QTest::newRow("17 00 to the first") << 17 << code_0 << 0 << 0 << Untouched << Untouched;
        QTest::newRow("17 00 to the next") << 18 << code_0 << 0 << 0 << Untouched << Untouched;
        // The code byte is read as unsigned: 0xff gives 255, not -1.
        QTest::newRow("17 ff to the next")
            << 18 << QByteArray::fromHex("17ff") << 1 << 255 << Untouched << Untouched;
        QTest::newRow("16 05") << 17 << QByteArray::fromHex("1605") << 0 << 0 << Untouched
                               << Untouched;
        // Four different bytes in the status word, so a wrong byte order could not go unnoticed.
        QTest::newRow("two values") << 17 << Mean_Reply(2, 0x01020304) << 1 << 0 << 2 << 0x01020304;
        QTest::newRow("three values, last") << 16 << Mean_Reply(3, 7) << 1 << Untouched << 3 << 7;
        // Time 4, one value 8, filler 6 and status 4 bytes. The filler is too short for a second
        // value, so the count is 1, and the status is read from the last four bytes before the
        // sum.
        QTest::newRow("22 bytes without the sum") << 18 << Mean_Reply(1, 9, 6) << 1 << 0 << 1 << 9;
        // The sum matches, yet between time and status only four bytes are left, less than one
        // value, so the reply counts as no record.
        QTest::newRow("12 bytes without the sum")
            << 17 << Mean_Reply(0, 9, 4) << 0 << 0 << Untouched << Untouched;
        // Without its sum the reply has 4 + 181 * 8 + 4 = 1456 bytes against the record's 1448.
        // The status 11 lies behind the cut, so it must be taken from the end of the reply and not
        // from the end of the record.
        QTest::newRow("181 values: cut at 180") << 17 << Mean_Reply(181, 11) << 1 << 0 << 180 << 11;
        QByteArray bad = Mean_Reply(2, 5);
        // One bit of the first value is turned after the sum was made, so the length is right and
        // only the sum can reject the reply.
        bad[4] = static_cast<char>(bad[4] ^ 1);
        QTest::newRow("bad sum") << 17 << bad << 0 << 0 << Untouched << Untouched;
    }
    void mean_value_replies() {
        QFETCH(int, request);
        QFETCH(QByteArray, reply);
        QFETCH(int, result);
        QFETCH(int, code);
        QFETCH(int, count);
        QFETCH(int, status);

        Station_Sim line;
        QVERIFY2(line.ok(), qPrintable(line.error()));
        QVERIFY(line.control(QStringLiteral("code-reply %1 ").arg(request) + Hex(reply)));
        Guarded<MittelwertRecord> mean;
        const QByteArray before = mean.bytes();
        qint32 got_count = Untouched, got_status = Untouched, got_code = Untouched;
        qint32 got = 0;
        switch (request) {
        case 16:
            got = DX_Get_LastMittelwert(line.link, mean.record, got_count, got_status);
            break;
        case 17:
            // The simulator sends the prepared reply whatever time is asked for, so the date
            // 45000.0 has no bearing on the result.
            got =
                DX_Get_Mittelwert(line.link, mean.record, 45000.0, got_count, got_status, got_code);
            break;
        default:
            got = DX_Get_Next_Mittelwert(line.link, mean.record, got_count, got_status, got_code);
        }
        QCOMPARE(got, result);
        QCOMPARE(got_code, code);
        QCOMPARE(got_count, count);
        QCOMPARE(got_status, status);
        QVERIFY(mean.guards_kept());
        // No count means that no record was taken: the caller's bytes must be untouched. The
        // return also keeps count - 1 below from becoming a negative index.
        if (count == Untouched) {
            QCOMPARE(mean.bytes(), before);
            return;
        }
        // The values in PC order from offset 4, then the reply's further bytes, then blanks.
        QCOMPARE(Copy(mean.record.Wert[count - 1]), double(count));
        const QByteArray body = reply.left(reply.size() - 4);
        // For the 22-byte body of one value, end is 22: bytes 12 to 21, filler and status, must
        // stand in the record as sent, then 1426 blanks. For 181 values end is 1448 and the four
        // bytes from 1444 are the start of the value that was cut.
        const qsizetype end = qMin<qsizetype>(body.size(), 1448);
        QCOMPARE(mean.bytes().mid(4 + count * 8, end - 4 - count * 8),
                 body.mid(4 + count * 8, end - 4 - count * 8));
        QCOMPARE(mean.bytes().mid(end), QByteArray(1448 - end, ' '));
    }

    void a_bad_sum_is_reported_by_the_first_request_only() {
        Station_Sim line;
        QVERIFY2(line.ok(), qPrintable(line.error()));
        MittelwertRecord record{};
        qint32 count = 0, status = 0, code = 0;
        Debug_Capture debug;
        QVERIFY(line.control("fault bad-sum:3"));
        // The two silent requests go first, so the capture can be checked while it is still empty
        // and the one line afterwards belongs to DX_Get_Mittelwert.
        QCOMPARE(DX_Get_Next_Mittelwert(line.link, record, count, status, code), 0);
        QCOMPARE(DX_Get_LastMittelwert(line.link, record, count, status), 0);
        QVERIFY(debug.lines.isEmpty());
        QCOMPARE(DX_Get_Mittelwert(line.link, record, Date_Serial(2024, 1, 1), count, status, code),
                 0);
        QCOMPARE(debug.lines, QStringList{"Mittelwertfehler"});
        // One try each: a bad sum is an answer, not a failed transfer.
        QCOMPARE(line.codes(3), (QList<int>{18, 16, 17}));
    }

    void critical_error_codes_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("code");
        // The function has only its return value, so 0 stands for no usable answer. A logger that
        // reports the code 0 gives 255 instead, which keeps the two apart.
        QTest::newRow("17 00: none") << "code-reply 24 1700" << 255;
        QTest::newRow("17 03") << "code-reply 24 1703" << 3;
        QTest::newRow("17 FF") << "code-reply 24 17ff" << 255;
        // A third byte makes it something other than a code reply, even though the first two would
        // be one.
        QTest::newRow("17 03 00: no code reply") << "code-reply 24 170300" << 0;
        QTest::newRow("16 03") << "code-reply 24 1603" << 0;
        QTest::newRow("the logger's own") << "critical-error 42" << 42;
        QTest::newRow("no reply") << "fault no-reply:2" << 0;
    }
    void critical_error_codes() {
        QFETCH(QString, control);
        QFETCH(int, code);
        Station_Sim line;
        QVERIFY2(line.ok(), qPrintable(line.error()));
        QVERIFY(line.control(control));
        // Fewer tries than the fixture's five, which keeps the row without replies short.
        line.link.Retries = 1;
        // Only the one that runs into its time-outs gets the faster clock: on it an answer that a
        // loaded machine delays would count as none.
        std::optional<Fast_Clock> fast;
        if (control.startsWith("fault no-reply"))
            fast.emplace(Clock_Factor);
        QCOMPARE(DX_Get_Critical_Error(line.link), code);
    }

    void check_record_sum_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("result");
        QTest::addColumn<QByteArray>("after");
        // 0x61 + 0x62 + 0x63 is 0x126, stored little-endian as 26 01 00 00 behind the text.
        QTest::newRow("matching") << QByteArray::fromHex("61626326010000") << 1
                                  << QByteArray("abc");
        QTest::newRow("off by one")
            << QByteArray::fromHex("61626327010000") << 0 << QByteArray::fromHex("61626327010000");
        // No data before the sum, so the expected sum is 0 and 0x80000000 must fail.
        QTest::newRow("only a sum, with its top bit")
            << QByteArray::fromHex("00000080") << 0 << QByteArray::fromHex("00000080");
        QTest::newRow("empty") << QByteArray() << 1 << QByteArray();
        // Too short to hold a sum. Zero bytes alone pass and leave nothing, while the single 0x01
        // in the next row fails and stays.
        QTest::newRow("three zero bytes") << QByteArray(3, '\0') << 1 << QByteArray();
        QTest::newRow("one byte") << QByteArray("\x01") << 0 << QByteArray("\x01");
    }
    void check_record_sum() {
        QFETCH(QByteArray, data);
        QFETCH(int, result);
        QFETCH(QByteArray, after);
        // The call changes data in place: a match cuts the four bytes of the sum off, a mismatch
        // leaves everything for the caller to see. The second comparison depends on this call
        // having run.
        QCOMPARE(Check_Record_Sum(data), result);
        QCOMPARE(data, after);
    }
};

// The link needs an application object for its event handling but no windows, so the test also
// runs without a display.
QTEST_GUILESS_MAIN(Tst_Station_Values)
#include "tst_station_values.moc"
