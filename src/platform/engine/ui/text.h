#pragma once

#include <string>

#include "platform/engine/rendering/material.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/layout_element.h"
#include "platform/engine/ui/layout_group.h"
#include "platform/engine/ui/text_metrics.h"

namespace pev::engine {

// Alignment on one axis. `Unset` (the default) takes the axis from `alignment`; justified
// lines spread their spaces over the width (a paragraph's last line stays at its start),
// baseline puts the first line's baseline on the rectangle's middle.
enum class HorizontalTextAlignment { Unset, Left, Center, Right, Justified };
enum class VerticalTextAlignment { Unset, Top, Middle, Bottom, Baseline };
// What lines past the rectangle's height do: drawn anyway, cut with an ellipsis ending the
// last line that fits, or left out.
enum class TextOverflowMode { Overflow, Ellipsis, Truncate };

class Text;

// Measures a text at a font size as it will be drawn. The renderer installs one that shapes
// (so automatic sizes and preferred sizes agree with what is drawn); without it texts are
// measured with TextMetrics.
class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    virtual TextMetrics::Result Measure(const Text& text, float fontSize, float maxWidth,
                                        bool wrap) = 0;
};

// A UI text. With `richText` (the default) markup such as <color=#f00>, <b>, <size=..>
// styles the text and is not shown; GetParsedText is the text without it. With automatic
// sizing the font size becomes the largest size between `fontSizeMin` and `fontSizeMax` at
// which the text fits its rectangle (see TextMetrics: the shipped font in every run);
// it is worked out after LateUpdate when the text, its settings or its rectangle changed,
// or at once by ForceMeshUpdate. An inactive text is only updated when forced with
// `ignoreActiveState`.
class Text : public Graphic, public ILayoutElement {
  public:
    Text();

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    bool richText() const { return richText_; }
    void SetRichText(bool v);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float s);
    bool enableAutoSizing() const { return autoSize_; }
    void SetEnableAutoSizing(bool v);
    float fontSizeMin() const { return fontSizeMin_; }
    void SetFontSizeMin(float s);
    float fontSizeMax() const { return fontSizeMax_; }
    void SetFontSizeMax(float s);
    bool enableWordWrapping() const { return wordWrap_; }
    void SetEnableWordWrapping(bool v);
    float characterSpacing() const { return characterSpacing_; }
    void SetCharacterSpacing(float v);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float v);
    TextAnchor alignment() const { return alignment_; }
    // Sets both axes (and drops a justified or baseline choice).
    void SetAlignment(TextAnchor a);
    // The axis as drawn: the own choice, else the one of `alignment`. Left and right are as
    // authored; a right-to-left paragraph mirrors them when it is laid out.
    HorizontalTextAlignment horizontalAlignment() const;
    VerticalTextAlignment verticalAlignment() const;
    void SetHorizontalAlignment(HorizontalTextAlignment a);
    void SetVerticalAlignment(VerticalTextAlignment a);
    TextOverflowMode overflowMode() const { return overflow_; }
    void SetOverflowMode(TextOverflowMode m);
    const std::string& font() const { return font_; }
    void SetFont(std::string f) { font_ = std::move(f); }
    Material* fontMaterial() const { return fontMaterial_.Get(); }
    void SetFontMaterial(Material* m) { fontMaterial_ = Ref<Material>(m); }

    float alpha() const { return color().a; }
    void SetAlpha(float a) { SetColor(color().WithAlpha(a)); }

    // The shown characters: the text without markup (with rich text), as is otherwise.
    std::string GetParsedText() const;
    // Number of shown characters (code points).
    int GetParsedTextLength() const;
    // Lines and size of the text as laid out in its rectangle at the current font size.
    int lineCount() const;
    Vector2 renderedSize() const;

    // Lays the text out now (and works out the automatic size). Does nothing while the text
    // is inactive or disabled unless `ignoreActiveState`.
    void ForceMeshUpdate(bool ignoreActiveState = false, bool forceTextReparsing = false);

    float preferredWidth() const override;
    float preferredHeight() const override;

    // The frame's pass over texts waiting for a new automatic size (Canvas calls it).
    static void UpdatePendingTexts();

    // The measurer used from now on (null: TextMetrics). Every text is sized again.
    static void SetMeasurer(TextMeasurer* measurer);
    static TextMeasurer* measurer();
    // The text measured at `fontSize` (its own settings otherwise), `maxWidth` 0 = no limit.
    TextMetrics::Result MeasureAt(float fontSize, float maxWidth, bool wrap) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend void RegisterUiTypes();
    void MarkDirty();
    void Recompute();
    float FindAutoSize(Vector2 box) const;
    float MaxLineWidth() const;

    std::string text_;
    bool richText_ = true;
    float fontSize_ = 36.0f;
    bool autoSize_ = false;
    float fontSizeMin_ = 18.0f;
    float fontSizeMax_ = 72.0f;
    bool wordWrap_ = true;
    float characterSpacing_ = 0.0f;
    float lineSpacing_ = 0.0f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalTextAlignment horizontal_ = HorizontalTextAlignment::Unset;
    VerticalTextAlignment vertical_ = VerticalTextAlignment::Unset;
    TextOverflowMode overflow_ = TextOverflowMode::Overflow;
    std::string font_ = "Default";
    Ref<Material> fontMaterial_;

    bool dirty_ = true;
    Vector2 laidOutFor_{-1.0f, -1.0f};

  protected:
    // Plain texts start without markup.
    explicit Text(bool richText);
};

// The plain text component kept beside the rich one: the same element, markup off by
// default.
class PlainText final : public Text {
  public:
    PlainText() : Text(false) {}
};

}  // namespace pev::engine
