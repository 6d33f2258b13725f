// The station window's send against every input at points where it dispatches (station_sweep.h).
#include "station_sweep.h"

using namespace station_sweep;

class Tst_Station_Send_Sweep : public QObject {
    Q_OBJECT

    std::optional<Sweep_Setup> setup;

private slots:
    void initTestCase() { setup.emplace(); }

    void an_input_at_each_dispatch_data() { Add_Rows({Action::Send}); }
    void an_input_at_each_dispatch() { Check_Row(); }
};

QTEST_MAIN(Tst_Station_Send_Sweep)
#include "tst_station_send_sweep.moc"
