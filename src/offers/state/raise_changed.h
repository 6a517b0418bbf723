#pragma once

#include <utility>

#include "platform/base/event.h"

namespace pev {

// The one way an offer model changes: copy the old state, change, then raise
// OnChanged(model, old copy) so that the model's handler writes the whole document.
template <class TModel, class F>
void ChangeAndRaise(TModel& model, Event<TModel&, const TModel&>& onChanged, F&& assign) {
    const TModel old = model.Copy();
    std::forward<F>(assign)();
    onChanged.Invoke(model, old);
}

}  // namespace pev
