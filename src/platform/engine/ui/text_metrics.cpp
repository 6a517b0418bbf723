#include "platform/engine/ui/text_metrics.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/utf8.h"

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

}  // namespace

TextMetrics::Result TextMetrics::Measure(std::string_view visibleText, float fontSize,
                                         float maxWidth, bool wrap, float characterSpacing,
                                         float lineSpacing) {
    Result r;
    const float advance = fontSize * (kAdvance + characterSpacing / 100.0f);
    const float lineHeight = fontSize * (kLineHeight + lineSpacing / 100.0f);
    const bool limit = wrap && maxWidth > 0.0f;
    const std::u32string cps = CodePoints(visibleText);

    auto finishLine = [&](int chars) {
        r.width = std::max(r.width, chars * advance);
        ++r.lines;
    };

    std::size_t start = 0;
    while (true) {
        std::size_t end = cps.find(U'\n', start);
        if (end == std::u32string::npos) end = cps.size();
        const std::u32string_view paragraph(cps.data() + start, end - start);
        if (!limit) {
            finishLine(static_cast<int>(paragraph.size()));
        } else {
            // Greedy wrapping over words; the space that ends a line is dropped.
            const int perLine =
                std::max(1, static_cast<int>((maxWidth + 1e-4f) / std::max(advance, 1e-6f)));
            int line = 0;
            std::size_t i = 0;
            bool any = false;
            while (i <= paragraph.size()) {
                std::size_t j = paragraph.find(U' ', i);
                if (j == std::u32string_view::npos) j = paragraph.size();
                int word = static_cast<int>(j - i);
                const int needed = line == 0 ? word : line + 1 + word;
                if (needed <= perLine) {
                    line = needed;
                } else {
                    if (line > 0) finishLine(line);
                    while (word > perLine) {
                        finishLine(perLine);
                        word -= perLine;
                    }
                    line = word;
                }
                any = true;
                i = j + 1;
                if (j == paragraph.size()) break;
            }
            if (any) finishLine(line);
        }
        if (end == cps.size()) break;
        start = end + 1;
    }
    r.height = r.lines * lineHeight;
    return r;
}

}  // namespace pev::engine
