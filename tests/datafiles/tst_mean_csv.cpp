// The pieces of a mean-value CSV file: value texts, the column table, the station and header lines
// and the data lines with their status markers.
#include "datafiles/mean_columns.h"
#include "datafiles/mean_csv.h"
#include "datafiles/mean_value_text.h"
#include "platform/cp1252.h"
#include "platform/dates.h"
#include "records/station_record.h"
#include "shell/settings_files.h"

#include <QRandomGenerator>
#include <QtTest>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>

namespace {

// The members are the field separator, the decimal sign and the date pattern, in this order.
const Mean_Csv_Format Point_Format{QLatin1Char(','), QLatin1Char('.'),
                                   QStringLiteral("DD.MM.YYYY")};
// With a decimal comma the fields need another separator, or 12,5 would read as two fields.
const Mean_Csv_Format Comma_Format{QLatin1Char(';'), QLatin1Char(','),
                                   QStringLiteral("MM/DD/YYYY")};

// Two channels below S18 and one above, with minimum and maximum.
std::unique_ptr<StationRecord> Station_With_Channels() {
    auto station = std::make_unique<StationRecord>();
    Init_Station(*station);
    // With this set, a channel gives three columns instead of one, so the three channels here make
    // nine.
    station->Extremwerte = 1;
    station->Kanal_Aktiv[0] = 1;
    // The leading blanks are there to be trimmed: the column table expects "Temp".
    Put_Text(station->Kanal_LCD_Name[0], QStringLiteral("  Temp"));
    Put_Text(station->Kanal_Sensor[0], QStringLiteral("PT100"));
    station->Kanal_Aktiv[4] = 1;
    Put_Text(station->Kanal_LCD_Name[4], QStringLiteral("Feuchte"));
    Put_Text(station->Kanal_Sensor[4], QStringLiteral("UNBEKANNT"));
    station->Kanal_Aktiv[19] = 1;
    Put_Text(station->Kanal_LCD_Name[19], QStringLiteral("Druck"));
    // The Ser_ arrays start at the first extension channel, so the channel index is shifted before
    // use.
    Put_Text(station->Ser_Bezeichnung[19 - First_Extension_Channel], QStringLiteral("Barometer"));
    station->Ser_Dezimalstellen[19 - First_Extension_Channel] = 1;
    return station;
}

// The blank after PT100 is part of the test: a key holding the bare trimmed name would get 0
// decimals, and the checks for "Temp" with 2 would fail.
qint32 Test_Sensor_Decimals(const QByteArray& key) {
    return key.startsWith("PT100 ") ? 2 : 0;
}

} // namespace

class Tst_Mean_Csv : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Init_Unix_Epoch(); }

    void value_texts_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("sign");
        QTest::addColumn<QString>("text");
        QTest::newRow("no leading zero") << 0.5 << 1 << "."
                                         << ".5";
        QTest::newRow("negative below 1") << -0.25 << 2 << "."
                                          << "-.25";
        QTest::newRow("trailing zero dropped") << 12.50 << 2 << "."
                                               << "12.5";
        QTest::newRow("whole number") << 3.0 << 2 << "."
                                      << "3";
        QTest::newRow("negative zero") << -0.0 << 2 << "."
                                       << "0";
        // Rounding -0.004 to two places leaves a zero that still carries its sign; the text must
        // drop it.
        QTest::newRow("rounds to negative zero") << -0.004 << 2 << "."
                                                 << "0";
        QTest::newRow("tie to even, down") << 2.5 << 0 << "."
                                           << "2";
        QTest::newRow("tie to even, up") << 3.5 << 0 << "."
                                         << "4";
        QTest::newRow("exact tie in binary") << 0.125 << 2 << "."
                                             << ".12";
        // The double nearest to 0.135 is slightly larger than 0.135, so this is no tie, unlike
        // 0.125 above, which binary holds exactly.
        QTest::newRow("0.135 lies above the tie") << 0.135 << 2 << "."
                                                  << ".14";
        QTest::newRow("small value") << 0.000015 << 6 << "."
                                     << ".000015";
        // This row and the next enclose the change of notation: 1e16 needs an exponent, while a
        // number of 15 digits is written out.
        QTest::newRow("16 digits before the point") << 1e16 << 0 << "."
                                                    << "1E+16";
        QTest::newRow("15 digits before the point") << 123456789012345.0 << 0 << "."
                                                    << "123456789012345";
        QTest::newRow("16 places after the point") << 1.5e-16 << 18 << "."
                                                   << "1.5E-16";
        // Eighteen decimals would give eighteen threes; the limit of 15 significant digits cuts in
        // first.
        QTest::newRow("15 significant digits") << 1.0 / 3 << 18 << "."
                                               << ".333333333333333";
        QTest::newRow("decimal comma") << 12.5 << 1 << ","
                                       << "12,5";
        QTest::newRow("decimal comma below 1") << 0.25 << 2 << ","
                                               << ",25";
        // A negative count does not mean zero decimals: the nine digits come out unrounded.
        QTest::newRow("negative decimals count as many") << 0.123456789 << -1 << "."
                                                         << ".123456789";
        QTest::newRow("more than 18 decimals are 18") << 0.1234 << 40 << "."
                                                      << ".1234";
        // A status code keeps its plain form whatever the column's decimals, since the zeros and
        // the point are dropped.
        QTest::newRow("status code") << 99999912.0 << 3 << "."
                                     << "99999912";
        QTest::newRow("large negative") << -1234.5678 << 3 << "."
                                        << "-1234.568";
        // 9.996 becomes 10.00 at two places, and then loses both zeros and the point but not the
        // zero before it.
        QTest::newRow("rounding carries") << 9.996 << 2 << "."
                                          << "10";
    }
    void value_texts() {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, sign);
        QFETCH(QString, text);
        // front() needs a text that is not empty, so a new row must name its decimal sign.
        QCOMPARE(Mean_Value_Text(value, decimals, sign.front()), text);
    }

    // Against the plain road for any value and count of decimals: the exact decimal expansion
    // rounded, read back, and cut to 15 significant digits by the C library.
    void value_texts_agree_with_the_exact_decimal_expansion() {
        // The fixed seed gives the same 20000 cases on every run, so a failure can be repeated.
        QRandomGenerator random(20240305);
        for (int i = 0; i < 20000; ++i) {
            // The upper bound is exclusive: this yields 0 to 18 decimals, and the next line powers
            // of ten from -12 to 19.
            const int decimals = random.bounded(19);
            const double magnitude = std::pow(10.0, random.bounded(-12, 20));
            double value = (random.generateDouble() - 0.5) * magnitude;
            // Scaling by 256, rounding and scaling back leaves a multiple of 1/256, which binary
            // holds exactly. That produces real ties, such as 0.125 at two places, which random
            // doubles would hardly ever hit.
            if (i % 4 == 0) // halves, quarters, ... of the decimal places: ties
                value = std::ldexp(std::round(std::ldexp(value, 8)), -8);
            // Even the largest double has 309 digits before the point, so with sign, point and 18
            // decimals the text fits.
            char fixed[400];
            std::snprintf(fixed, sizeof fixed, "%.*f", decimals, value);
            char significant[64];
            // One digit before the point and 14 after it make 15 significant ones. The input is
            // the text already rounded to its decimals, so the two roundings happen one after the
            // other, decimals first.
            std::snprintf(significant, sizeof significant, "%.14e", std::strtod(fixed, nullptr));
            const QString text = Mean_Value_Text(value, decimals);
            // The comparison is by number, as the two texts differ in form: .5 here,
            // 5.00000000000000e-01 there. The message prints 17 significant digits, enough to
            // restore the exact double.
            QVERIFY2(text.toDouble() == std::strtod(significant, nullptr) || text == "0",
                     qPrintable(QString::number(value, 'g', 17) + " " + QString::number(decimals) +
                                ": " + text + " against " + QString::fromLatin1(significant)));
        }
    }

    void not_a_number_is_named() {
        QCOMPARE(Mean_Value_Text(std::numeric_limits<double>::quiet_NaN(), 2),
                 QStringLiteral("NaN"));
        QCOMPARE(Mean_Value_Text(-std::numeric_limits<double>::infinity(), 2),
                 QStringLiteral("-Inf"));
    }

    void the_column_table() {
        const auto station = Station_With_Channels();
        struct Expected {
            const char* label;
            qint32 decimals;
        };
        // The sizes are compared first, because a failed QCOMPARE returns from the lambda and so
        // keeps the loop from indexing past the end of a shorter table.
        const auto check = [](const std::vector<Mean_Column>& columns,
                              std::initializer_list<Expected> expected) {
            QCOMPARE(columns.size(), expected.size());
            std::size_t i = 0;
            for (const Expected& e : expected) {
                QCOMPARE(columns[i].label, QString::fromUtf8(e.label));
                QCOMPARE(columns[i].decimals, e.decimals);
                ++i;
            }
        };
        check(Mean_Columns(*station, Extension_Extremes::Short_Name, Test_Sensor_Decimals),
              {{"Temp", 2},
               {"Temp Min.", 2},
               {"Temp Max.", 2},
               {"Feuchte", 0},
               {"Feuchte Min.", 0},
               {"Feuchte Max.", 0},
               {"Druck", 1},
               {"Druck Min.", 1},
               {"Druck Max.", 1}});
        // Against the table above only the last two labels differ: the extremes of channel 20 take
        // "Barometer", its value column keeps "Druck", and the channels below S18 stay the same.
        check(Mean_Columns(*station, Extension_Extremes::Designation, Test_Sensor_Decimals),
              {{"Temp", 2},
               {"Temp Min.", 2},
               {"Temp Max.", 2},
               {"Feuchte", 0},
               {"Feuchte Min.", 0},
               {"Feuchte Max.", 0},
               {"Druck", 1},
               {"Barometer Min.", 1},
               {"Barometer Max.", 1}});
        // This changes the shared record, so it has to come after the two checks that expect
        // extremes.
        station->Extremwerte = 0;
        check(Mean_Columns(*station, Extension_Extremes::Designation, Test_Sensor_Decimals),
              {{"Temp", 2}, {"Feuchte", 0}, {"Druck", 1}});
    }

    void sixty_channels_with_extremes_give_180_columns() {
        auto station = std::make_unique<StationRecord>();
        Init_Station(*station);
        station->Extremwerte = 1;
        for (qint32& used : station->Kanal_Aktiv)
            used = 1;
        const auto columns = Mean_Columns(*station, Extension_Extremes::Short_Name,
                                          [](const QByteArray&) { return 0; });
        QCOMPARE(columns.size(), std::size_t(180));
        const double values[1] = {1};
        // Date, time and 180 columns are 182 fields with 181 separators between them. The single
        // value also shows that columns without one still get a field. Point_Format matters, as a
        // decimal comma would be counted too.
        QCOMPARE(Mean_Csv_Data_Line(45000, values, 0, columns, Point_Format).count(u','), 181);
    }

    void station_lines_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("numbers");
        QTest::addColumn<int>("dates");
        QTest::addColumn<QString>("line");
        // The name loses its outer blanks and the number is padded to four digits, 42 to 0042; the
        // longer 65535 in the next row is not cut. The two options follow unchanged, even a 7.
        QTest::newRow("both options 0") << "WETTER  " << 42 << 0 << 0 << "WETTER | 0042 | 0 | 0";
        QTest::newRow("options as stored") << " KÖLN" << 65535 << 1 << 7 << "KÖLN | 65535 | 1 | 7";
    }
    void station_lines() {
        QFETCH(QString, name);
        QFETCH(int, number);
        QFETCH(int, numbers);
        QFETCH(int, dates);
        QFETCH(QString, line);
        QCOMPARE(Mean_Csv_Station_Line(name, number, CSV_Format{numbers, dates}), line);
    }

    void header_lines() {
        const std::vector<Mean_Column> columns = {{"Temp", 1}, {"Wind \"10m\"", 1}, {"A;B", 0}};
        // A quote inside a label is doubled within the enclosing quotes, so Wind "10m" ends in
        // three quotes: two for its own and one that closes the field.
        QCOMPARE(Mean_Csv_Header_Line(columns, Point_Format),
                 QStringLiteral("\"Datum\",\"Zeit\",\"Temp\",\"Wind \"\"10m\"\"\",\"A;B\""));
        QCOMPARE(Mean_Csv_Header_Line({}, Comma_Format, "Date", "Time"),
                 QStringLiteral("\"Date\";\"Time\""));
    }

    void data_lines_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<bool>("comma");
        QTest::addColumn<QString>("line");
        const QList<double> three = {12.5, -0.25, 7};
        // 0x82 has neither bit 1 nor bit 64 set, the two that replace values, so the numbers pass
        // through.
        QTest::newRow("values as received, other status bits")
            << 0x82 << three << false << "\"05.03.2024\",\"10:20:00\",12.5,-.25,7";
        QTest::newRow("power on") << 1 << three << false
                                  << "\"05.03.2024\",\"10:20:00\",99999951,99999951,99999951";
        QTest::newRow("configuration")
            << 64 << three << false << "\"05.03.2024\",\"10:20:00\",99999912,99999912,99999912";
        // 65 is 64 + 1; the code for the configuration wins over the one for power on, in every
        // column.
        QTest::newRow("both: configuration")
            << 65 << three << false << "\"05.03.2024\",\"10:20:00\",99999912,99999912,99999912";
        // Missing values are written as 0, so the line keeps as many fields as the header; in the
        // next row the fourth value is dropped for the same reason.
        QTest::newRow("fewer values than columns")
            << 0 << QList<double>{12.5} << false << "\"05.03.2024\",\"10:20:00\",12.5,0,0";
        QTest::newRow("more values than columns")
            << 0 << QList<double>{1, 2, 3, 4} << false << "\"05.03.2024\",\"10:20:00\",1,2,3";
        QTest::newRow("comma options")
            << 0 << three << true << "\"03/05/2024\";\"10:20:00\";12,5;-,25;7";
    }
    void data_lines() {
        QFETCH(int, status);
        QFETCH(QList<double>, values);
        QFETCH(bool, comma);
        QFETCH(QString, line);
        // The decimals 1, 2 and 0 fit the values 12.5, -0.25 and 7, so rounding does not hide a
        // mistake in separators or markers.
        const std::vector<Mean_Column> columns = {{"A", 1}, {"B", 2}, {"C", 0}};
        const double t = Date_Serial_Time(2024, 3, 5, 10, 20, 0);
        QCOMPARE(Mean_Csv_Data_Line(t, std::span(values.constData(), values.size()), status,
                                    columns, comma ? Comma_Format : Point_Format),
                 line);
    }

    void midnight_is_the_end_of_the_day_before() {
        const double values[] = {1.0};
        const std::vector<Mean_Column> columns = {{"A", 0}};
        // The serial of the 6th at hour 0 must give the 5th with 24:00:00; changing only one of
        // the two would move the record by a day.
        QCOMPARE(Mean_Csv_Data_Line(Date_Serial(2024, 1, 6), values, 0, columns, Point_Format),
                 QStringLiteral("\"05.01.2024\",\"24:00:00\",1"));
        // With no columns the line ends after the time, without a trailing separator.
        QCOMPARE(Mean_Csv_Data_Line(Date_Serial(2024, 1, 6), {}, 0, {}, Point_Format),
                 QStringLiteral("\"05.01.2024\",\"24:00:00\""));
    }
};

QTEST_GUILESS_MAIN(Tst_Mean_Csv)
#include "tst_mean_csv.moc"
