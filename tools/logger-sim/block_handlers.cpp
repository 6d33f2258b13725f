/*
 * Finds the channel block that an index byte names, then stores the bytes after it or sends the
 * block back whole. A missing or unknown index, or too few bytes to store, gives std::nullopt.
 */
#include "block_handlers.h"

namespace {

// The block the arguments' first byte names; null for a missing or unknown index.
KanalBlock* Channel(Station& station, const QByteArray& arguments) {
    if (arguments.isEmpty())
        return nullptr;
    const auto index = static_cast<quint8>(arguments.front());
    return index < station.channels.size() ? &station.channels[index] : nullptr;
}

} // namespace

Reply Set_Channel(Station& station, const QByteArray& arguments) {
    KanalBlock* block = Channel(station, arguments);
    if (block == nullptr)
        return std::nullopt;
    // Channel has already refused empty arguments, so there is an index byte to cut off.
    return Store_Block(*block, QByteArrayView(arguments).sliced(1));
}

Reply Get_Channel(Station& station, const QByteArray& arguments) {
    const KanalBlock* block = Channel(station, arguments);
    if (block == nullptr)
        return std::nullopt;
    return Block_Bytes(*block).toByteArray();
}
