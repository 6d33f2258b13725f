#pragma once

// The lines of a mean-value CSV file, without their CR LF: the station line, the quoted header
// and one data line per record. Fields are joined by the separator of the CSV options; data lines
// quote date and time only.

#include "datafiles/mean_columns.h"

#include <QChar>
#include <QString>
#include <QtGlobal>
#include <span>

struct CSV_Format;

struct Mean_Csv_Format {
    QChar separator = QLatin1Char(',');
    QChar decimal_sign = QLatin1Char('.');
    QString date_mask = QStringLiteral("DD.MM.YYYY");
};

Mean_Csv_Format Mean_Csv_Format_Of(const CSV_Format& options);

// Status bits whose values the logger did not measure: every value of such a line is replaced.
constexpr qint32 Power_On_Bit = 0x01;
constexpr qint32 Config_Bit = 0x40;
constexpr double Power_On_Value = 99999951;
constexpr double Config_Value = 99999912;

// "WETTER | 0042 | 0 | 0": the trimmed name, the number, and both option values as they are.
QString Mean_Csv_Station_Line(const QString& station_name, qint32 station_number,
                              const CSV_Format& options);

// "Datum","Zeit", then one field per column. A quote inside a label is doubled, so that a CSV
// reader finds the same fields.
QString Mean_Csv_Header_Line(std::span<const Mean_Column> columns, const Mean_Csv_Format& format,
                             const QString& date_label = QStringLiteral("Datum"),
                             const QString& time_label = QStringLiteral("Zeit"));

// Date and time of t (midnight as 24:00:00 of the day before), then per column its value: the
// first count values, 0 for a column without one, every one replaced under the status markers.
QString Mean_Csv_Data_Line(double t, std::span<const double> values, qint32 status,
                           std::span<const Mean_Column> columns, const Mean_Csv_Format& format);
