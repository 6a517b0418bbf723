#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <utility>

#include "platform/base/event.h"
#include "platform/engine/debug.h"

namespace pev::engine {

// An event whose listeners each run under their own guard: one that throws is logged with
// Debug::LogException and the later listeners still run. A button's click runs listeners of
// unrelated features (a screen's reaction, the click sound), and one failing must not
// silence the others.
template <class... Args>
class GuardedEvent {
  public:
    using Handler = std::function<void(Args...)>;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        return event_.Subscribe(Guard(std::move(handler)));
    }
    void SubscribeForever(Handler handler) { Subscribe(std::move(handler)).Release(); }

    void Invoke(Args... args) const { event_.Invoke(args...); }

    std::size_t Count() const { return event_.Count(); }
    bool Empty() const { return event_.Empty(); }
    void Clear() { event_.Clear(); }

  private:
    static Handler Guard(Handler handler) {
        return [handler = std::move(handler)](Args... args) {
            try {
                handler(args...);
            } catch (const std::exception& e) {
                Debug::LogException(e);
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        };
    }

    Event<Args...> event_;
};

}  // namespace pev::engine
