#pragma once

// The logger's configuration blocks and its identity, sent and fetched unchanged: the check sum is
// the builder's and the reader's business. 1 on success, else 0; a failed fetch leaves the block
// as it was.

#include <QtGlobal>

struct KVKommunikationsStruktur;
struct Station_Block;
struct OC_Settings;
struct NMEA_Settings;
struct DAC_Settings;
struct DV_Block;
struct Kunde_Block;
struct KanalBlock;
struct IdentitatBlock;

qint32 DX_Set_Station(KVKommunikationsStruktur& link, const Station_Block& block);
qint32 DX_Set_Open_Collector(KVKommunikationsStruktur& link, const OC_Settings& block);
qint32 DX_Set_NMEA(KVKommunikationsStruktur& link, const NMEA_Settings& block);
qint32 DX_Set_DAC(KVKommunikationsStruktur& link, const DAC_Settings& block);
qint32 DX_Set_DV(KVKommunikationsStruktur& link, const DV_Block& block);
qint32 DX_Set_Kunde(KVKommunikationsStruktur& link, const Kunde_Block& block);
// A channel outside 0..59 sends nothing and gives 0.
qint32 DX_Set_Kanal(KVKommunikationsStruktur& link, const KanalBlock& block, qint32 channel);
// Accepted, then after 2 s the restart: 1 only when the restart is acknowledged too.
qint32 DX_Set_Identitat(KVKommunikationsStruktur& link, const IdentitatBlock& block);

qint32 DX_Get_Station(KVKommunikationsStruktur& link, Station_Block& block);
qint32 DX_Get_Open_Collector(KVKommunikationsStruktur& link, OC_Settings& block);
qint32 DX_Get_NMEA(KVKommunikationsStruktur& link, NMEA_Settings& block);
qint32 DX_Get_DAC(KVKommunikationsStruktur& link, DAC_Settings& block);
qint32 DX_Get_DV(KVKommunikationsStruktur& link, DV_Block& block);
qint32 DX_Get_Kunde(KVKommunikationsStruktur& link, Kunde_Block& block);
qint32 DX_Get_Kanal(KVKommunikationsStruktur& link, KanalBlock& block, qint32 channel);
qint32 DX_Get_Identitat(KVKommunikationsStruktur& link, IdentitatBlock& block);
