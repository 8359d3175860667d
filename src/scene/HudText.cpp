#include "scene/HudText.h"

#include "framework/BoundedFile.h"
#include "framework/Platform.h"

#include <GL/glew.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace {

// A font file larger than this is not read: the DejaVu faces are well under a megabyte.
constexpr std::size_t kMaxFontBytes = std::size_t{16} << 20;

const ImU32 kWhite = IM_COL32(255, 255, 255, 255);
const ImU32 kGold = IM_COL32(255, 215, 90, 255);
const ImU32 kUrgentRed = IM_COL32(255, 70, 50, 255);

ImU32 withAlpha(ImU32 colour, float alpha) {
    const ImU32 a = static_cast<ImU32>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
    return (colour & ~IM_COL32_A_MASK) | (a << IM_COL32_A_SHIFT);
}

// One line: its dark backing (square: rounded corners cost a software renderer more than the text's
// letters), then the text, horizontally centred on `centreX` with its top at `top`.
// Returns the height it took (pixels).
float drawLine(ImDrawList& list, ImFont* font, float size, float centreX, float top, const std::string& text,
               ImU32 colour, float alpha) {
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str());
    const float padX = size * 0.35f;
    const float padY = size * 0.12f;
    const ImVec2 at(std::floor(centreX - extent.x * 0.5f), std::floor(top));
    list.AddRectFilled(ImVec2(at.x - padX, at.y - padY),
                       ImVec2(at.x + extent.x + padX, at.y + extent.y + padY),
                       IM_COL32(0, 0, 0, static_cast<int>(170.0f * std::clamp(alpha, 0.0f, 1.0f))));
    list.AddText(font, size, at, withAlpha(colour, alpha), text.c_str());
    return extent.y + 2.0f * padY + size * 0.15f;
}

bool startsLikeTrueType(const std::string& data) {
    if (data.size() < 12)
        return false;
    const std::string tag = data.substr(0, 4);
    return tag == std::string("\0\1\0\0", 4) || tag == "true" || tag == "OTTO";
}

} // namespace

HudTextSizes hudTextSizes(int height, float textScale) {
    const float body = std::max(16.0f, std::round(static_cast<float>(height) * 30.0f / 1080.0f * textScale));
    return {body, std::round(body * 1.5f)};
}

std::vector<std::string> wrapHudText(const ImFont& font, float size, const std::string& text, float width) {
    std::vector<std::string> lines;
    const char* const textEnd = text.c_str() + text.size();
    for (const char* line = text.c_str(); line < textEnd;) {
        const char* end = font.CalcWordWrapPositionA(size / font.FontSize, line, textEnd, width);
        if (end == line)
            ++end; // a letter wider than the width still moves on
        lines.emplace_back(line, end);
        for (line = end; *line == ' ';)
            ++line;
    }
    return lines;
}

std::string findHudFont() {
    static const char* const candidates[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    for (const char* candidate : candidates) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(candidate, error))
            continue;
        const auto bytes = std::filesystem::file_size(candidate, error);
        if (!error && bytes >= 1024 && bytes <= kMaxFontBytes)
            return candidate;
    }
    return "";
}

HudText::HudText(const std::string& fontPath, float textScale, std::ostream& log)
    : fontPath(fontPath), textScale(textScale), log(log) {
    std::string data;
    if (fontPath.empty()) {
        log << "No font for the text over the game (fonts-dejavu-core): the game shows its pictures only."
            << std::endl;
        return;
    }
    if (BoundedFile::read(fontPath, kMaxFontBytes, data) != BoundedFile::Result::Read ||
        !startsLikeTrueType(data)) {
        log << "ERROR: Failed to load the font '" << fontPath << "': the game shows its pictures only."
            << std::endl;
        return;
    }
    fontData = std::move(data);
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing of ImGui's is saved beside the game
    io.LogFilename = nullptr;
    ImGui_ImplOpenGL3_Init(platform::imguiGlslVersion());
    ImGui::SetCurrentContext(previous);
}

HudText::~HudText() {
    if (!context)
        return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context);
    ImGui::SetCurrentContext(previous == context ? nullptr : previous);
}

// Rasterises the two sizes for a window `height` pixels high into a new atlas and texture.
bool HudText::buildFonts(int height) {
    ImGuiIO& io = ImGui::GetIO();
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    io.Fonts->Clear();
    sizes = hudTextSizes(height, textScale);
    ImFontConfig config;
    config.FontDataOwnedByAtlas = false;
    config.OversampleH = 2;
    config.OversampleV = 1;
    config.PixelSnapH = true;
    // Latin-1 and the minus sign (U+2212) of the splits against the best run.
    static const ImWchar kGlyphs[] = {0x0020, 0x00FF, 0x2212, 0x2212, 0};
    config.GlyphRanges = kGlyphs;
    void* data = const_cast<char*>(fontData.data());
    const int bytes = static_cast<int>(fontData.size());
    const bool added = io.Fonts->AddFontFromMemoryTTF(data, bytes, sizes.body, &config) &&
                       io.Fonts->AddFontFromMemoryTTF(data, bytes, sizes.clock, &config);
    if (!added || !io.Fonts->Build()) {
        log << "ERROR: Failed to read the font '" << fontPath << "': the game shows its pictures only."
            << std::endl;
        io.Fonts->Clear();
        fontData.clear();
        return false;
    }
    // The texture upload sets the row length; the game's own uploads expect theirs kept.
    GLint rowLength = 0;
    glGetIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength);
    ImGui_ImplOpenGL3_CreateFontsTexture();
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    fontHeight = height;
    return true;
}

void HudText::draw(const HudFrame& frame, int width, int height) {
    if (!ready() || width <= 0 || height <= 0)
        return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context);
    if (height != fontHeight && !buildFonts(height)) {
        ImGui::SetCurrentContext(previous);
        return;
    }
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    io.DeltaTime = 1.0f / 60.0f; // nothing animates in ImGui itself
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();

    ImDrawList& list = *ImGui::GetForegroundDrawList();
    ImFont* body = io.Fonts->Fonts[0];
    ImFont* big = io.Fonts->Fonts[1];
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float margin = std::round(sizes.body * 0.5f);

    // The view is dimmed under all the text: the clock stands legible while paused.
    if (frame.menu && frame.menu->dim)
        list.AddRectFilled(ImVec2(0.0f, 0.0f), ImVec2(w, h), IM_COL32(0, 0, 0, 150));
    if (!frame.clock.empty()) {
        const float pulse = frame.clockUrgent ? std::clamp(frame.clockPulse, 0.0f, 1.0f) : 0.0f;
        drawLine(list, big, sizes.clock * (1.0f + 0.2f * pulse), w * 0.5f, margin, frame.clock,
                 frame.clockUrgent ? kUrgentRed : kWhite, frame.clockUrgent ? 0.7f + 0.3f * pulse : 1.0f);
    }
    if (!frame.fps.empty()) {
        const ImVec2 extent = body->CalcTextSizeA(sizes.body, FLT_MAX, 0.0f, frame.fps.c_str());
        drawLine(list, body, sizes.body, margin + extent.x * 0.5f, margin, frame.fps, kWhite, 1.0f);
    }
    if (!frame.banner.empty()) {
        const ImVec2 extent = big->CalcTextSizeA(sizes.clock, FLT_MAX, 0.0f, frame.banner.c_str());
        // Top left, below the frame rate: the top right is the key icon's.
        const float top = frame.fps.empty() ? margin : margin + sizes.body * 1.6f;
        drawLine(list, big, sizes.clock, margin + sizes.clock * 0.35f + extent.x * 0.5f, top, frame.banner,
                 kGold, 1.0f);
    }

    // The end screen's lines sit below the end picture's title and subtitle (which end at about 0.68
    // of the height), the hint and the messages in the lower third below them, the captions at the
    // bottom.
    float y = h * 0.72f;
    for (std::size_t i = 0; i < frame.endLines.size(); ++i)
        y += drawLine(list, i == 0 ? big : body, i == 0 ? sizes.clock : sizes.body, w * 0.5f, y,
                      frame.endLines[i], frame.endLines[i] == "NEW BEST TIME!" ? kGold : kWhite, 1.0f);
    y = std::max(y, h * 0.62f);
    if (!frame.hint.empty())
        y += drawLine(list, body, sizes.body, w * 0.5f, y, frame.hint, kGold, 1.0f);
    y = std::max(y, h * 0.69f);
    // A long message (a path in a save's failure) is wrapped to the window, its lines together.
    const float messageWidth = std::max(w - 2.0f * margin - sizes.body * 0.7f, sizes.body * 4.0f);
    for (const HudLine& message : frame.messages)
        for (const std::string& line : wrapHudText(*body, sizes.body, message.text, messageWidth))
            y += drawLine(list, body, sizes.body, w * 0.5f, y, line, kWhite, message.alpha);
    const float captionStep = sizes.body * 1.6f;
    float captionTop = h - margin - captionStep * static_cast<float>(frame.captions.size());
    captionTop = std::max(captionTop, y);
    for (const HudLine& line : frame.captions)
        captionTop += drawLine(list, body, sizes.body, w * 0.5f, captionTop, line.text, kWhite, line.alpha);

    if (frame.menu)
        drawMenu(*frame.menu);

    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    ImGui::SetCurrentContext(previous);
}

void HudText::setTextScale(float scale) {
    if (scale == textScale)
        return;
    textScale = scale;
    fontHeight = 0; // rasterised again at the next draw
}

// The menu in the ImGui frame under way: the panel, the rows (the selected one lit), the
// heading and the notice. Its text is scaled from the body font, which is rasterised at least as
// large as any menu's text.
void HudText::drawMenu(const HudMenu& menu) {
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
    const float size = menu.textSize;
    const auto corner = [](float x, float y) { return ImVec2(x, y); };
    if (menu.panel.right > menu.panel.left)
        list.AddRectFilled(corner(menu.panel.left, menu.panel.top),
                           corner(menu.panel.right, menu.panel.bottom), IM_COL32(10, 12, 20, 235));
    const auto centred = [&](const HudRect& area, const std::string& text, ImU32 colour) {
        if (text.empty())
            return;
        const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str());
        const float x = std::floor((area.left + area.right - extent.x) * 0.5f);
        const float y = std::floor((area.top + area.bottom - extent.y) * 0.5f);
        list.AddText(font, size, ImVec2(x, y), colour, text.c_str());
    };
    centred(menu.titleArea, menu.title, kGold);
    for (const HudMenuRow& row : menu.rows) {
        const HudRect& a = row.area;
        // A lit row is blue-grey, an unlit one dark: neither is mistaken for text.
        list.AddRectFilled(corner(a.left, a.top), corner(a.right, a.bottom),
                           row.selected ? IM_COL32(60, 95, 150, 235) : IM_COL32(28, 30, 40, 200));
        const float inset = std::round(size * 0.5f);
        const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, "Ag");
        const float y = std::floor((a.top + a.bottom - extent.y) * 0.5f);
        if (row.value.empty()) {
            centred(a, row.label, kWhite);
        } else {
            list.AddText(font, size, ImVec2(a.left + inset, y), kWhite, row.label.c_str());
            const ImVec2 valueExtent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, row.value.c_str());
            list.AddText(font, size, ImVec2(std::floor(a.right - inset - valueExtent.x), y), kWhite,
                         row.value.c_str());
        }
        if (row.slider >= 0.0f) {
            const HudRect& b = row.bar;
            const float filled = b.left + (b.right - b.left) * std::clamp(row.slider, 0.0f, 1.0f);
            list.AddRectFilled(corner(b.left, b.top), corner(b.right, b.bottom), IM_COL32(70, 75, 90, 255));
            list.AddRectFilled(corner(b.left, b.top), corner(filled, b.bottom), IM_COL32(90, 150, 220, 255));
        }
    }
    // The notice may be long (a path in a save's failure): wrapped at the panel's width, line under
    // line from the notice's place down, each on a backing of its own.
    const HudRect& area = menu.noticeArea;
    const float wrapWidth = std::max(area.right - area.left, size * 4.0f);
    const float lineHeight = area.bottom - area.top;
    float top = area.top;
    for (const std::string& text : wrapHudText(*font, size, menu.notice, wrapWidth)) {
        const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str());
        const float pad = std::round(size * 0.3f);
        const float x = std::floor((area.left + area.right - extent.x) * 0.5f);
        list.AddRectFilled(corner(x - pad, top), corner(x + extent.x + pad, top + lineHeight),
                           IM_COL32(0, 0, 0, 200));
        centred(HudRect{area.left, top, area.right, top + lineHeight}, text, kGold);
        top += lineHeight;
    }
}
