/*
 * Walks the raw history in steps of one record, skips other stations and appends one text line per
 * match.
 */
#include "maintenance/status_listing.h"

#include "platform/dates.h"
#include "platform/language_texts.h"
#include "platform/value_format.h"
#include "shell/status_history.h"

#include <cstring>

namespace {
constexpr qsizetype Record_Size = sizeof(StatusHistoryRecord);
constexpr qsizetype Run_Rule_Width = 96;
} // namespace

QString Status_Listing(QByteArrayView history, qint32 station) {
    // Cut to 16 bits like the stored number: station 65537 is looked up as 1.
    const qint32 stored_number = static_cast<quint16>(station);
    QString text;
    for (qsizetype at = 0; at + Record_Size <= history.size(); at += Record_Size) {
        StatusHistoryRecord record;
        // Copied out, because the bytes at this offset need not be aligned for the record type.
        std::memcpy(&record, history.data() + at, Record_Size);
        if (record.Stationsnummer != stored_number)
            continue;
        // Only records of this station get here, so another station's run start draws no rule.
        if (record.Erster_Eintrag == 1)
            text += Crlf + QString(Run_Rule_Width, QLatin1Char('-')) + Crlf + Crlf;
        text += QStringLiteral("%1").arg(record.Stationsnummer, 4, 10, QLatin1Char('0')) +
                Format_Date24(record.Zeit, QStringLiteral("  DD.MM.YYYY   HH:NN")) +
                QStringLiteral("    ") + Status_Format(record.Status) + Crlf;
    }
    return text;
}
