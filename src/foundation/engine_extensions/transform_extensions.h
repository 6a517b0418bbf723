#pragma once

#include <cstddef>
#include <deque>
#include <iterator>
#include <memory>
#include <unordered_set>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace pev {

// A lazy walk over the direct children of a transform, optionally filtered by the
// children's active flags. Nothing is read until iteration begins: a null transform fails
// then, and the child count is read once, so children added during the walk are not
// visited and children removed during it end the walk with std::out_of_range. Each
// `begin()` starts again at the first child. Use it within one frame.
class ChildSequence {
  public:
    enum class Filter { None, ActiveSelf, ActiveInHierarchy };

    class Iterator {
      public:
        using value_type = engine::Transform*;
        using difference_type = std::ptrdiff_t;
        using iterator_concept = std::input_iterator_tag;

        Iterator() = default;
        engine::Transform* operator*() const { return current_; }
        Iterator& operator++() {
            Advance();
            return *this;
        }
        void operator++(int) { Advance(); }
        bool operator==(std::default_sentinel_t) const { return current_ == nullptr; }

      private:
        friend class ChildSequence;
        Iterator(engine::Transform* parent, Filter filter);
        void Advance();

        engine::Transform* parent_ = nullptr;
        std::size_t count_ = 0;
        std::size_t next_ = 0;
        Filter filter_ = Filter::None;
        engine::Transform* current_ = nullptr;
    };

    ChildSequence(engine::Transform* transform, Filter filter)
        : transform_(transform), filter_(filter) {}

    Iterator begin() const;
    std::default_sentinel_t end() const { return {}; }

  private:
    engine::Transform* transform_;
    Filter filter_;
};

// The transform itself, then every descendant, breadth first: level by level, children of
// earlier transforms first, siblings in index order. A transform's children are read only
// when the element after it is asked for. Lazy like ChildSequence.
class BreadthFirstSequence {
  public:
    class Iterator {
      public:
        using value_type = engine::Transform*;
        using difference_type = std::ptrdiff_t;
        using iterator_concept = std::input_iterator_tag;

        Iterator() = default;
        engine::Transform* operator*() const { return state_ ? state_->current : nullptr; }
        Iterator& operator++() {
            Advance();
            return *this;
        }
        void operator++(int) { Advance(); }
        bool operator==(std::default_sentinel_t) const { return !state_ || !state_->current; }

      private:
        friend class BreadthFirstSequence;
        struct State {
            std::deque<engine::Transform*> queue;
            std::unordered_set<const engine::Transform*> queued;
            engine::Transform* current = nullptr;
        };
        explicit Iterator(engine::Transform* start);
        void Advance();
        void TakeNext();

        // Shared so that copies of an input iterator walk one queue.
        std::shared_ptr<State> state_;
    };

    explicit BreadthFirstSequence(engine::Transform* transform) : transform_(transform) {}

    Iterator begin() const;
    std::default_sentinel_t end() const { return {}; }

  private:
    engine::Transform* transform_;
};

// Walks and edits of the scene hierarchy. A null transform fails with
// ArgumentNullException naming "transform"; child lookups by index fail with the engine's
// std::out_of_range.
class TransformExtensions {
  public:
    static ChildSequence GetChildren(engine::Transform* transform);
    // Children whose object's own active flag is set.
    static ChildSequence GetActiveSelfChildren(engine::Transform* transform);
    // Children whose object is active in the hierarchy.
    static ChildSequence GetActiveInHierarchyChildren(engine::Transform* transform);
    static BreadthFirstSequence GetChildrenAllBreadthFirst(engine::Transform* transform);

    // The destroys are carried out after the frame's updates, so every child keeps its
    // index during the loop and each one is reached.
    static void DestroyChildren(engine::Transform* transform);
    static void DisableChildren(engine::Transform* transform);

    // The transform itself when it has no parent.
    static engine::Transform* GetTopmostParent(engine::Transform* transform);
    static engine::Transform* GetFirstChild(engine::Transform* transform);
    static engine::Transform* GetLastChild(engine::Transform* transform);

    // The engine's lookups in the object and its descendants / ancestors (active objects).
    template <class T>
    static bool TryGetComponentInChildren(const engine::GameObject& gameObject, T*& component) {
        component = gameObject.GetComponentInChildren<T>();
        return component != nullptr;
    }
    template <class T>
    static bool TryGetComponentInChildren(const engine::Component& owner, T*& component) {
        return TryGetComponentInChildren(*owner.gameObject(), component);
    }
    template <class T>
    static bool TryGetComponentInParent(const engine::GameObject& gameObject, T*& component) {
        component = gameObject.GetComponentInParent<T>();
        return component != nullptr;
    }
    template <class T>
    static bool TryGetComponentInParent(const engine::Component& owner, T*& component) {
        return TryGetComponentInParent(*owner.gameObject(), component);
    }

    // The first T on a sibling in index order, never on the object itself; null without a
    // parent.
    template <class T>
    static T* GetComponentInSibling(const engine::GameObject& gameObject) {
        const engine::Transform* own = gameObject.transform();
        const engine::Transform* parent = own->parent();
        if (!parent) return nullptr;
        for (std::size_t i = 0; i < parent->childCount(); ++i) {
            const engine::Transform* sibling = parent->GetChild(i);
            if (sibling == own) continue;
            if (T* found = sibling->gameObject()->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    template <class T>
    static T* GetComponentInSibling(const engine::Component& owner) {
        return GetComponentInSibling<T>(*owner.gameObject());
    }
    template <class T>
    static bool TryGetComponentInSibling(const engine::GameObject& gameObject, T*& component) {
        component = GetComponentInSibling<T>(gameObject);
        return component != nullptr;
    }
    template <class T>
    static bool TryGetComponentInSibling(const engine::Component& owner, T*& component) {
        return TryGetComponentInSibling(*owner.gameObject(), component);
    }
};

}  // namespace pev
