/*
 * Reads the CSV file name from the workplace record and tests a name by a round trip through the
 * code page, measuring encoded bytes, not characters.
 */
#include "datafiles/mean_csv_target.h"

#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "shell/settings_files.h"

QString Workplace_Mean_CSV_Name() {
    return Trim_Blanks(Get_Text(ArbeitsplatzRecord.Mean_CSV_FileName));
}

bool Workplace_Holds_Mean_CSV_Name(const QString& name) {
    const QByteArray bytes = To_Cp1252(name);
    return bytes.size() <= qsizetype(sizeof ArbeitsplatzRecord.Mean_CSV_FileName) &&
           From_Cp1252(bytes) == name;
}
