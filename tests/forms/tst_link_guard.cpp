// The one guard of a job on the link: the flags, the cursor and the job's inputs are held for the
// job and given back on every way out, an inner job leaves the outer one's hold and stop request,
// closing the window asks the job to stop, and the link the guard opened is closed with it.
#include "forms/link_guard.h"
#include "link/link_record.h"
#include "link/stop_request.h"
#include "platform/program_state.h"
#include "support/name_server.h"
#include "support/service_hooks.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <cstring>

namespace {

KVKommunikationsStruktur Loopback_Link(quint16 port) {
    KVKommunikationsStruktur link;
    std::memset(&link, 0, sizeof link);
    std::memset(link.Host, ' ', sizeof link.Host);
    std::memcpy(link.Host, "127.0.0.1", 9);
    link.TcpPort = port;
    link.TimeOut = 1;
    return link;
}

} // namespace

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

    void the_link_it_opened_closes_with_it() {
        QTcpServer logger;
        QVERIFY(logger.listen(QHostAddress::LocalHost));
        QDialog window;
        Link_Guard job(&window);
        KVKommunikationsStruktur link = Loopback_Link(logger.serverPort());
        QVERIFY(job.Open(link, &window));
        QVERIFY(logger.waitForNewConnection(5000));
        QTcpSocket* peer = logger.nextPendingConnection();
        QSignalSpy closed(peer, &QTcpSocket::disconnected);
        job.Release();
        QVERIFY(closed.wait(5000));
    }

    void a_link_that_does_not_open_shows_the_port_box() {
        quint16 port = 0;
        {
            QTcpServer nobody;
            QVERIFY(nobody.listen(QHostAddress::LocalHost));
            port = nobody.serverPort();
        }
        const QScopedValueRollback german(Current_Language, QStringLiteral("DEUTSCH"));
        QDialog window;
        QLineEdit input(&window);
        Msg_Box_Hook boxes;
        boxes.expect();
        Link_Guard job(&window, {&input});
        KVKommunikationsStruktur link = Loopback_Link(port);
        QVERIFY(!job.Open(link, &window));
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].owner, &window);
        QVERIFY(boxes.boxes[0].text.startsWith(u"Die angwählte Schnittstelle"));
        // The job never ran: all as it was before it, the stop left from before included.
        QCOMPARE(Link_Busy, 0);
        QCOMPARE(Abort_Flag, 1);
        QCOMPARE(Busy_Cursor_Flag, 0);
        QVERIFY(input.isEnabled());
    }

    // A stop while the host name is looked up is no port fault: no box, and the job sees the
    // stop until it ends, whether the flag or the window's close asked for it.
    void a_stop_during_the_lookup_shows_no_box_data() {
        QTest::addColumn<bool>("close_window");
        QTest::newRow("stop") << false;
        QTest::newRow("window closed") << true;
    }
    void a_stop_during_the_lookup_shows_no_box() {
        QFETCH(bool, close_window);
        QDialog window;
        QLineEdit input(&window);
        Msg_Box_Hook boxes;
        const Name_Server silent(Name_Server::Kind::Silent);
        KVKommunikationsStruktur link = Loopback_Link(1);
        std::memset(link.Host, ' ', sizeof link.Host);
        std::memcpy(link.Host, "logger", 6);
        {
            Link_Guard job(&window, {&input});
            On_Question stop(silent, [&] {
                if (close_window)
                    window.done(0);
                else
                    Abort_Flag = 1;
            });
            QVERIFY(!job.Open(link, &window));
            QVERIFY(stop.taken);
            QVERIFY(Stop_Was_Requested());
            QCOMPARE(Link_Busy, 1);
            QVERIFY(!input.isEnabled());
        }
        QVERIFY(boxes.boxes.isEmpty());
        QCOMPARE(Link_Busy, 0);
        QCOMPARE(Abort_Flag, 0);
        QCOMPARE(Busy_Cursor_Flag, 0);
        QVERIFY(input.isEnabled());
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
