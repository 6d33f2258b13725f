// Ending the program while the on/off test polls: the test ends at its next check with the log
// and the link closed and the flags cleared.
#include "onoff_fixture.h"

#include <QFile>

class Tst_ONOFF_End_Program : public QObject {
    Q_OBJECT

private slots:
    void ends_mid_test() {
        On_Off_Program test;
        QVERIFY(test.ok());
        const qint32 last = Last_Connection(test.program.sim.port());
        const Short_Waits waits;
        const Fast_Date fast(20);
        VERIFY_DIALOG(test.program.Choose(6007, [&](Form* form) {
            Script script;
            script.then([] { return !Text(Momentan_Reading_Handles[0]).isEmpty(); },
                        [] { End_Program(0); });
            script.run([form] { return !Form_Exists(form); });
        }));
        QVERIFY(Flags_Cleared());
        QVERIFY(Connections_Closed_Since(last));
        QFile log(QStringLiteral("ONOFF.TXT"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray text = log.readAll();
        QVERIFY2(text.contains("      00001\r\n") && text.endsWith("\r\n"), text.constData());
    }
};

QTEST_MAIN(Tst_ONOFF_End_Program)
#include "tst_onoff_end_program.moc"
