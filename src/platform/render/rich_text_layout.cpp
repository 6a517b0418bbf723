#include "platform/render/rich_text_layout.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/base/text_util.h"
#include "platform/base/utf8.h"
#include "platform/engine/ui/text.h"

namespace pev::render {

namespace {

struct Char {
    char32_t cp;
    float size;
    engine::Color color;
};

std::optional<engine::Color> ParseColor(std::string v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    static const std::pair<const char*, engine::Color> named[] = {
        {"red", {1, 0, 0, 1}},      {"green", {0, 0.5f, 0, 1}}, {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},    {"black", {0, 0, 0, 1}},    {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}}};
    for (const auto& [n, c] : named)
        if (v == n) return c;
    if (v.empty() || v[0] != '#') return std::nullopt;
    std::string hex = v.substr(1);
    if (hex.size() == 3 || hex.size() == 4) {
        std::string wide;
        for (char ch : hex) wide += std::string(2, ch);
        hex = wide;
    }
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    char* end = nullptr;
    const unsigned long n = std::strtoul(hex.c_str(), &end, 16);
    if (*end) return std::nullopt;
    const unsigned long rgba = hex.size() == 6 ? (n << 8) | 0xFF : n;
    return engine::Color(((rgba >> 24) & 0xFF) / 255.0f, ((rgba >> 16) & 0xFF) / 255.0f,
                         ((rgba >> 8) & 0xFF) / 255.0f, (rgba & 0xFF) / 255.0f);
}

std::vector<Char> Parse(const engine::Text& text) {
    std::vector<Char> out;
    std::vector<engine::Color> colors{engine::Color::white()};
    std::vector<float> sizes{text.fontSize()};
    const std::string& s = text.text();
    std::size_t pos = 0;
    while (pos < s.size()) {
        if (text.richText() && s[pos] == '<') {
            const std::size_t close = s.find('>', pos);
            if (close != std::string::npos) {
                const std::string tag = s.substr(pos, close - pos + 1);
                if (text::StripRichTextTags(tag).empty()) {
                    const std::string body = tag.substr(1, tag.size() - 2);
                    if (body.rfind("color=", 0) == 0) {
                        colors.push_back(ParseColor(body.substr(6)).value_or(colors.back()));
                    } else if (body.rfind('#', 0) == 0) {
                        colors.push_back(ParseColor(body).value_or(colors.back()));
                    } else if (body == "/color" && colors.size() > 1) {
                        colors.pop_back();
                    } else if (body.rfind("size=", 0) == 0) {
                        std::string v = body.substr(5);
                        float sz = std::strtof(v.c_str(), nullptr);
                        if (!v.empty() && v.back() == '%') sz = text.fontSize() * sz / 100.0f;
                        sizes.push_back(sz > 0 ? sz : sizes.back());
                    } else if (body == "/size" && sizes.size() > 1) {
                        sizes.pop_back();
                    }
                    pos = close + 1;
                    continue;
                }
            }
        }
        const auto cp = utf8::DecodeNext(s, pos);
        if (!cp) ++pos;
        out.push_back({cp.value_or(U'?'), sizes.back(), colors.back()});
    }
    return out;
}

}  // namespace

std::vector<RichTextLayout::PlacedGlyph> RichTextLayout::Layout(const FontAtlas& font,
                                                                const engine::Text& text,
                                                                float width, float height) {
    std::vector<PlacedGlyph> out;
    const std::vector<Char> chars = Parse(text);
    const float bake = static_cast<float>(FontAtlas::kBakeSize);
    const float spacing = text.characterSpacing() / 100.0f;
    auto advance = [&](std::size_t i) {
        const Char& c = chars[i];
        float a = font.GetGlyph(c.cp).advance;
        if (i + 1 < chars.size() && chars[i + 1].cp != U'\n')
            a += font.Kerning(c.cp, chars[i + 1].cp);
        return a * c.size / bake + spacing * c.size;
    };
    // Lines as index ranges, greedy over words.
    struct Line {
        std::size_t begin, end;
        float width, size;
    };
    std::vector<Line> lines;
    const bool wrap = text.enableWordWrapping() && width > 0;
    std::size_t begin = 0;
    while (begin <= chars.size()) {
        std::size_t i = begin, lastSpace = std::string::npos;
        float w = 0, wAtSpace = 0;
        while (i < chars.size() && chars[i].cp != U'\n') {
            const float a = advance(i);
            if (wrap && w + a > width + 1e-3f && i > begin) {
                if (lastSpace != std::string::npos) {
                    lines.push_back({begin, lastSpace, wAtSpace, 0});
                    i = lastSpace + 1;
                } else {
                    lines.push_back({begin, i, w, 0});
                }
                begin = i;
                lastSpace = std::string::npos;
                w = 0;
                continue;
            }
            if (chars[i].cp == U' ') {
                lastSpace = i;
                wAtSpace = w;
            }
            w += a;
            ++i;
        }
        lines.push_back({begin, i, w, 0});
        if (i >= chars.size()) break;
        begin = i + 1;
    }
    float total = 0;
    for (Line& l : lines) {
        l.size = text.fontSize();
        for (std::size_t i = l.begin; i < l.end; ++i) l.size = std::max(l.size, chars[i].size);
        total += l.size * (font.lineHeight() / bake + text.lineSpacing() / 100.0f);
    }
    const int anchor = static_cast<int>(text.alignment());
    const int col = anchor % 3, row = anchor / 3;  // upper, middle, lower rows
    float top = height;
    if (row == 1) top = height - (height - total) * 0.5f;
    if (row == 2) top = total;
    float pen = top;
    for (const Line& l : lines) {
        const float lineH = l.size * (font.lineHeight() / bake + text.lineSpacing() / 100.0f);
        const float baseline = pen - l.size * font.ascent() / bake;
        float x = col == 0 ? 0 : col == 1 ? (width - l.width) * 0.5f : width - l.width;
        for (std::size_t i = l.begin; i < l.end; ++i) {
            const Char& c = chars[i];
            const auto& g = font.GetGlyph(c.cp);
            const float k = c.size / bake;
            if (c.cp != U' ')
                out.push_back({x + g.x0 * k, baseline + g.y0 * k, x + g.x1 * k, baseline + g.y1 * k,
                               g.u0, g.v0, g.u1, g.v1, c.color});
            x += advance(i);
        }
        pen -= lineH;
    }
    return out;
}

}  // namespace pev::render
