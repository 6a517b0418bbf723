#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace pev {

template <class T>
class UiGroup;

// One alternative of a group, tagged with the option it stands for.
template <class T>
class UiMember : public engine::Behaviour {
  public:
    T option{};
    engine::Ref<UiGroup<T>> parent;

    const T& Option() const { return option; }
    void Enable(const T& value) {
        if (parent) parent->EnableSingleMember(value);
    }
    void Enable() { Enable(option); }
};

// Shows the members tagged with one option and hides the others. Members are collected
// from the group's object and its descendants, inactive ones included, depth first.
template <class T>
class UiGroup : public engine::Behaviour {
  public:
    std::vector<engine::Ref<UiMember<T>>> _members;

    engine::GameObject* ActiveMember() const { return _activeMember.Get(); }

    void EnsureInitialized() {
        if (!_members.empty()) return;
        for (UiMember<T>* member :
             gameObject()->template GetComponentsInChildren<UiMember<T>>(true)) {
            member->parent = engine::Ref<UiGroup<T>>(this);
            _members.emplace_back(member);
        }
    }

    // An option no member carries hides every member and keeps ActiveMember.
    void EnableSingleMember(const T& value) {
        EnsureInitialized();
        for (const auto& member : _members) {
            if (!member) continue;
            const bool shown = member->Option() == value;
            member->gameObject()->SetActive(shown);
            if (shown) _activeMember = engine::Ref<engine::GameObject>(member->gameObject());
        }
    }

    void DisableAllMembers() {
        for (const auto& member : _members)
            if (member) member->gameObject()->SetActive(false);
        _activeMember = {};
    }

  protected:
    void Awake() override { EnsureInitialized(); }

  private:
    engine::Ref<engine::GameObject> _activeMember;
};

}  // namespace pev
