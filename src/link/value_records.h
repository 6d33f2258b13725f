#pragma once

// What the value requests fill: instant and raw values, wind data and mean values. Doubles are in
// PC order once filled; time stamps are SNAP times. A reply shorter than its record leaves the
// rest blank (0x20); what lies beyond a record's capacity is never taken.

#include "records/station_record.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstddef>

inline constexpr int Mittelwert_Count = Channel_Count * 3; // mean, minimum and maximum
inline constexpr int Wind_Werte_Count = 6;

#pragma pack(push, 1)

// Value k belongs to the k-th channel in use, in ascending channel order.
struct MomentanwertRecord {
    quint32 Zeit;
    double Wert[Channel_Count]; // above 99999900: the logger's status codes
};

struct Wind_Gruppe {
    qint32 Kanal; // index 0..59 as the logger sent it: read it through Wind_Kanal
    double Mittel_2min;
    double Min_2min;
    double Max_2min;
    double Mittel_10min;
    double Min_10min;
    double Max_10min;
};

struct Wind_Paar {
    qint32 Reserve;
    Wind_Gruppe Gruppe[2];
};

struct WindDatenRecord {
    quint32 Zeit;
    Wind_Paar Paar[2];
};

// The reply without its check sum: the status word follows the last value, so it sits in Rest
// only after all 180 values; the requests hand it out on its own.
struct MittelwertRecord {
    quint32 Zeit;
    double Wert[Mittelwert_Count];
    char Rest[4];
};

#pragma pack(pop)

static_assert(sizeof(MomentanwertRecord) == 484);
static_assert(sizeof(WindDatenRecord) == 220);
static_assert(offsetof(WindDatenRecord, Paar[0].Gruppe[0].Kanal) == 0x08);
static_assert(offsetof(WindDatenRecord, Paar[0].Gruppe[1]) == 0x3C);
static_assert(offsetof(WindDatenRecord, Paar[1].Reserve) == 0x70);
static_assert(offsetof(WindDatenRecord, Paar[1].Gruppe[0]) == 0x74);
static_assert(offsetof(WindDatenRecord, Paar[1].Gruppe[1]) == 0xA8);
static_assert(sizeof(MittelwertRecord) == 1448);

// The group's channel index, or -1 when it is none the station has (a short reply leaves blanks).
qint32 Wind_Kanal(const Wind_Gruppe& group);

// The last 4 bytes, little-endian, against the 32-bit sum of every byte before them: on a match
// the text loses them and the result is 1; else 0 and the text stays. A text under 4 bytes
// passes only when all its bytes are 0, and is then emptied.
qint32 Check_Record_Sum(QByteArray& data);
