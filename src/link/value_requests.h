#pragma once

// The requests that read values and the logger's state. Each tries Retries + 1 times without a
// pause (the following mean value once) and stops on Abort_Flag; 1 when a record was filled,
// else 0 with every out argument as it was.

#include <QtGlobal>

struct KVKommunikationsStruktur;
struct MomentanwertRecord;
struct WindDatenRecord;
struct MittelwertRecord;
struct StationStatusRecord;

// Any reply counts, a short one blank-filled; values beyond the 60th are not taken.
qint32 DX_Get_Momentanwert(KVKommunikationsStruktur& link, MomentanwertRecord& record);
qint32 DX_Get_Rohwert(KVKommunikationsStruktur& link, MomentanwertRecord& record);
qint32 DX_Get_WindDaten(KVKommunikationsStruktur& link, WindDatenRecord& record);
qint32 DX_Get_Station_Status(KVKommunikationsStruktur& link, StationStatusRecord& record);

// A mean value needs its check sum and at least time and status; count is the number of values
// (at most 180), status the interval's status word. code is 0 for a record; a code reply (23,
// code) instead ends a period's reading with the logger's code and result 1.
qint32 DX_Get_LastMittelwert(KVKommunikationsStruktur& link, MittelwertRecord& record,
                             qint32& count, qint32& status);
qint32 DX_Get_Mittelwert(KVKommunikationsStruktur& link, MittelwertRecord& record, double time,
                         qint32& count, qint32& status, qint32& code);
// One try, Abort_Flag not looked at.
qint32 DX_Get_Next_Mittelwert(KVKommunikationsStruktur& link, MittelwertRecord& record,
                              qint32& count, qint32& status, qint32& code);

// 255 no critical error, 1..254 the logger's error, 0 no valid answer.
qint32 DX_Get_Critical_Error(KVKommunikationsStruktur& link);
