/*
 * Holds tweens and steps them each time Update runs. Add queues a tween in pending_; Update moves
 * the queue into tweens_, advances the live top-level tweens and ends with Compact, which drops
 * the dead and the nested ones. The calls by target and the counts walk both lists, so a tween
 * still waiting in the queue is reached too. Current picks the manager the factories use, from the
 * registered ones or the fallback.
 */
#include "platform/tween/tween_manager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/engine/debug.h"
#include "platform/engine/frame_loop.h"
#include "platform/tween/tween_core.h"

namespace pev::tween {
namespace {

// Built on first use, inside the first manager's constructor, so managers with static storage can
// register in any initialisation order and the list outlives them.
std::vector<TweenManager*>& Registered() {
    static std::vector<TweenManager*> managers;
    return managers;
}

// forNoLoop is needed because a fallback made without a loop and one whose loop has gone both hold
// a context that locks to null.
struct Fallback {
    std::unique_ptr<TweenManager> manager;
    // The loop is known by its context: a new loop at a reused address still differs.
    std::weak_ptr<tasks::SynchronizationContext> context;
    bool forNoLoop = false;
};

Fallback& TheFallback() {
    static Fallback fallback;
    return fallback;
}

}  // namespace

TweenManager::TweenManager() : registered_(true) {
    Registered().push_back(this);
}

// The delegated constructor has finished before AttachTo runs, so if AttachTo throws, the
// destructor still takes this manager off the list.
TweenManager::TweenManager(engine::FrameLoop& loop) : TweenManager() {
    AttachTo(loop);
}

TweenManager::TweenManager(FallbackTag) {}

TweenManager::~TweenManager() {
    // The hook's callback captures this, so it goes before anything else is torn down.
    hook_.Reset();
    if (registered_) {
        auto& all = Registered();
        // Searched by address rather than popped, since managers may die in any order. With A then
        // B registered, Current gives B, and A again once B is gone.
        all.erase(std::remove(all.begin(), all.end(), this), all.end());
    }
}

TweenManager& TweenManager::Current() {
    auto& all = Registered();
    if (!all.empty()) return *all.back();
    auto& fb = TheFallback();
    engine::FrameLoop* loop = engine::FrameLoop::Current();
    const bool same = fb.manager && (loop ? fb.context.lock() == loop->Context() : fb.forNoLoop);
    if (!same) {
        fb.manager.reset();
        fb.manager = std::make_unique<TweenManager>(FallbackTag{});
        fb.forNoLoop = loop == nullptr;
        fb.context.reset();
        if (loop) {
            fb.context = loop->Context();
            fb.manager->AttachTo(*loop);
        }
    }
    return *fb.manager;
}

// The callback keeps plain pointers to the manager and the loop, so both must be alive whenever it
// runs.
void TweenManager::AttachTo(engine::FrameLoop& loop) {
    engine::FrameLoop* target = &loop;
    hook_ = loop.AddPhaseHook(engine::FramePhase::Tweens, [this, target] {
        const auto& time = target->GetTime();
        Update(time.FrameDeltaTime(), time.FrameUnscaledDeltaTime());
    });
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
    if (tween) pending_.push_back(std::move(tween));
}

void TweenManager::MergePending() {
    if (pending_.empty()) return;
    // Appending keeps creation order, on which "the later one wins" rests.
    for (auto& t : pending_) tweens_.push_back(std::move(t));
    pending_.clear();
}

void TweenManager::Compact() {
    // Dead tweens are set aside first and dropped once the list is whole again: dropping
    // one runs its captures' destructors, which may reach this manager.
    std::size_t kept = 0;
    // `kept` is the next free slot and never passes i. For [A, dead B, C], A stays, B goes to the
    // graveyard, C moves to slot 1 and the list is cut to 2.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i]->killed() || tweens_[i]->IsNested()) {
            graveyard_.push_back(std::move(tweens_[i]));
        } else {
            if (kept != i) tweens_[kept] = std::move(tweens_[i]);
            ++kept;
        }
    }
    // The slots cut off here were all moved from, so no tween is destroyed by the resize.
    tweens_.resize(kept);
    graveyard_.clear();
}

void TweenManager::Update(double scaledDelta, double unscaledDelta) {
    // The flag stays up through Compact as well, so an Update called from a dying tween's captures
    // is also refused.
    if (updating_) {
        engine::Debug::LogError("TweenManager: Update called from inside an update is ignored");
        return;
    }
    if (tweens_.empty() && pending_.empty()) return;
    updating_ = true;
    MergePending();
    // Tweens created from callbacks land in pending_ and move from the next frame on.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::TweenCore& t = *tweens_[i];
        // Checked at each step, as the callback of an earlier tween may have killed this one in
        // the same pass.
        if (t.killed() || t.IsNested()) continue;
        // The try sits inside the loop so that one throwing tween is logged and killed while the
        // rest still advance.
        try {
            // A tween whose target is gone dies without touching it.
            if (t.TargetLost()) {
                t.Kill(false);
                continue;
            }
            t.Advance(t.unscaled() ? unscaledDelta : scaledDelta);
        } catch (...) {
            engine::Debug::LogException(std::current_exception());
            t.MarkKilled();
        }
    }
    Compact();
    updating_ = false;
}

template <class Fn>
int TweenManager::ForEach(const engine::Object* target, bool allTargets, Fn&& fn) {
    int reached = 0;
    // By index and by copy: callbacks run by `fn` may create tweens.
    for (auto* list : {&tweens_, &pending_}) {
        const std::size_t count = list->size();
        // The frozen count leaves out tweens that `fn` adds; the live size guards against a list
        // that shrinks when a callback runs Update.
        for (std::size_t i = 0; i < count && i < list->size(); ++i) {
            std::shared_ptr<detail::TweenCore> t = (*list)[i];
            if (t->killed() || t->IsNested()) continue;
            // A null target matches nothing, so Kill(nullptr) returns 0 instead of reaching every
            // tween without a target.
            if (!allTargets && (target == nullptr || t->TargetKey() != target)) continue;
            ++reached;
            fn(*t);
        }
    }
    return reached;
}

// A killed tween keeps its place in the list until the Compact of a later Update, which is why the
// walks and counts test killed().
int TweenManager::Kill(const engine::Object* target, bool complete) {
    return ForEach(target, false, [complete](detail::TweenCore& t) { t.Kill(complete); });
}

int TweenManager::Complete(const engine::Object* target) {
    return ForEach(target, false, [](detail::TweenCore& t) { t.Complete(); });
}

int TweenManager::Pause(const engine::Object* target) {
    return ForEach(target, false, [](detail::TweenCore& t) { t.Pause(); });
}

int TweenManager::Play(const engine::Object* target) {
    return ForEach(target, false, [](detail::TweenCore& t) { t.Play(); });
}

int TweenManager::KillAll(bool complete) {
    return ForEach(nullptr, true, [complete](detail::TweenCore& t) { t.Kill(complete); });
}

int TweenManager::PauseAll() {
    return ForEach(nullptr, true, [](detail::TweenCore& t) { t.Pause(); });
}

int TweenManager::PlayAll() {
    return ForEach(nullptr, true, [](detail::TweenCore& t) { t.Play(); });
}

std::size_t TweenManager::ActiveCount() const {
    std::size_t n = 0;
    for (const auto* list : {&tweens_, &pending_}) {
        for (const auto& t : *list) n += (!t->killed() && !t->IsNested()) ? 1 : 0;
    }
    return n;
}

std::size_t TweenManager::PlayingCount() const {
    std::size_t n = 0;
    for (const auto* list : {&tweens_, &pending_}) {
        for (const auto& t : *list) n += (!t->IsNested() && t->IsPlaying()) ? 1 : 0;
    }
    return n;
}

}  // namespace pev::tween
