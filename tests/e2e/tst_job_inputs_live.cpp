// What a user can reach while a live poll or a mean-value job waits for a slow logger: each input
// either does not reach the job (held for its length) or is kept and used; no second request
// goes out on a held link, and no box follows a close.
#include "forms/tab_strip.h"
#include "live/live_fixture.h"
#include "live/pages/tmmomentan.h"
#include "mean_value_fixture.h"
#include "support/env_var.h"
#include "support/service_hooks.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int Momentanwerte = 6001;
constexpr int Rohdaten = 6003;
constexpr int Mittelwerte = 6004;
constexpr int Letzter_Mittelwert = 6005;
const QString Super_User_Id = QStringLiteral("QUISTERAL VEZEDAVIR");

// Every reply a little late, so that input comes while the job waits for it.
const QStringList Slow_Replies{"--slow-ms", "150"};
const QString Slow_From_Now = QStringLiteral("fault slow:100000");

void Click(QWidget* control) {
    QTest::mouseClick(control, Qt::LeftButton);
}

bool Enabled(Form* form, const char* name) {
    return form->Control(QString::fromLatin1(name))->isEnabled();
}

// The live windows poll the workplace station with channel S01 in use.
void Use_Live_Station(Program_With_Logger& program) {
    StationRecord station = Live_Station(program.sim.port());
    Use_Channel(station, 0, QStringLiteral("A"));
    Current_Station = station;
}

enum class Job { Instant, Raw, Last_Mean, Mean };

struct Job_Row {
    Job job;
    int item;
    bool stays_open; // a window that shows what it fetched stays open after the job
};

} // namespace

class Tst_Job_Inputs_Live : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { SuperUser_Mode = 0; }

    // Super-user mode over TCP. During the poll the tab is open and its choice is used by the
    // next poll; Start and the port list are held. Stop and then Start in one poll pause start
    // nothing: the logger sees no second station check until the poll let go of the link, and
    // Start comes back then.
    void start_stop_and_choices_during_a_poll() {
        const Env_Var id("ID", Super_User_Id);
        Program_With_Logger program(Slow_Replies, 0, QStringLiteral("NOSS HD"));
        QVERIFY(program.ok());
        Use_Live_Station(program);
        QVERIFY(program.Control(Slow_From_Now));

        bool start_held = false, port_held = false, tab_open = false, busy_at_start = false;
        bool start_back = false, port_back = false;
        QList<int> seen, after_stop;
        int failed = -1;
        VERIFY_DIALOG(program.Choose(Momentanwerte, [&](Form* form) {
            auto* tabs = form->Control<Tab_Strip>("tabMomentan");
            Script script;
            script.then(Always, [form] { Later([form] { Click(form->Control("cmdStart")); }); });
            script.then([] { return !Text(Momentan_Reading_Handles[0]).isEmpty(); },
                        [&] {
                            start_held = !Enabled(form, "cmdStart");
                            port_held = !Enabled(form, "cbComPort");
                            tab_open = tabs->isEnabled();
                            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
                            program.Codes();
                        });
            script.then([&] {
                seen += program.Codes();
                return seen.contains(21);
            });
            script.then([] { return Link_Busy == 1; },
                        [&] {
                            program.Codes();
                            Click(form->Control("cmdStop"));
                            Click(form->Control("cmdStart"));
                            busy_at_start = Link_Busy == 1;
                        });
            script.then([] { return Link_Busy == 0; },
                        [&] {
                            after_stop = program.Codes();
                            start_back = Enabled(form, "cmdStart");
                            port_back = Enabled(form, "cbComPort");
                            Click(form->Control("cmdClose"));
                        });
            script.run([form] { return !Form_Exists(form); });
            failed = script.failed;
        }));
        QCOMPARE(failed, -1);
        QVERIFY(start_held);
        QVERIFY(port_held);
        QVERIFY(tab_open);
        QVERIFY2(std::all_of(seen.begin(), seen.end(),
                             [](int code) { return code == 15 || code == 21; }),
                 "a poll of another kind");
        QVERIFY(busy_at_start);
        QVERIFY2(!after_stop.contains(24) && !after_stop.contains(22),
                 "a second poll started on the held link");
        QVERIFY(after_stop.count(21) <= 1); // at most the poll that was under way
        QVERIFY(start_back);
        QVERIFY(port_back);
        QVERIFY(program.start.boxes.boxes.isEmpty());
        // The Close after the poll asks for a stop as it closes; the next job clears it.
        QCOMPARE(Link_Busy, 0);
        QCOMPARE(Busy_Cursor_Flag, 0);
    }

    // Close while the job waits for a slow reply: no box after it. The polls close their
    // window; the windows that show what they fetched stay open until a second Close. The period
    // and Abruf of the mean values are held during the export.
    void a_close_during_the_wait_data() {
        QTest::addColumn<int>("job");
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("stays_open");
        const Job_Row rows[] = {
            {Job::Instant, Momentanwerte, false},
            {Job::Raw, Rohdaten, false},
            {Job::Last_Mean, Letzter_Mittelwert, true},
            {Job::Mean, Mittelwerte, true},
        };
        const char* names[] = {"instant values", "raw values", "last mean value", "mean values"};
        for (const Job_Row& row : rows)
            QTest::newRow(names[static_cast<int>(row.job)])
                << static_cast<int>(row.job) << row.item << row.stays_open;
    }
    void a_close_during_the_wait() {
        QFETCH(int, job);
        QFETCH(int, item);
        QFETCH(bool, stays_open);
        const Job which = static_cast<Job>(job);
        const bool mean = which == Job::Mean || which == Job::Last_Mean;
        Program_With_Logger program(Slow_Replies);
        QVERIFY(program.ok());
        if (mean)
            QVERIFY(Configure(program));
        else
            Use_Live_Station(program);
        File_Dialog_Hook files;
        files.answers.enqueue(program.start.File(QStringLiteral("MW.CSV")));
        QVERIFY(program.Control(Slow_From_Now));

        QList<int> seen;
        bool open_after_close = false, inputs_held = true;
        QString progress;
        int failed = -1;
        VERIFY_DIALOG(program.Choose(item, [&](Form* form) {
            Script script;
            if (which == Job::Mean)
                script.then(Always, [form] {
                    form->Control<QDateTimeEdit>("dtpStartDate")->setDate(QDate(2024, 1, 1));
                    form->Control<QDateTimeEdit>("dtpEndDate")->setDate(QDate(2024, 1, 1));
                    Later([form] { form->Control<QPushButton>("cmdRequest")->click(); });
                });
            // Mid-job: values shown, the last mean value asked for, the first record taken.
            script.then(
                [&] {
                    switch (which) {
                    case Job::Instant:
                    case Job::Raw:
                        return !Text(Momentan_Reading_Handles[0]).isEmpty();
                    case Job::Last_Mean:
                        seen += program.Codes();
                        return seen.contains(16);
                    case Job::Mean:
                        return !form->Control<QLabel>("lblProgress")->text().isEmpty();
                    }
                    return false;
                },
                [&] {
                    if (which == Job::Mean)
                        for (const char* name :
                             {"dtpStartDate", "dtpStartTime", "dtpEndDate", "cmdRequest"})
                            inputs_held = inputs_held && !Enabled(form, name);
                    Click(form->Control("cmdClose"));
                });
            script.then([] { return Link_Busy == 0; },
                        [&] {
                            open_after_close = Form_Exists(form);
                            if (which == Job::Mean)
                                progress = form->Control<QLabel>("lblProgress")->text();
                            if (open_after_close)
                                Click(form->Control("cmdClose"));
                        });
            script.run([form] { return !Form_Exists(form); });
            failed = script.failed;
        }));
        QCOMPARE(failed, -1);
        QCOMPARE(open_after_close, stays_open);
        QVERIFY(inputs_held);
        if (which == Job::Mean)
            QCOMPARE(progress, QStringLiteral("Abbruch durch Anwender!"));
        QCOMPARE(program.start.boxes.boxes.size(), 0);
        QVERIFY(Flags_Cleared());
    }
};

QTEST_MAIN(Tst_Job_Inputs_Live)
#include "tst_job_inputs_live.moc"
