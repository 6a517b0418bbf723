#include "platform/net/main_thread_post.h"

#include "platform/engine/debug.h"
#include "platform/tasks/synchronization_context.h"

namespace pev::net {

MainThreadPost PostTo(std::shared_ptr<tasks::SynchronizationContext> context) {
    // Weak: queued work often owns the operation that owns this poster, and a strong
    // reference would keep the context and its queue alive in a cycle.
    std::weak_ptr<tasks::SynchronizationContext> weak = context;
    return [weak](std::function<void()> work) {
        auto context = weak.lock();
        if (!context || !context->Post(std::move(work))) {
            engine::Debug::LogError("Network result dropped: its main-thread context is closed.");
        }
    };
}

MainThreadPost MainContextPost() {
    return [](std::function<void()> work) {
        auto main = tasks::SynchronizationContext::Main();
        if (!main || !main->Post(std::move(work))) {
            engine::Debug::LogError("Network result dropped: there is no main-thread context.");
        }
    };
}

}  // namespace pev::net
