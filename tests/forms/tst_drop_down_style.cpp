// A drop-down list as the platform draws it: the chosen item in the field's room, whole, condensed
// where it needs more, and the open list under the field, as wide as the control.
#include "forms/control_factory.h"
#include "forms/drop_down_style.h"
#include "forms/font_text.h"
#include "forms/form_def.h"
#include "forms/program_look.h"
#include "support/drop_down_room.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QtTest>

#include <algorithm>

namespace {
// The platform's 3-D border and drop-down arrow; the chosen item is drawn inside a focus
// rectangle, one more pixel in on the left.
constexpr int Border = 2;
constexpr int Arrow = 17;
constexpr int Focus = 1;

QComboBox* Make_List(QWidget* parent, int width, const QStringList& items) {
    const Control_Def row{1000, "cbList", Kind::Combo, "", {8, 8, width, 21}};
    auto* list = qobject_cast<QComboBox*>(Make_Control(row, parent));
    list->addItems(items);
    return list;
}

// The columns of the field that hold the dark core of its text's strokes.
QList<int> Ink_Columns(const QImage& image, const QRect& field) {
    QList<int> columns;
    for (int x = field.left(); x <= field.right(); ++x)
        for (int y = field.top(); y <= field.bottom(); ++y)
            if (image.pixelColor(x, y).lightness() < 60) {
                columns.append(x);
                break;
            }
    return columns;
}

QString Columns_Text(const QList<int>& columns) {
    QStringList texts;
    for (const int x : columns)
        texts.append(QString::number(x));
    return texts.join(QLatin1Char(' '));
}

// Nine in ten columns of each within a pixel of a column of the other: the same text in the same
// place, whatever the background does to the edges of its strokes. A text cut short or drawn in
// another width moves its strokes by more than that.
bool Same_Strokes(const QList<int>& one, const QList<int>& other) {
    const auto near = [](const QList<int>& from, const QList<int>& to) {
        const auto matched = std::count_if(from.begin(), from.end(), [&to](int x) {
            return to.contains(x - 1) || to.contains(x) || to.contains(x + 1);
        });
        return matched * 10 >= from.size() * 9;
    };
    return near(one, other) && near(other, one);
}
} // namespace

class Tst_Drop_Down_Style : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Install_Program_Look(QStringLiteral("DEUTSCH")); }

    void chosen_item_reads_whole_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("condensed");
        QTest::newRow("fits") << 136 << "führende Nullen" << false;
        QTest::newRow("condensed a little") << 136 << "hPa führende Leerzeichen" << true;
        QTest::newRow("condensed the most") << 139 << "VPF-730 compressed format" << true;
    }

    // The field draws the chosen text in the platform's room as the same text drawn there in the
    // font it chose: nothing cut off, nothing left out.
    void chosen_item_reads_whole() {
        QFETCH(int, width);
        QFETCH(QString, text);
        QFETCH(bool, condensed);
        QWidget window;
        QComboBox* list = Make_List(&window, width, {text});
        list->setCurrentIndex(0);
        window.show();

        const QRect room = Chosen_Item_Room(*list);
        QCOMPARE(room.left(), Border + Focus + 1);
        QCOMPARE(room.right(), width - Border - Arrow - Focus - 1);
        const QFont font = Chosen_Item_Font(list->font(), text, room.width());
        QCOMPARE(font.stretch() < 100 && font.stretch() > 0, condensed);
        QVERIFY(QFontMetrics(font).horizontalAdvance(text) <= room.width());

        QImage drawn(list->size(), QImage::Format_RGB32);
        list->render(&drawn);
        QImage expected(list->size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter painter(&expected);
        painter.setFont(font);
        painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter, text);
        painter.end();
        const QRect field = list->rect().adjusted(Border, Border, -Border - Arrow, -Border);
        const QList<int> ink = Ink_Columns(drawn, field);
        QVERIFY(!ink.isEmpty());
        const QList<int> whole = Ink_Columns(expected, field);
        QVERIFY2(Same_Strokes(ink, whole),
                 qPrintable(QStringLiteral("drawn at %1, whole at %2")
                                .arg(Columns_Text(ink), Columns_Text(whole))));
    }

    // A text beyond the least condensing keeps the list's font.
    void too_long_a_text_is_not_squeezed() {
        const QFont font = Default_Control_Font();
        const QString text = QStringLiteral("VPF-730 compressed format");
        const int needed = QFontMetrics(font).horizontalAdvance(text);
        QCOMPARE(Chosen_Item_Font(font, text, needed * (Least_Condensed - 5) / 100), font);
        QCOMPARE(Chosen_Item_Font(font, text, needed), font);
    }

    void open_list_data() {
        QTest::addColumn<int>("items");
        QTest::newRow("without a scroll bar") << 30;
        QTest::newRow("with a scroll bar") << 31;
    }

    // The list opens under the field, as wide as the control, up to thirty items tall; the room
    // its items get is what the caption test measures every list by.
    void open_list() {
        QFETCH(int, items);
        QWidget window;
        window.resize(300, 700);
        QStringList texts;
        for (int item = 0; item < items; ++item)
            texts.append(QString::number(item));
        QComboBox* list = Make_List(&window, 139, texts);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        list->showPopup();
        QAbstractItemView* view = list->view();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        const QRect popup = view->window()->geometry();
        QVERIFY(popup.top() >= list->mapToGlobal(QPoint(0, list->height() - Border)).y());
        QCOMPARE(popup.width(), list->width());
        QCOMPARE(view->rect().contains(view->visualRect(view->model()->index(items - 1, 0))),
                 items <= 30);
        const int text_margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
        QCOMPARE(view->viewport()->width() - 2 * text_margin, Open_Item_Room(*list));
        list->hidePopup();
    }

    // A date picker with a calendar is drawn as a drop-down list, but keeps the arrow and the
    // field of the platform's style that its forms were laid out with.
    void calendar_picker_keeps_the_platform_arrow() {
        QWidget window;
        const Control_Def row{1000, "dtpDate", Kind::Date_Picker, "", {68, 5, 111, 20}};
        auto* picker = qobject_cast<QDateTimeEdit*>(Make_Control(row, &window));
        QVERIFY(picker->calendarPopup());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QStyleOptionComboBox option;
        option.initFrom(picker);
        option.editable = true;
        const auto* program_style = qobject_cast<const QProxyStyle*>(picker->style());
        QVERIFY(program_style);
        const QStyle* platform = program_style->baseStyle();
        const auto part = [&](const QStyle* style, QStyle::SubControl which) {
            return style->subControlRect(QStyle::CC_ComboBox, &option, which, picker);
        };
        QCOMPARE(part(program_style, QStyle::SC_ComboBoxArrow).size(), QSize(19, 20));
        QCOMPARE(part(program_style, QStyle::SC_ComboBoxArrow),
                 part(platform, QStyle::SC_ComboBoxArrow));
        QCOMPARE(picker->findChild<QLineEdit*>()->geometry(),
                 part(platform, QStyle::SC_ComboBoxEditField));
    }
};

QTEST_MAIN(Tst_Drop_Down_Style)
#include "tst_drop_down_style.moc"
