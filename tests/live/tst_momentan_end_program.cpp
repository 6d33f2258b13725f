// Ending the program while the instant-values job polls.
#include "live_fixture.h"

class Tst_Momentan_End_Program : public QObject {
    Q_OBJECT

private slots:
    void ends_mid_job() { Ends_Mid_Job(6001); }
};

QTEST_MAIN(Tst_Momentan_End_Program)
#include "tst_momentan_end_program.moc"
