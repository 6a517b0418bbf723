/*
 * Holds a text's settings and answers size questions by measuring on demand, through the installed
 * measurer or TextMetrics. Setters flag the text through MarkDirty; later UpdatePendingTexts, or
 * ForceMeshUpdate at once, runs Recompute, where automatic sizing picks the font size. Enabled
 * texts sit in one shared list, which the pending pass and a change of measurer both walk.
 */
#include "platform/engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/base/text_util.h"
#include "platform/base/utf8.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/text_metrics.h"

namespace pev::engine {

namespace {

// Entries can become empty when a text goes away, so users of the list test or erase them.
std::vector<Ref<Text>>& Live() {
    static std::vector<Ref<Text>> texts;
    return texts;
}

// Returned by reference so SetMeasurer can assign it. The pointer is not owned: a measurer must be
// replaced or reset to null before it is destroyed.
TextMeasurer*& InstalledMeasurer() {
    static TextMeasurer* measurer = nullptr;
    return measurer;
}

Vector2 Box(const Text& t) {
    const RectTransform* rt = t.rectTransform();
    return rt ? rt->rect().size() : Vector2();
}

}  // namespace

Text::Text() = default;
Text::Text(bool richText) : richText_(richText) {}

void Text::MarkDirty() {
    dirty_ = true;
    SetLayoutDirty();
}

void Text::SetText(std::string value) {
    // Assigning the same string again costs no new sizing or layout.
    if (value == text_) return;
    text_ = std::move(value);
    MarkDirty();
}

void Text::SetRichText(bool v) {
    richText_ = v;
    MarkDirty();
}

void Text::SetFontSize(float s) {
    // With automatic sizing on, this size lasts only until the next Recompute replaces it.
    fontSize_ = std::max(0.0f, s);
    MarkDirty();
}

void Text::SetEnableAutoSizing(bool v) {
    autoSize_ = v;
    MarkDirty();
}

void Text::SetFontSizeMin(float s) {
    // The two limits are not checked against each other here; FindAutoSize sorts them.
    fontSizeMin_ = std::max(0.0f, s);
    MarkDirty();
}

void Text::SetFontSizeMax(float s) {
    fontSizeMax_ = std::max(0.0f, s);
    MarkDirty();
}

void Text::SetEnableWordWrapping(bool v) {
    wordWrap_ = v;
    MarkDirty();
}

void Text::SetCharacterSpacing(float v) {
    characterSpacing_ = v;
    MarkDirty();
}

void Text::SetLineSpacing(float v) {
    lineSpacing_ = v;
    MarkDirty();
}

void Text::SetAlignment(TextAnchor a) {
    alignment_ = a;
    horizontal_ = HorizontalTextAlignment::Unset;
    vertical_ = VerticalTextAlignment::Unset;
    MarkDirty();
}

HorizontalTextAlignment Text::horizontalAlignment() const {
    if (horizontal_ != HorizontalTextAlignment::Unset) return horizontal_;
    // Reads TextAnchor as a grid of three columns, row by row, so its numeric order matters: value
    // 5 is column 2 (right) here and row 1 (middle) in verticalAlignment.
    switch (static_cast<int>(alignment_) % 3) {
        case 0:
            return HorizontalTextAlignment::Left;
        case 1:
            return HorizontalTextAlignment::Center;
        default:
            return HorizontalTextAlignment::Right;
    }
}

VerticalTextAlignment Text::verticalAlignment() const {
    if (vertical_ != VerticalTextAlignment::Unset) return vertical_;
    switch (static_cast<int>(alignment_) / 3) {
        case 0:
            return VerticalTextAlignment::Top;
        case 1:
            return VerticalTextAlignment::Middle;
        default:
            return VerticalTextAlignment::Bottom;
    }
}

void Text::SetHorizontalAlignment(HorizontalTextAlignment a) {
    horizontal_ = a;
    MarkDirty();
}

void Text::SetVerticalAlignment(VerticalTextAlignment a) {
    vertical_ = a;
    MarkDirty();
}

void Text::SetOverflowMode(TextOverflowMode m) {
    overflow_ = m;
    MarkDirty();
}

void Text::SetMeasurer(TextMeasurer* measurer) {
    InstalledMeasurer() = measurer;
    // Disabled texts are not in the list; OnEnable marks them dirty when they return.
    for (const Ref<Text>& t : Live())
        if (t) t->MarkDirty();
}

TextMeasurer* Text::measurer() {
    return InstalledMeasurer();
}

TextMetrics::Result Text::MeasureAt(float fontSize, float maxWidth, bool wrap) const {
    if (TextMeasurer* m = InstalledMeasurer()) return m->Measure(*this, fontSize, maxWidth, wrap);
    return TextMetrics::Measure(GetParsedText(), fontSize, maxWidth, wrap, characterSpacing_,
                                lineSpacing_);
}

std::string Text::GetParsedText() const {
    return richText_ ? text::StripRichTextTags(text_) : text_;
}

int Text::GetParsedTextLength() const {
    return static_cast<int>(richText_ ? text::RichTextVisibleLength(text_)
                                      : utf8::CodePointCount(text_));
}

// Bisects between the limits, assuming that a text which fits at one size also fits at smaller
// ones. With limits 18 and 72 the first midpoint is 45; if it fits, the search goes on in 45 to
// 72, otherwise in 18 to 45. `lo` always holds a size that fitted, and the final rounding goes
// down so the result does not grow past it.
float Text::FindAutoSize(Vector2 box) const {
    const float lo0 = std::min(fontSizeMin_, fontSizeMax_),
                hi0 = std::max(fontSizeMin_, fontSizeMax_);
    auto fits = [&](float size) {
        // A word wider than the box never fits: it is not broken, so it would stick out.
        const auto m = MeasureAt(size, box.x, wordWrap_);
        // The small tolerance keeps float rounding from rejecting a text that fills the box
        // exactly.
        return m.width <= box.x + 1e-3f && m.height <= box.y + 1e-3f;
    };
    if (fits(hi0)) return hi0;
    // When even the smallest size is too big it is used anyway, and the text overflows.
    if (!fits(lo0)) return lo0;
    float lo = lo0, hi = hi0;
    for (int i = 0; i < 24; ++i) {
        const float mid = (lo + hi) * 0.5f;
        (fits(mid) ? lo : hi) = mid;
    }
    // Sizes settle on hundredths, as an editor would show them.
    return std::floor(lo * 100.0f) / 100.0f;
}

void Text::Recompute() {
    const Vector2 box = Box(*this);
    if (autoSize_) {
        const float size = FindAutoSize(box);
        // Layout is marked again only for a different size, since preferred sizes depend on it;
        // doing so each time would keep layout busy for a settled text.
        if (size != fontSize_) {
            fontSize_ = size;
            SetLayoutDirty();
        }
    }
    // Remembered so UpdatePendingTexts can notice a resized rectangle, which sets no dirty flag
    // here.
    laidOutFor_ = box;
    dirty_ = false;
}

void Text::ForceMeshUpdate(bool ignoreActiveState, bool) {
    if (!ignoreActiveState && !isActiveAndEnabled()) return;
    Recompute();
}

void Text::UpdatePendingTexts() {
    auto& live = Live();
    std::erase_if(live, [](const Ref<Text>& t) { return !t; });
    // Walks by index and rereads the size, so a list that changes during Recompute leaves no
    // dangling iterator.
    for (std::size_t i = 0; i < live.size(); ++i) {
        Text* t = live[i].Get();
        if (!t || !t->isActiveAndEnabled()) continue;
        // The box matters only for automatic sizing; with a fixed size, measurements read the
        // current box when asked.
        if (t->dirty_ || (t->autoSize_ && Box(*t) != t->laidOutFor_)) t->Recompute();
    }
}

void Text::OnEnable() {
    std::erase_if(Live(), [](const Ref<Text>& t) { return !t; });
    Live().emplace_back(this);
    // The pass skips disabled texts, so whatever changed meanwhile is caught up on now.
    dirty_ = true;
    Graphic::OnEnable();
}

void Text::OnDisable() {
    std::erase_if(Live(), [this](const Ref<Text>& t) { return !t || t.Get() == this; });
    Graphic::OnDisable();
}

float Text::MaxLineWidth() const {
    // Without wrapping, lines end only at newlines, so this is the widest authored line and does
    // not depend on the rectangle.
    return MeasureAt(fontSize_, 0.0f, false).width;
}

float Text::preferredWidth() const {
    return MaxLineWidth();
}

float Text::preferredHeight() const {
    // Uses the rectangle's present width, so the width has to be settled before this height is
    // meaningful.
    return MeasureAt(fontSize_, Box(*this).x, wordWrap_).height;
}

int Text::lineCount() const {
    return MeasureAt(fontSize_, Box(*this).x, wordWrap_).lines;
}

Vector2 Text::renderedSize() const {
    const auto m = MeasureAt(fontSize_, Box(*this).x, wordWrap_);
    return {m.width, m.height};
}

}  // namespace pev::engine
