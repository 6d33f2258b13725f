/*
 * Turns each typed settings block into a command to the logger, or a reply back into a block.
 * Writes pass through Send_Block, which asks only whether the logger acknowledged; reads pass
 * through Get_Block, which touches the caller's block only after a long enough reply. The channel
 * commands check the channel's range and send it as a leading byte. Writing the identity is the
 * one command that goes on to a second step, a wait and a restart.
 */
#include "link/block_commands.h"

#include "link/link_record.h"
#include "link/link_waits.h"
#include "link/snap_codec.h"
#include "link/station_commands.h"
#include "link/station_exchange.h"
#include "records/cfg_conventions.h"
#include "records/dac_settings.h"
#include "records/dv_block.h"
#include "records/identity_block.h"
#include "records/kanal_block.h"
#include "records/kunde_block.h"
#include "records/nmea_settings.h"
#include "records/oc_settings.h"
#include "records/station_block.h"

#include <cstring>
#include <type_traits>

namespace {

// The logger takes a moment to store the identity before it restarts.
constexpr qint32 Identity_Restart_Delay_MSec = 2000;

bool Valid_Channel(qint32 channel) {
    return channel >= 0 && channel < Channel_Count;
}

// The number travels as one byte, so Valid_Channel has to come first: 59 goes out as 0x3B, but 256
// would wrap to 0 and name another channel.
QByteArray Channel_Argument(qint32 channel) {
    return QByteArray(1, static_cast<char>(channel));
}

// Every result but SNAP_Ack becomes 0, so the cause of a failure does not reach the caller.
qint32 Send_Block(KVKommunikationsStruktur& link, const Station_Command& command,
                  QByteArrayView arguments) {
    return DX_SendKonfiguration(link, Command_Data(command, arguments)) == SNAP_Ack ? 1 : 0;
}

template <class Block>
qint32 Set_Block(KVKommunikationsStruktur& link, const Station_Command& command,
                 const Block& block) {
    // Stops the build for a block of any other size, such as one changed by an added field.
    static_assert(sizeof(Block) == Block_Size || sizeof(Block) == Identity_Size);
    return Send_Block(link, command, Block_Bytes(block));
}

template <class Block>
qint32 Get_Block(KVKommunikationsStruktur& link, const Station_Command& command, Block& block,
                 QByteArrayView arguments = {}) {
    // Copying raw bytes over the block is defined only for a trivially copyable type.
    static_assert(std::is_trivially_copyable_v<Block>);
    static_assert(sizeof(Block) == Block_Size || sizeof(Block) == Identity_Size);
    QByteArray reply;
    if (DX_GetKonfiguration(link, Command_Data(command, arguments), reply) == 0)
        return 0;
    // A short reply fails here, before the copy could read past its end; the surplus of a longer
    // one is ignored. This holds as long as reply_size is no smaller than the block.
    if (reply.size() < command.reply_size)
        return 0;
    std::memcpy(static_cast<void*>(&block), reply.constData(), sizeof block);
    return 1;
}

} // namespace

qint32 DX_Set_Station(KVKommunikationsStruktur& link, const Station_Block& block) {
    return Set_Block(link, DX_Command::Set_Station, block);
}

qint32 DX_Set_Open_Collector(KVKommunikationsStruktur& link, const OC_Settings& block) {
    return Set_Block(link, DX_Command::Set_Open_Collector, block);
}

qint32 DX_Set_NMEA(KVKommunikationsStruktur& link, const NMEA_Settings& block) {
    return Set_Block(link, DX_Command::Set_NMEA, block);
}

qint32 DX_Set_DAC(KVKommunikationsStruktur& link, const DAC_Settings& block) {
    return Set_Block(link, DX_Command::Set_DAC, block);
}

qint32 DX_Set_DV(KVKommunikationsStruktur& link, const DV_Block& block) {
    return Set_Block(link, DX_Command::Set_DV, block);
}

qint32 DX_Set_Kunde(KVKommunikationsStruktur& link, const Kunde_Block& block) {
    return Set_Block(link, DX_Command::Set_Kunde, block);
}

qint32 DX_Set_Kanal(KVKommunikationsStruktur& link, const KanalBlock& block, qint32 channel) {
    if (!Valid_Channel(channel))
        return 0;
    // The channel byte leads and the block follows: channel 3 sends 0x03, then the block's bytes.
    QByteArray arguments = Channel_Argument(channel);
    arguments.append(Block_Bytes(block));
    return Send_Block(link, DX_Command::Set_Kanal, arguments);
}

qint32 DX_Set_Identitat(KVKommunikationsStruktur& link, const IdentitatBlock& block) {
    // Without an acknowledgement there is neither wait nor restart. A 0 from the restart below
    // comes after the identity was already accepted.
    if (Set_Block(link, DX_Command::Set_Identitat, block) == 0)
        return 0;
    Link_Sleep_MSec(Identity_Restart_Delay_MSec);
    return DX_Restart(link);
}

qint32 DX_Get_Station(KVKommunikationsStruktur& link, Station_Block& block) {
    return Get_Block(link, DX_Command::Get_Station, block);
}

qint32 DX_Get_Open_Collector(KVKommunikationsStruktur& link, OC_Settings& block) {
    return Get_Block(link, DX_Command::Get_Open_Collector, block);
}

qint32 DX_Get_NMEA(KVKommunikationsStruktur& link, NMEA_Settings& block) {
    return Get_Block(link, DX_Command::Get_NMEA, block);
}

qint32 DX_Get_DAC(KVKommunikationsStruktur& link, DAC_Settings& block) {
    return Get_Block(link, DX_Command::Get_DAC, block);
}

qint32 DX_Get_DV(KVKommunikationsStruktur& link, DV_Block& block) {
    return Get_Block(link, DX_Command::Get_DV, block);
}

qint32 DX_Get_Kunde(KVKommunikationsStruktur& link, Kunde_Block& block) {
    return Get_Block(link, DX_Command::Get_Kunde, block);
}

qint32 DX_Get_Kanal(KVKommunikationsStruktur& link, KanalBlock& block, qint32 channel) {
    if (!Valid_Channel(channel))
        return 0;
    return Get_Block(link, DX_Command::Get_Kanal, block, Channel_Argument(channel));
}

qint32 DX_Get_Identitat(KVKommunikationsStruktur& link, IdentitatBlock& block) {
    return Get_Block(link, DX_Command::Get_Identitat, block);
}
