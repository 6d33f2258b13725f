#pragma once

#include "commands.h"

#include "records/cfg_conventions.h"

#include <cstring>

// The configuration blocks and the identity travel whole. The logger keeps them as sent, check
// sum and all: the PC tests the sums of what it fetches.

// Takes the block from the front of data when it is long enough.
template <class Block> Reply Store_Block(Block& block, QByteArrayView data) {
    if (data.size() < static_cast<qsizetype>(sizeof(Block)))
        return std::nullopt;
    std::memcpy(static_cast<void*>(&block), data.data(), sizeof(Block));
    return QByteArray();
}

// Handlers for a block that the station keeps once, by its member.
template <auto Member> Reply Set_Block(Station& station, const QByteArray& arguments) {
    return Store_Block(station.*Member, arguments);
}
template <auto Member> Reply Get_Block(Station& station, const QByteArray&) {
    return Block_Bytes(station.*Member).toByteArray();
}

// The channel blocks: the channel's index 0..59 comes first.
Reply Set_Channel(Station& station, const QByteArray& arguments);
Reply Get_Channel(Station& station, const QByteArray& arguments);
