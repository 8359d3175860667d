#include "app/MenuLayout.h"

#include "scene/HudText.h"

#include <algorithm>
#include <cmath>

namespace {

// A row is 1.5 text heights tall with a fifth of a text height between rows.
constexpr float kRowHeight = 1.5f;
constexpr float kRowStep = 1.7f;
// Menus below this text size would not be legible; a window that small gets rows running off it.
constexpr float kSmallestText = 10.0f;

} // namespace

MenuLayout::MenuLayout(MenuModel::Page page, int rowCount, int width, int height, float textScale) {
    const float w = static_cast<float>(std::max(width, 1));
    const float h = static_cast<float>(std::max(height, 1));
    const float body = hudTextSizes(height, textScale).body;
    const float count = static_cast<float>(std::max(rowCount, 0));

    if (page == MenuModel::Page::End) {
        // Below the end lines and the game's messages, above the bottom margin.
        text = body;
        const float buttonWidth = std::min(text * 8.0f, w * 0.45f);
        const float buttonHeight = text * kRowHeight;
        const float gap = text;
        const float total = count * buttonWidth + std::max(count - 1.0f, 0.0f) * gap;
        const float top = std::round(h - std::round(body * 0.5f) - buttonHeight);
        float left = std::round((w - total) * 0.5f);
        for (int i = 0; i < rowCount; ++i) {
            rowRects.push_back(MenuRect{left, top, left + buttonWidth, top + buttonHeight});
            left += buttonWidth + gap;
        }
        panelRect = MenuRect{rowRects.empty() ? 0.0f : rowRects.front().left, top,
                             rowRects.empty() ? 0.0f : rowRects.back().right, top + buttonHeight};
        return;
    }

    // The heading, the rows and the notice: rowCount + 3 steps, within 96 % of the height (Options'
    // eighteen rows keep the text at 20 px in a window 768 px high).
    const float steps = count + 3.0f;
    text = std::max(kSmallestText, std::min(body, std::floor(h * 0.96f / (steps * kRowStep))));
    const float step = std::round(text * kRowStep);
    const float panelWidth = std::min(w * 0.94f, std::max(text * 24.0f, w * 0.5f));
    const float panelHeight = steps * step;
    const float left = std::round((w - panelWidth) * 0.5f);
    const float top = std::max(0.0f, std::round((h - panelHeight) * 0.5f));
    panelRect = MenuRect{left, top, left + panelWidth, top + panelHeight};
    const float pad = std::round(text * 0.6f);
    const float rowHeight = std::round(text * kRowHeight);
    titleRect = MenuRect{left + pad, top + (step - rowHeight) * 0.5f, left + panelWidth - pad,
                         top + (step - rowHeight) * 0.5f + rowHeight};
    float y = top + step;
    for (int i = 0; i < rowCount; ++i) {
        rowRects.push_back(MenuRect{left + pad, y, left + panelWidth - pad, y + rowHeight});
        y += step;
    }
    noticeRect = MenuRect{left + pad, y + (step - rowHeight) * 0.5f, left + panelWidth - pad,
                          y + (step - rowHeight) * 0.5f + rowHeight};
}

MenuRect MenuLayout::bar(int row) const {
    if (row < 0 || row >= static_cast<int>(rowRects.size()))
        return MenuRect{};
    const MenuRect& r = rowRects[static_cast<std::size_t>(row)];
    const float third = r.height() / 3.0f;
    return MenuRect{std::round(r.left + r.width() * 0.5f), std::round(r.top + third),
                    std::round(r.left + r.width() * 0.78f), std::round(r.bottom - third)};
}

int MenuLayout::rowAt(double x, double y) const {
    for (std::size_t i = 0; i < rowRects.size(); ++i)
        if (rowRects[i].contains(x, y))
            return static_cast<int>(i);
    return -1;
}

float MenuLayout::barFraction(int row, double x, double y) const {
    if (row < 0 || row >= static_cast<int>(rowRects.size()))
        return -1.0f;
    // The whole height of the row counts, and a little beyond the bar's ends: a click at the very end
    // sets 0 or 100 %.
    const MenuRect b = bar(row);
    const MenuRect& r = rowRects[static_cast<std::size_t>(row)];
    const float slack = r.height() * 0.5f;
    if (y < r.top || y >= r.bottom || x < b.left - slack || x > b.right + slack)
        return -1.0f;
    return std::clamp(static_cast<float>((x - b.left) / b.width()), 0.0f, 1.0f);
}
