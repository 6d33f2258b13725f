// Which press a box takes as the user's: none before it was drawn or within the grace after, no
// key held from before, no key that goes on a run of typing begun before it; every other, also
// a key that follows one dropped only for the grace.
#include "forms/box/box_press.h"

#include <QtTest>

#include <vector>

namespace {
constexpr int Grace = 400;
constexpr quint32 Drawn = 1000;

enum class Kind { Key, Click, Held_Key, Held_Button };

// One press, its time counted from the drawn mark.
struct Step {
    qint32 at;
    Kind kind = Kind::Key;
};

struct Sequence {
    std::vector<Step> steps;
    std::optional<quint32> drawn = Drawn;
    int grace_ms = Grace;
    quint32 clock_base = 0; // where the clock stands at the drawn mark, less Drawn
};

// Each press judged in turn, the run carried from one to the next as the box carries it: "T" for
// taken, "D" for dropped.
QString Verdicts(const Sequence& sequence) {
    QString verdicts;
    std::optional<Typing_Run> run;
    for (const Step& step : sequence.steps) {
        Box_Press press;
        press.time = sequence.clock_base + Drawn + static_cast<quint32>(step.at);
        if (sequence.drawn)
            press.drawn = sequence.clock_base + *sequence.drawn;
        press.grace_ms = sequence.grace_ms;
        press.held = step.kind == Kind::Held_Key || step.kind == Kind::Held_Button;
        press.key = step.kind == Kind::Key || step.kind == Kind::Held_Key;
        press.run = run;
        const Press_Judgement judged = Judge_Box_Press(press);
        run = judged.run;
        verdicts += judged.verdict == Press_Verdict::Take ? u'T' : u'D';
    }
    return verdicts;
}

// Key presses every step_ms from first on, count of them.
std::vector<Step> Keys_Every(qint32 first, qint32 step_ms, int count) {
    std::vector<Step> steps;
    for (int i = 0; i < count; ++i)
        steps.push_back({first + i * step_ms});
    return steps;
}
} // namespace

Q_DECLARE_METATYPE(Sequence)

class Tst_Box_Press : public QObject {
    Q_OBJECT

private slots:
    void judged_data() {
        QTest::addColumn<Sequence>("sequence");
        QTest::addColumn<QString>("verdicts");
        constexpr quint32 Wraps_Soon = 0xffffff00u - Drawn;
        const auto row = [](const char* name, const Sequence& sequence, const char* verdicts) {
            QTest::newRow(name) << sequence << QString::fromLatin1(verdicts);
        };
        // clang-format off
        row("the box not drawn yet", {{{4000}}, std::nullopt}, "D");
        row("timed before the drawn mark, read after it", {{{-10}}}, "D");
        row("2 ms after the drawn mark", {{{2}}}, "D");
        row("the last millisecond of the grace", {{{Grace - 1}}}, "D");
        row("as the grace ends", {{{Grace}}}, "T");
        row("long after", {{{60000}}}, "T");
        row("a key held from before, long after", {{{1500, Kind::Held_Key}}}, "D");
        row("a button held from before", {{{1500, Kind::Held_Button}}}, "D");
        row("a click is no typing", {{{-100}, {500, Kind::Click}}}, "DT");
        row("no grace: at the drawn mark", {{{0}}, Drawn, 0}, "T");
        row("drawn just before the display's clock wrapped, after its grace", {{{0x200}}, Drawn, Grace, Wraps_Soon}, "T");
        row("drawn just before the display's clock wrapped, within its grace", {{{0x10}}, Drawn, Grace, Wraps_Soon}, "D");
        // Typing that began before the box goes on while each key follows the one before within
        // the grace, however long; the first key after a pause is the user's answer.
        row("typing begun before, kept up past the grace", {Keys_Every(-100, 300, 6)}, "DDDDDD");
        row("typing begun before, then a pause", {{{-100}, {200}, {700}}}, "DDT");
        row("typing begun before, kept up as the clock wraps", {Keys_Every(-100, 300, 5), Drawn, Grace, Wraps_Soon}, "DDDDD");
        // A key dropped only because it came within the grace starts no run.
        row("at +300, then every 250 ms", {Keys_Every(300, 250, 4)}, "DTTT");
        row("at +300, then every 350 ms", {Keys_Every(300, 350, 3)}, "DTT");
        row("at +100, then every 200 ms", {Keys_Every(100, 200, 4)}, "DDTT");
        row("a key held within the grace, then typing", {{{100, Kind::Held_Key}, {450}}}, "DT");
        // clang-format on
    }
    void judged() {
        QFETCH(Sequence, sequence);
        QFETCH(QString, verdicts);
        QCOMPARE(Verdicts(sequence), verdicts);
    }

    // The drawn mark comes late (the display's answer never came and the box counts as drawn at
    // its first paint): the keys given meanwhile after the paint begin no run.
    void keys_before_a_late_mark_begin_no_run() {
        std::optional<Typing_Run> run;
        for (const quint32 early : {Drawn + 300, Drawn + 650}) {
            Box_Press press{.time = early, .grace_ms = Grace, .key = true, .run = run};
            const Press_Judgement judged = Judge_Box_Press(press);
            QCOMPARE(judged.verdict, Press_Verdict::Drop);
            run = judged.run;
        }
        Box_Press late{
            .time = Drawn + 1000, .drawn = Drawn, .grace_ms = Grace, .key = true, .run = run};
        QCOMPARE(Judge_Box_Press(late).verdict, Press_Verdict::Take);
    }
};

QTEST_GUILESS_MAIN(Tst_Box_Press)

#include "tst_box_press.moc"
