// Ending the program while the raw-values job polls.
#include "live_fixture.h"

class Tst_Rohwert_End_Program : public QObject {
    Q_OBJECT

private slots:
    void ends_mid_job() { Ends_Mid_Job(6003); }
};

QTEST_MAIN(Tst_Rohwert_End_Program)
#include "tst_rohwert_end_program.moc"
