/*
 * Builds SNAP frames and finds them again in a stream of received bytes. Build_SNAP picks a size
 * class or a length word, then appends header, addresses, data and check in wire order.
 * Decode_SNAP_Record goes the other way: it walks from one sync byte to the next, lets Shape_Of
 * read the sizes out of the header and accepts the frame once Check_Matches agrees. Both
 * directions rest on the same header constants and Class_Size, so a change to either side has to
 * fit the other.
 */
#include "link/snap_codec.h"

#include <algorithm>
#include <array>

namespace {

constexpr qint32 Address_Bytes = 2;
constexpr qint32 PFB_Class = 0;
constexpr qint32 PFB_Length_Word = 2;
constexpr qint32 NDB_Length_Word = 15;
constexpr qsizetype Header_Size = 7;  // sync, HDB2, HDB1, two addresses
constexpr qsizetype Most_Padding = 2; // more than this and the length word is shorter

// Data-field size of NDB 0 to 14.
constexpr std::array<qsizetype, 15> Class_Size = {0, 1,  2,  3,  4,   5,   6,  7,
                                                  8, 16, 32, 64, 128, 256, 512};

quint8 Byte(QByteArrayView bytes, qsizetype at) {
    return static_cast<quint8>(bytes[at]);
}

qsizetype Check_Size(qint32 edm) {
    return edm == SNAP_EDM_Sum ? 1 : edm == SNAP_EDM_CRC ? 2 : 0;
}

// The smallest class that holds n bytes, as its NDB.
qint32 Class_For(qsizetype n) {
    // The index found is the NDB itself, so Class_Size must stay sorted and in NDB order. 8 bytes
    // give NDB 8, 9 bytes give NDB 9 (16 bytes), and 513 bytes find no class and give 15.
    const auto found = std::lower_bound(Class_Size.begin(), Class_Size.end(), n);
    return found == Class_Size.end() ? NDB_Length_Word
                                     : static_cast<qint32>(found - Class_Size.begin());
}

QByteArray Check_Bytes(qint32 edm, QByteArrayView covered) {
    if (edm == SNAP_EDM_Sum)
        return QByteArray(1, static_cast<char>(LRC(covered)));
    if (edm == SNAP_EDM_CRC)
        return SNAP_Word_to_String(SNAP_CRC16(covered));
    return {};
}

enum class Shape { Invalid, Incomplete, Known };

struct Frame_Shape {
    Shape shape = Shape::Incomplete;
    qint32 edm = 0;
    qsizetype data_start = 0;
    qsizetype data_size = 0;
    qsizetype length = 0;
};

// What the header at the head of a candidate frame says; the candidate's sync byte stands first.
Frame_Shape Shape_Of(QByteArrayView head) {
    Frame_Shape result;
    // Leaves the shape Incomplete, which makes the decoder wait for more bytes instead of skipping
    // this sync byte.
    if (head.size() <= 3)
        return result;
    const SNAP_HDB2 hdb2 = Decode_HDB2(Byte(head, 1));
    const SNAP_HDB1 hdb1 = Decode_HDB1(Byte(head, 2));
    // Sync bytes also occur inside data. Refusing headers that do not fit lets the decoder move on
    // at once instead of waiting for a length that means nothing.
    if (hdb1.CMD != 0 || (hdb1.EDM != SNAP_EDM_Sum && hdb1.EDM != SNAP_EDM_CRC) ||
        hdb2.DAB != Address_Bytes || hdb2.SAB != Address_Bytes ||
        (hdb2.PFB != PFB_Class && hdb2.PFB != PFB_Length_Word)) {
        result.shape = Shape::Invalid;
        return result;
    }
    result.edm = hdb1.EDM;
    // NDB alone decides whether a length word follows; PFB plays no part in the sizes.
    if (hdb1.NDB == NDB_Length_Word) {
        if (head.size() < Header_Size + 2)
            return result;
        result.data_start = Header_Size + 2;
        result.data_size = SNAP_String_to_Word(head.sliced(Header_Size, 2));
    } else {
        result.data_start = Header_Size;
        result.data_size = Class_Size[static_cast<size_t>(hdb1.NDB)];
    }
    // NDB 4 with the CRC gives 7 + 4 + 2 = 13 bytes; a length word of 10 with the sum gives 9 + 10
    // + 1 = 20.
    result.length = result.data_start + result.data_size + Check_Size(hdb1.EDM);
    result.shape = Shape::Known;
    return result;
}

// The shape must be Known and frame must hold at least shape.length bytes; more may follow, as the
// end is taken from the shape. The check covers HDB2 to the last data byte, without the sync byte.
bool Check_Matches(QByteArrayView frame, const Frame_Shape& shape) {
    const qsizetype check_at = shape.data_start + shape.data_size;
    const QByteArrayView covered = frame.sliced(1, check_at - 1);
    if (shape.edm == SNAP_EDM_Sum)
        return LRC(covered) == Byte(frame, check_at);
    return SNAP_CRC16(covered) == SNAP_String_to_Word(frame.sliced(check_at, 2));
}

} // namespace

quint8 Create_HDB2(qint32 dab, qint32 sab, qint32 pfb, qint32 ack) {
    // DAB 2, SAB 2, PFB 0 and ACK 1 give 0xA1; with PFB 2 it is 0xA9.
    return static_cast<quint8>(((dab & 3) << 6) | ((sab & 3) << 4) | ((pfb & 3) << 2) | (ack & 3));
}

quint8 Create_HDB1(qint32 cmd, qint32 edm, qint32 ndb) {
    // CMD 0, EDM 2 and NDB 4 give 0x24.
    return static_cast<quint8>(((cmd & 1) << 7) | ((edm & 7) << 4) | (ndb & 15));
}

SNAP_HDB2 Decode_HDB2(quint8 hdb2) {
    return {(hdb2 >> 6) & 3, (hdb2 >> 4) & 3, (hdb2 >> 2) & 3, hdb2 & 3};
}

SNAP_HDB1 Decode_HDB1(quint8 hdb1) {
    return {(hdb1 >> 7) & 1, (hdb1 >> 4) & 7, hdb1 & 15};
}

QByteArray SNAP_Word_to_String(quint16 value) {
    QByteArray bytes(2, '\0');
    bytes[0] = static_cast<char>(value / 256);
    bytes[1] = static_cast<char>(value % 256);
    return bytes;
}

quint16 SNAP_String_to_Word(QByteArrayView bytes) {
    const quint16 high = bytes.size() > 0 ? Byte(bytes, 0) : 0;
    const quint16 low = bytes.size() > 1 ? Byte(bytes, 1) : 0;
    return static_cast<quint16>(high * 256 + low);
}

quint8 LRC(QByteArrayView bytes) {
    quint32 sum = 0;
    for (const char c : bytes)
        sum += static_cast<quint8>(c);
    return static_cast<quint8>(sum);
}

quint16 SNAP_CRC16(QByteArrayView bytes) {
    static const std::array<quint16, 256> table = [] {
        std::array<quint16, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            // Entry i is the CRC of the single byte i. Bits shifted beyond the 16th stay in crc
            // but do not affect the 0x8000 test, and the cast drops them: for i = 1 the last step
            // gives 0x11021, stored as 0x1021.
            quint32 crc = i << 8;
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1;
            t[i] = static_cast<quint16>(crc);
        }
        return t;
    }();
    quint16 crc = 0;
    // One table look-up stands for the eight bit steps of a byte.
    for (const char c : bytes)
        crc =
            static_cast<quint16>((crc << 8) ^ table[((crc >> 8) ^ static_cast<quint8>(c)) & 0xFF]);
    return crc;
}

QByteArray Build_SNAP_Data(QByteArrayView data, qsizetype size) {
    const qsizetype padding = qMax<qsizetype>(size - data.size(), 0);
    // "ABC" with size 4 becomes " CBA". Rebuild_Org_Data turns that into "ABC ", so the receiver
    // gets the blank as part of the data.
    QByteArray field(padding + data.size(), ' ');
    std::reverse_copy(data.begin(), data.end(), field.begin() + padding);
    return field;
}

QByteArray Rebuild_Org_Data(QByteArrayView bytes) {
    QByteArray reversed(bytes.size(), '\0');
    std::reverse_copy(bytes.begin(), bytes.end(), reversed.begin());
    return reversed;
}

QByteArray Build_SNAP(quint16 source, quint16 destination, qint32 ack, qint32 edm,
                      QByteArrayView data) {
    const qsizetype n = data.size();
    if (n > SNAP_Max_Data)
        return {};
    qint32 ndb = Class_For(n);
    qsizetype size = ndb == NDB_Length_Word ? n : Class_Size[static_cast<size_t>(ndb)];
    // Data beyond the largest class always takes the length word, so the decoder reads the frame
    // the way it was built.
    const bool length_word = ndb == NDB_Length_Word || size - n > Most_Padding;
    // 14 bytes go into class 16 with 2 blanks. 10 bytes would need 6, so they travel with a length
    // word and no padding.
    if (length_word) {
        ndb = NDB_Length_Word;
        size = n;
    }

    QByteArray frame;
    frame.reserve(Header_Size + 2 + size + 2);
    frame.append(SNAP_Sync);
    frame.append(static_cast<char>(
        Create_HDB2(Address_Bytes, Address_Bytes, length_word ? PFB_Length_Word : PFB_Class, ack)));
    frame.append(static_cast<char>(Create_HDB1(0, edm, ndb)));
    // On the wire the destination comes first, the reverse of the parameter order.
    frame.append(SNAP_Word_to_String(destination));
    frame.append(SNAP_Word_to_String(source));
    if (length_word)
        frame.append(SNAP_Word_to_String(static_cast<quint16>(n)));
    frame.append(Build_SNAP_Data(data, size));
    // Must come last: the check is taken over everything appended so far except the sync byte.
    frame.append(Check_Bytes(edm, QByteArrayView(frame).sliced(1)));
    return frame;
}

qsizetype SNAP_Frame_Length(QByteArrayView head) {
    const Frame_Shape shape = Shape_Of(head);
    return shape.shape == Shape::Known ? shape.length : 0;
}

qint32 Decode_SNAP_Record(QByteArray& buffer, quint16& source, quint16& destination, qint32& ack,
                          QByteArray& data) {
    source = 0;
    ack = 0;
    data.clear();

    // Junk is skipped by index and dropped once on the way out: one move per call, not per byte.
    const QByteArrayView all(buffer);
    // all and head look into buffer's own bytes, so buffer must not be changed before the loop has
    // ended.
    qsizetype pos = 0;
    qint32 found = 0;
    for (;;) {
        pos = all.indexOf(SNAP_Sync, pos);
        if (pos < 0) {
            pos = all.size();
            break;
        }
        const QByteArrayView head = all.sliced(pos);
        const Frame_Shape shape = Shape_Of(head);
        // pos stays on the sync byte, so the next call starts again with this candidate and the
        // bytes added since.
        if (shape.shape == Shape::Incomplete)
            break;
        if (shape.shape == Shape::Known && head.size() < shape.length)
            break;
        if (shape.shape == Shape::Known && Check_Matches(head, shape)) {
            destination = SNAP_String_to_Word(head.sliced(3, 2));
            source = SNAP_String_to_Word(head.sliced(5, 2));
            ack = Decode_HDB2(Byte(head, 1)).ACK;
            data = Rebuild_Org_Data(head.sliced(shape.data_start, shape.data_size));
            found = 1;
            break;
        }
        // Moves on by one byte, not by the length of the rejected candidate, because the real
        // frame may begin inside it.
        ++pos;
    }
    // Data was copied out above, so removing bytes here does not touch it.
    if (pos > 0)
        buffer.remove(0, pos);
    return found;
}
