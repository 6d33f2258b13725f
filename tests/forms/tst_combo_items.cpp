// Finding a name in a drop-down list: the item with exactly that text first, and an item that
// differs in letter case only where the caller allows it.
#include "forms/combo_items.h"

#include <QComboBox>
#include <QtTest>

Q_DECLARE_METATYPE(Name_Match)

class Tst_Combo_Items : public QObject {
    Q_OBJECT
private slots:
    void find_name_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Name_Match>("match");
        QTest::addColumn<int>("row");
        // Items: "Alpha", "alpha", "Beta", "Łeba".
        QTest::newRow("exact, first") << "Alpha" << Name_Match::Exact << 0;
        QTest::newRow("exact, behind a case twin") << "alpha" << Name_Match::Exact << 1;
        QTest::newRow("any case, exact still first") << "alpha" << Name_Match::Any_Case << 1;
        QTest::newRow("exact refuses another case") << "beta" << Name_Match::Exact << -1;
        QTest::newRow("any case takes another case") << "BETA" << Name_Match::Any_Case << 2;
        QTest::newRow("any case, beyond Latin-1") << "łEBA" << Name_Match::Any_Case << 3;
        QTest::newRow("a part is no match") << "Alp" << Name_Match::Any_Case << -1;
        QTest::newRow("empty name") << QString() << Name_Match::Any_Case << -1;
    }
    void find_name() {
        QFETCH(QString, name);
        QFETCH(Name_Match, match);
        QFETCH(int, row);
        QComboBox list;
        Add_Combo_Items(&list, {"Alpha", "alpha", "Beta", "Łeba"});
        QCOMPARE(Find_Combo_Name(&list, name, match), row);
    }

    // A refill keeps the selected row while the new list still has it, else selects nothing.
    void refill_keeps_the_row_data() {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("kept");
        QTest::newRow("row still there") << 2 << QStringList{"a", "b", "c"} << 2;
        QTest::newRow("row gone") << 2 << QStringList{"a", "b"} << -1;
        QTest::newRow("nothing selected") << -1 << QStringList{"a", "b"} << -1;
    }
    void refill_keeps_the_row() {
        QFETCH(int, selected);
        QFETCH(QStringList, items);
        QFETCH(int, kept);
        QComboBox list;
        Add_Combo_Items(&list, {"x", "y", "z"});
        list.setCurrentIndex(selected);
        Refill_Combo_Items(&list, items);
        QCOMPARE(list.count(), items.size());
        QCOMPARE(list.currentIndex(), kept);
    }

    // A fresh fill selects nothing, whatever was selected before; an empty list stays empty.
    void set_selects_nothing() {
        QComboBox list;
        Add_Combo_Items(&list, {"x", "y", "z"});
        list.setCurrentIndex(1);
        Set_Combo_Items(&list, {"a", "b"});
        QCOMPARE(list.count(), 2);
        QCOMPARE(list.itemText(1), QStringLiteral("b"));
        QCOMPARE(list.currentIndex(), -1);
        QComboBox empty;
        Set_Combo_Items(&empty, {"a"});
        QCOMPARE(empty.currentIndex(), -1);
        Set_Combo_Items(nullptr, {"a"});
    }
};

QTEST_MAIN(Tst_Combo_Items)
#include "tst_combo_items.moc"
