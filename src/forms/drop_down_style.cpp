#include "forms/drop_down_style.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionComboBox>

namespace {
// The platform's measures: the 3-D border, the arrow button as wide as a vertical scroll bar,
// and the focus rectangle the chosen item sits inside.
constexpr int Border = 2;
constexpr int Arrow_Width = 17;
constexpr int Focus_Inset = 1;
// The program's style draws the chosen item this far inside the field, on each side.
constexpr int Label_Inset = 1;
constexpr int Visible_Items = 30;

QRect Label_Room(const QStyle& style, const QStyleOptionComboBox& option, const QWidget* widget) {
    return style.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, widget)
        .adjusted(Label_Inset, 0, -Label_Inset, 0);
}

class Drop_Down_Look : public QProxyStyle {
public:
    Drop_Down_Look() : QProxyStyle(QApplication::style()->name()) {}

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        // The date pickers with a calendar are drawn as drop-down lists too, but keep the
        // platform style's arrow and field, which their forms were laid out with.
        if (control != CC_ComboBox || !qobject_cast<const QComboBox*>(widget) ||
            (part != SC_ComboBoxArrow && part != SC_ComboBoxEditField))
            return QProxyStyle::subControlRect(control, option, part, widget);
        const QRect inside = option->rect.adjusted(Border, Border, -Border, -Border);
        const QRect place =
            part == SC_ComboBoxArrow
                ? QRect(inside.right() - Arrow_Width + 1, inside.top(), Arrow_Width,
                        inside.height())
                : QRect(inside.left() + Focus_Inset, inside.top(),
                        inside.width() - Arrow_Width - Focus_Inset, inside.height());
        return visualRect(option->direction, option->rect, place);
    }

    // The list opens under the field as the platform's does, not over it as a menu.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (element != CE_ComboBoxLabel || !box || box->editable) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        const QFont font = Chosen_Item_Font(painter->font(), box->currentText,
                                            Label_Room(*this, *box, widget).width());
        painter->save();
        painter->setFont(font);
        QStyleOptionComboBox condensed(*box);
        condensed.fontMetrics = QFontMetrics(font);
        QProxyStyle::drawControl(element, &condensed, painter, widget);
        painter->restore();
    }
};
} // namespace

void Use_Drop_Down_Style() {
    if (dynamic_cast<Drop_Down_Look*>(QApplication::style()))
        return;
    QApplication::setStyle(new Drop_Down_Look);
}

void Give_Drop_Down_Look(QComboBox* combo) {
    combo->setMaxVisibleItems(Visible_Items);
}

QRect Chosen_Item_Room(const QComboBox& combo) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.frame = combo.hasFrame();
    return Label_Room(*combo.style(), option, &combo);
}

QFont Chosen_Item_Font(const QFont& font, const QString& text, int room) {
    const int needed = QFontMetrics(font).horizontalAdvance(text);
    if (needed <= room)
        return font;
    QFont condensed = font;
    for (int stretch = 100 * room / needed; stretch >= Least_Condensed; --stretch) {
        condensed.setStretch(stretch);
        if (QFontMetrics(condensed).horizontalAdvance(text) <= room)
            return condensed;
    }
    return font;
}
