#include "platform/engine/ui/text_metrics.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/text_util.h"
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
            out.push_back(utf8::kReplacementCharacter);
            ++pos;
        }
    }
    return out;
}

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
        if (i + 1 < cps.size()) w += face->Kerning(cps[i], cps[i + 1]) * fontSize;
    }
    return w;
}

}  // namespace

float TextMetrics::LineWidth(std::u32string_view cps, float fontSize, float characterSpacing) {
    return Width(FontFace::Shipped(), cps, fontSize, characterSpacing);
}

TextMetrics::Result TextMetrics::Measure(std::string_view visibleText, float fontSize,
                                         float maxWidth, bool wrap, float characterSpacing,
                                         float lineSpacing) {
    Result r;
    const FontFace* face = FontFace::Shipped();
    const float lineHeight =
        fontSize * ((face ? face->LineHeight() : kLineHeight) + lineSpacing / 100.0f);
    const bool limit = wrap && maxWidth > 0.0f;
    const float room = maxWidth + 1e-4f;
    const std::u32string cps = CodePoints(visibleText);
    const float space = Width(face, U" ", fontSize, characterSpacing);
    auto width = [&](std::u32string_view s) { return Width(face, s, fontSize, characterSpacing); };
    auto finishLine = [&](float w) {
        r.width = std::max(r.width, w);
        ++r.lines;
    };

    std::size_t start = 0;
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
            bool lineHasWord = false;
            bool spaceBefore = false;
            std::size_t i = 0;
            while (true) {
                std::size_t j = i;
                while (j < paragraph.size() && paragraph[j] != U' ' &&
                       !(j > i && text::CanBreakBetween(paragraph[j - 1], paragraph[j])))
                    ++j;
                const bool endsAtSpace = j < paragraph.size() && paragraph[j] == U' ';
                std::u32string_view word = paragraph.substr(i, j - i);
                const float gap = spaceBefore ? space : 0.0f;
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
