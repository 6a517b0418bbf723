#pragma once

#include <functional>
#include <memory>

namespace pev::tasks {
class SynchronizationContext;
}

namespace pev::net {

// Hands a piece of work to the main thread (the main synchronization context's Post).
// Every network result reaches game code through one of these, never on a worker thread.
using MainThreadPost = std::function<void(std::function<void()>)>;

// Posts to this context; work posted after the context closed or went away is dropped.
MainThreadPost PostTo(std::shared_ptr<tasks::SynchronizationContext> context);

// Posts to whatever is the main context when the work is posted (the frame loop installs
// it). With none, the work is dropped with a logged error: running it on the worker instead
// would hand game state to the wrong thread.
MainThreadPost MainContextPost();

}  // namespace pev::net
