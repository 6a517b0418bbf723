// Every shipped popup and screen: a text or image that takes taps but has no listener must
// not lie over a button, or it swallows the taps meant for the button below it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/animation/animation_types.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/resources.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/event_handlers.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_types.h"
#include "platform/tween/tween_types.h"
#include "support/scene_fixture.h"
#include "ui/popup/popup.h"
#include "ui/popup/popup_manager.h"

namespace pev {
namespace {

using engine::GameObject;

// The portrait screen the views are laid out for.
constexpr float kScreenWidth = 1080.0f;
constexpr float kScreenHeight = 1920.0f;

struct Box {
    float x0, y0, x1, y1;
    bool Overlaps(const Box& o) const {
        return std::min(x1, o.x1) > std::max(x0, o.x0) && std::min(y1, o.y1) > std::max(y0, o.y0);
    }
};

// A node takes the pointer when one of its components handles a pointer event. Read from the
// component types, since nothing of the unwoken copy is active.
bool HandlesPointer(const GameObject& go) {
    for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
        auto* c = go.ComponentAt(i);
        if (dynamic_cast<engine::IPointerClickHandler*>(c) ||
            dynamic_cast<engine::IPointerDownHandler*>(c) ||
            dynamic_cast<engine::IPointerUpHandler*>(c) ||
            dynamic_cast<engine::IBeginDragHandler*>(c) || dynamic_cast<engine::IDragHandler*>(c) ||
            dynamic_cast<engine::IDropHandler*>(c))
            return true;
    }
    return false;
}

struct Target {
    std::string path;
    Box box;
    bool listened;  // the node or one above it handles the tap
};

// The tap targets in draw order (a parent before its children, siblings in order), the order
// in which a later one covers an earlier one.
void Collect(const GameObject& go, const std::string& path, bool listened, bool blocks,
             std::vector<Target>& out) {
    listened = listened || HandlesPointer(go);
    if (auto* group = go.GetComponent<engine::CanvasGroup>())
        blocks = blocks && group->blocksRaycasts();
    auto* graphic = go.GetComponent<engine::Graphic>();
    if (graphic && graphic->raycastTarget() && blocks) {
        if (auto* rect = go.rectTransform()) {
            engine::Vector3 c[4];
            rect->GetWorldCorners(c);
            out.push_back({path, {c[0].x, c[0].y, c[2].x, c[2].y}, listened});
        }
    }
    for (std::size_t i = 0; i < go.transform()->childCount(); ++i) {
        const GameObject& child = *go.transform()->GetChild(i)->gameObject();
        Collect(child, path + "/" + child.name(), listened, blocks, out);
    }
}

// "<unlistened> over <button>" for each covered button.
std::vector<std::string> SwallowedTaps(const std::vector<Target>& targets) {
    std::vector<std::string> found;
    for (std::size_t upper = 0; upper < targets.size(); ++upper) {
        if (targets[upper].listened) continue;
        for (std::size_t lower = 0; lower < upper; ++lower) {
            if (targets[lower].listened && targets[upper].box.Overlaps(targets[lower].box))
                found.push_back(targets[upper].path + " over " + targets[lower].path);
        }
    }
    return found;
}

std::vector<std::string> ShippedPopupKeys() {
    std::vector<std::string> keys;
    const auto folder = std::filesystem::path(engine::Resources::AssetsDirectory()) / "popups";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            keys.push_back(std::string(PopupManager::kAssetFolder) + entry.path().stem().string());
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

TEST(PopupTapTargetsTest, NoShippedViewHidesAButtonUnderATargetWithoutAListener) {
    // The engine's own types, as the game registers them before it reads a view.
    engine::RegisterUiTypes();
    engine::RegisterAnimationTypes();
    engine::RegisterRenderingTypes();
    tween::RegisterTweenEnums();
    test::EngineWorld world;
    const auto keys = ShippedPopupKeys();
    ASSERT_FALSE(keys.empty());
    for (const auto& key : keys) {
        SCOPED_TRACE(key);
        auto* popup = engine::AssetLibrary::Instance().Load<Popup>(key);
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->Prefab(), nullptr);
        // Laid out on a screen-sized window that stays inactive, so nothing of the view wakes;
        // the extra views go in first and the main one over them, as the manager builds it.
        auto* window = GameObject::CreateUI("Window");
        window->SetActive(false);
        window->rectTransform()->SetSizeDelta({kScreenWidth, kScreenHeight});
        std::vector<Target> targets;
        auto add = [&](const engine::ObjectTemplate& view) {
            GameObject* copy = view.Instantiate(window->transform());
            ASSERT_NE(copy, nullptr);
            Collect(*copy, copy->name(), false, true, targets);
        };
        for (const auto& extra : popup->Additionals())
            if (extra) add(*extra);
        add(*popup->Prefab());
        EXPECT_EQ(SwallowedTaps(targets), std::vector<std::string>{});
        engine::Object::Destroy(window);
        world.RunFrame();
    }
}

// The check itself: a label over a button it is not part of is caught, one inside the button
// is not.
TEST(PopupTapTargetsTest, ALabelBesideAButtonIsCaughtAndOneInsideItIsNot) {
    const Box full{0, 0, 100, 100};
    const std::vector<Target> targets = {{"Panel", full, false},
                                         {"Tap", full, true},
                                         {"Tap/Label", {30, 30, 50, 50}, true},
                                         {"Next/Label", {40, 40, 60, 60}, false},
                                         {"Corner", {100, 100, 120, 120}, false}};
    EXPECT_EQ(SwallowedTaps(targets),
              (std::vector<std::string>{"Next/Label over Tap", "Next/Label over Tap/Label"}));
}

}  // namespace
}  // namespace pev
