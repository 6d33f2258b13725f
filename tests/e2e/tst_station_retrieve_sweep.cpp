// The station window's retrieve against every input at points where it dispatches
// (station_sweep.h).
#include "station_sweep.h"

using namespace station_sweep;

class Tst_Station_Retrieve_Sweep : public QObject {
    Q_OBJECT

    std::optional<Sweep_Setup> setup;

private slots:
    void initTestCase() { setup.emplace(); }

    void an_input_at_each_dispatch_data() { Add_Rows({Action::Retrieve}); }
    void an_input_at_each_dispatch() { Check_Row(); }
};

QTEST_MAIN(Tst_Station_Retrieve_Sweep)
#include "tst_station_retrieve_sweep.moc"
