// A standard station switched to a ship mode in the started program: chosen from the main menu,
// the operating mode changed on the general page, saved; the data file holds the reset
// switching-output block and the ship mode.
#include "e2e_fixture.h"
#include "station/pages/tmallgemein.h"

#include <QAbstractButton>
#include <QComboBox>

#include <cstring>

namespace {

constexpr int Station_Configuration = 6025;
// The record key is the name padded with blanks to 32 bytes, here SIM and 29 blanks; reading and
// updating use the same key.
const QByteArray Key = To_Cp1252(QStringLiteral("SIM")).leftJustified(32, ' ');

} // namespace

class Tst_Ship_Mode_Road : public QObject {
    Q_OBJECT

private slots:
    void switched_to_ship_and_saved() {
        Program_With_Logger program;
        QVERIFY(program.ok());
        StationRecord station{};
        qint32 status = -1;
        TDF_Station(TDF_GetEqual, station, Key, status);
        QCOMPARE(status, 0);
        // The station starts in mode 0 with values in both outputs that differ from the expected
        // reset block, such as 55.5 where 9999.99 must stand later. Without them an untouched
        // block could pass for a reset one.
        station.Betriebsart = 0;
        station.OC_Settings.OC1.Prozess_Aktiv = 1;
        station.OC_Settings.OC2.Bereich[1].Bereich_Kanal = 12;
        station.OC_Settings.OC2.Bereich[1].Bereich_Max = 55.5;
        TDF_Station(TDF_Update, station, Key, status);
        QCOMPARE(status, 0);

        VERIFY_DIALOG(program.Choose(Station_Configuration, [](Form* window) {
            auto* modes = HWND_TMALLGEMEIN->Control<QComboBox>(QStringLiteral("cbBetriebsart"));
            QCOMPARE(modes->itemText(2), QStringLiteral("Schiff 1Hz"));
            modes->setCurrentIndex(2);
            // In Qt setCurrentIndex does not emit activated, which stands for a user's choice, so
            // the test emits it itself.
            emit modes->activated(2);
            window->Control<QAbstractButton>(QStringLiteral("cmdSave"))->click();
            window->Control<QAbstractButton>(QStringLiteral("cmdClose"))->click();
        }));

        // Read back into a fresh record after the window has closed, so the checks see the data
        // file and not the window's state.
        StationRecord stored{};
        TDF_Station(TDF_GetEqual, stored, Key, status);
        QCOMPARE(status, 0);
        QCOMPARE(stored.Betriebsart, 2);
        OC_Settings reset{};
        Init_OC(reset);
        // The comparison below runs over the whole block, Reserve included, so the expected block
        // needs zeros there too.
        std::memset(reset.Reserve, 0, sizeof reset.Reserve);
        // Every row of both outputs is expected with the limits -999.99 and 9999.99, set here on
        // top of what Init_OC gives.
        for (OC_Ausgang* output : {&reset.OC1, &reset.OC2})
            for (OC_Bereich& row : output->Bereich) {
                row.Bereich_Min = -999.99;
                row.Bereich_Max = 9999.99;
            }
        QVERIFY(std::memcmp(&stored.OC_Settings, &reset, sizeof reset) == 0);
    }
};

QTEST_MAIN(Tst_Ship_Mode_Road)
#include "tst_ship_mode_road.moc"
