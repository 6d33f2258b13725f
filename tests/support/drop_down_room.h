#pragma once

// The width an item's text has in a drop-down list's open list, from the style's measures alone,
// so that every item of many lists is measured without opening one: the list is as wide as the
// control inside its frame, less a scroll bar when it holds more items than it shows, less the
// margins the list's items keep on either side of their text.

#include <QApplication>
#include <QComboBox>
#include <QStyle>

inline int Open_Item_Room(const QComboBox& combo) {
    const QStyle* style = QApplication::style();
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int scroll_bar = combo.count() > combo.maxVisibleItems()
                               ? style->pixelMetric(QStyle::PM_ScrollBarExtent)
                               : 0;
    const int text_margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
    return combo.width() - 2 * frame - scroll_bar - 2 * text_margin;
}
