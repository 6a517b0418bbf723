#pragma once

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace pev::test {

// The path engine::UiTestDriver::Tap takes to reach `transform`: its root's name, then each
// name below it.
inline std::string UiPathOf(const engine::Transform* transform) {
    std::string path = transform->gameObject()->name();
    for (auto* up = transform->parent(); up; up = up->parent())
        path = up->gameObject()->name() + "/" + path;
    return path;
}

}  // namespace pev::test
