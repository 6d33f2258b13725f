/*
 * Builds the text of one mean-value record: date, time, a line for each value and the status, with
 * labels and values in fixed columns.
 */
#include "datafiles/last_mean_text.h"

#include "platform/dates.h"
#include "platform/language_texts.h"
#include "platform/value_format.h"

namespace {

constexpr qsizetype Label_Width = 22;
constexpr qsizetype Value_Width = 10;

QString Line(const QString& label, const QString& value) {
    return label.left(Label_Width).leftJustified(Label_Width, QLatin1Char(' ')) +
           value.left(Value_Width).rightJustified(Value_Width, QLatin1Char(' ')) + Crlf;
}

} // namespace

QString Last_Mean_Text(double t, std::span<const double> values, qint32 status,
                       std::span<const Mean_Column> columns) {
    QString text = Line(QStringLiteral("Datum: "), Format_Date24(t, QStringLiteral("DD.MM.YYYY")));
    text += Line(QStringLiteral("Zeit: "), Format_Date24(t, QStringLiteral("HH:NN:SS")));
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A value beyond the column list still gets its line, with the defaults of Mean_Column.
        const Mean_Column column = i < columns.size() ? columns[i] : Mean_Column{};
        qint32 flag = 0;
        text += Line(column.label, Messwert_Format(values[i], column.decimals, flag));
    }
    // Status 0 is written as 16 binary zeros. The state bypasses Line, which would cut it to 10
    // characters.
    const QString state =
        status == 0 ? QStringLiteral("%1").arg(0, 16, 2, QLatin1Char('0')) : Status_Format(status);
    return text + QStringLiteral("KORVEL Status :").leftJustified(Label_Width, QLatin1Char(' ')) +
           state + Crlf;
}
