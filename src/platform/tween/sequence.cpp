/*
 * Fills in the Sequence handle, which holds no timeline logic of its own: each builder call goes
 * through With to the core behind the handle and gives a Sequence& back, so calls can be chained.
 * The static_casts rely on that core being a SequenceCore, as it is when CreateSequence makes it.
 * Refusing a change and logging why is left to the core.
 */
#include "platform/tween/sequence.h"

#include <utility>

#include "platform/tween/sequence_core.h"
#include "platform/tween/tween_manager.h"

namespace pev::tween {
namespace {

// Null when the core has expired or was killed. SequenceCore::Adopt takes a null as a tween that
// is gone and adds nothing, so the callers below pass the result on unchecked.
std::shared_ptr<detail::TweenCore> CoreOf(const Tween& tween) {
    auto c = tween.Core().lock();
    return (c && !c->killed()) ? c : nullptr;
}

}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    return With([&](auto& c) { static_cast<detail::SequenceCore&>(c).Append(CoreOf(tween)); });
}

Sequence& Sequence::Join(const Tween& tween) {
    return With([&](auto& c) { static_cast<detail::SequenceCore&>(c).Join(CoreOf(tween)); });
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    return With([&](auto& c) { static_cast<detail::SequenceCore&>(c).Insert(at, CoreOf(tween)); });
}

Sequence& Sequence::Prepend(const Tween& tween) {
    return With([&](auto& c) { static_cast<detail::SequenceCore&>(c).Prepend(CoreOf(tween)); });
}

Sequence& Sequence::AppendInterval(float seconds) {
    return With([&](auto& c) { static_cast<detail::SequenceCore&>(c).AppendInterval(seconds); });
}

Sequence& Sequence::PrependInterval(float seconds) {
    return With([&](auto& c) { static_cast<detail::SequenceCore&>(c).PrependInterval(seconds); });
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return With([&](auto& c) {
        static_cast<detail::SequenceCore&>(c).AppendCallback(std::move(callback));
    });
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    return With([&](auto& c) {
        static_cast<detail::SequenceCore&>(c).InsertCallback(at, std::move(callback));
    });
}

Sequence CreateSequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    TweenManager::Current().Add(core);
    return Sequence(core);
}

}  // namespace pev::tween
