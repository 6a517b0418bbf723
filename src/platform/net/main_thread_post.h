#pragma once

#include <functional>

namespace pev::net {

// Hands a piece of work to the main thread (the main synchronization context's Post).
// Every network result reaches game code through one of these, never on a worker thread.
using MainThreadPost = std::function<void(std::function<void()>)>;

}  // namespace pev::net
