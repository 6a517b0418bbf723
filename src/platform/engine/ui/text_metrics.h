#pragma once

#include <string>
#include <string_view>

namespace pev::engine {

// Text measurement with the shipped font (FontFace), the same in a window, headless and in
// tests: each character advances by the font's advance and kerning at the font size (the
// em), plus `characterSpacing` hundredths of the size; a line is the font's line height
// (plus `lineSpacing` hundredths of the size). Wrapping breaks at spaces, never inside a word:
// a word wider than the line has a line of its own and makes the width wider than the limit.
// Without the font file (an error was logged) every character advances half the size and a line
// is 1.2 sizes high.
struct TextMetrics {
    static constexpr float kAdvance = 0.5f;
    static constexpr float kLineHeight = 1.2f;

    struct Result {
        float width = 0.0f;
        float height = 0.0f;
        int lines = 0;
    };

    // `visibleText` is UTF-8 without markup; a `maxWidth` of 0 or less means no limit.
    // Width of one line of text without wrapping (kerning inside included).
    static float LineWidth(std::u32string_view codePoints, float fontSize,
                           float characterSpacing = 0.0f);

    // Whether a line may break between two characters without a space between them: around
    // ideographs and kana (text written without spaces), but not before closing marks, small
    // kana or the long-vowel sign, nor after opening marks.
    static bool CanBreakBetween(char32_t before, char32_t after);

    static Result Measure(std::string_view visibleText, float fontSize, float maxWidth, bool wrap,
                          float characterSpacing = 0.0f, float lineSpacing = 0.0f);
};

}  // namespace pev::engine
