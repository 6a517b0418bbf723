/*
 * Provides canned services and a rig that puts views and a popup stack on one dependency
 * container. A test changes the public fields of the fakes, and code holding the interface sees
 * the new value on its next call, because the container and the test share the same objects.
 * ViewRig first registers engine types and popup assets, then binds the services, and builds the
 * popup manager last, since that needs the container and the signal bus. Views should be created
 * through the rig so that they are injected.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/models/settings_data_model.h"
#include "foundation/time/i_date_time_now_provider.h"
#include "platform/base/date_time.h"
#include "platform/engine/animation/animation_types.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/rendering/rendering_types.h"
#include "startup/remote_data/i_remote_config.h"
#include "startup/scenes/scene_listener.h"
#include "support/temp_folder.h"
#include "ui/buttons/button_rig.h"
#include "ui/popup/popup_manager.h"
#include "ui/popup/popup_rig.h"
#include "ui/views/concept_references.h"
#include "ui/views/level_view_sources.h"

namespace pev::test {

// Every reading derives from the one field, so time stands still until a test moves it. Local time
// equals UTC here, which keeps results independent of the machine's time zone.
class FixedNow : public IDateTimeNowProvider {
  public:
    std::int64_t now = 1'800'000'000;
    std::int64_t UtcNowTimestamp() const override { return now; }
    DateTime UtcNow() const override { return DateTime::FromUnixSeconds(now); }
    DateTime Now() const override { return UtcNow(); }
    // The default is 8 hours into its UTC day, so this lies 28800 seconds before it.
    DateTime Today() const override { return UtcNow().Date(); }
    bool IsUsingNetworkTime() const override { return false; }
};

// A fetched configuration of a few keys.
class KeyedRemoteConfig : public IRemoteConfig {
  public:
    std::map<std::string, int> ints;
    std::map<std::string, bool> bools;

    bool IsFetchComplete() const override { return true; }
    bool IsFetchSuccessful() const override { return true; }
    // The handler is dropped without being called, as the fetch already counts as complete. Code
    // under test has to ask IsFetchComplete, because waiting for the event would never end.
    Subscription OnFetchCompleted(FetchCompletedHandler) override { return {}; }
    // True for a key in either map, while the typed getters look only in their own: a key stored
    // in ints exists here, yet TryGetBool returns false for it.
    bool HasKey(const std::string& key) const override {
        return ints.count(key) || bools.count(key);
    }
    bool TryGetString(const std::string&, std::string&) const override { return false; }
    // A missing key leaves value untouched, so a default the caller put there survives.
    bool TryGetBool(const std::string& key, bool& value) const override {
        auto it = bools.find(key);
        if (it == bools.end()) return false;
        value = it->second;
        return true;
    }
    bool TryGetInt(const std::string& key, int& value) const override {
        auto it = ints.find(key);
        if (it == ints.end()) return false;
        value = it->second;
        return true;
    }
    // Integers are not widened: a key in ints is still absent for this getter.
    bool TryGetLong(const std::string&, std::int64_t&) const override { return false; }
    bool TryGetFloat(const std::string&, float&) const override { return false; }
    bool TryGetDouble(const std::string&, double&) const override { return false; }
};

class FixedGoals : public ILevelGoalsSource {
  public:
    std::vector<MissionSlotData> goals;
    std::vector<MissionSlotData> GetLevelGoals() const override { return goals; }
};

class FixedStars : public ILevelEndStarsSource {
  public:
    std::int32_t stars = 0;
    std::int32_t LevelStar() const override { return stars; }
};

class CountingPowerUpChoice : public IMenuPlayPowerUpChoice {
  public:
    int resets = 0;
    void ResetData() override { ++resets; }
};

class FixedRoom : public IConceptDataModel {
  public:
    // Counted from 1, like the rooms of the decoration screens.
    std::int32_t room = 1;
    std::int32_t currentConcept() const override { return room; }
};

// A popup stack whose container serves the views of the level popups and the services they
// read. Extra popups reuse the popup rig's view A.
struct ViewRig {
    // The members below are already built when this body runs, so the popup rig, the container and
    // the fakes can be used at once.
    ViewRig() {
        engine::RegisterRenderingTypes();
        engine::RegisterAnimationTypes();
        for (const char* name : {"Popup_Tutorial", "Screen_DecorationNewRoomUnlocked"}) {
            const std::string key = std::string(PopupManager::kAssetFolder) + name;
            // Clears whatever an earlier user left under this key, so the document loaded next is
            // the one in effect.
            engine::AssetLibrary::Instance().Unload(key);
            engine::AssetLibrary::Instance().LoadFromJson(
                key,
                {{"type", "Popup"}, {"fields", {{"prefab", {{"asset", "tests/popup/View_A"}}}}}});
            extraKeys.push_back(key);
        }
        auto& c = *container;
        c.Bind<AudioController>().FromInstance(audio);
        c.Bind<di::SignalBus>().FromInstance(bus);
        c.Bind<CoroutineRunner>().FromInstance(rig.runner);
        c.Bind<CoreDataModel>().FromInstance(core);
        c.Bind<PlayerData>().FromInstance(player);
        c.Bind<SettingsDataModel>().FromInstance(settings);
        c.Bind<IDateTimeNowProvider>().FromInstance(clock);
        c.Bind<IRemoteConfig>().FromInstance(remote);
        c.Bind<ILevelGoalsSource>().FromInstance(goals);
        c.Bind<ILevelEndStarsSource>().FromInstance(stars);
        c.Bind<IMenuPlayPowerUpChoice>().FromInstance(choice);
        c.Bind<IConceptDataModel>().FromInstance(room);
        // Built here rather than in its member initialiser because it takes the popup parent and
        // background from the rig's installer. Anything that needs the manager can be resolved
        // only after the binding that follows.
        manager = std::make_shared<PopupManager>(
            rig.installer->_popupParent, rig.installer->_background,
            engine::Ref<CoroutineRunner>(rig.runner), container, bus);
        c.Bind<PopupManager>().FromInstance(manager);
    }
    // The manager goes before the container it was given. The asset library and the active scene
    // name are shared by the whole process, so both are put back for the next test.
    ~ViewRig() {
        manager->Dispose();
        container->Dispose();
        for (const auto& key : extraKeys) engine::AssetLibrary::Instance().Unload(key);
        SceneListener::SetActiveSceneName("");
    }

    // A view on a new object (inactive when asked), injected before it wakes.
    template <class T>
    T* NewView(bool active = true) {
        auto* go = engine::GameObject::CreateUI("View");
        // The state has to be set before the component is added, since on an active object the
        // view wakes inside this call. Pass false when it reads fields on being enabled, then
        // assign them and activate.
        go->SetActive(active);
        return container->InstantiateComponent<T>(*go);
    }

    // The window of a popup opened and settled.
    engine::GameObject* Open(const std::string& name) {
        manager->OpenPopup(name);
        // Opening takes time to finish, so the window is looked up only afterwards. The result is
        // null when the manager knows no such popup.
        rig.Settle();
        Popup* popup = manager->GetPopupWithGiveName(name);
        return popup ? popup->ObjectInScene.Get() : nullptr;
    }

    // Declared first, so it is destroyed last and the temporary folder outlives everything that
    // may use it.
    TempDataFolder data;
    PopupRig rig{false};
    std::vector<std::string> extraKeys;
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<di::SignalBus> bus = std::make_shared<di::SignalBus>();
    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
    std::shared_ptr<PopupManager> manager;
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    std::shared_ptr<SettingsDataModel> settings = std::make_shared<SettingsDataModel>();
    std::shared_ptr<FixedNow> clock = std::make_shared<FixedNow>();
    std::shared_ptr<KeyedRemoteConfig> remote = std::make_shared<KeyedRemoteConfig>();
    std::shared_ptr<FixedGoals> goals = std::make_shared<FixedGoals>();
    std::shared_ptr<FixedStars> stars = std::make_shared<FixedStars>();
    std::shared_ptr<CountingPowerUpChoice> choice = std::make_shared<CountingPowerUpChoice>();
    std::shared_ptr<FixedRoom> room = std::make_shared<FixedRoom>();
};

}  // namespace pev::test
