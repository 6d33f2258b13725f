// Which press a box takes as the user's: none before it was drawn or within the grace after, no
// key held from before, no key that goes on a run of typing begun before it; every other.
#include "forms/box_press.h"

#include <QtTest>

Q_DECLARE_METATYPE(Box_Press)

namespace {
constexpr int Grace = 400;
constexpr quint32 Drawn = 1000;

Box_Press Press(quint32 time, std::optional<quint32> drawn = Drawn) {
    Box_Press press;
    press.time = time;
    press.drawn = drawn;
    press.grace_ms = Grace;
    return press;
}

Box_Press Without_Grace(Box_Press press) {
    press.grace_ms = 0;
    return press;
}

Box_Press Held(Box_Press press) {
    press.held = true;
    return press;
}

Box_Press Key(Box_Press press, std::optional<quint32> dropped_before = std::nullopt) {
    press.key = true;
    press.dropped_before = dropped_before;
    return press;
}
} // namespace

class Tst_Box_Press : public QObject {
    Q_OBJECT

private slots:
    void judged_data() {
        QTest::addColumn<Box_Press>("press");
        QTest::addColumn<bool>("taken");
        // clang-format off
        QTest::newRow("the box not drawn yet") << Press(5000, std::nullopt) << false;
        QTest::newRow("timed before the drawn mark, read after it") << Press(Drawn - 10) << false;
        QTest::newRow("2 ms after the drawn mark") << Press(Drawn + 2) << false;
        QTest::newRow("the last millisecond of the grace") << Press(Drawn + Grace - 1) << false;
        QTest::newRow("as the grace ends") << Press(Drawn + Grace) << true;
        QTest::newRow("long after") << Press(Drawn + 60000) << true;
        QTest::newRow("a key held from before, long after") << Held(Key(Press(Drawn + 1500))) << false;
        QTest::newRow("a button held from before") << Held(Press(Drawn + 1500)) << false;
        QTest::newRow("typing on past the grace") << Key(Press(Drawn + 500), Drawn + 300) << false;
        QTest::newRow("the first key after a pause") << Key(Press(Drawn + 700), Drawn + 300) << true;
        QTest::newRow("a key when none was dropped") << Key(Press(Drawn + 500)) << true;
        QTest::newRow("a click is no typing") << Press(Drawn + 500) << true;
        QTest::newRow("drawn just before the display's clock wrapped, after its grace")
            << Press(0x100, 0xffffff00u) << true;
        QTest::newRow("drawn just before the display's clock wrapped, within its grace")
            << Press(0x10, 0xffffff00u) << false;
        QTest::newRow("no grace: at the drawn mark") << Without_Grace(Press(Drawn)) << true;
        // clang-format on
    }
    void judged() {
        QFETCH(Box_Press, press);
        QFETCH(bool, taken);
        QCOMPARE(Judge_Box_Press(press) == Press_Verdict::Take, taken);
    }
};

QTEST_GUILESS_MAIN(Tst_Box_Press)

#include "tst_box_press.moc"
