// A sensor given to a channel in the started program: chosen from the main menu, the details
// dialog's short name and offset typed, saved; the data file holds them and the window shows them
// when it opens again.
#include "e2e_fixture.h"
#include "forms/control_text.h"
#include "station/station_channels.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int Station_Configuration = 6025;

// Stores a sensor the way the program keeps it. A failed compare returns from this helper alone,
// so the calling test runs on and would fail later, at the search in the list.
void Insert_Sensor(const QString& name, const QString& short_name) {
    SensorRecord sensor{};
    Init_Sensor(sensor);
    Put_Text(sensor.Sensorname, name);
    Put_Text(sensor.Kurzbezeichnung, short_name);
    qint32 status = -1;
    // The key is cut from the record's own name field, so key and record agree, fill included.
    TDF_Sensor(TDF_Insert, sensor, QByteArray(sensor.Sensorname, Sensor_Key_Size), status);
    QCOMPARE(status, 0);
}

} // namespace

class Tst_Channel_Road : public QObject {
    Q_OBJECT

private slots:
    void sensor_details_saved_and_shown_again() {
        Program_With_Logger program;
        QVERIFY(program.ok());
        Insert_Sensor(QStringLiteral("Lufttemperatur"), QStringLiteral("T-Luft"));

        VERIFY_DIALOG(program.Choose(Station_Configuration, [](Form* window) {
            // Rows count from 0, so index 2 is the third channel, the same index as in the stored
            // arrays read below.
            QComboBox* list = Channel_Rows.at(2).sensor;
            const int item = list->findText(QStringLiteral("Lufttemperatur"), Qt::MatchStartsWith);
            // findText gives -1 for a missing name; the first entry, 0, is refused too.
            QVERIFY(item > 0);
            VERIFY_DIALOG(Drive_Dialog<Form>(
                [list, item] {
                    list->setCurrentIndex(item);
                    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the
                    // user, so the test emits it itself.
                    emit list->activated(item);
                },
                [](Form* details) {
                    auto* name = details->Control<QLineEdit>(QStringLiteral("txtKurzbezeichnung"));
                    // keyClicks adds to the text already there, so the name taken from the sensor
                    // has to go first.
                    name->clear();
                    name->setFocus();
                    QTest::keyClicks(name, QStringLiteral("Aussen"));
                    QWidget* offset = details->Control(QStringLiteral("txtOffset"));
                    Set_Control_Text(offset, QStringLiteral("1.5"));
                    details->Control<QAbstractButton>(QStringLiteral("cmdOK"))->click();
                },
                Form_Window_Name(QStringLiteral("DXDETAILS"))));
            window->Control<QAbstractButton>(QStringLiteral("cmdSave"))->click();
            window->Control<QAbstractButton>(QStringLiteral("cmdClose"))->click();
        }));

        StationRecord stored{};
        qint32 status = -1;
        // The lookup is for an equal key, so the name is filled with blanks to 32 bytes.
        TDF_Station(TDF_GetEqual, stored, To_Cp1252(QStringLiteral("SIM")).leftJustified(32, ' '),
                    status);
        QCOMPARE(status, 0);
        QCOMPARE(stored.Kanal_Aktiv[2], 1);
        QCOMPARE(Get_Text(stored.Kanal_Sensor[2]).trimmed(), QStringLiteral("Lufttemperatur"));
        // Compared untrimmed: the blanks after the name are part of what is stored, while the
        // window below shows it without them.
        QCOMPARE(Get_Text(stored.Kanal_LCD_Name[2]), QStringLiteral("Aussen          "));
        QCOMPARE(double(stored.Kanal_Offset[2]), 1.5);

        VERIFY_DIALOG(program.Choose(Station_Configuration, [](Form* window) {
            QCOMPARE(Channel_Rows.at(2).sensor->currentText().trimmed(),
                     QStringLiteral("Lufttemperatur"));
            QCOMPARE(Channel_Rows.at(2).lcd->text(), QStringLiteral("Aussen"));
            window->Control<QAbstractButton>(QStringLiteral("cmdClose"))->click();
        }));
    }
};

QTEST_MAIN(Tst_Channel_Road)
#include "tst_channel_road.moc"
