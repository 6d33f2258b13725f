/*
 * Places a tab strip's pages over the area below its tabs and keeps one visible, working on the
 * caller's list, in which a page may already be gone.
 */
#include "forms/page_host.h"

#include "forms/tab_strip.h"

namespace {
// The border the platform's tab control keeps around its display area.
constexpr int Display_Margin = 2;
} // namespace

QRect Tab_Display_Area(const Tab_Strip& tabs) {
    const QRect strip = tabs.geometry();
    const int tab_height = tabs.count() > 0 ? tabs.tabRect(0).bottom() + 1 : 0;
    // A strip at 10,10 of 200 by 100 with tabs 20 high gives 12,32 and 196 by 76.
    const QRect area = strip.adjusted(Display_Margin, tab_height + Display_Margin, -Display_Margin,
                                      -Display_Margin);
    return area.isValid() ? area : QRect();
}

void Fit_Pages(Tab_Strip& tabs, std::span<const QPointer<QWidget>> pages) {
    const QRect area = Tab_Display_Area(tabs);
    for (const QPointer<QWidget>& page : pages) {
        if (!page)
            continue;
        page->setGeometry(area);
        page->lower();
    }
    // Lowered last, so that it ends up beneath the pages.
    tabs.lower();
}

void Show_Selected_Page(std::span<const QPointer<QWidget>> pages, int selected) {
    for (int index = 0; index < static_cast<int>(pages.size()); ++index) {
        if (pages[index])
            pages[index]->setVisible(index == selected);
    }
}

void Open_Pages(Tab_Strip& tabs, std::span<const QPointer<QWidget>> pages,
                std::initializer_list<QString> captions) {
    for (const QString& caption : captions)
        tabs.addTab(caption);
    tabs.setCurrentIndex(0);
    // After the tabs are added, since their height decides where the area begins.
    Fit_Pages(tabs, pages);
    Show_Selected_Page(pages, 0);
    tabs.setFocus();
}
