// The configuration written to a USB stick from the station window, the stick a folder named by
// KORVEL_DRIVES: the file's layout and sum, the same bytes twice, the logger's files kept, and a
// drive choice without a drive.
#include "config_road_fixture.h"
#include "datafiles/datafiles_windows.h"
#include "datafiles/dxusblw.h"
#include "support/env_var.h"
#include "support/modal_boxes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

const QString Written =
    QStringLiteral("Die Konfiguration wurde auf den Datenträger geschrieben!\r\n");
const QString Not_Written =
    QStringLiteral("Die Konfiguration konnte nicht auf den Datenträger geschrieben werden!\r\n");

// Clicks the button, confirms the stick and takes the drive listed first.
Dialog_Run Write(Config_Road& road, Msg_Box_Hook& boxes) {
    boxes.expect(3); // insert the stick, the drive window's version, the outcome
    return Drive_Dialog<DXUSBLW>([&road] { road.Click("cmdCFGSchreiben"); },
                                 [](DXUSBLW* drives) {
                                     QTest::mouseClick(
                                         drives->Control<QAbstractButton>(QStringLiteral("cmdOK")),
                                         Qt::LeftButton);
                                 },
                                 {}, 30000); // after the station's save on a loaded machine
}

QByteArray Read_All(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class Tst_Stick_Road : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        Install_Station_Windows();
        Install_Datafiles_Windows();
    }

    void the_file_goes_beside_the_loggers_files() {
        QTemporaryDir stick;
        const Env_Var drives("KORVEL_DRIVES", QStringLiteral("E=") + stick.path());
        QVERIFY(QDir(stick.path()).mkpath(QStringLiteral("KORVEL/SUB")));
        QFile kmh(stick.path() + QStringLiteral("/KORVEL/20240101.KMH"));
        QVERIFY(kmh.open(QIODevice::WriteOnly));
        kmh.write("means");
        kmh.close();

        Config_Road road;
        QVERIFY(road.ok());
        Msg_Box_Hook boxes;
        VERIFY_DIALOG(Write(road, boxes));
        QCOMPARE(boxes.boxes.value(0).text,
                 QStringLiteral("Bitte setzen Sie den USB Stick in Ihren PC ein!"));
        QCOMPARE(boxes.boxes.value(2).text, Written);
        QVERIFY(road.Codes().isEmpty());

        // One folder on the stick, whatever the case of its name: the logger's files stay in it.
        QCOMPARE(QDir(stick.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList({"KORVEL"}));
        const QStringList files =
            QDir(stick.path() + QStringLiteral("/KORVEL")).entryList(QDir::Files, QDir::Name);
        QCOMPARE(files.size(), 2);
        QCOMPARE(files.filter(QStringLiteral("korvel.cfg"), Qt::CaseInsensitive).size(), 1);
        const QString written = stick.path() + QStringLiteral("/KORVEL/") +
                                files.filter(QStringLiteral("korvel.cfg"), Qt::CaseInsensitive)[0];
        const QByteArray bytes = Read_All(written);
        QCOMPARE(bytes.size(), 33804);
        QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 0x8408), CFG_Checksum(bytes));
        QCOMPARE(bytes.mid(0x8400, 8), QByteArray(8, '\0'));
        QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 0x200), Sim_Station);
        auto file = std::make_unique<Stick_Config_File>();
        QCOMPARE(Read_Stick_File(QStringLiteral("E:"), *file), Stick_File_Check::Ok);
        QCOMPARE(Handshakes(file->Station), Road_Handshakes);
        qint32 status = -1;
        QCOMPARE(Handshakes(Stored(QStringLiteral("SIM"), status)), Road_Handshakes);
        QVERIFY(QDir(stick.path() + QStringLiteral("/KORVEL/SUB")).exists());
        QCOMPARE(Read_All(stick.path() + QStringLiteral("/KORVEL/20240101.KMH")),
                 QByteArray("means"));

        boxes.start_over();
        VERIFY_DIALOG(Write(road, boxes));
        QCOMPARE(boxes.boxes.value(2).text, Written);
        QCOMPARE(Read_All(written), bytes);
    }

    // A Close given with the drive's Übernehmen: the drive was chosen, so the file is written as
    // a calm user has it; the window closes and only a failure would still be told.
    void a_close_with_the_drive_chosen_still_writes() {
        QTemporaryDir stick;
        const Env_Var drives("KORVEL_DRIVES", QStringLiteral("E=") + stick.path());
        Config_Road road;
        QVERIFY(road.ok());
        QWidget* close = road.window->Control(QStringLiteral("cmdClose"));
        Msg_Box_Hook boxes;
        boxes.expect(2); // insert the stick, the drive window's version
        VERIFY_DIALOG(Drive_Dialog<DXUSBLW>([&road] { road.Click("cmdCFGSchreiben"); },
                                            [close](DXUSBLW* drives) {
                                                // The Close in the same burst reaches the window as
                                                // soon as the drive window is gone, before the
                                                // dialog's loop has ended.
                                                QObject::connect(drives, &QDialog::finished, close,
                                                                 [close] { Window_Click(close); });
                                                QTest::mouseClick(drives->Control<QAbstractButton>(
                                                                      QStringLiteral("cmdOK")),
                                                                  Qt::LeftButton);
                                            },
                                            {}, 30000));
        QCOMPARE(boxes.boxes.size(), 2);
        QVERIFY(!Form_Exists(road.window->form.get()));
        auto file = std::make_unique<Stick_Config_File>();
        QCOMPARE(Read_Stick_File(QStringLiteral("E:"), *file), Stick_File_Check::Ok);
    }

    // No removable drive: the drive window says so, nothing is written, the station is saved.
    void no_drive_writes_nothing() {
        const Env_Var drives("KORVEL_DRIVES", QString());
        Config_Road road;
        QVERIFY(road.ok());
        Msg_Box_Hook boxes;
        boxes.expect(); // the drive window's "no drive" box comes on top of Write's three
        VERIFY_DIALOG(Write(road, boxes));
        QCOMPARE(boxes.boxes.value(2).text,
                 QStringLiteral("Es wurde kein Wechsellaufwerk gefunden!"));
        QCOMPARE(boxes.boxes.value(3).text, Not_Written);
        QCOMPARE(boxes.boxes.value(3).icon, Msg_Icon::Error);
        QVERIFY(USB_Drive.isEmpty());
        qint32 status = -1;
        const StationRecord after = Stored(QStringLiteral("SIM"), status);
        QCOMPARE(status, 0);
        QCOMPARE(std::memcmp(&after, &Current_Station, sizeof after), 0);
    }
};

QTEST_MAIN(Tst_Stick_Road)
#include "tst_stick_road.moc"
