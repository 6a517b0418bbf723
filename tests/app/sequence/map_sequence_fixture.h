/*
 * Boots the composed game from its start scene to the map scene and lets a test replace sequence
 * elements and remote configuration there. What a test scripts is kept in the fixture and copied
 * into an extra installer each time a map scene is built, so it has to be set before that scene
 * loads. Progress is then read back from the log and from services resolved out of two containers.
 * The project container is there once the project is built, while the scene container needs a
 * loaded map.
 */
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "app/installers/installer_fixture.h"
#include "app/installers/sequence/map_sequence_installer.h"
#include "app/scene_builders/main_scene_builder.h"
#include "app/scene_builders/map_scene_builder.h"
#include "app/scene_builders/project_context_builder.h"
#include "foundation/models/player_data.h"
#include "platform/di/container.h"
#include "platform/di/installer.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/button.h"
#include "sequence/engine/sequence_manager.h"
#include "sequence/engine/sequence_rig.h"
#include "sequence/map/map_button_effected_by_sequence.h"
#include "sequence/map/map_sequence_controller.h"
#include "startup/bundles/bundle_downloader_collection.h"
#include "startup/contexts/pev_project_context.h"
#include "startup/contexts/pev_scene_context.h"
#include "startup/remote_data/i_remote_config.h"
#include "startup/scenes/scene_loader.h"
#include "startup/scenes/scene_names.h"
#include "ui/buttons/slider_menu/slider_menu_controller.h"
#include "ui/popup/popup_manager.h"

namespace pev::test {

// Remote configuration with whole numbers only, fetched.
class IntRemoteConfig : public IRemoteConfig {
  public:
    std::map<std::string, int> values;

    // The fetch counts as finished from the start. The completion handler below is dropped without
    // being called, so code that only waits for the event gets nothing from this configuration.
    bool IsFetchComplete() const override { return true; }
    bool IsFetchSuccessful() const override { return true; }
    Subscription OnFetchCompleted(FetchCompletedHandler) override { return {}; }
    bool HasKey(const std::string& key) const override { return values.count(key) != 0; }
    bool TryGetString(const std::string&, std::string&) const override { return false; }
    bool TryGetBool(const std::string&, bool&) const override { return false; }
    // A missing key leaves `value` as the caller set it. With values {"a": 3}, asking for "a"
    // writes 3 and returns true, while "b" returns false and writes nothing.
    bool TryGetInt(const std::string& key, int& value) const override {
        auto it = values.find(key);
        if (it == values.end()) return false;
        value = it->second;
        return true;
    }
    bool TryGetLong(const std::string&, std::int64_t&) const override { return false; }
    bool TryGetFloat(const std::string&, float&) const override { return false; }
    bool TryGetDouble(const std::string&, double&) const override { return false; }
};

// Binds the test's elements under the names of the elements they stand in for, before the
// scene's own installers run, and the test's remote configuration when it has one.
class ScriptedElementsInstaller : public di::ComponentInstaller {
  public:
    std::map<std::string, std::shared_ptr<NewSequenceElement>> elements;
    std::shared_ptr<IRemoteConfig> remoteConfig;

    // Each element is bound under its map key as the id. A null remote configuration adds no
    // binding here.
    void InstallBindings(di::Container& Container) override {
        for (const auto& [id, element] : elements)
            Container.Bind<NewSequenceElement>().WithId(id).FromInstance(element);
        if (remoteConfig) Container.Bind<IRemoteConfig>().FromInstance(remoteConfig);
    }
};

// The composed game from the boot scene onto the real map scene (popup manager, pager,
// reward flights) on the manual clock; the level scenes are empty stand-ins, so a trip
// "into a level" and back is a scene-loader round trip.
class MapSequenceFixture : public InstallerFixture {
  protected:
    using Mode = ScriptedElement::Mode;

    // This body runs before the members and the base fixture are destroyed, so the world can still
    // run two frames in which whatever waits on a finished element can move on.
    ~MapSequenceFixture() override {
        for (auto& element : made) element->Finish();
        if (world) world->RunFrames(2);
    }

    // A scripted element to put under `id` in every map scene from now on.
    std::shared_ptr<ScriptedElement> Script(const std::string& id, Mode mode,
                                            bool hasAction = false) {
        auto element = std::make_shared<ScriptedElement>(id, journal, mode, hasAction);
        made.push_back(element);
        // A second call with the same id replaces the entry here, while `made` keeps both elements
        // so that the destructor finishes the replaced one too. A map scene that is already built
        // keeps the element it was given.
        scripted[id] = element;
        return element;
    }

    void RegisterScenes() {
        auto& scenes = world->Scenes();
        scenes.RegisterScene(SceneNames::Main, &MainSceneBuilder::Build);
        // The lambda reads the fixture's fields when the map is built, not at registration, so
        // scripting after this call still reaches the next map scene.
        scenes.RegisterScene(SceneNames::Map, [this](engine::Scene scene) { BuildMap(scene); });
        scenes.RegisterScene(SceneNames::Game, [](engine::Scene) {});
        scenes.RegisterScene(SceneNames::LevelCommon, [](engine::Scene) {});
    }
    void BuildProject() { project = BuildProjectContext(world->App().Loop(), world->Runtime()); }
    // The offers open their popup in the map's list from their tutorial's level on; these
    // runs look at the other elements, so the offers' tutorial is moved out of reach.
    void KeepOffersOff() {
        const char* assets = std::getenv("PEV_ASSETS_DIR");
        ASSERT_NE(assets, nullptr) << "PEV_ASSETS_DIR is not set";
        std::ifstream in(std::string(assets) + "/TutorialsContainerRemote.json");
        std::stringstream text;
        text << in.rdbuf();
        auto schedule = nlohmann::ordered_json::parse(text.str());
        // The copy's version is 1000 above the asset's: 4 becomes 1004, and an asset without a
        // version gives 1000.
        schedule["version"] = schedule.value("version", 0) + 1000;
        for (auto& entry : schedule["tutorialsRemoteData"]) {
            auto& names = entry["tutorials"];
            // std::remove only moves the kept names to the front; the erase cuts off the tail. A
            // list without the name stays as it is.
            names.erase(std::remove(names.begin(), names.end(), "Offers"), names.end());
        }
        // Appended after the loop, which would otherwise strip the name from this entry as well.
        schedule["tutorialsRemoteData"].push_back({{"level", 1000000}, {"tutorials", {"Offers"}}});
        // The temporary stream closes at the end of the statement, so the file is complete when
        // the function returns.
        std::ofstream(data.File("tutorialsContainerRemote")) << schedule.dump();
    }
    // Through the boot scene onto the map; returns once the map is the active scene.
    void Boot() {
        // The order matters: the schedule is on disk before the project is built, the scenes are
        // registered before one is loaded, and Project() dereferences a pointer that
        // BuildProject() sets.
        KeepOffersOff();
        RegisterScenes();
        BuildProject();
        world->Scenes().LoadScene(SceneNames::Main);
        world->RunFrame();
        auto downloaders = Project().Resolve<BundleDownloaderCollection>();
        ASSERT_TRUE(world->App().SettleUntil([&] { return downloaders->IsInitialized(); }));
        SettleSignIn(Project());
        ASSERT_TRUE(world->RunUntil([&] { return ActiveScene() == SceneNames::Map; }, 400));
    }
    // A switch through the game's scene loader, to its end.
    void Travel(const char* scene) {
        auto load = Loader()->LoadSceneAsync(scene);
        ASSERT_TRUE(world->RunUntil([&] { return !Loader()->IsLoading(); }, 2000)) << scene;
    }
    bool RunUntilLogged(const std::string& line, int frames = 2000) {
        // Nothing here clears the log, so a line left by an earlier run satisfies the wait at
        // once. To wait for a repeat, compare CountOf() before and after.
        return world->RunUntil([&] { return log.ContainsExact(line); }, frames);
    }
    bool RunUntilCompleted(int frames = 2000) {
        const bool done = RunUntilLogged(SequenceManager::kCompleted, frames);
        if (!done) {
            for (const auto& line : Taken()) std::fprintf(stderr, "taken: %s\n", line.c_str());
        }
        return done;
    }

    // The elements the runner took, in order, from the log.
    std::vector<std::string> Taken() const { return LinesAfter(SequenceManager::kCurrentElement); }
    // rfind with position 0 matches at the start of the message only. For the prefix "took: ", the
    // message "took: A" yields "A" and "he took: A" is passed over.
    std::vector<std::string> LinesAfter(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& message : log.Messages())
            if (message.rfind(prefix, 0) == 0) out.push_back(message.substr(prefix.size()));
        return out;
    }
    int CountOf(const std::string& line) const {
        int n = 0;
        for (const auto& message : log.Messages()) n += message == line ? 1 : 0;
        return n;
    }

    std::string ActiveScene() { return world->Scenes().GetActiveScene().name(); }
    di::Container& Project() { return *project->GetContainer(); }
    // Needs a loaded map scene, because MapContext() returns null when no context has the map's
    // installer beside it.
    di::Container& Scene() { return *MapContext()->GetContainer(); }
    PevSceneContext* MapContext() {
        for (auto* context : world->Runtime().FindObjectsOfType<PevSceneContext>())
            if (context->gameObject()->GetComponent<MapSequenceInstaller>()) return context;
        return nullptr;
    }
    std::shared_ptr<SceneLoader> Loader() { return Project().Resolve<SceneLoader>(); }
    std::shared_ptr<SequenceManager> Manager() { return Project().Resolve<SequenceManager>(); }
    std::shared_ptr<di::SignalBus> Bus() { return Project().Resolve<di::SignalBus>(); }
    std::shared_ptr<MapSequenceController> Controller() {
        // Resolved from the map scene's container, as are the popups and the pager, so fetch it
        // again after travelling away and back.
        return Scene().Resolve<MapSequenceController>();
    }
    std::shared_ptr<PopupManager> Popups() { return Scene().Resolve<PopupManager>(); }
    std::shared_ptr<SliderMenuController> Pager() {
        return Scene().Resolve<SliderMenuController>();
    }
    std::shared_ptr<PlayerData> Model() { return Project().Resolve<PlayerData>(); }
    std::shared_ptr<PlayerData> Display() {
        // The id alone separates this request from the one in Model().
        return Project().ResolveId<PlayerData>("UIPlayerData");
    }

    // Whether every registered button and the pager's gestures are usable; -1 when the
    // buttons disagree.
    int MapUsable() {
        // Gives 1 when all is usable, 0 when all is locked, and -2 for fewer than three buttons or
        // a missing one. The pager sets the expected state: if it can slide and the buttons are
        // on, on, off, the third returns -1. The first mismatch or gap in list order decides.
        auto controller = Controller();
        int state = Pager()->canSlide ? 1 : 0;
        if (controller->MapButtons().size() < 3) return -2;
        for (const auto& lock : controller->MapButtons()) {
            if (!lock || !lock->Button()) return -2;
            if ((lock->Button()->interactable() ? 1 : 0) != state) return -1;
        }
        return state;
    }

    // Returns once the popup's pop-in has ended.
    void OpenPopup(const char* name) {
        Popup* popup = Popups()->GetPopupWithGiveName(name);
        bool opened = false;
        // Subscribed before the opening, so an event fired inside that call is not missed. Other
        // popups' events leave the flag alone.
        auto sub = Popups()->PopupOpened().Subscribe([&](Popup* p) { opened |= p == popup; });
        Popups()->OpenPopupAdditively(popup, true);
        ASSERT_TRUE(world->RunUntil([&] { return opened; }, 300)) << name;
    }
    // The top popup, as its close button closes it.
    void ClosePopup(const char* name) {
        Popups()->ClosePopup(name);
        ASSERT_TRUE(world->RunUntil(
            [&] { return !Popups()->IsPopupInStack(Popups()->GetPopupWithGiveName(name)); }, 300))
            << name;
    }

    // Null until BuildProject() has run.
    PevProjectContext* project = nullptr;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::map<std::string, std::shared_ptr<NewSequenceElement>> scripted;
    // Optional; set it before the map scene is built.
    std::shared_ptr<IRemoteConfig> remoteConfig;
    std::vector<std::shared_ptr<ScriptedElement>> made;

  private:
    void BuildMap(engine::Scene scene) {
        MapSceneBuilder::Build(scene);
        PevSceneContext* context = nullptr;
        // The first root object with a scene context wins.
        for (auto* root : scene.GetRootGameObjects())
            if (!context) context = root->GetComponent<PevSceneContext>();
        ASSERT_NE(context, nullptr);
        engine::GameObject* object = context->gameObject();
        auto* script = object->AddComponent<ScriptedElementsInstaller>();
        script->elements = scripted;
        script->remoteConfig = remoteConfig;
        // The list is rebuilt with the scripted installer in front. It is itself a component of
        // this object, so the loop skips it to avoid installing it twice: components A, B, script
        // give the order script, A, B.
        context->installers.clear();
        context->installers.emplace_back(script);
        for (auto* installer : object->GetComponents<di::ComponentInstaller>())
            if (installer != script) context->installers.emplace_back(installer);
    }
};

}  // namespace pev::test
