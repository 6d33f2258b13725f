// The dialling status window as the dialling drives it through its service.
#include "link/modem_window.h"
#include "maintenance/frmmodem.h"

#include <QLabel>
#include <QtTest>

// Drives the modem status window through its free functions and checks it through Modem_Window and
// lblStatus. Install_FRMMODEM runs once before the tests; each of them then shows the window and
// closes it again, so none is left for the next.
class Tst_FRMMODEM : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Install_FRMMODEM(); }

    void shows_on_top_without_close_box_and_takes_each_text() {
        Show_Modem_Window();
        QVERIFY(Modem_Window);
        QVERIFY(Modem_Window->isVisible());
        QCOMPARE(Modem_Window->objectName(), QStringLiteral("FORM_KORVEL_CMD_FRMMODEM_CLASS"));
        QCOMPARE(Modem_Window->windowTitle(), QStringLiteral("Status   Modem Connection"));
        QVERIFY(Modem_Window->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!(Modem_Window->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!Modem_Window->windowIcon().isNull());
        auto* label = qobject_cast<QLabel*>(lblStatus.data());
        QVERIFY(label);
        QCOMPARE(label->text(), QString());
        QVERIFY(label->font().bold());

        Set_Modem_Status(QStringLiteral("ATDT 0815<CR>"));
        Set_Modem_Status(QStringLiteral("Timeout in 5 sec"));
        QCOMPARE(label->text(), QStringLiteral("Timeout in 5 sec"));

        // Modem_Window is null right after the close, but the window object may go only once
        // events are processed. This second guarded pointer lets QTRY_VERIFY wait for that.
        QPointer<FRMMODEM> shown = Modem_Window;
        Close_Modem_Window();
        QVERIFY(!Modem_Window);
        QTRY_VERIFY(!shown);
        Set_Modem_Status(QStringLiteral("after the end")); // must not touch a gone window
    }

    void the_user_cannot_close_it() {
        Show_Modem_Window();
        QPointer<FRMMODEM> shown = Modem_Window;
        QVERIFY(shown && shown->isVisible());
        // QWidget::close() returns false when the window ignores the close event.
        // Close_Modem_Window below must still get rid of it.
        QVERIFY(!shown->close());
        QVERIFY(shown && shown->isVisible());
        Close_Modem_Window();
        QTRY_VERIFY(!shown);
    }
};

QTEST_MAIN(Tst_FRMMODEM)
#include "tst_frmmodem.moc"
