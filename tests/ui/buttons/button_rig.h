/*
 * Gives button handler tests a popup scene with a container behind it, so a handler can be
 * created, pressed and observed. The rig registers extra popup documents, then binds its services;
 * a test adds its own bindings before it creates the buttons that need them, because a handler is
 * built from the container. Sounds land in a list in the order they were asked for.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/button.h"
#include "startup/scenes/scene_listener.h"
#include "ui/audio/audio_controller.h"
#include "ui/popup/popup_rig.h"

namespace pev::test {

// Records every one-shot sound as "dictionary/sound".
class RecordingAudio : public AudioController {
  public:
    RecordingAudio() : AudioController(nullptr) {}
    void PlayOneShot(const std::string& dictionaryName, const std::string& soundName) override {
        played.push_back(dictionaryName + "/" + soundName);
    }
    void MuteStatus(bool) override {}
    void PlayLoopedSound(const std::string&, const std::string&) override {}
    void StopLoopedSound(const std::string&, const std::string&) override {}
    void StartGameSceneSounds() override {}
    void StopGameSceneSounds() override {}
    void PlayMainSceneMusic() override {}
    void PlayGameSceneMusic() override {}
    void SetMainSceneMusic() override {}
    void SetGameSceneMusic() override {}

    std::vector<std::string> played;
};

// A popup rig whose container also serves the button handlers: the audio, the popup
// manager, the routine runner and a signal bus. Extra popups reuse the rig's view A.
class ButtonRig : public PopupRig {
  public:
    explicit ButtonRig(bool animated = false, std::vector<std::string> extraPopups = {})
        : PopupRig(animated) {
        // Each extra popup becomes an asset document under the popup manager's folder, all sharing
        // one prefab. An earlier document under the same key is unloaded first so that the new one
        // takes its place.
        for (const auto& name : extraPopups) {
            const std::string key = std::string(PopupManager::kAssetFolder) + name;
            nlohmann::json fields = {{"prefab", {{"asset", "tests/popup/View_A"}}}};
            if (animated) {
                fields["popInAnimation"] = {{"asset", "tests/popup/PopIn"}};
                fields["popOutAnimation"] = {{"asset", "tests/popup/PopOut"}};
            }
            engine::AssetLibrary::Instance().Unload(key);
            engine::AssetLibrary::Instance().LoadFromJson(key,
                                                          {{"type", "Popup"}, {"fields", fields}});
            extraKeys_.push_back(key);
        }
        container->Bind<AudioController>().FromInstance(audio);
        container->Bind<PopupManager>().FromInstance(manager);
        container->Bind<di::SignalBus>().FromInstance(bus);
        container->Bind<CoroutineRunner>().FromInstance(runner);
    }
    // The asset library and the active scene name are shared by the whole process, so both are put
    // back here or the next test would inherit them. The container is disposed first, while the
    // rig's services still exist.
    ~ButtonRig() {
        container->Dispose();
        for (const auto& key : extraKeys_) engine::AssetLibrary::Instance().Unload(key);
        SceneListener::SetActiveSceneName("");
    }

    // The Button component goes on before T, so it is already on the object when T is created.
    template <class T>
    T* OnNewButton(const std::string& name = "Button") {
        engine::GameObject* go = engine::GameObject::CreateUI(name);
        go->AddComponent<engine::Button>();
        return container->InstantiateComponent<T>(*go);
    }

    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<di::SignalBus> bus = std::make_shared<di::SignalBus>();
    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();

  private:
    std::vector<std::string> extraKeys_;
};

}  // namespace pev::test
