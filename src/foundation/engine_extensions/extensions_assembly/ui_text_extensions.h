#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/ui/text.h"

namespace pev::extentions_assembly {

// Text helpers of the earlier module. Only the routine forms do anything beyond setting the
// text: they let automatic sizing fit the text once, then freeze that font size so later
// content keeps it. A text destroyed while a routine waits ends the routine quietly.
class UiTextExtensions {
  public:
    // Sets the text; nothing else.
    static void SetTextAndResizeOnce(engine::Text& text, std::string value);

    // Kept for older callers: does nothing, and the callback is not called.
    static void ResizeText(engine::Text& text,
                           const std::function<void(engine::Text&)>& callback = {});
    template <class F, class P>
    static void ResizeText(engine::Text& /*text*/, const F& /*callback*/, const P& /*param*/) {}

    // Runs ResizeTextCorInternal to its end, then calls the callback with the text when one
    // was given.
    static engine::Routine ResizeTextCor(engine::Text& text,
                                         std::function<void(engine::Text&)> callback = {});
    template <class F, class P>
    requires std::is_invocable_v<F&, engine::Text&, P&>
    static engine::Routine ResizeTextCor(engine::Text& text, F callback, P param) {
        return ResizeTextCor(text, std::function<void(engine::Text&)>(
                                       [callback = std::move(callback), param = std::move(param)](
                                           engine::Text& t) mutable { callback(t, param); }));
    }

    // Automatic sizing on for one frame, read the size it chose, automatic sizing off, and
    // after the next frame set that size for good.
    static engine::Routine ResizeTextCorInternal(engine::Text& text);

  private:
    static engine::Routine ResizeThenCall(engine::Ref<engine::Text> text,
                                          std::function<void(engine::Text&)> callback);
    static engine::Routine FreezeAutoSize(engine::Ref<engine::Text> text);
};

}  // namespace pev::extentions_assembly
