#include "platform/render/text_layout_cache.h"

#include "platform/engine/ui/text.h"

namespace pev::render {

namespace {

// Everything that places the lines, in one number.
int PlacementKeyOf(const engine::Text& text) {
    return static_cast<int>(text.alignment()) + 16 * static_cast<int>(text.horizontalAlignment()) +
           256 * static_cast<int>(text.verticalAlignment()) +
           4096 * static_cast<int>(text.overflowMode());
}

}  // namespace

const std::vector<RichTextLayout::PlacedGlyph>& TextLayoutCache::Get(FontAtlas& font,
                                                                     TextShaper& shaper,
                                                                     engine::Text& text,
                                                                     float width, float height) {
    Entry& e = entries_[&text];
    const Key& k = e.key;
    // Keyed by address and checked through a Ref, so a new text made where a destroyed one
    // lived never shows the old glyphs. Compared field by field: an unchanged text costs no
    // allocation.
    const bool same = e.text.Get() == &text && k.text == text.text() &&
                      k.fontSize == text.fontSize() && k.width == width && k.height == height &&
                      k.characterSpacing == text.characterSpacing() &&
                      k.lineSpacing == text.lineSpacing() && k.richText == text.richText() &&
                      k.wrap == text.enableWordWrapping() && k.alignment == PlacementKeyOf(text);
    if (!same) {
        e.text = engine::Ref<engine::Text>(&text);
        e.key = {text.text(),     text.fontSize(),           width,
                 height,          text.characterSpacing(),   text.lineSpacing(),
                 text.richText(), text.enableWordWrapping(), PlacementKeyOf(text)};
        e.glyphs = RichTextLayout::Layout(font, shaper, text, width, height);
    }
    return e.glyphs;
}

void TextLayoutCache::Sweep() {
    std::erase_if(entries_, [](const auto& entry) { return !entry.second.text; });
}

}  // namespace pev::render
