// The replaceable services: a scoped override puts back what it replaced, nested or not, and a
// service that replaces itself while it runs finishes its call.
#include "platform/services.h"
#include "support/debug_capture.h"

#include <QtTest>

class Tst_Services : public QObject {
    Q_OBJECT

private slots:
    // The service itself is under test here: without the strict one every test program starts
    // with.
    void initTestCase() { Set_Msg_Box_Service({}); }

    void scoped_overrides_restore_what_they_replaced() {
        QStringList answered;
        {
            const Scoped_Service outer(Msg_Box_Service(), [&](const Msg_Box_Request& request) {
                answered.append("outer " + request.text);
                return Msg_Result::Yes;
            });
            {
                const Scoped_Service inner(Msg_Box_Service(), [&](const Msg_Box_Request& request) {
                    answered.append("inner " + request.text);
                    return Msg_Result::Retry;
                });
                QCOMPARE(Msg_Box(QStringLiteral("a"), Msg_Caption, Msg_Buttons::Retry_Cancel),
                         Msg_Result::Retry);
            }
            QCOMPARE(Msg_Box(QStringLiteral("b"), Msg_Caption, Msg_Buttons::Yes_No),
                     Msg_Result::Yes);
        }
        QCOMPARE(answered, QStringList({"inner a", "outer b"}));

        // Without a service nobody answers: the default button, and a debug line.
        Debug_Capture debug;
        QCOMPARE(Msg_Box(QStringLiteral("c"), Msg_Caption, Msg_Buttons::Yes_No), Msg_Result::No);
        QCOMPARE(debug.lines, QStringList{"Msg_Box: c"});
    }

    void the_setter_hands_back_the_service_it_replaced() {
        const Msg_Box_Fn first = [](const Msg_Box_Request&) { return Msg_Result::Ok; };
        QVERIFY(!Set_Msg_Box_Service(first));
        const Msg_Box_Fn previous = Set_Msg_Box_Service({});
        QVERIFY(previous);
        QCOMPARE(previous({}), Msg_Result::Ok);
    }

    void a_service_that_removes_itself_finishes_its_call() {
        auto guard = std::make_unique<Scoped_Service<Help_Fn>>(Help_Service(), Help_Fn());
        QString seen;
        const QString text = QStringLiteral("kept alive by the call");
        Help_Service().exchange([&, text](const QString& file, int) {
            guard.reset(); // puts back the empty service, destroying this function's stored copy
            seen = file + text;
        });
        Show_Help(QStringLiteral("help: "), 0);
        QCOMPARE(seen, QStringLiteral("help: kept alive by the call"));
        QVERIFY(!Help_Service().get());
    }
};

QTEST_GUILESS_MAIN(Tst_Services)
#include "tst_services.moc"
