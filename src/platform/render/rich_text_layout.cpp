/*
 * Turns a text with markup into lines of shaped glyphs placed in a rectangle, or only into their
 * measured size. Markup is first flattened into one record per character; these are split into
 * lines by their advances, cut to the height, shortened for an ellipsis, then aligned and turned
 * into quads. Placing and measuring share Build, so they break lines alike for the same font size,
 * width and wrapping. Lines hold index ranges into the character list, and a glyph's cluster
 * counts from its line's start, which is how a glyph finds its size and colour. Y runs up, with
 * the rectangle's bottom at 0.
 */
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

// One character left after the markup is removed, with the size, colour and style in force at that
// point.
struct Char {
    char32_t cp;
    float size;
    engine::Color color;
    FontStyle style;
};

// Accepts a colour name or # with 3, 4, 6 or 8 hex digits, optionally in double quotes. For
// anything else it returns nothing, and Parse keeps the current colour.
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
    // Short forms double each digit: "#f80" becomes "ff8800".
    if (hex.size() == 3 || hex.size() == 4) {
        std::string wide;
        for (char ch : hex) wide += std::string(2, ch);
        hex = wide;
    }
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    char* end = nullptr;
    const unsigned long n = std::strtoul(hex.c_str(), &end, 16);
    if (*end) return std::nullopt;
    // Six digits carry no alpha, so an opaque one is appended: 0xff8800 becomes 0xff8800ff.
    const unsigned long rgba = hex.size() == 6 ? (n << 8) | 0xFF : n;
    return engine::Color(((rgba >> 24) & 0xFF) / 255.0f, ((rgba >> 16) & 0xFF) / 255.0f,
                         ((rgba >> 8) & 0xFF) / 255.0f, (rgba & 0xFF) / 255.0f);
}

FontStyle StyleOf(int bold, int italic) {
    if (bold > 0 && italic > 0) return FontStyle::BoldItalic;
    if (bold > 0) return FontStyle::Bold;
    return italic > 0 ? FontStyle::Italic : FontStyle::Regular;
}

// Walks the string once, keeping a stack of colours and one of sizes. The bottom entry of each is
// the default and is never popped, so back() is valid even with stray closing tags.
std::vector<Char> Parse(const engine::Text& text, float baseSize) {
    std::vector<Char> out;
    std::vector<engine::Color> colors{engine::Color::white()};
    std::vector<float> sizes{baseSize};
    // Counters rather than flags, so tags nest: in "<b><b>x</b>y" the y is still bold.
    int bold = 0, italic = 0;
    const std::string& s = text.text();
    std::size_t pos = 0;
    while (pos < s.size()) {
        if (text.richText() && s[pos] == '<') {
            const std::size_t close = s.find('>', pos);
            if (close != std::string::npos) {
                const std::string tag = s.substr(pos, close - pos + 1);
                // A tag counts as markup only if StripRichTextTags removes it entirely. Otherwise
                // its "<" is shown as an ordinary character, and so is the text after it. A tag
                // that is removed but matches no branch below has no effect.
                if (text::StripRichTextTags(tag).empty()) {
                    const std::string body = tag.substr(1, tag.size() - 2);
                    if (body.rfind("color=", 0) == 0) {
                        // A value that cannot be read pushes the current colour again, so the
                        // matching closing tag still pops its own entry.
                        colors.push_back(ParseColor(body.substr(6)).value_or(colors.back()));
                    } else if (body.rfind('#', 0) == 0) {
                        colors.push_back(ParseColor(body).value_or(colors.back()));
                    } else if (body == "/color" && colors.size() > 1) {
                        colors.pop_back();
                    } else if (body.rfind("size=", 0) == 0) {
                        std::string v = body.substr(5);
                        float sz = std::strtof(v.c_str(), nullptr);
                        // Percentages are of the base size, not the enclosing one: at base 40,
                        // "<size=50%>" gives 20 even inside "<size=80>".
                        if (!v.empty() && v.back() == '%') sz = baseSize * sz / 100.0f;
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
        // An undecodable byte is stepped over and shown as the replacement character, so the loop
        // moves on.
        if (!cp) ++pos;
        out.push_back({cp.value_or(utf8::kReplacementCharacter), sizes.back(), colors.back(),
                       StyleOf(bold, italic)});
    }
    return out;
}

// The size's bit pattern serves as the key, so characters of different sizes get different run
// keys.
int RunKeyOf(float size) {
    return std::bit_cast<int>(size);
}

constexpr char32_t kEllipsis = U'\u2026';

struct Built {
    RichTextLayout::Placement placement;
    engine::TextMetrics::Result metrics;
};

// Lines of `chars` and, when `place`, their glyphs in a width x height rectangle.
Built Build(FontAtlas& font, TextShaper& shaper, const engine::Text& text, float baseSize,
            float width, float height, bool wrap, bool place) {
    Built built;
    const std::vector<Char> chars = Parse(text, baseSize);
    // One code point per entry of `chars`, so the begin and end of the placed lines index this
    // string too.
    for (const Char& c : chars) built.placement.shown.push_back(c.cp);
    const float bake = static_cast<float>(FontAtlas::kBakeSize);
    // Font measures become fractions of the font size, to be multiplied by each character's or
    // line's size. Character and line spacing are in hundredths of it: a character spacing of 5 at
    // size 40 adds 2 after each character.
    const float spacing = text.characterSpacing() / 100.0f;
    const float lineFactor = font.lineHeight() / bake + text.lineSpacing() / 100.0f;
    const float ascent = font.ascent() / bake, descent = (font.lineHeight() - font.ascent()) / bake;

    // A half-open range of `chars`, without the newline or the space it was broken at.
    // paragraphEnd marks a paragraph's last line, which justified text does not stretch.
    struct Line {
        std::size_t begin, end;
        bool rtl, paragraphEnd, ellipsis = false;
        float size = 0;
    };
    std::vector<Line> lines;
    // A width of zero or less means no limit.
    wrap = wrap && width > 0;
    auto shaperChars = [&](const Line& l) {
        std::vector<TextShaper::Char> sc;
        sc.reserve(l.end - l.begin + 1);
        for (std::size_t i = l.begin; i < l.end; ++i)
            sc.push_back({chars[i].cp, chars[i].style, RunKeyOf(chars[i].size)});
        // The ellipsis takes the style and size of the last character kept, or of the one at the
        // line's start when none is left.
        if (l.ellipsis) {
            const Char& last =
                chars[l.end > l.begin ? l.end - 1 : std::min(l.begin, chars.size() - 1)];
            sc.push_back({kEllipsis, last.style, RunKeyOf(last.size)});
        }
        return sc;
    };
    // The shaped line with each glyph's character, and its ink (left, right) from the pen's
    // start; advance-only lines (spaces) have their pen span as ink.
    struct Shaped {
        std::vector<TextShaper::Glyph> glyphs;
        float inkLeft = 0, inkRight = 0, advance = 0;
    };
    // The ellipsis has a cluster just past the line's end, so it falls back to the last character
    // kept and is drawn in that one's size and colour.
    auto charOf = [&](const Line& l, std::size_t cluster) -> const Char& {
        const std::size_t i = l.begin + cluster;
        return chars[i < l.end ? i : (l.end > l.begin ? l.end - 1 : l.begin)];
    };
    // Each drawn glyph of a shaped line with its character, scale and pen position; the pen
    // advances by the glyph, the character spacing and, after a space, `perSpace`. Returns the
    // pen's end.
    auto walk = [&](const Line& l, const std::vector<TextShaper::Glyph>& glyphs, float perSpace,
                    const auto& fn) {
        float x = 0;
        for (std::size_t gi = 0; gi < glyphs.size(); ++gi) {
            const auto& sg = glyphs[gi];
            const Char& c = charOf(l, sg.cluster);
            const float k = c.size / bake;
            fn(sg, c, k, font.GetGlyph(sg.face, sg.glyph), x);
            x += sg.advance * k;
            // One character can yield several glyphs. Spacing is added once, after the last glyph
            // of its cluster, so marks stay with their base.
            if (gi + 1 == glyphs.size() || glyphs[gi + 1].cluster != sg.cluster) {
                x += spacing * c.size;
                if (c.cp == U' ') x += perSpace;
            }
        }
        return x;
    };
    auto shape = [&](const Line& l) {
        Shaped out;
        if (l.end <= l.begin && !l.ellipsis) return out;
        out.glyphs = shaper.Shape(shaperChars(l), l.rtl);
        // The bounds start crossed, and only glyphs with an outline widen them.
        float lo = 1e30f, hi = -1e30f;
        out.advance = walk(l, out.glyphs, 0.0f,
                           [&](const TextShaper::Glyph& sg, const Char&, float k,
                               const FontAtlas::Glyph& g, float x) {
                               if (g.x1 <= g.x0) return;
                               lo = std::min(lo, x + (sg.xOffset + g.x0) * k);
                               hi = std::max(hi, x + (sg.xOffset + g.x1) * k);
                           });
        // Still crossed means nothing visible was found; such a line measures zero wide.
        if (hi < lo) lo = 0, hi = 0;
        out.inkLeft = lo;
        out.inkRight = hi;
        return out;
    };

    std::size_t paraBegin = 0;
    // The <= lets an empty paragraph produce a line: empty text gives one line, and "a" followed
    // by a newline gives two.
    while (paraBegin <= chars.size()) {
        std::size_t paraEnd = paraBegin;
        while (paraEnd < chars.size() && chars[paraEnd].cp != U'\n') ++paraEnd;
        std::u32string cps;
        for (std::size_t i = paraBegin; i < paraEnd; ++i) cps.push_back(chars[i].cp);
        const bool rtl = TextShaper::IsRightToLeft(cps);
        // Advances per character in logical order, from the paragraph shaped whole.
        std::vector<float> adv(paraEnd - paraBegin, 0.0f);
        if (wrap && paraEnd > paraBegin) {
            const Line whole{paraBegin, paraEnd, rtl, true};
            // Each glyph's advance is added to the character its cluster names, so for a ligature
            // one character carries the whole width and the others stay at 0.
            for (const auto& g : shaper.Shape(shaperChars(whole), rtl))
                adv[g.cluster] += g.advance * chars[paraBegin + g.cluster].size / bake;
            for (std::size_t i = 0; i < adv.size(); ++i)
                adv[i] += spacing * chars[paraBegin + i].size;
        }
        // Greedy over break opportunities: after a space (dropped at the line's end) and
        // between CJK characters. A word wider than the line runs on to its end.
        std::size_t begin = paraBegin, lastBreak = std::string::npos, nextAfterBreak = 0;
        float w = 0;
        for (std::size_t i = paraBegin; wrap && i < paraEnd;) {
            if (i > begin && RichTextLayout::CanBreakBetween(chars[i - 1].cp, chars[i].cp)) {
                lastBreak = i;
                nextAfterBreak = i;
            }
            const float a = adv[i - paraBegin];
            // A space never overflows the line, since it would be dropped there. With width 100
            // and 20 per character, "aaa bbb" reaches 100 at the first b and 120 at the second, so
            // the line becomes [0, 3) and the next one starts at 4.
            if (w + a > width + 1e-3f && i > begin && chars[i].cp != U' ' &&
                lastBreak != std::string::npos) {
                lines.push_back({begin, lastBreak, rtl, false});
                // The scan goes back to the new line's start, and the characters after the break
                // are measured again.
                begin = i = nextAfterBreak;
                lastBreak = std::string::npos;
                w = 0;
                continue;
            }
            // The line would end before this space and the next begin after it. A space at the
            // line's start is no break, which keeps each line from being empty and the loop moving
            // forward.
            if (chars[i].cp == U' ' && i > begin) {
                lastBreak = i;
                nextAfterBreak = i + 1;
            }
            w += a;
            ++i;
        }
        // What remains, even if empty, is the paragraph's last line.
        lines.push_back({begin, paraEnd, rtl, true});
        if (paraEnd >= chars.size()) break;
        paraBegin = paraEnd + 1;
    }
    for (Line& l : lines) {
        // Starting from the base size means small characters never make a line lower: text of size
        // 20 at base 40 still takes a line of 40.
        l.size = baseSize;
        for (std::size_t i = l.begin; i < l.end; ++i) l.size = std::max(l.size, chars[i].size);
    }

    // Lines past the rectangle's height: cut (the last one that fits ends with an
    // ellipsis) or left out; the first line always stays.
    const engine::TextOverflowMode overflow =
        place ? text.overflowMode() : engine::TextOverflowMode::Overflow;
    // Measuring has Overflow set above, so its height covers all lines.
    if (overflow != engine::TextOverflowMode::Overflow && height > 0) {
        float used = 0;
        std::size_t keep = 0;
        // With height 100 and lines of 40, two are kept (80) and the third, reaching 120, is
        // dropped.
        while (keep < lines.size() &&
               (keep == 0 || used + lines[keep].size * lineFactor <= height + 1e-3f)) {
            used += lines[keep].size * lineFactor;
            ++keep;
        }
        if (keep < lines.size()) {
            lines.resize(keep);
            if (overflow == engine::TextOverflowMode::Ellipsis) lines.back().ellipsis = true;
        }
    }
    // Applies to every remaining line that is too wide, not just the one cut by height.
    if (overflow == engine::TextOverflowMode::Ellipsis && width > 0)
        for (Line& l : lines) {
            if (!l.ellipsis) {
                const Shaped whole = shape(l);
                if (whole.inkRight - std::min(0.0f, whole.inkLeft) <= width + 1e-3f) continue;
                l.ellipsis = true;
            }
            // Characters leave the line's end until it fits with its ellipsis.
            while (l.end > l.begin) {
                const Shaped s = shape(l);
                if (s.inkRight - std::min(0.0f, s.inkLeft) <= width + 1e-3f) break;
                // The line is shaped again on each pass, because losing a character can change how
                // the rest join. Spaces left at the end go as well, so the ellipsis follows a
                // visible character. If nothing fits, only the ellipsis remains.
                --l.end;
                while (l.end > l.begin && chars[l.end - 1].cp == U' ') --l.end;
            }
        }

    float total = 0;
    for (const Line& l : lines) total += l.size * lineFactor;
    built.metrics.lines = static_cast<int>(lines.size());
    built.metrics.height = total;

    engine::HorizontalTextAlignment h = text.horizontalAlignment();
    const engine::VerticalTextAlignment v = text.verticalAlignment();
    float top = height;  // the first line's top
    switch (v) {
        case engine::VerticalTextAlignment::Middle:
            // With height 100 and a total of 60 the top is 80, and the text spans 80 to 20.
            top = height - (height - total) * 0.5f;
            break;
        case engine::VerticalTextAlignment::Bottom:
            top = total;
            break;
        case engine::VerticalTextAlignment::Baseline:
            // Puts the first line's baseline at half the height, whatever the number of lines.
            top = height * 0.5f + (lines.empty() ? baseSize : lines.front().size) * ascent;
            break;
        default:
            break;
    }
    float pen = top;
    for (const Line& l : lines) {
        const float lineH = l.size * lineFactor;
        // The baseline lies one ascent below the line's top; any extra line spacing falls below
        // the descent.
        const float baseline = pen - l.size * ascent;
        pen -= lineH;
        Shaped s = shape(l);
        const float inkWidth = s.inkRight - s.inkLeft;
        // The widest ink, not the widest advance, so bearings at the line's edges and trailing
        // spaces do not count.
        built.metrics.width = std::max(built.metrics.width, inkWidth);
        if (!place) continue;
        // Left and right are the paragraph's start and end: mirrored right to left.
        engine::HorizontalTextAlignment align = h;
        // Done before the mirroring below, so the last line of a right-to-left paragraph ends up
        // on the right.
        if (align == engine::HorizontalTextAlignment::Justified && l.paragraphEnd)
            align = engine::HorizontalTextAlignment::Left;
        if (l.rtl && align == engine::HorizontalTextAlignment::Left)
            align = engine::HorizontalTextAlignment::Right;
        else if (l.rtl && align == engine::HorizontalTextAlignment::Right)
            align = engine::HorizontalTextAlignment::Left;
        // Justified: the spare width goes to the line's spaces, the ink spans the width.
        float perSpace = 0;
        if (align == engine::HorizontalTextAlignment::Justified) {
            int spaces = 0;
            for (const auto& sg : s.glyphs)
                if (charOf(l, sg.cluster).cp == U' ') ++spaces;
            // With width 200, ink 170 and three spaces, each space grows by 10.
            if (spaces > 0 && width > inkWidth) perSpace = (width - inkWidth) / spaces;
            // Without a space there is nothing to stretch, so the line goes to its paragraph's
            // starting side.
            if (spaces == 0)
                align = l.rtl ? engine::HorizontalTextAlignment::Right
                              : engine::HorizontalTextAlignment::Left;
        }
        // Alignment places the ink, not the pen. For ink from 2 to 52 in a width of 100, x is -2
        // for left, 23 for centre and 48 for right.
        float x = -s.inkLeft;
        if (align == engine::HorizontalTextAlignment::Center)
            x = (width - inkWidth) * 0.5f - s.inkLeft;
        else if (align == engine::HorizontalTextAlignment::Right)
            x = width - s.inkRight;
        RichTextLayout::PlacedLine placed{l.begin,
                                          l.end,
                                          baseline,
                                          1e30f,
                                          -1e30f,
                                          baseline + l.size * ascent,
                                          baseline - l.size * descent,
                                          l.rtl,
                                          l.ellipsis};
        const float end =
            walk(l, s.glyphs, perSpace,
                 [&](const TextShaper::Glyph& sg, const Char& c, float k, const FontAtlas::Glyph& g,
                     float pen) {
                     // Glyphs with no outline, such as spaces, move the pen but add no quad.
                     if (g.x1 <= g.x0) return;
                     const float gx = x + pen + sg.xOffset * k, gy = baseline + sg.yOffset * k;
                     built.placement.glyphs.push_back({gx + g.x0 * k, gy + g.y0 * k, gx + g.x1 * k,
                                                       gy + g.y1 * k, g.u0, g.v0, g.u1, g.v1,
                                                       c.color, g.page});
                     placed.x0 = std::min(placed.x0, gx + g.x0 * k);
                     placed.x1 = std::max(placed.x1, gx + g.x1 * k);
                 });
        // A line with no quads collapses to a single x at the pen's end, so its bounds are still
        // usable.
        if (placed.x1 < placed.x0) placed.x0 = placed.x1 = x + end;
        built.placement.lines.push_back(placed);
    }
    return built;
}

}  // namespace

bool RichTextLayout::CanBreakBetween(char32_t before, char32_t after) {
    return engine::TextMetrics::CanBreakBetween(before, after);
}

std::vector<RichTextLayout::PlacedGlyph> RichTextLayout::Layout(FontAtlas& font, TextShaper& shaper,
                                                                const engine::Text& text,
                                                                float width, float height) {
    return Place(font, shaper, text, width, height).glyphs;
}

RichTextLayout::Placement RichTextLayout::Place(FontAtlas& font, TextShaper& shaper,
                                                const engine::Text& text, float width,
                                                float height) {
    return Build(font, shaper, text, text.fontSize(), width, height, text.enableWordWrapping(),
                 true)
        .placement;
}

engine::TextMetrics::Result RichTextLayout::Measure(FontAtlas& font, TextShaper& shaper,
                                                    const engine::Text& text, float fontSize,
                                                    float maxWidth, bool wrap) {
    // The size comes from the caller, not from the text, so different sizes can be tried without
    // changing it. Percentage sizes follow it, while absolute size tags do not.
    return Build(font, shaper, text, fontSize, maxWidth, 0, wrap, false).metrics;
}

}  // namespace pev::render
