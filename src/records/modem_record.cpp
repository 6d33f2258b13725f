/*
 * Holds the workplace's current modem, supplies modem defaults and recognises GSM modems by name.
 */
#include "records/modem_record.h"

#include "platform/cp1252.h"

#include <QByteArrayView>

// Starts as zero bytes, not with the defaults of Init_Modem.
ModemRecord Current_Modem{};

void Init_Modem(ModemRecord& modem) {
    Put_Text(modem.Modemname, QString());
    Put_Text(modem.Anwahlbefehl, QStringLiteral("ATDT"));
    Put_Text(modem.Init_String[0], QStringLiteral("AT S0=0 &D2 X3 E0"));
    for (int i = 1; i < Modem_Init_Count; ++i)
        Put_Text(modem.Init_String[i], QString());
    modem.Kommandopause = 1;
    modem.Wahlpause = 30;
}

bool Is_GSM_Modem(const ModemRecord& modem) {
    // The name has no terminator, so the size is passed explicitly to keep the search inside the
    // field.
    return QByteArrayView(modem.Modemname, sizeof modem.Modemname).contains("GSM");
}
