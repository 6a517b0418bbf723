/*
 * Implements lazy walks over a transform's children and descendants, plus lookups and bulk edits
 * on the hierarchy. The sequence getters only store the transform; the null check and the first
 * read happen in begin(), while the other functions check at once. ChildSequence steps through
 * indices up to a fixed count, and BreadthFirstSequence through a queue shared by copies of its
 * iterator.
 */
#include "foundation/engine_extensions/transform_extensions.h"

#include <stdexcept>

#include "foundation/engine_extensions/argument_null_exception.h"
#include "platform/engine/object.h"

namespace pev {

namespace {

constexpr const char* kTransformParam = "transform";

engine::Transform* Required(engine::Transform* transform) {
    if (!transform) throw ArgumentNullException(kTransformParam);
    return transform;
}

bool Passes(const engine::Transform& child, ChildSequence::Filter filter) {
    switch (filter) {
        case ChildSequence::Filter::ActiveSelf:
            return child.gameObject()->activeSelf();
        case ChildSequence::Filter::ActiveInHierarchy:
            return child.gameObject()->activeInHierarchy();
        case ChildSequence::Filter::None:
            break;
    }
    return true;
}

}  // namespace

// ---- ChildSequence ----

ChildSequence::Iterator::Iterator(engine::Transform* parent, Filter filter)
    : parent_(parent), count_(parent->childCount()), filter_(filter) {
    // Moves to the first passing child at once, so a new iterator is either on an element or
    // already at the end.
    Advance();
}

void ChildSequence::Iterator::Advance() {
    current_ = nullptr;
    while (next_ < count_) {
        // The index moves on before the filter is tested, so a rejected child is not looked at
        // again. With ActiveSelf and children A (inactive) and B (active), the first call skips A,
        // stops on B and leaves next_ at 2; the second finds nothing and current_ stays null,
        // which is the end.
        engine::Transform* child = parent_->GetChild(next_++);
        if (Passes(*child, filter_)) {
            current_ = child;
            return;
        }
    }
}

ChildSequence::Iterator ChildSequence::begin() const {
    // The iterator's constructor reads the child count straight away, so null has to be rejected
    // before it runs.
    return Iterator(Required(transform_), filter_);
}

// ---- BreadthFirstSequence ----

BreadthFirstSequence::Iterator::Iterator(engine::Transform* start)
    : state_(std::make_shared<State>()) {
    state_->queue.push_back(start);
    // The start is marked as queued too, so no transform is visited twice even if the hierarchy is
    // rearranged during the walk.
    state_->queued.insert(start);
    TakeNext();
}

void BreadthFirstSequence::Iterator::TakeNext() {
    if (state_->queue.empty()) {
        state_->current = nullptr;
        return;
    }
    state_->current = state_->queue.front();
    state_->queue.pop_front();
}

void BreadthFirstSequence::Iterator::Advance() {
    if (!state_ || !state_->current) return;
    engine::Transform* t = state_->current;
    // Children join the back of the queue before the next element is taken from the front. For a
    // root with children A and B, where A has child C, the queue goes A B, then B C, then C,
    // giving root, A, B, C.
    for (std::size_t i = 0; i < t->childCount(); ++i) {
        engine::Transform* child = t->GetChild(i);
        if (state_->queued.insert(child).second) state_->queue.push_back(child);
    }
    TakeNext();
}

BreadthFirstSequence::Iterator BreadthFirstSequence::begin() const {
    return Iterator(Required(transform_));
}

// ---- TransformExtensions ----

ChildSequence TransformExtensions::GetChildren(engine::Transform* transform) {
    return ChildSequence(transform, ChildSequence::Filter::None);
}

ChildSequence TransformExtensions::GetActiveSelfChildren(engine::Transform* transform) {
    return ChildSequence(transform, ChildSequence::Filter::ActiveSelf);
}

ChildSequence TransformExtensions::GetActiveInHierarchyChildren(engine::Transform* transform) {
    return ChildSequence(transform, ChildSequence::Filter::ActiveInHierarchy);
}

BreadthFirstSequence TransformExtensions::GetChildrenAllBreadthFirst(engine::Transform* transform) {
    return BreadthFirstSequence(transform);
}

void TransformExtensions::DestroyChildren(engine::Transform* transform) {
    Required(transform);
    const std::size_t count = transform->childCount();
    for (std::size_t i = 0; i < count; ++i)
        engine::Object::Destroy(transform->GetChild(i)->gameObject());
}

void TransformExtensions::DisableChildren(engine::Transform* transform) {
    Required(transform);
    const std::size_t count = transform->childCount();
    for (std::size_t i = 0; i < count; ++i) transform->GetChild(i)->gameObject()->SetActive(false);
}

engine::Transform* TransformExtensions::GetTopmostParent(engine::Transform* transform) {
    engine::Transform* t = Required(transform);
    while (engine::Transform* parent = t->parent()) t = parent;
    return t;
}

engine::Transform* TransformExtensions::GetFirstChild(engine::Transform* transform) {
    return Required(transform)->GetChild(0);
}

engine::Transform* TransformExtensions::GetLastChild(engine::Transform* transform) {
    Required(transform);
    const std::size_t count = transform->childCount();
    // Without children this asks for index -1, which the engine refuses as out of range.
    if (count == 0) throw std::out_of_range("GetLastChild: the transform has no children");
    // The count is unsigned, so without the check above 0 - 1 would wrap to the largest index.
    return transform->GetChild(count - 1);
}

}  // namespace pev
