// Every test program starts with a message-box service that fails the running test: a test that
// expects a box declares it through a Msg_Box_Hook.
#include "support/service_hooks.h"

#include <QCoreApplication>
#include <QtTest>

namespace {
void Install_Strict_Boxes() {
    Set_Msg_Box_Service([](const Msg_Box_Request& request) {
        if (QTest::currentTestFunction())
            QTest::qFail(qPrintable(Unexpected_Box_Line(request)), __FILE__, __LINE__);
        return request.default_button;
    });
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(Install_Strict_Boxes)
