#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gameplay/board/camera_holder.h"
#include "gameplay/board/gameplay_layers.h"
#include "gameplay/board/i_clickable.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/math/quaternion.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/screen.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "support/scene_fixture.h"

namespace pev::test {

// An item that writes what the finger did to it into a shared log ("A enter", "A select").
class LoggingItem : public engine::Behaviour, public IClickable {
  public:
    std::vector<std::string>* log = nullptr;
    bool clickable = true;

    void OnSelect() override { Write("select"); }
    void OnFingerEnter() override { Write("enter"); }
    void OnFingerOut() override { Write("out"); }
    bool IsClickable() const override { return clickable; }

  private:
    void Write(const char* what) {
        if (log) log->push_back(gameObject()->name() + " " + what);
    }
};

// A physics world seen by a gameplay camera straight above the origin (orthographic, size 10,
// on the default 1080 x 1920 screen), with a floor on the ground layer.
class BoardScene {
  public:
    BoardScene() {
        // As the game's start-up: item templates carry renderers.
        engine::RegisterRenderingTypes();
        engine::Input::Reset();
        engine::Screen::ResetToDefaults();
        physics.AttachTo(world.App().Loop(), world.Runtime());
        auto* camGo = engine::GameObject::Create("GameplayCamera");
        camGo->transform()->SetPosition({0, 30, 0});
        camGo->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
        camera = camGo->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(10);
        camera->SetFarClipPlane(100);
        holder = engine::GameObject::Create("CameraHolder")->AddComponent<CameraHolder>();
        holder->_gameplayCamera = engine::Ref<engine::Camera>(camera);
        holder->_uiCamera = engine::Ref<engine::Camera>(camera);
        auto* floor = engine::GameObject::Create("Floor");
        floor->SetLayer(GameplayLayers::kGround);
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<physics::BoxCollider>()->SetSize({40, 1, 40});
    }
    ~BoardScene() { engine::Input::Reset(); }

    // A resting item on the item layer: a kinematic body with a box of `size`.
    LoggingItem* Item(const std::string& name, engine::Vector3 at, float size = 1.0f) {
        auto* go = engine::GameObject::Create(name);
        go->SetLayer(GameplayLayers::kItem);
        go->transform()->SetPosition(at);
        go->AddComponent<physics::Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<physics::BoxCollider>()->SetSize({size, size, size});
        auto* item = go->AddComponent<LoggingItem>();
        item->log = &log;
        return item;
    }

    // Frames until a physics step has run, so casts see what was placed.
    void Settle() { world.RunFrames(3); }

    EngineWorld world;
    physics::PhysicsSystem physics;
    engine::Camera* camera = nullptr;
    CameraHolder* holder = nullptr;
    std::vector<std::string> log;
};

}  // namespace pev::test
