// The station window's identity query against every input at points where it dispatches
// (station_sweep.h).
#include "station_sweep.h"

using namespace station_sweep;

class Tst_Station_Query_Sweep : public QObject {
    Q_OBJECT

    std::optional<Sweep_Setup> setup;

private slots:
    void initTestCase() { setup.emplace(); }

    void an_input_at_each_dispatch_data() { Add_Rows({Action::Query}); }
    void an_input_at_each_dispatch() { Check_Row(); }
};

QTEST_MAIN(Tst_Station_Query_Sweep)
#include "tst_station_query_sweep.moc"
