/*
 * Measures one text with automatic sizing and applies the result as a fixed size to the whole
 * group. Resize passes over unset references, hands a lone text to ResizeSingle, and otherwise
 * measures the text with the greatest parsed length.
 */
#include "ui/toolkit/texts/tmp_text_group.h"

#include <algorithm>

#include "platform/engine/ui/text.h"

namespace pev {

void TmpTextGroup::Resize() {
    std::vector<engine::Text*> texts;
    for (const auto& t : tmpTexts)
        if (t) texts.push_back(t.Get());
    if (texts.empty()) return;
    if (texts.size() == 1) {
        ResizeSingle(texts.front());
        return;
    }
    engine::Text* longest = nullptr;
    for (engine::Text* t : texts) {
        // Turned off on every text, so that none refits itself and overrides the shared size set
        // at the end.
        t->SetEnableAutoSizing(false);
        if (!longest || t->GetParsedTextLength() > longest->GetParsedTextLength()) longest = t;
    }
    // Automatic sizing is worked out after LateUpdate: force it now to read the size.
    longest->SetEnableAutoSizing(true);
    longest->ForceMeshUpdate(false);
    const float size = longest->fontSize();
    longest->SetEnableAutoSizing(false);
    for (engine::Text* t : texts) t->SetFontSize(size);
}

void TmpTextGroup::ResizeSingle(engine::Text* text) {
    if (!text) return;
    text->SetEnableAutoSizing(true);
    text->ForceMeshUpdate(true);
    const float size = text->fontSize();
    // The size is read before this and written back after it, so the fitted value stays as a fixed
    // size.
    text->SetEnableAutoSizing(false);
    text->SetFontSize(size);
}

void TmpTextGroup::AddTmpText(engine::Text* text) {
    if (!text) return;
    // Compares the objects referred to, so adding the same text twice keeps one entry.
    const bool held =
        std::any_of(tmpTexts.begin(), tmpTexts.end(),
                    [&](const engine::Ref<engine::Text>& t) { return t.Get() == text; });
    if (!held) tmpTexts.emplace_back(text);
}

}  // namespace pev
