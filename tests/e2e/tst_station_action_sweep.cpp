// The station window's actions that stay off the link: pick, save, erase, copy, new, lock and a
// new station's save that the store refuses, each against every input at each point where it
// dispatches (station_sweep.h).
#include "station_sweep.h"

using namespace station_sweep;

class Tst_Station_Action_Sweep : public QObject {
    Q_OBJECT

    std::optional<Sweep_Setup> setup;

private slots:
    void initTestCase() { setup.emplace(); }

    void an_input_at_each_dispatch_data() {
        Add_Rows({Action::Pick, Action::Save, Action::Erase, Action::Copy, Action::New,
                  Action::Lock, Action::Save_Refused});
    }
    void an_input_at_each_dispatch() { Check_Row(); }
};

QTEST_MAIN(Tst_Station_Action_Sweep)
#include "tst_station_action_sweep.moc"
