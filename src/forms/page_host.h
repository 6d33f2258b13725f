#pragma once

// The pages of a tab control are children of the host window, not of the tab strip: they lie over
// the strip's display area (the part below the tabs) and only the selected one is visible.

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <initializer_list>
#include <span>

class Tab_Strip;

// The display area in the coordinates of the strip's parent; empty when the strip is no taller
// than its tabs.
QRect Tab_Display_Area(const Tab_Strip& tabs);

// Moves and sizes every page to the display area and stacks the pages over the strip and under
// the host's other controls: a strip that grows with its window reaches under the buttons beside
// it, and they stay on top. A page that is gone is skipped.
void Fit_Pages(Tab_Strip& tabs, std::span<const QPointer<QWidget>> pages);

// Shows the page of the selected item and hides the others; out of range hides them all.
void Show_Selected_Page(std::span<const QPointer<QWidget>> pages, int selected);

// A host's opening of its pages: one tab item per page with its caption, the first selected,
// fitted and shown, the strip focused.
void Open_Pages(Tab_Strip& tabs, std::span<const QPointer<QWidget>> pages,
                std::initializer_list<QString> captions);
