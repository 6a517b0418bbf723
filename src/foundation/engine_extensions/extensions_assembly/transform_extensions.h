#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "foundation/engine_extensions/argument_null_exception.h"
#include "foundation/engine_extensions/transform_extensions.h"
#include "platform/engine/transform.h"

// The earlier generation of the hierarchy helpers, still called by older code. The
// namespace keeps the module's name as it was spelled.
namespace pev::extentions_assembly {

class TransformExtensions {
  public:
    // As pev::TransformExtensions::GetChildren.
    static ChildSequence Children(engine::Transform* transform) {
        return pev::TransformExtensions::GetChildren(transform);
    }

    // Calls the action with each direct child. The count is read again before every call,
    // so an action that adds or removes children changes how far the loop goes.
    template <class F>
    requires std::is_invocable_v<F&, engine::Transform*>
    static void DoForEachChildren(engine::Transform* transform, F action) {
        Require(transform, action);
        for (std::size_t i = 0; i < transform->childCount(); ++i) action(transform->GetChild(i));
    }
    template <class F, class P>
    requires std::is_invocable_v<F&, engine::Transform*, P&>
    static void DoForEachChildren(engine::Transform* transform, F action, P param) {
        Require(transform, action);
        for (std::size_t i = 0; i < transform->childCount(); ++i)
            action(transform->GetChild(i), param);
    }

    static engine::Transform* GetTopmostParent(engine::Transform* transform) {
        return pev::TransformExtensions::GetTopmostParent(transform);
    }

  private:
    template <class F>
    static void Require(engine::Transform* transform, const F& action) {
        if (!transform) throw ArgumentNullException("transform");
        if constexpr (std::is_constructible_v<bool, const F&>) {
            if (!static_cast<bool>(action)) throw ArgumentNullException("action");
        }
    }
};

}  // namespace pev::extentions_assembly
