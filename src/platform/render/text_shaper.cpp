/*
 * Turns one line of code points into positioned glyphs, in the left-to-right order in which they
 * are drawn. Shape resolves a bidirectional level, a face and a script for each character, cuts
 * the line into runs where these agree, reorders the runs and shapes them one by one. The line's
 * direction comes in as an argument; IsRightToLeft can supply it from the paragraph. Levels,
 * scripts and clusters are indexed by the character's place in the line as stored, and only the
 * runs are moved.
 */
#include "platform/render/text_shaper.h"

#include <algorithm>

#include <fribidi.h>
#include <hb.h>

namespace pev::render {

namespace {

// A half-open range [begin, end) of the line's characters, in stored order. An odd level reads
// right to left, an even one left to right.
struct Run {
    std::size_t begin, end;
    int level, face;
};

bool IsWhitespace(char32_t cp) {
    return cp == U' ' || cp == U'\t' || cp == U'\u3000' || cp == U'\u00A0';
}

// Common and inherited characters (spaces, digits, marks) take the script of their
// neighbours, so they do not split a run.
std::vector<hb_script_t> Scripts(std::span<const TextShaper::Char> line) {
    hb_unicode_funcs_t* uf = hb_unicode_funcs_get_default();
    std::vector<hb_script_t> out(line.size(), HB_SCRIPT_COMMON);
    hb_script_t last = HB_SCRIPT_COMMON;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const hb_script_t s = hb_unicode_script(uf, line[i].cp);
        // Only a real script replaces the remembered one: in "a 1" the space and the digit both
        // become Latin.
        if (s != HB_SCRIPT_COMMON && s != HB_SCRIPT_INHERITED && s != HB_SCRIPT_UNKNOWN) last = s;
        out[i] = last;
    }
    // Leading common characters join the first real script.
    const auto first =
        std::find_if(out.begin(), out.end(), [](hb_script_t s) { return s != HB_SCRIPT_COMMON; });
    // In "(a" the bracket is still common after the loop and becomes Latin here. A line with no
    // real script stays common throughout.
    if (first != out.end()) std::fill(out.begin(), first, *first);
    return out;
}

}  // namespace

bool TextShaper::IsRightToLeft(std::u32string_view paragraph) {
    std::vector<FriBidiCharType> types(paragraph.size());
    fribidi_get_bidi_types(reinterpret_cast<const FriBidiChar*>(paragraph.data()),
                           static_cast<FriBidiStrIndex>(paragraph.size()), types.data());
    // A paragraph that is empty or has no strong character, such as "123", yields a neutral
    // direction and so counts as left to right.
    return fribidi_get_par_direction(types.data(), static_cast<FriBidiStrIndex>(types.size())) ==
           FRIBIDI_PAR_RTL;
}

std::vector<TextShaper::Glyph> TextShaper::Shape(std::span<const Char> line, bool rightToLeft) {
    std::vector<Glyph> out;
    // These early returns come before the counter, so shapeCount_ counts only the lines that reach
    // the shaping steps.
    if (line.empty() || !fonts_.loaded()) return out;
    ++shapeCount_;
    const std::size_t n = line.size();
    std::u32string text(n, U' ');
    for (std::size_t i = 0; i < n; ++i) text[i] = line[i].cp;
    const auto* str = reinterpret_cast<const FriBidiChar*>(text.data());
    const auto len = static_cast<FriBidiStrIndex>(n);

    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    std::vector<FriBidiLevel> levels(n);
    fribidi_get_bidi_types(str, len, types.data());
    fribidi_get_bracket_types(str, len, types.data(), brackets.data());
    FriBidiParType dir = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    // A zero result means failure; the whole line then takes the paragraph's level, 1 or 0.
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &dir,
                                             levels.data()))
        std::fill(levels.begin(), levels.end(), rightToLeft ? 1 : 0);
    // Spaces at the line's end sit at the paragraph's level, as the line rule asks.
    for (std::size_t i = n; i-- > 0 && IsWhitespace(text[i]);) levels[i] = rightToLeft ? 1 : 0;

    const std::vector<hb_script_t> scripts = Scripts(line);
    std::vector<Run> runs;
    int previousFace = -1;
    for (std::size_t i = 0; i < n; ++i) {
        // The face chosen for the previous character is passed along, so the choice runs in stored
        // order; -1 stands for no previous character.
        const int face = fonts_.FaceFor(text[i], line[i].style, previousFace);
        previousFace = face;
        const int level = levels[i];
        if (!runs.empty()) {
            Run& r = runs.back();
            const std::size_t j = r.end - 1;
            // A run grows only while all four properties match, since it is shaped with one font,
            // one direction and one script.
            if (r.level == level && r.face == face && line[j].runKey == line[i].runKey &&
                scripts[j] == scripts[i]) {
                r.end = i + 1;
                continue;
            }
        }
        runs.push_back({i, i + 1, level, face});
    }
    // Visual order of the runs: from the highest level down to the lowest odd one, every
    // sequence of runs at that level or above is reversed.
    int maxLevel = 0, minOdd = 255;
    for (const Run& r : runs) {
        maxLevel = std::max(maxLevel, r.level);
        if (r.level % 2) minOdd = std::min(minOdd, r.level);
    }
    // Runs A B C D at levels 0 1 2 1: level 2 reverses C alone, level 1 turns B C D into D C B,
    // giving A D C B. Without an odd level minOdd stays 255 and nothing moves.
    for (int level = maxLevel; level >= minOdd && level > 0; --level) {
        for (std::size_t i = 0; i < runs.size();) {
            if (runs[i].level < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < runs.size() && runs[j].level >= level) ++j;
            std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i),
                         runs.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }

    hb_buffer_t* buf = hb_buffer_create();
    for (const Run& r : runs) {
        // The buffer is reused and holds the last run's glyphs, so it must be emptied before new
        // characters go in.
        hb_buffer_clear_contents(buf);
        // The whole line is the context, so letters join across a run's edge.
        hb_buffer_add_utf32(buf, reinterpret_cast<const std::uint32_t*>(text.data()),
                            static_cast<int>(n), static_cast<unsigned>(r.begin),
                            static_cast<int>(r.end - r.begin));
        // HarfBuzz returns a right-to-left run's glyphs already in visual order, so they can be
        // appended as they come.
        hb_buffer_set_direction(buf, r.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(buf, scripts[r.begin]);
        // Direction and script are already set, so this fills in only the language.
        hb_buffer_guess_segment_properties(buf);
        hb_shape(fonts_.hbFont(r.face), buf, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
        for (unsigned g = 0; g < count; ++g) {
            // Positions are in 64ths: an advance of 640 becomes 10. The cluster counts from the
            // line's start, not the run's, because the whole line was given as context.
            out.push_back({r.face, info[g].codepoint, pos[g].x_advance / 64.0f,
                           pos[g].x_offset / 64.0f, pos[g].y_offset / 64.0f, info[g].cluster});
        }
    }
    hb_buffer_destroy(buf);
    return out;
}

}  // namespace pev::render
