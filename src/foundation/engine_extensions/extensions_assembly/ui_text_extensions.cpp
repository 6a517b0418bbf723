/*
 * Fits a text's font size by letting automatic sizing run for a frame and then fixing the result.
 * ResizeTextCor wraps the text in a Ref at the call and hands it to ResizeThenCall, which waits
 * for FreezeAutoSize before calling back.
 */
#include "foundation/engine_extensions/extensions_assembly/ui_text_extensions.h"

#include "foundation/routines/wait_for.h"

namespace pev::extentions_assembly {

void UiTextExtensions::SetTextAndResizeOnce(engine::Text& text, std::string value) {
    text.SetText(std::move(value));
}

void UiTextExtensions::ResizeText(engine::Text& /*text*/,
                                  const std::function<void(engine::Text&)>& /*callback*/) {}

engine::Routine UiTextExtensions::ResizeTextCor(engine::Text& text,
                                                std::function<void(engine::Text&)> callback) {
    // The routine keeps a reference that reads null if the text goes away while it waits.
    return ResizeThenCall(engine::Ref<engine::Text>(&text), std::move(callback));
}

engine::Routine UiTextExtensions::ResizeTextCorInternal(engine::Text& text) {
    return FreezeAutoSize(engine::Ref<engine::Text>(&text));
}

engine::Routine UiTextExtensions::ResizeThenCall(engine::Ref<engine::Text> text,
                                                 std::function<void(engine::Text&)> callback) {
    co_yield FreezeAutoSize(text);
    // The text is tested again because FreezeAutoSize also ends early when the text has gone, and
    // control still arrives here.
    if (text && callback) callback(*text);
}

engine::Routine UiTextExtensions::FreezeAutoSize(engine::Ref<engine::Text> text) {
    if (!text) co_return;
    text->SetEnableAutoSizing(true);
    co_yield WaitFor::EndOfFrame();
    if (!text) co_return;
    // Read after the frame's end, once sizing has had its turn, and before it is switched off.
    const float chosen = text->fontSize();
    text->SetEnableAutoSizing(false);
    co_yield WaitFor::EndOfFrame();
    if (!text) co_return;
    text->SetFontSize(chosen);
}

}  // namespace pev::extentions_assembly
