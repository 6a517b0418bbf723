#pragma once

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/screen.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "support/scene_fixture.h"

namespace pev::engine::uitest {

// A world with an event system and a 1080 x 1920 overlay canvas "Canvas" whose units are
// screen pixels, and helpers that place UI elements by their pixel rectangle.
class UiScene {
  public:
    UiScene() {
        Input::Reset();
        Screen::ResetToDefaults();
        EventSystem::EnsureExists();
        canvasObject = GameObject::CreateUI("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        raycaster = canvasObject->AddComponent<GraphicRaycaster>();
    }
    ~UiScene() { Input::Reset(); }

    // A UI object under `parent` (default: the canvas) covering the given screen rectangle
    // (x, y from the bottom left of the parent's rectangle), anchored at the parent's
    // bottom left.
    GameObject* Node(const std::string& name, Rect r, GameObject* parent = nullptr) {
        GameObject* go = GameObject::CreateUI(name, (parent ? parent : canvasObject)->transform());
        RectTransform* rt = go->rectTransform();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(r.size());
        rt->SetAnchoredPosition(r.position());
        return go;
    }
    Image* ImageAt(const std::string& name, Rect r, GameObject* parent = nullptr) {
        return Node(name, r, parent)->AddComponent<Image>();
    }
    Button* ButtonAt(const std::string& name, Rect r, GameObject* parent = nullptr) {
        GameObject* go = Node(name, r, parent);
        go->AddComponent<Image>();
        return go->AddComponent<Button>();
    }

    // One frame with a press and release at `p`.
    void Tap(Vector2 p) {
        Input::InjectPointerDown(p);
        Input::InjectPointerUp(p);
        world.RunFrame();
    }

    test::EngineWorld world;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    GraphicRaycaster* raycaster = nullptr;
};

}  // namespace pev::engine::uitest
