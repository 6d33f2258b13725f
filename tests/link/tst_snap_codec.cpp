// Building and decoding SNAP frames: the vectors, the size classes, junk, bad checks, split
// frames.
#include "link/snap_codec.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

QByteArray Hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text));
}

// Byte i is (i * 7 + 1) mod 256, so neighbouring bytes differ and a wrong order or a shift shows
// up. From 86 bytes on the data also hold the sync byte 0x54: i = 85 gives 596, which is 0x54
// after the cut to eight bits.
QByteArray Counting(qsizetype n) {
    QByteArray data(n, '\0');
    for (qsizetype i = 0; i < n; ++i)
        data[i] = static_cast<char>(i * 7 + 1);
    return data;
}

// Nine bytes on the line, with the one-byte sum at index 8; streams_data relies on that position
// to spoil it.
QByteArray Request_0E() {
    return Build_SNAP(SNAP_PC_Address, 1, SNAP_No_Ack, SNAP_EDM_Sum, Hex("0E"));
}

// What a decoding gave back. The start values are chosen to differ from a decoder's answer where
// that matters: an ack still at -1 or data still "old" would mean that the decoder left them
// alone.
struct Decoded {
    qint32 result = -1;
    quint16 source = 0;
    quint16 destination = 0x1234; // untouched unless a frame was found
    qint32 ack = -1;
    QByteArray data = "old";
};

// The buffer goes in by reference because the decoder trims it: junk before a frame is gone
// afterwards, while the frame itself stays. Decoding again without removing it would find the same
// frame.
Decoded Decode(QByteArray& buffer) {
    Decoded d;
    d.result = Decode_SNAP_Record(buffer, d.source, d.destination, d.ack, d.data);
    return d;
}

} // namespace

// The codec is called directly, without a port or a clock. Qt Test runs a slot once for each row
// of the slot with the same name plus _data.
class Tst_Snap_Codec : public QObject {
    Q_OBJECT

private slots:
    void frames_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("destination");
        QTest::addColumn<int>("ack");
        QTest::addColumn<int>("edm");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QByteArray>("decoded"); // the data field as the decoder hands it back

        // The sum leaves out the sync byte and keeps the low eight bits: A0 + 21 + 00 + 01 + FF +
        // FF + 0E = 2CE, sent as CE. The destination stands before the source.
        QTest::newRow("one-byte request")
            << 0xFFFF << 1 << 0 << 2 << Hex("0E") << Hex("54A0210001FFFF0ECE") << Hex("0E");
        // The data field travels last byte first: 00 52 45 ... 54 goes out as 54 52 41 ... 00. The
        // ack of 1 sits in the low bits of A1.
        QTest::newRow("restart, data holds 0x54")
            << 0xFFFF << 1 << 1 << 2 << Hex("0052455354415254")
            << Hex("54A1280001FFFF5452415453455200ED") << Hex("0052455354415254");
        // The length word 00 09 stands between the addresses and the data, high byte first, and
        // counts towards the sum.
        QTest::newRow("nine bytes take the length word")
            << 0xFFFF << 1 << 0 << 2 << Hex("010203040506070809")
            << Hex("54A82F0001FFFF00090908070605040302010C") << Hex("010203040506070809");
        QTest::newRow("CRC-16") << 0xFFFF << 1 << 0 << 4 << Hex("0E") << Hex("54A0410001FFFF0EB159")
                                << Hex("0E");
        // The empty frame column means that no bytes are compared for this row, just the way there
        // and back. The two padding blanks come back as part of the data.
        QTest::newRow("fourteen bytes padded to sixteen")
            << 1 << 0xFFFF << 2 << 2 << Counting(14) << QByteArray() << Counting(14) + "  ";
        QTest::newRow("no data") << 0xFFFF << 7 << 0 << 2 << QByteArray() << Hex("54A0200007FFFFC5")
                                 << QByteArray();
    }

    void frames() {
        QFETCH(int, source);
        QFETCH(int, destination);
        QFETCH(int, ack);
        QFETCH(int, edm);
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, decoded);

        QByteArray built = Build_SNAP(quint16(source), quint16(destination), ack, edm, data);
        if (!frame.isEmpty())
            QCOMPARE(built.toHex(' '), frame.toHex(' '));

        // Decoding works on the buffer in place, so the comparison below needs a copy taken before
        // it.
        const QByteArray copy = built;
        const Decoded d = Decode(built);
        QCOMPARE(d.result, 1);
        QCOMPARE(d.source, quint16(source));
        QCOMPARE(d.destination, quint16(destination));
        QCOMPARE(d.ack, ack);
        QCOMPARE(d.data, decoded);
        QCOMPARE(built, copy); // the frame stays at the head
        QCOMPARE(SNAP_Frame_Length(built), copy.size());
    }

    void size_classes_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("ndb");
        QTest::addColumn<int>("pfb");
        QTest::addColumn<int>("field"); // size of the data field

        // The rows sit at the edges of the classes. Up to 8 bytes go as they are; above that, a
        // field of 16, 32, 64, 128, 256 or 512 is taken if at most two blanks fill it. So 14 bytes
        // become 16, but 13 would need three blanks and take the length word instead, marked by
        // NDB 15 and PFB 2. Above 512 the length word is used as well, up to the 65535 it can
        // hold.
        const struct {
            int length, ndb, pfb, field;
        } rows[] = {
            {8, 8, 0, 8},      {9, 15, 2, 9},     {13, 15, 2, 13},     {14, 9, 0, 16},
            {15, 9, 0, 16},    {16, 9, 0, 16},    {17, 15, 2, 17},     {30, 10, 0, 32},
            {62, 11, 0, 64},   {127, 12, 0, 128}, {254, 13, 0, 256},   {253, 15, 2, 253},
            {510, 14, 0, 512}, {512, 14, 0, 512}, {513, 15, 2, 513},   {551, 15, 2, 551},
            {552, 15, 2, 552}, {554, 15, 2, 554}, {4000, 15, 2, 4000}, {65535, 15, 2, 65535},
        };
        for (const auto& r : rows)
            QTest::addRow("%d bytes", r.length) << r.length << r.ndb << r.pfb << r.field;
    }

    void size_classes() {
        QFETCH(int, length);
        QFETCH(int, ndb);
        QFETCH(int, pfb);
        QFETCH(int, field);

        const QByteArray data = Counting(length);
        QByteArray frame = Build_SNAP(SNAP_PC_Address, 3, SNAP_No_Ack, SNAP_EDM_Sum, data);
        QCOMPARE(Decode_HDB1(quint8(frame[2])).NDB, ndb);
        QCOMPARE(Decode_HDB2(quint8(frame[1])).PFB, pfb);
        const int length_word = ndb == 15 ? 2 : 0;
        // Seven bytes lead: sync, two header bytes and two addresses of two bytes; the sum adds
        // one at the end. For 14 bytes that is 7 + 0 + 16 + 1 = 24, for 13 bytes 7 + 2 + 13 + 1 =
        // 23.
        QCOMPARE(frame.size(), 7 + length_word + field + 1);
        if (length_word)
            QCOMPARE(int(SNAP_String_to_Word(frame.mid(7, 2))), length);
        // Padding blanks lead the field, so the decoder hands them back at the end.
        QCOMPARE(frame.mid(7 + length_word, field - length), QByteArray(field - length, ' '));

        const Decoded d = Decode(frame);
        QCOMPARE(d.result, 1);
        QCOMPARE(d.data, data + QByteArray(field - length, ' '));
    }

    // 65536 is one more than sixteen bits can count. The builder answers with an empty array, so a
    // caller must test for that before sending.
    void data_beyond_the_length_word_is_refused() {
        QVERIFY(Build_SNAP(SNAP_PC_Address, 1, 0, 2, QByteArray(65536, 'x')).isEmpty());
    }

    void checks_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("sum");
        QTest::addColumn<int>("crc");

        QTest::newRow("empty") << QByteArray() << 0 << 0;
        // The nine characters add up to 0x1DD, of which the sum keeps DD. Together with the row
        // above, 0x31C3 pins down a CRC that starts at zero.
        QTest::newRow("check string") << QByteArray("123456789") << 0xDD << 0x31C3;
        QTest::newRow("sum wraps, no complement") << Hex("FFFF02") << 0x00 << 0xECDE;
    }

    void checks() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, sum);
        QFETCH(int, crc);
        QCOMPARE(int(LRC(bytes)), sum);
        QCOMPARE(int(SNAP_CRC16(bytes)), crc);
    }

    void header_values_are_cut_to_their_fields() {
        // The fields of this byte take two bits each, from the top: 2, 2, 2 and 1 give 80 + 20 +
        // 08 + 01 = A9. Values too large lose their upper bits and do not spill into the
        // neighbouring field.
        QCOMPARE(int(Create_HDB2(6, 2, 6, 5)), 0xA9); // 6 -> 2, 6 -> 2, 5 -> 1
        // One bit, three bits and four bits: 80 + 20 + 01 = A1.
        QCOMPARE(int(Create_HDB1(3, 10, 17)), 0xA1);  // 3 -> 1, 10 -> 2, 17 -> 1
        const SNAP_HDB1 hdb1 = Decode_HDB1(0xA1);
        QCOMPARE(hdb1.CMD, 1);
        QCOMPARE(hdb1.EDM, 2);
        QCOMPARE(hdb1.NDB, 1);
        QCOMPARE(SNAP_Word_to_String(0x1234), Hex("1234"));
        QCOMPARE(int(SNAP_String_to_Word(Hex("FF01"))), 0xFF01);
    }

    void streams_data() {
        QTest::addColumn<QByteArray>("buffer");
        QTest::addColumn<int>("result");
        QTest::addColumn<QByteArray>("left"); // the buffer after the call

        const QByteArray frame = Request_0E();
        QByteArray bad_check = frame;
        // Index 8 is the sum of the nine-byte request, so CE becomes CF and the rest of the frame
        // stays valid.
        bad_check[8] = char(bad_check[8] + 1);

        QTest::newRow("junk before the sync byte") << Hex("00FF1213") + frame << 1 << frame;
        QTest::newRow("no sync byte at all") << Hex("0102030405") << 0 << QByteArray();
        // An unfinished header is kept from its sync byte on, so that bytes arriving later can
        // complete it.
        QTest::newRow("only a sync byte and two more") << Hex("0001"
                                                              "54A021")
                                                       << 0 << Hex("54A021");
        QTest::newRow("wrong check, then a frame") << bad_check + frame << 1 << frame;
        QTest::newRow("wrong check alone") << bad_check << 0 << QByteArray();
        // A rejected header costs one byte: the frame right behind its sync byte is found.
        QTest::newRow("DAB 1") << Hex("5460") + frame << 1 << frame;
        QTest::newRow("CMD 1") << Hex("54A0A1") + frame << 1 << frame;
        QTest::newRow("EDM 0") << Hex("54A001") + frame << 1 << frame;
        QTest::newRow("PFB 1") << Hex("54A421") + frame << 1 << frame;
        QTest::newRow("length word not there yet")
            << Hex("54A82F0001FFFF00") << 0 << Hex("54A82F0001FFFF00");
        // A frame hidden in the data of a frame with a wrong check is found: the search resumes
        // one byte after the rejected sync byte, not behind the rejected frame.
        QByteArray outer =
            Build_SNAP(SNAP_PC_Address, 1, 0, SNAP_EDM_Sum, Rebuild_Org_Data(frame + "xyz"));
        // The inner frame was turned round before building, since building turns the data round
        // again; it therefore stands in sending order on the line. Spoiling the last byte breaks
        // the outer sum and leaves the inner one right.
        outer[outer.size() - 1] = char(outer[outer.size() - 1] + 1);
        QTest::newRow("resumes inside a rejected frame")
            << outer << 1 << outer.mid(outer.indexOf(frame));
    }

    void streams() {
        QFETCH(QByteArray, buffer);
        QFETCH(int, result);
        QFETCH(QByteArray, left);

        const Decoded d = Decode(buffer);
        QCOMPARE(d.result, result);
        QCOMPARE(buffer.toHex(' '), left.toHex(' '));
        // Without a frame the destination keeps its old value, but ack is set to 0 and data is
        // emptied, so a caller cannot count on earlier contents surviving the call.
        if (result == 0) {
            QCOMPARE(d.source, quint16(0));
            QCOMPARE(d.destination, quint16(0x1234));
            QCOMPARE(d.ack, 0);
            QVERIFY(d.data.isEmpty());
        } else {
            QCOMPARE(d.data, Hex("0E"));
        }
    }

    void split_frames_are_decoded_once_complete() {
        const QByteArray frames[] = {
            Request_0E(),
            Build_SNAP(5, SNAP_PC_Address, SNAP_Ack, SNAP_EDM_CRC, Counting(14)),
            Build_SNAP(5, SNAP_PC_Address, SNAP_No_Ack, SNAP_EDM_Sum, Counting(300)),
        };
        for (const QByteArray& frame : frames) {
            // Cuts after each byte but the last, so the break falls in the header, the length
            // word, the data and the check in turn. The 300 bytes contain 0x54: the decoder has to
            // wait for the rest of the frame and not skip ahead to that byte.
            for (qsizetype cut = 1; cut < frame.size(); ++cut) {
                QByteArray buffer = "junk" + frame.left(cut);
                QCOMPARE(Decode(buffer).result, 0);
                QCOMPARE(buffer, frame.left(cut)); // kept from the sync byte on
                buffer += frame.mid(cut);
                QCOMPARE(Decode(buffer).result, 1);
            }
        }
    }

    void a_stream_of_frames_is_taken_apart_in_order() {
        QByteArray stream;
        QList<QByteArray> sent;
        // The global generator cannot be seeded, so the stream differs from run to run. Junk of up
        // to three bytes may contain 0x54 itself, which makes the decoder recover from false
        // starts.
        auto* random = QRandomGenerator::global();
        for (int i = 0; i < 200; ++i) {
            QByteArray junk(random->bounded(4), '\0');
            for (char& c : junk)
                c = char(random->bounded(256));
            const QByteArray data = Counting(random->bounded(700));
            const int edm = random->bounded(2) ? SNAP_EDM_Sum : SNAP_EDM_CRC;
            sent.append(data);
            // The running number serves as the source address, so a frame lost or taken twice
            // shows at once in the loop below.
            stream += junk + Build_SNAP(quint16(i), SNAP_PC_Address, i % 4, edm, data);
        }
        for (int i = 0; i < sent.size(); ++i) {
            const Decoded d = Decode(stream);
            QCOMPARE(d.result, 1);
            QCOMPARE(d.source, quint16(i));
            QCOMPARE(d.ack, i % 4);
            QVERIFY(d.data.startsWith(sent[i]));
            // The decoder cannot tell padding from data, so up to two blanks may follow what was
            // sent.
            QVERIFY(d.data.size() - sent[i].size() <= 2);
            // The decoder has already dropped the junk, so the frame starts at index 0 and its
            // length can be read from its header. Without this removal the next round would decode
            // the same frame again.
            stream.remove(0, SNAP_Frame_Length(stream));
        }
    }
};

QTEST_GUILESS_MAIN(Tst_Snap_Codec)
#include "tst_snap_codec.moc"
