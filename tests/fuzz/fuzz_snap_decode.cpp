// libFuzzer target: Decode_SNAP_Record on any bytes, as a receive buffer and as data to frame.
#include "fuzz_support.h"
#include "link/snap_codec.h"

namespace {

// Takes the buffer apart frame by frame, as a reader of a stream does.
void Decode_Stream(const QByteArray& input) {
    QByteArray buffer = input;
    for (;;) {
        quint16 source = 0;
        quint16 destination = 0;
        qint32 ack = 0;
        QByteArray data;
        const qint32 found = Decode_SNAP_Record(buffer, source, destination, ack, data);
        // What stays is always the input's tail, from a sync byte on.
        Require(input.endsWith(buffer));
        Require(buffer.isEmpty() || buffer.front() == SNAP_Sync);
        if (!found) {
            Require(data.isEmpty() && source == 0 && ack == 0);
            return;
        }
        const qsizetype length = SNAP_Frame_Length(buffer);
        Require(length > 0 && length <= buffer.size());
        Require(ack >= 0 && ack <= 3);
        buffer.remove(0, length);
    }
}

// Frames the bytes and reads them back.
void Round_Trip(const QByteArray& input) {
    if (input.size() < 5)
        return;
    const auto source = static_cast<quint16>(quint8(input[0]) << 8 | quint8(input[1]));
    const auto destination = static_cast<quint16>(quint8(input[2]) << 8 | quint8(input[3]));
    const qint32 ack = quint8(input[4]) & 3;
    const qint32 edm = quint8(input[4]) & 4 ? SNAP_EDM_CRC : SNAP_EDM_Sum;
    const QByteArray payload = input.mid(5);

    QByteArray frame = Build_SNAP(source, destination, ack, edm, payload);
    const qsizetype length = frame.size();
    quint16 got_source = 0;
    quint16 got_destination = 0;
    qint32 got_ack = 0;
    QByteArray data;
    Require(Decode_SNAP_Record(frame, got_source, got_destination, got_ack, data) == 1);
    Require(frame.size() == length && SNAP_Frame_Length(frame) == length);
    Require(got_source == source && got_destination == destination && got_ack == ack);
    Require(data.startsWith(payload) && data.size() - payload.size() <= 2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const QByteArray input = Input_Bytes(bytes, size);
    Decode_Stream(input);
    Round_Trip(input);
    return 0;
}
