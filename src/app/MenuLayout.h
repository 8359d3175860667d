#pragma once

#include "app/MenuModel.h"

#include <vector>

// A rectangle in window pixels, x to the right and y downwards from the top left corner.
struct MenuRect {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    bool contains(double x, double y) const { return x >= left && x < right && y >= top && y < bottom; }
    float width() const { return right - left; }
    float height() const { return bottom - top; }
};

// Where a menu page's parts lie in a window of `width` x `height` pixels, for drawing and for the
// mouse alike. The pause menu and the options screen are one column in a panel centred in the window,
// the heading above the rows and the notice below; their text is the game's text size for the window
// (hudTextSizes), made smaller when the rows would not fit the height. The end screen's two buttons
// stand side by side at the bottom, under the end lines. Pure arithmetic: no window needed.
class MenuLayout {
  public:
    MenuLayout(MenuModel::Page page, int rowCount, int width, int height, float textScale);

    float textSize() const { return text; } // pixels
    const MenuRect& panel() const { return panelRect; }
    const MenuRect& title() const { return titleRect; }
    const MenuRect& notice() const { return noticeRect; }
    const std::vector<MenuRect>& rows() const { return rowRects; }
    // The bar of a slider row (a part of the row between its label and its value).
    MenuRect bar(int row) const;

    // The row under (x, y) in window pixels; -1 for none.
    int rowAt(double x, double y) const;
    // Where `x` lies across `row`'s bar, 0 to 1; -1 when (x, y) is not on the bar.
    float barFraction(int row, double x, double y) const;

  private:
    float text = 0.0f;
    MenuRect panelRect;
    MenuRect titleRect;
    MenuRect noticeRect;
    std::vector<MenuRect> rowRects;
};
