// The text of the newest mean value: label and value fields, the designation's extremes of
// S18 to S60, values beyond the columns, texts cut to their fields, and the status line.
#include "datafiles/last_mean_text.h"
#include "datafiles/mean_columns.h"
#include "link/clock_commands.h"
#include "platform/cp1252.h"
#include "platform/dates.h"
#include "records/station_record.h"

#include <QtTest>
#include <memory>

namespace {

// Channel 1 below S18 and channel 20 above, both with minimum and maximum.
std::vector<Mean_Column> Columns() {
    auto station = std::make_unique<StationRecord>();
    Init_Station(*station);
    station->Extremwerte = 1;
    station->Kanal_Aktiv[0] = 1;
    Put_Text(station->Kanal_LCD_Name[0], QStringLiteral("Temp"));
    station->Kanal_Aktiv[19] = 1;
    Put_Text(station->Kanal_LCD_Name[19], QStringLiteral("Druck"));
    // Kanal_ arrays count from channel 1, Ser_ arrays from the first extension channel, hence the
    // shifted index. The text has 26 characters, four more than the label field of 22 shows.
    Put_Text(station->Ser_Bezeichnung[19 - First_Extension_Channel],
             QStringLiteral("Barometer mit langem Namen"));
    station->Ser_Dezimalstellen[19 - First_Extension_Channel] = 3;
    // Designation changes only the labels of channel 20's extremes; its value column stays
    // "Druck". The lambda gives the channel below S18 one decimal, while channel 20 takes its
    // three from the record.
    return Mean_Columns(*station, Extension_Extremes::Designation,
                        [](const QByteArray&) { return 1; });
}

} // namespace

class Tst_Last_Mean_Text : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test function, so the epoch is set up before a date
    // is converted.
    void initTestCase() { Init_Unix_Epoch(); }

    void the_text_data() {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");

        const QString date = QStringLiteral("Datum:                05.03.2024\r\n");
        // 12.25 is an exact tie in binary and goes to the even digit, 12.2. The code 99999912
        // appears as "Config", and " Min." and " Max." fall off the long designation, so its two
        // lines carry the same label.
        QTest::newRow("extremes below and above S18, status 0")
            << 15 << QList<double>{12.25, 11.0, 13.5, 1013.2504, 1000, 99999912} << 0
            << date + QStringLiteral("Zeit:                   10:15:30\r\n"
                                     "Temp                        12.2\r\n"
                                     "Temp Min.                   11.0\r\n"
                                     "Temp Max.                   13.5\r\n"
                                     "Druck                   1013.250\r\n"
                                     "Barometer mit langem N  1000.000\r\n"
                                     "Barometer mit langem N    Config\r\n"
                                     "KORVEL Status :       0000000000000000\r\n");
        // Values seven and eight have no column: their label stays blank and they get no decimals,
        // so 7.6 reads 8. The last is too long for its field and is cut to its first eight digits
        // behind a question mark. Status 65 is 64 + 1 and names both bits, the lower one first.
        QTest::newRow("more values than columns, status 65")
            << 1 << QList<double>{1, 2, 3, 4, 5, 6, 7.6, 12345678901.5} << 65
            << date + QStringLiteral("Zeit:                   10:07:30\r\n"
                                     "Temp                         1.0\r\n"
                                     "Temp Min.                    2.0\r\n"
                                     "Temp Max.                    3.0\r\n"
                                     "Druck                      4.000\r\n"
                                     "Barometer mit langem N     5.000\r\n"
                                     "Barometer mit langem N     6.000\r\n"
                                     "                               8\r\n"
                                     "                      ? 12345678\r\n"
                                     "KORVEL Status :       POWER_ON     CONFIG     \r\n");
        // The five columns without a value get no line, and -0.04 rounds to 0.0 without a minus
        // sign.
        QTest::newRow("fewer values than columns")
            << 10 << QList<double>{-0.04} << 4
            << date + QStringLiteral("Zeit:                   10:10:30\r\n"
                                     "Temp                         0.0\r\n"
                                     "KORVEL Status :       SD_CLEAR     \r\n");
    }
    void the_text() {
        QFETCH(int, minutes);
        QFETCH(QList<double>, values);
        QFETCH(int, status);
        QFETCH(QString, text);
        // The time moves up to the next multiple of the interval and keeps its seconds: 10:07:30
        // becomes 10:15:30 for 15 minutes, 10:10:30 for 10, and stays as it is for 1.
        const double t =
            DX_ClockDate_MW(Date_To_Unix(Date_Serial_Time(2024, 3, 5, 10, 7, 30)), minutes);
        const std::vector<Mean_Column> columns = Columns();
        // Line by line, so that a difference shows whole.
        QCOMPARE(Last_Mean_Text(t, std::span(values.constData(), values.size()), status, columns)
                     .split(QStringLiteral("\r\n")),
                 text.split(QStringLiteral("\r\n")));
    }

    void midnight_and_no_values() {
        // Midnight of the 6th is written as 24:00:00 of the 5th, so the date must step back
        // together with the hour. Without values and columns only the date, time and status lines
        // remain.
        QCOMPARE(Last_Mean_Text(Date_Serial(2024, 1, 6), {}, 0, {}),
                 QStringLiteral("Datum:                05.01.2024\r\n"
                                "Zeit:                   24:00:00\r\n"
                                "KORVEL Status :       0000000000000000\r\n"));
    }
};

QTEST_GUILESS_MAIN(Tst_Last_Mean_Text)
#include "tst_last_mean_text.moc"
