// Ending the program from inside nested loops unwinds every one of them: forms and a message box.
// A program end cannot be undone, so this runs on its own.
#include "forms/form.h"
#include "forms/widget_services.h"
#include "platform/services.h"

#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {
struct Record {
    Msg_Result answer = Msg_Result::Ok;
    int inner_result = -1;
    bool inner_went_on = false;
    bool outer_went_on = false;
    QPointer<Form> inner;
};

// Its timer asks a question; the program ends while the box is open.
class Inner_Form : public Form {
public:
    Inner_Form(QWidget* owner, Record& record) : Form(owner, Window), record_(record) {
        Build(this, Controls, Routes);
        Set_Timer(1, 0);
    }

private:
    void FIXINNER_TIMER() {
        Kill_Timer(1);
        QTimer::singleShot(50, [] { End_Program(); });
        record_.answer = Msg_Box(QStringLiteral("Weiter?"), Msg_Caption, Msg_Buttons::Yes_No,
                                 Msg_Icon::Question, this);
        record_.inner_went_on = true;
    }

    Record& record_;
    static constexpr Form_Def Window{
        .form = "FIXINNER", .caption = "Innen", .place = {20, 20, 216, 139}};
    // clang-format off
    static constexpr Control_Def Controls[] = {
        {1000, "cmdClose", Kind::Button, "Schließen", {8, 8, 80, 24}},
    };
    // clang-format on
    static constexpr Route<Inner_Form> Routes[] = {{1, &Inner_Form::FIXINNER_TIMER}};
};

class Outer_Form : public Form {
public:
    explicit Outer_Form(Record& record) : Form(nullptr, Window), record_(record) {
        Build(this, Controls, Routes);
        Set_Timer(1, 0);
    }

private:
    void FIXOUTER_TIMER() {
        Kill_Timer(1);
        auto inner = std::make_unique<Inner_Form>(this, record_);
        record_.inner = inner.get();
        record_.inner_result = Show_Form(std::move(inner));
        record_.outer_went_on = true;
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
} // namespace

class Tst_Program_End : public QObject {
    Q_OBJECT

private slots:
    void end_from_nested_loops() {
        Install_Widget_Services();
        Record record;
        auto outer = std::make_unique<Outer_Form>(record);
        QPointer<Outer_Form> watch = outer.get();

        QCOMPARE(Show_Form(std::move(outer)), 0);

        QCOMPARE(record.answer, Msg_Result::No); // the box ended with its default
        QVERIFY(record.inner_went_on);
        QCOMPARE(record.inner_result, 0);
        QVERIFY(record.outer_went_on);
        QVERIFY(record.inner.isNull());
        QVERIFY(watch.isNull());
    }
};

QTEST_MAIN(Tst_Program_End)
#include "tst_program_end.moc"
