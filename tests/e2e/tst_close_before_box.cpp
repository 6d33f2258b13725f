// A Close raced against every box of the station window's actions on the link, its store and its
// dialogs (close_race.h).
#include "close_race_station.h"

using namespace close_race;

class Tst_Close_Before_Box : public QObject {
    Q_OBJECT

    std::optional<station_sweep::Sweep_Setup> setup;

private slots:
    void initTestCase() { setup.emplace(); }

    void a_close_before_a_box_data() { Add_Race_Rows(Station_Races); }
    void a_close_before_a_box() { Check_Race_Row(Station_Races); }
};

QTEST_MAIN(Tst_Close_Before_Box)
#include "tst_close_before_box.moc"
