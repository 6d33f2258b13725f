// The guards of the program-wide flags: held for one scope, given back as they were found.

#include "platform/flag_guard.h"

#include <QtTest>

class Tst_Flag_Guard : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        Filling_Controls = 0;
        Station_Busy = 0;
    }

    // Free or held by an outer guard, the flag comes back as found on every way out.
    void the_flag_comes_back_as_found() {
        enum class Way { End, Early_Return, Fault };
        for (const qint32 before : {0, 1}) {
            for (const Way way : {Way::End, Way::Early_Return, Way::Fault}) {
                qint32 flag = before;
                bool owned = false;
                qint32 held = 0;
                const auto scope = [&] {
                    const Flag_Guard guard(flag);
                    owned = guard.Owns();
                    held = flag;
                    if (way == Way::Early_Return)
                        return;
                    if (way == Way::Fault)
                        throw "fault";
                };
                try {
                    scope();
                } catch (const char*) {
                }
                QCOMPARE(held, 1);
                QCOMPARE(owned, before == 0);
                QCOMPARE(flag, before);
            }
        }
    }

    // A fill inside a fill, a button inside a running action: the inner guard keeps the flag.
    void a_nested_guard_keeps_the_flag() {
        {
            const Fill_Guard outer;
            const Flag_Guard job(Station_Busy);
            {
                const Fill_Guard inner;
                const Flag_Guard second(Station_Busy);
                QVERIFY(!second.Owns());
            }
            QCOMPARE(Filling_Controls, 1);
            QCOMPARE(Station_Busy, 1);
            QVERIFY(job.Owns());
        }
        QCOMPARE(Filling_Controls, 0);
        QCOMPARE(Station_Busy, 0);
    }
};

QTEST_MAIN(Tst_Flag_Guard)
#include "tst_flag_guard.moc"
