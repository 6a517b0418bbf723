#include "platform/render/rich_text_layout.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/base/text_util.h"
#include "platform/base/utf8.h"
#include "platform/engine/ui/text.h"

namespace pev::render {

namespace {

struct Char {
    char32_t cp;
    float size;
    engine::Color color;
    FontStyle style;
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

FontStyle StyleOf(int bold, int italic) {
    if (bold > 0 && italic > 0) return FontStyle::BoldItalic;
    if (bold > 0) return FontStyle::Bold;
    return italic > 0 ? FontStyle::Italic : FontStyle::Regular;
}

std::vector<Char> Parse(const engine::Text& text) {
    std::vector<Char> out;
    std::vector<engine::Color> colors{engine::Color::white()};
    std::vector<float> sizes{text.fontSize()};
    int bold = 0, italic = 0;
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
                    } else if (body == "b") {
                        ++bold;
                    } else if (body == "/b") {
                        bold = std::max(0, bold - 1);
                    } else if (body == "i") {
                        ++italic;
                    } else if (body == "/i") {
                        italic = std::max(0, italic - 1);
                    }
                    pos = close + 1;
                    continue;
                }
            }
        }
        const auto cp = utf8::DecodeNext(s, pos);
        if (!cp) ++pos;
        out.push_back({cp.value_or(utf8::kReplacementCharacter), sizes.back(), colors.back(),
                       StyleOf(bold, italic)});
    }
    return out;
}

// Ideographs, kana and their punctuation: text written without spaces between words.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x3000 && c <= 0x30FF) ||
           (c >= 0x31C0 && c <= 0x31FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing marks, small kana and the long-vowel sign never start a line; opening marks never
// end one.
bool NoBreakBefore(char32_t c) {
    static constexpr std::u32string_view kSet =
        U"、。，．：；！？）」』】〕〉》〙〗〟ー々ゝゞぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮ"
        U"ヵヶ・…"
        U"\uFF09\uFF0C\uFF0E\uFF01\uFF1F\uFF1A\uFF1B\uFF3D\uFF5D\uFF60)]},.!?:;%";
    return kSet.find(c) != std::u32string_view::npos;
}
bool NoBreakAfter(char32_t c) {
    static constexpr std::u32string_view kSet = U"（「『【〔〈《〘〖〝\uFF08\uFF3B\uFF5B\uFF5F([{";
    return kSet.find(c) != std::u32string_view::npos;
}

int RunKeyOf(float size) {
    return std::bit_cast<int>(size);
}

}  // namespace

bool RichTextLayout::CanBreakBetween(char32_t before, char32_t after) {
    return (IsCjk(before) || IsCjk(after)) && !NoBreakBefore(after) && !NoBreakAfter(before) &&
           before != U' ' && after != U' ';
}

std::vector<RichTextLayout::PlacedGlyph> RichTextLayout::Layout(FontAtlas& font, TextShaper& shaper,
                                                                const engine::Text& text,
                                                                float width, float height) {
    std::vector<PlacedGlyph> out;
    const std::vector<Char> chars = Parse(text);
    const float bake = static_cast<float>(FontAtlas::kBakeSize);
    const float spacing = text.characterSpacing() / 100.0f;
    auto shaperChars = [&](std::size_t b, std::size_t e) {
        std::vector<TextShaper::Char> sc;
        sc.reserve(e - b);
        for (std::size_t i = b; i < e; ++i)
            sc.push_back({chars[i].cp, chars[i].style, RunKeyOf(chars[i].size)});
        return sc;
    };

    struct Line {
        std::size_t begin, end;
        bool rtl;
        float size;
    };
    std::vector<Line> lines;
    const bool wrap = text.enableWordWrapping() && width > 0;
    std::size_t paraBegin = 0;
    while (paraBegin <= chars.size()) {
        std::size_t paraEnd = paraBegin;
        while (paraEnd < chars.size() && chars[paraEnd].cp != U'\n') ++paraEnd;
        std::u32string cps;
        for (std::size_t i = paraBegin; i < paraEnd; ++i) cps.push_back(chars[i].cp);
        const bool rtl = TextShaper::IsRightToLeft(cps);
        // Advances per character in logical order, from the paragraph shaped whole.
        std::vector<float> adv(paraEnd - paraBegin, 0.0f);
        if (wrap) {
            const auto sc = shaperChars(paraBegin, paraEnd);
            for (const auto& g : shaper.Shape(sc, rtl))
                adv[g.cluster] += g.advance * chars[paraBegin + g.cluster].size / bake;
            for (std::size_t i = 0; i < adv.size(); ++i)
                adv[i] += spacing * chars[paraBegin + i].size;
        }
        // Greedy over break opportunities: after a space (dropped at the line's end) and
        // between CJK characters; inside a word only when nothing else fits.
        std::size_t begin = paraBegin, lastBreak = std::string::npos, nextAfterBreak = 0;
        float w = 0;
        for (std::size_t i = paraBegin; wrap && i < paraEnd;) {
            if (i > begin && CanBreakBetween(chars[i - 1].cp, chars[i].cp)) {
                lastBreak = i;
                nextAfterBreak = i;
            }
            const float a = adv[i - paraBegin];
            if (w + a > width + 1e-3f && i > begin && chars[i].cp != U' ') {
                const std::size_t end = lastBreak != std::string::npos ? lastBreak : i;
                const std::size_t next = lastBreak != std::string::npos ? nextAfterBreak : i;
                lines.push_back({begin, end, rtl, 0});
                begin = i = next;
                lastBreak = std::string::npos;
                w = 0;
                continue;
            }
            if (chars[i].cp == U' ' && i > begin) {
                lastBreak = i;
                nextAfterBreak = i + 1;
            }
            w += a;
            ++i;
        }
        lines.push_back({begin, paraEnd, rtl, 0});
        if (paraEnd >= chars.size()) break;
        paraBegin = paraEnd + 1;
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
        pen -= lineH;
        if (l.begin >= l.end) continue;
        const auto sc = shaperChars(l.begin, l.end);
        const auto glyphs = shaper.Shape(sc, l.rtl);
        float lineWidth = 0;
        for (std::size_t gi = 0; gi < glyphs.size(); ++gi) {
            const Char& c = chars[l.begin + glyphs[gi].cluster];
            lineWidth += glyphs[gi].advance * c.size / bake;
            if (gi + 1 == glyphs.size() || glyphs[gi + 1].cluster != glyphs[gi].cluster)
                lineWidth += spacing * c.size;
        }
        float x = col == 0 ? 0 : col == 1 ? (width - lineWidth) * 0.5f : width - lineWidth;
        for (std::size_t gi = 0; gi < glyphs.size(); ++gi) {
            const auto& sg = glyphs[gi];
            const Char& c = chars[l.begin + sg.cluster];
            const float k = c.size / bake;
            const auto& g = font.GetGlyph(sg.face, sg.glyph);
            if (g.x1 > g.x0) {
                const float gx = x + sg.xOffset * k, gy = baseline + sg.yOffset * k;
                out.push_back({gx + g.x0 * k, gy + g.y0 * k, gx + g.x1 * k, gy + g.y1 * k, g.u0,
                               g.v0, g.u1, g.v1, c.color, g.page});
            }
            x += sg.advance * k;
            if (gi + 1 == glyphs.size() || glyphs[gi + 1].cluster != sg.cluster)
                x += spacing * c.size;
        }
    }
    return out;
}

}  // namespace pev::render
