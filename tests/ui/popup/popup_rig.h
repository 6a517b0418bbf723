#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/routines/coroutine_runner.h"
#include "platform/base/event.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/ui_types.h"
#include "platform/tween/tween_types.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "ui/popup/popup.h"
#include "ui/popup/popup_canvas_builder.h"
#include "ui/popup/popup_manager.h"
#include "ui/register_types.h"

namespace pev::test {

// A scene with the game's popup canvas, the app-wide routine runner kept across loads, and
// a manager over the canvas. Popups "Popup_A".."Popup_D" are made in memory; with
// `animated` each pops in over kPopIn and out over kPopOut seconds, else without animation.
// Frames are an eighth of a second, so the waits land on exact frames.
class PopupRig {
  public:
    static constexpr double kFrame = 0.125;
    static constexpr float kPopIn = 0.25f;  // two frames
    static constexpr float kPopOut = 0.5f;  // four frames
    static constexpr const char* kScene = "PopupScene";

    explicit PopupRig(bool animated = false) : world(kFrame) {
        engine::RegisterUiTypes();
        tween::RegisterTweenEnums();
        RegisterUiTypes();
        engine::Object::KeepAcrossSceneLoads(engine::EventSystem::EnsureExists()->gameObject());
        auto* runnerObject = engine::GameObject::Create("CoroutineRunner");
        engine::Object::KeepAcrossSceneLoads(runnerObject);
        runner = runnerObject->AddComponent<CoroutineRunner>();
        DefineAssets(animated);
        world.Scenes().RegisterScene(kScene, [this](engine::Scene) {
            auto* context = engine::GameObject::Create("SceneContext");
            installer = PopupCanvasBuilder::Build(*context);
        });
        LoadScene();
    }

    ~PopupRig() {
        subscriptions.Clear();
        if (manager) manager->Dispose();
        manager.reset();
        auto& library = engine::AssetLibrary::Instance();
        for (const auto& key : keys_) library.Unload(key);
    }

    // (Re)loads the scene and makes a fresh manager over its canvas, as a scene context
    // would; the old manager is disposed with its scene.
    void LoadScene() {
        subscriptions.Clear();
        if (manager) manager->Dispose();
        world.Scenes().LoadScene(kScene);
        world.RunFrame();
        manager = std::make_shared<PopupManager>(installer->_popupParent, installer->_background,
                                                 engine::Ref<CoroutineRunner>(runner),
                                                 std::make_shared<di::Container>(nullptr), nullptr);
        subscriptions += manager->PopupOpened().Subscribe(
            [this](Popup* p) { Record("Opened(" + Short(p) + ")"); });
        subscriptions += manager->PopupClosed().Subscribe(
            [this](Popup* p) { Record("Closed(" + Short(p) + ")"); });
        subscriptions += manager->AllPopupClosed().Subscribe([this] { Record("AllClosed"); });
    }

    Popup* Get(const std::string& letter) {
        return manager->GetPopupWithGiveName("Popup_" + letter);
    }
    engine::GameObject* Window(const std::string& letter) {
        return Get(letter)->ObjectInScene.Get();
    }
    engine::GameObject* Background() { return installer->_background.Get(); }
    engine::Transform* Parent() { return installer->_popupParent.Get(); }

    // Runs frames until every routine of the manager has had time to end.
    void Settle() { RunFrames(12); }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            world.RunFrame();
        }
    }
    // Forgets the events so far and counts frames from here.
    void Mark() {
        events.clear();
        frame = 0;
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e.substr(0, e.find('@')));
        return names;
    }

    EngineWorld world;
    LogCapture log;
    CoroutineRunner* runner = nullptr;
    PopupManagerInstaller* installer = nullptr;
    std::shared_ptr<PopupManager> manager;
    SubscriptionBag subscriptions;
    std::vector<std::string> events;  // "Opened(A)@3": the event and the frame it landed in
    int frame = 0;

  private:
    static std::string Short(const Popup* p) {
        return p ? p->name().substr(std::string("Popup_").size()) : "null";
    }
    void Record(const std::string& what) { events.push_back(what + "@" + std::to_string(frame)); }

    void Add(const std::string& key, const nlohmann::json& document) {
        engine::AssetLibrary::Instance().Unload(key);
        engine::AssetLibrary::Instance().LoadFromJson(key, document);
        keys_.push_back(key);
    }

    void DefineAssets(bool animated) {
        auto scaleTo = [](float scale, float duration) {
            return nlohmann::json{{"tweenType", "Scale"},
                                  {"targetVector", {scale, scale, 1}},
                                  {"ease", "Linear"},
                                  {"duration", duration}};
        };
        Add("tests/popup/PopIn",
            {{"type", "PopupAnimation"},
             {"fields", {{"tweenAnimation", {{"TweenDatas", {scaleTo(1.0f, kPopIn)}}}}}}});
        Add("tests/popup/PopOut",
            {{"type", "PopupAnimation"},
             {"fields", {{"tweenAnimation", {{"TweenDatas", {scaleTo(0.5f, kPopOut)}}}}}}});
        for (const std::string letter : {"A", "B", "C", "D"}) {
            const nlohmann::json rect = {{"type", "RectTransform"},
                                         {"fields", nlohmann::json::object()}};
            nlohmann::json child = {{"name", "Popup_Container"}, {"components", {rect}}};
            nlohmann::json root = {{"name", "View_" + letter}, {"components", {rect}}};
            root["children"] = nlohmann::json::array({child});
            Add("tests/popup/View_" + letter, {{"type", "ObjectTemplate"}, {"root", root}});
            nlohmann::json fields = {{"prefab", {{"asset", "tests/popup/View_" + letter}}}};
            if (animated) {
                fields["popInAnimation"] = {{"asset", "tests/popup/PopIn"}};
                fields["popOutAnimation"] = {{"asset", "tests/popup/PopOut"}};
            }
            Add("popups/Popup_" + letter, {{"type", "Popup"}, {"fields", fields}});
        }
    }

    std::vector<std::string> keys_;
};

}  // namespace pev::test
