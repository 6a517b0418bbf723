/*
 * Measures text by decoding it to code points, splitting it at newlines and, when a width limit
 * applies, packing words greedily into lines. The result holds the widest line, the number of
 * lines and their total height. Glyph widths come from the shipped font face, or from fixed
 * proportions of the size without one. The character tables only decide where text written without
 * spaces may wrap.
 */
#include "platform/engine/ui/text_metrics.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/utf8.h"
#include "platform/engine/ui/font_face.h"

namespace pev::engine {

namespace {

std::u32string CodePoints(std::string_view text) {
    std::u32string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (auto cp = utf8::DecodeNext(text, pos)) {
            out.push_back(*cp);
        } else {
            // A byte that does not decode becomes one replacement character and is stepped over,
            // so bad input still takes up width and the loop always ends.
            out.push_back(utf8::kReplacementCharacter);
            ++pos;
        }
    }
    return out;
}

// Spacing is added after every character, the last included. Without a face, three characters at
// size 20 with spacing 10 take 3 * (2 + 10) = 36.
float Width(const FontFace* face, std::u32string_view cps, float fontSize, float characterSpacing) {
    const float spacing = fontSize * characterSpacing / 100.0f;
    float w = 0.0f;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        w += spacing;
        if (!face) {
            w += fontSize * TextMetrics::kAdvance;
            continue;
        }
        w += face->Advance(cps[i]) * fontSize;
        // Kerning belongs to a pair, so the last character has none.
        if (i + 1 < cps.size()) w += face->Kerning(cps[i], cps[i + 1]) * fontSize;
    }
    return w;
}

}  // namespace

namespace {

// Ideographs, kana and their punctuation: text written without spaces between words.
bool IsCjkCharacter(char32_t c) {
    // Hangul syllables are outside these ranges, so a run of them wraps only at spaces.
    return (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x3000 && c <= 0x30FF) ||
           (c >= 0x31C0 && c <= 0x31FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing marks, small kana and the long-vowel sign never start a line; opening marks never
// end one.
bool NoLineBreakBefore(char32_t c) {
    // ASCII marks are listed too, because an ideograph may be followed by a plain comma or
    // bracket.
    static constexpr std::u32string_view kSet =
        U"、。，．：；！？）」』】〕〉》〙〗〟ー々ゝゞぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮ"
        U"ヵヶ・…"
        U"\uFF09\uFF0C\uFF0E\uFF01\uFF1F\uFF1A\uFF1B\uFF3D\uFF5D\uFF60)]},.!?:;%";
    return kSet.find(c) != std::u32string_view::npos;
}
bool NoLineBreakAfter(char32_t c) {
    static constexpr std::u32string_view kSet = U"（「『【〔〈《〘〖〝\uFF08\uFF3B\uFF5B\uFF5F([{";
    return kSet.find(c) != std::u32string_view::npos;
}

}  // namespace

// One ideograph or kana on either side is enough, so a Latin word can wrap next to one, while two
// Latin letters never separate. Spaces are refused because Measure handles them itself.
bool TextMetrics::CanBreakBetween(char32_t before, char32_t after) {
    return (IsCjkCharacter(before) || IsCjkCharacter(after)) && !NoLineBreakBefore(after) &&
           !NoLineBreakAfter(before) && before != U' ' && after != U' ';
}

float TextMetrics::LineWidth(std::u32string_view cps, float fontSize, float characterSpacing) {
    return Width(FontFace::Shipped(), cps, fontSize, characterSpacing);
}

TextMetrics::Result TextMetrics::Measure(std::string_view visibleText, float fontSize,
                                         float maxWidth, bool wrap, float characterSpacing,
                                         float lineSpacing) {
    Result r;
    const FontFace* face = FontFace::Shipped();
    // At size 20 without a face, a line spacing of 10 gives 20 * (1.2 + 0.1) = 26.
    const float lineHeight =
        fontSize * ((face ? face->LineHeight() : kLineHeight) + lineSpacing / 100.0f);
    const bool limit = wrap && maxWidth > 0.0f;
    // The slack lets a line that equals the limit up to float rounding still fit.
    const float room = maxWidth + 1e-4f;
    const std::u32string cps = CodePoints(visibleText);
    const float space = Width(face, U" ", fontSize, characterSpacing);
    auto width = [&](std::u32string_view s) { return Width(face, s, fontSize, characterSpacing); };
    auto finishLine = [&](float w) {
        r.width = std::max(r.width, w);
        ++r.lines;
    };

    std::size_t start = 0;
    // Runs at least once, so empty text counts as one line of zero width, and a trailing newline
    // adds an empty line.
    while (true) {
        std::size_t end = cps.find(U'\n', start);
        if (end == std::u32string::npos) end = cps.size();
        const std::u32string_view paragraph(cps.data() + start, end - start);
        if (!limit) {
            finishLine(width(paragraph));
        } else {
            // Greedy wrapping over words (ended by a space, or a break opportunity of text
            // written without spaces); the space that ends a line is dropped.
            float line = 0.0f;
            // Kept apart from the width because a leading space yields an empty first word: the
            // line is then started although its width is still 0.
            bool lineHasWord = false;
            bool spaceBefore = false;
            std::size_t i = 0;
            while (true) {
                std::size_t j = i;
                // The j > i test takes at least one character before a break between characters is
                // allowed; without it the scan could stop where it began and never advance.
                while (j < paragraph.size() && paragraph[j] != U' ' &&
                       !(j > i && TextMetrics::CanBreakBetween(paragraph[j - 1], paragraph[j])))
                    ++j;
                const bool endsAtSpace = j < paragraph.size() && paragraph[j] == U' ';
                std::u32string_view word = paragraph.substr(i, j - i);
                const float gap = spaceBefore ? space : 0.0f;
                // Without a face at size 10, each character is 5 wide. "aaa bbb cc" in 30: "aaa"
                // is 15, adding "bbb" needs 35 and wraps, then "cc" makes 15 + 5 + 10 = 30 and
                // fits, giving two lines. Words are measured separately, so kerning across a join
                // is not counted.
                const float needed = lineHasWord ? line + gap + width(word) : width(word);
                if (needed <= room) {
                    line = needed;
                } else {
                    if (lineHasWord) finishLine(line);
                    // A word wider than the line stays whole on a line of its own (and
                    // sticks out): words are never broken inside.
                    line = width(word);
                }
                lineHasWord = true;
                spaceBefore = endsAtSpace;
                if (j == paragraph.size()) break;
                // A space is skipped here and returns as the next gap; after a break between
                // characters the next word starts at j with no gap.
                i = endsAtSpace ? j + 1 : j;
            }
            finishLine(line);
        }
        if (end == cps.size()) break;
        start = end + 1;
    }
    r.height = r.lines * lineHeight;
    return r;
}

}  // namespace pev::engine
