// The one guard of a job on the link: the flags, the cursor and the job's inputs are held for the
// job and given back on every way out, an inner job leaves the outer one's hold and stop request,
// and closing the window asks the job to stop.
#include "forms/link_guard.h"
#include "platform/program_state.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <stdexcept>

class Tst_Link_Guard : public QObject {
    Q_OBJECT

private slots:
    void init() {
        Link_Busy = 0;
        Abort_Flag = 1; // a stop left from before must not end the next job
        Busy_Cursor_Flag = 0;
    }

    void holds_and_gives_back_on_every_way_out_data() {
        QTest::addColumn<bool>("fault");
        QTest::newRow("job ends") << false;
        QTest::newRow("job faults") << true;
    }
    void holds_and_gives_back_on_every_way_out() {
        QFETCH(bool, fault);
        QDialog window;
        QLineEdit open_input(&window);
        QPushButton closed_input(&window);
        closed_input.setEnabled(false);
        try {
            const Link_Guard guard(&window, {&open_input, &closed_input});
            QCOMPARE(Link_Busy, 1);
            QCOMPARE(Abort_Flag, 0);
            QCOMPARE(Busy_Cursor_Flag, 1);
            QVERIFY(!open_input.isEnabled());
            QCOMPARE(window.cursor().shape(), Qt::WaitCursor);
            if (fault)
                throw std::runtime_error("fault");
        } catch (const std::runtime_error&) {
        }
        QCOMPARE(Link_Busy, 0);
        QCOMPARE(Abort_Flag, 0);
        QCOMPARE(Busy_Cursor_Flag, 0);
        QVERIFY(open_input.isEnabled());
        QVERIFY(!closed_input.isEnabled()); // the window kept it closed before the job
        QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
    }

    void inner_job_keeps_the_outer_hold() {
        QDialog window;
        const Link_Guard outer(&window);
        {
            const Link_Guard inner(nullptr);
            Abort_Flag = 1;
        }
        QCOMPARE(Link_Busy, 1);
        QCOMPARE(Abort_Flag, 1);
        QCOMPARE(Busy_Cursor_Flag, 1);
    }

    void closing_the_window_asks_for_a_stop() {
        QDialog window;
        Link_Guard guard(&window, {}, Busy_Cursor::Shown);
        QCOMPARE(Busy_Cursor_Flag, 0);
        window.done(0);
        QCOMPARE(Abort_Flag, 1);
        guard.Release();
        QCOMPARE(Abort_Flag, 0);
        QCOMPARE(Link_Busy, 0);
    }

    void a_poll_keeps_the_window_cursor() {
        QDialog window;
        window.setCursor(Qt::PointingHandCursor);
        {
            const Link_Guard guard(&window, {}, Busy_Cursor::None);
            QCOMPARE(Link_Busy, 1);
            QCOMPARE(Busy_Cursor_Flag, 0);
            QCOMPARE(window.cursor().shape(), Qt::PointingHandCursor);
        }
        QCOMPARE(window.cursor().shape(), Qt::PointingHandCursor);
    }
};

QTEST_MAIN(Tst_Link_Guard)
#include "tst_link_guard.moc"
