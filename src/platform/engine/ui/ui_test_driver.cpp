/*
 * Resolves a slash-separated path to a scene object, converts its rectangle to a screen point and
 * injects a pointer press and release there. Tap checks the object and then goes through
 * ScreenPointOf, and both resolve the path with Find afresh, so no state is kept between calls.
 */
#include "platform/engine/ui/ui_test_driver.h"

#include <string>

#include "platform/engine/debug.h"
#include "platform/engine/input.h"
#include "platform/engine/runtime.h"
#include "platform/engine/ui/rect_transform_utility.h"

namespace pev::engine {

GameObject* UiTestDriver::Find(std::string_view path) {
    const std::size_t slash = path.find('/');
    // Without a slash the whole path is the root name; "/A" yields an empty root and ends in null.
    const std::string_view rootName = path.substr(0, slash);
    if (rootName.empty()) return nullptr;
    GameObject* root = GameObject::Find(rootName);
    if (!root) {
        // An inactive root is still worth finding: the tap then reports it inactive.
        if (Runtime* rt = Runtime::Current()) {
            rt->VisitAll(true, [&](const GameObject& go) {
                // The visitor's result turns false at the first match.
                if (go.name() == rootName) root = const_cast<GameObject*>(&go);
                return root == nullptr;
            });
        }
    }
    if (!root || slash == std::string_view::npos) return root;
    Transform* t = root->transform()->Find(path.substr(slash + 1));
    return t ? t->gameObject() : nullptr;
}

std::optional<Vector2> UiTestDriver::ScreenPointOf(std::string_view path) {
    GameObject* go = Find(path);
    if (!go) {
        Debug::LogError(fmt::format("UI test: no object at '{}'", path));
        return std::nullopt;
    }
    const RectTransform* rt = go->rectTransform();
    if (!rt) {
        Debug::LogError(fmt::format("UI test: '{}' is not a UI object", path));
        return std::nullopt;
    }
    return RectTransformUtility::ScreenCenter(*rt);
}

bool UiTestDriver::Tap(std::string_view path, int fingerId) {
    GameObject* go = Find(path);
    // A missing object passes this check on purpose, so ScreenPointOf logs it once.
    if (go && !go->activeInHierarchy()) {
        Debug::LogError(fmt::format("UI test: '{}' is inactive and cannot be tapped", path));
        return false;
    }
    const auto point = ScreenPointOf(path);
    if (!point) return false;
    TapAt(*point, fingerId);
    return true;
}

void UiTestDriver::TapAt(Vector2 screenPoint, int fingerId) {
    Input::InjectPointerDown(screenPoint, fingerId);
    // Both events carry the same point and finger, so the pair makes no movement.
    Input::InjectPointerUp(screenPoint, fingerId);
}

}  // namespace pev::engine
