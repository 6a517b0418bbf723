#pragma once

#include <string_view>

namespace pev::engine {

// Headless text measurement. Without real fonts every character advances half the font
// size (plus `characterSpacing` hundredths of it) and a line is 1.2 font sizes high (plus
// `lineSpacing` hundredths). Wrapping breaks at spaces, and inside a word only when the
// word alone is wider than the line. Good enough to decide automatic sizes, preferred sizes
// and line counts the same way on every machine.
struct TextMetrics {
    static constexpr float kAdvance = 0.5f;
    static constexpr float kLineHeight = 1.2f;

    struct Result {
        float width = 0.0f;
        float height = 0.0f;
        int lines = 0;
    };

    // `visibleText` is UTF-8 without markup; a `maxWidth` of 0 or less means no limit.
    static Result Measure(std::string_view visibleText, float fontSize, float maxWidth, bool wrap,
                          float characterSpacing = 0.0f, float lineSpacing = 0.0f);
};

}  // namespace pev::engine
