/*
 * Draws list items with a check box in front of the text and keeps each tick in the item's own
 * data. Make_Tick_List gives the list a delegate that paints the whole item itself, from the
 * background to the focus frame. Toggle_Tick changes the stored value, and the delegate reads it
 * back when the item is painted again.
 */
#include "datafiles/tick_list.h"

#include "forms/colour.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>

namespace {

constexpr int Text_Left = 18;
constexpr int Inverted_Left = 16;
constexpr int Item_Height = 16;

class Tick_Delegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QRect item = option.rect;
        painter->save();
        painter->fillRect(item, To_QColor(System_Window));
        const QPalette& palette = QApplication::palette();
        painter->setPen(palette.color(QPalette::ToolTipText));
        painter->setFont(option.font);
        const QRect text(item.left() + Text_Left, item.top() + 2, item.width() - Text_Left,
                         item.height() - 2);
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
        const QString name = index.data().toString();
        // The text cells only take the text background, as an opaque text output does.
        painter->fillRect(painter->boundingRect(text, flags, name),
                          palette.color(QPalette::ToolTipBase));
        painter->drawText(text, flags, name);
        if (option.state & QStyle::State_Selected) {
            // Selection inverts what is already drawn, so it has to follow the text: XOR with
            // white turns black to white and white to black. It starts at 16, just right of the
            // check box, whose last column is 15.
            painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            painter->fillRect(QRect(item.left() + Inverted_Left, item.top(),
                                    item.width() - Inverted_Left, item.height()),
                              Qt::white);
            // Back to normal drawing, or the check box and the focus frame would be combined with
            // the pixels below them.
            painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        QStyleOptionButton box;
        // A QRect made from two points includes both corners, so columns 2 to 15 make a box 14
        // wide; in an item 16 high it is 13 high.
        box.rect = QRect(QPoint(item.left() + Tick_Box_Left, item.top() + 2),
                         QPoint(item.left() + Tick_Box_Right, item.bottom() - 1));
        box.state = QStyle::State_Enabled |
                    (index.data(Tick_Role).toInt() != 0 ? QStyle::State_On : QStyle::State_Off);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter);
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.rect = item;
            focus.palette = option.palette;
            QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter);
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The fixed height keeps the items alike, as setUniformItemSizes requires.
        return {QStyledItemDelegate::sizeHint(option, index).width(), Item_Height};
    }
};

} // namespace

qint32 Tick_Value(const QListWidgetItem* item) {
    return item ? item->data(Tick_Role).toInt() : 0;
}

void Toggle_Tick(QListWidgetItem* item) {
    // The complement switches between 0 and -1, so ticks have to be stored as one of these: 1
    // would become -2, which still counts as ticked.
    if (item)
        item->setData(Tick_Role, ~Tick_Value(item));
}

void Make_Tick_List(QListWidget* list) {
    // The view does not take ownership of its delegate; the list as parent deletes it.
    list->setItemDelegate(new Tick_Delegate(list));
    list->setUniformItemSizes(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}
