// When a form ends: Close_Form from a timer while a job pumps messages, from a nested loop, from
// the constructor, twice. Runs under the sanitizers: a form used after deletion fails here.
#include "forms/form.h"
#include "forms/page.h"
#include "platform/services.h"
#include "support/dialog_driver.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {
constexpr int Close_Timer = 7;

// What outlives the forms.
struct Record {
    int timer_calls = 0;
    int job_passes = 0;
    bool job_ended = false;
    QString log_after_close;
    int inner_result = -1;
};

// cmdStart runs a job that pumps messages until the form is gone; a timer closes the form.
class Job_Form : public Form {
public:
    explicit Job_Form(Record& record) : Form(nullptr, Window), record_(record) {
        Build(this, Controls, Routes);
    }

private:
    void FIXJOB_CMDSTART_BN_CLICKED() {
        Set_Timer(Close_Timer, 10);
        QPointer<QLineEdit> log = Control<QLineEdit>(QStringLiteral("txtLog"));
        while (Form_Exists(this)) {
            Pump_Messages();
            ++record_.job_passes;
        }
        // The controls live until the loop has returned.
        log->setText(QStringLiteral("beendet"));
        record_.log_after_close = log->text();
        record_.job_ended = true;
    }
    void FIXJOB_TIMER1_WM_TIMER() {
        ++record_.timer_calls;
        Close_Form(this, 42);
    }

    Record& record_;
    static constexpr Form_Def Window{.form = "FIXJOB", .caption = "Job", .place = {0, 0, 316, 139}};
    // clang-format off
    static constexpr Control_Def Controls[] = {
        {1000, "cmdStart", Kind::Button, "Start", {8, 8, 80, 24}},
        {1001, "txtLog", Kind::Edit, "", {8, 40, 200, 21}},
    };
    // clang-format on
    static constexpr Route<Job_Form> Routes[] = {
        {"cmdStart", Event::Clicked, &Job_Form::FIXJOB_CMDSTART_BN_CLICKED},
        {Close_Timer, &Job_Form::FIXJOB_TIMER1_WM_TIMER},
    };
};

// Opens an inner form from its timer; the inner form closes the outer one, then itself.
class Outer_Form : public Form {
public:
    explicit Outer_Form(Record& record) : Form(nullptr, Window), record_(record) {
        Build(this, Controls, Routes);
        Set_Timer(1, 0);
    }

private:
    class Inner_Form : public Form {
    public:
        explicit Inner_Form(QWidget* owner) : Form(owner, Window) {
            Build(this, Controls, Routes);
            Set_Timer(1, 0);
        }

    private:
        void FIXINNER_TIMER() {
            Close_Form(parentWidget(), 5);
            Close_Form(this, 6);
        }
        static constexpr Form_Def Window{
            .form = "FIXINNER", .caption = "Innen", .place = {20, 20, 216, 139}};
        // clang-format off
        static constexpr Control_Def Controls[] = {
            {1000, "cmdClose", Kind::Button, "Schließen", {8, 8, 80, 24}},
        };
        // clang-format on
        static constexpr Route<Inner_Form> Routes[] = {{1, &Inner_Form::FIXINNER_TIMER}};
    };

    void FIXOUTER_TIMER() {
        Kill_Timer(1);
        record_.inner_result = Show_Form(std::make_unique<Inner_Form>(this));
        record_.job_ended = true;
    }

    Record& record_;
    static constexpr Form_Def Window{
        .form = "FIXOUTER", .caption = "Aussen", .place = {0, 0, 316, 139}};
    // clang-format off
    static constexpr Control_Def Controls[] = {
        {1000, "cmdClose", Kind::Button, "Schließen", {8, 8, 80, 24}},
    };
    // clang-format on
    static constexpr Route<Outer_Form> Routes[] = {{1, &Outer_Form::FIXOUTER_TIMER}};
};

// Its creation starts its work on a timer that is due at once, as the live windows' polls start.
class Start_Timer_Form : public Form {
public:
    explicit Start_Timer_Form(bool& shown) : Form(nullptr, Window), shown_(shown) {
        Build(this, {}, Routes);
        Set_Timer(1, 0);
    }

private:
    void FIXSTART_TIMER() {
        shown_ = isVisible();
        Close_Form(this, 9);
    }

    bool& shown_;
    static constexpr Form_Def Window{.form = "FIXSTART", .caption = "", .place = {0, 0, 216, 139}};
    static constexpr Route<Start_Timer_Form> Routes[] = {{1, &Start_Timer_Form::FIXSTART_TIMER}};
};

// A page whose timer counts; its host is a bare form.
class Ticking_Page : public Page {
public:
    Ticking_Page(QWidget* host, int& ticks) : Page(host, Window), ticks_(ticks) {
        Build(this, {}, Routes);
    }

private:
    void FIXTICK_TIMER() { ++ticks_; }

    int& ticks_;
    static constexpr Form_Def Window{.form = "FIXTICK", .caption = "", .place = {0, 0, 100, 50}};
    static constexpr Route<Ticking_Page> Routes[] = {{1, &Ticking_Page::FIXTICK_TIMER}};
};

class Page_Host : public Form {
public:
    Page_Host() : Form(nullptr, {"FIXPAGEHOST", "Host", {0, 0, 216, 139}}) {}
};

// Closes itself while it is made, as a window does whose start fails.
class Failing_Form : public Form {
public:
    Failing_Form() : Form(nullptr, {"FIXFAIL", "Fehler", {0, 0, 216, 139}}) {
        Close_Form(this, 3);
        Close_Form(this, 4);
    }
};
} // namespace

class Tst_Form_Lifetime : public QObject {
    Q_OBJECT

private slots:
    void close_from_timer_while_job_pumps() {
        Record record;
        auto form = std::make_unique<Job_Form>(record);
        QPointer<Job_Form> watch = form.get();
        int result = -1;
        VERIFY_DIALOG(Drive_Dialog([&] { result = Show_Form(std::move(form)); },
                                   [](Form* shown) {
                                       QTest::mouseClick(shown->Control(QStringLiteral("cmdStart")),
                                                         Qt::LeftButton);
                                   }));

        QCOMPARE(result, 42);

        QVERIFY(watch.isNull());
        QVERIFY(record.job_ended);
        QVERIFY(record.job_passes > 0);
        QCOMPARE(record.timer_calls, 1); // its timers stopped with the form
        QCOMPARE(record.log_after_close, QStringLiteral("beendet"));
    }

    void close_outer_form_from_nested_loop() {
        Record record;
        auto outer = std::make_unique<Outer_Form>(record);
        QPointer<Outer_Form> watch = outer.get();

        QCOMPARE(Show_Form(std::move(outer)), 5);

        QCOMPARE(record.inner_result, 6);
        QVERIFY(record.job_ended); // the outer handler ran on after the inner loop
        QVERIFY(watch.isNull());
    }

    void close_stops_the_timers_of_its_pages() {
        int ticks = 0;
        Page_Host host;
        auto* page = new Ticking_Page(&host, ticks);
        page->Set_Timer(1, 0);
        Close_Form(&host, 0);
        QCoreApplication::processEvents();
        QCOMPARE(ticks, 0);
    }

    // The work its creation set starts for a window the user sees, not while the window is still
    // being readied (which can outlast the timer on a loaded machine).
    void creation_timer_runs_once_shown() {
        bool shown = false;
        QCOMPARE(Show_Form(std::make_unique<Start_Timer_Form>(shown)), 9);
        QVERIFY(shown);
    }

    void closed_while_made_runs_no_loop() {
        QCOMPARE(Show_Form(std::make_unique<Failing_Form>()), 3); // the first close counts
    }

    void form_exists() {
        Record record;
        Job_Form form(record);
        QWidget* control = form.Control(1001);
        QVERIFY(Form_Exists(&form));
        QVERIFY(Form_Exists(control));

        Close_Form(&form, 0);
        QVERIFY(!Form_Exists(&form));
        QVERIFY(!Form_Exists(control));
        QVERIFY(!Form_Exists(nullptr));
        Close_Form(nullptr, 0);
    }
};

QTEST_MAIN(Tst_Form_Lifetime)
#include "tst_form_lifetime.moc"
