/*
 * Builds the text of a mean-value CSV file line by line and leaves the writing to the caller. The
 * options are turned into a format once, and header and data lines both take it, so their
 * separators agree. Both also walk a column list in order, which has to be the same one for each
 * value to stand under its label.
 */
#include "datafiles/mean_csv.h"

#include "datafiles/mean_value_text.h"
#include "platform/blanks.h"
#include "platform/dates.h"
#include "shell/settings_files.h"

namespace {

const QChar Quote = QLatin1Char('"');

QString Quoted(const QString& text) {
    QString doubled = text;
    doubled.replace(Quote, QStringLiteral("\"\""));
    return Quote + doubled + Quote;
}

QString Station_Number(qint32 number) {
    // Widened to 64 bits before qAbs, as the lowest 32-bit number has no positive counterpart
    // there. The sign is added afterwards so that the padding counts digits only: -42 gives -0042.
    const QString digits =
        QStringLiteral("%1").arg(qAbs(static_cast<qint64>(number)), 4, 10, QLatin1Char('0'));
    return number < 0 ? QLatin1Char('-') + digits : digits;
}

} // namespace

Mean_Csv_Format Mean_Csv_Format_Of(const CSV_Format& options) {
    return {CSV_Separator(options), CSV_Decimal_Sign(options), CSV_Date_Mask(options)};
}

QString Mean_Csv_Station_Line(const QString& station_name, qint32 station_number,
                              const CSV_Format& options) {
    const QString bar = QStringLiteral(" | ");
    return Trim_Blanks(station_name) + bar + Station_Number(station_number) + bar +
           QString::number(options.Number_Format) + bar + QString::number(options.Date_Format);
}

QString Mean_Csv_Header_Line(std::span<const Mean_Column> columns, const Mean_Csv_Format& format,
                             const QString& date_label, const QString& time_label) {
    QString line = Quoted(date_label) + format.separator + Quoted(time_label);
    for (const Mean_Column& column : columns)
        line += format.separator + Quoted(column.label);
    return line;
}

QString Mean_Csv_Data_Line(double t, std::span<const double> values, qint32 status,
                           std::span<const Mean_Column> columns, const Mean_Csv_Format& format) {
    // Dates, then room for a value of a dozen characters per column.
    constexpr qsizetype Dates_Room = 32;
    constexpr qsizetype Value_Room = 12;
    QString line;
    line.reserve(Dates_Room + Value_Room * static_cast<qsizetype>(columns.size()));
    // Date and time both go through Format_Date24, so that a 24:00:00 stands beside the day before
    // and not beside the new day.
    line += Quote + Format_Date24(t, format.date_mask) + Quote + format.separator + Quote +
            Format_Date24(t, QStringLiteral("HH:NN:SS")) + Quote;
    // The columns set the number of fields; values beyond them are dropped.
    for (std::size_t i = 0; i < columns.size(); ++i) {
        double value = i < values.size() ? values[i] : 0.0;
        if (status & Power_On_Bit)
            value = Power_On_Value;
        // Tested second, so Config_Value wins when both bits are set, as in status 0x41.
        if (status & Config_Bit)
            value = Config_Value;
        line += format.separator;
        Append_Mean_Value_Text(line, value, columns[i].decimals, format.decimal_sign);
    }
    return line;
}
