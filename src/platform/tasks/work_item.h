#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace pev::tasks {

// A move-only callable of no arguments. Queues hold these rather than std::function so
// that work owning a suspended coroutine (which cannot be copied) can be queued; dropping
// a work item unrun releases whatever it owns.
class WorkItem {
  public:
    WorkItem() = default;
    // An empty std::function or null function pointer makes an empty work item.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, WorkItem>>>
    WorkItem(F&& fn) {
        if constexpr (std::is_constructible_v<bool, const std::decay_t<F>&>) {
            if (!static_cast<bool>(fn)) return;
        }
        impl_ = std::make_unique<Impl<std::decay_t<F>>>(std::forward<F>(fn));
    }

    WorkItem(WorkItem&&) noexcept = default;
    WorkItem& operator=(WorkItem&&) noexcept = default;
    WorkItem(const WorkItem&) = delete;
    WorkItem& operator=(const WorkItem&) = delete;

    explicit operator bool() const { return impl_ != nullptr; }
    void operator()() { impl_->Call(); }

  private:
    struct Base {
        virtual ~Base() = default;
        virtual void Call() = 0;
    };
    template <class F>
    struct Impl final : Base {
        explicit Impl(F&& f) : fn(std::move(f)) {}
        explicit Impl(const F& f) : fn(f) {}
        void Call() override { fn(); }
        F fn;
    };
    std::unique_ptr<Base> impl_;
};

}  // namespace pev::tasks
