#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/installers/installer_fixture.h"
#include "app/scene_builders/level_common_scene_builder.h"
#include "app/scene_builders/project_context_builder.h"
#include "foundation/data_carrier/data_carrier.h"
#include "foundation/data_carrier/data_carrier_ids.h"
#include "foundation/models/player_data.h"
#include "gameplay/board/camera_holder.h"
#include "gameplay/board/item_base.h"
#include "gameplay/board/item_holder.h"
#include "gameplay/level/level_end_data_vared3a.h"
#include "gameplay/level/scriptable_level_vared3a.h"
#include "gameplay/loop/game_looper_manager.h"
#include "gameplay/loop/game_state_manager.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/object_template.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/ui_test_driver.h"
#include "qa/solver/level_solver.h"
#include "startup/contexts/pev_project_context.h"
#include "startup/contexts/pev_scene_context.h"
#include "startup/scenes/scene_names.h"
#include "support/board_tap_driver.h"
#include "ui/popup/popup_manager.h"

namespace pev::test {

// The composed level scene with a loop template the test writes: the shipped default with
// some groups replaced. "Probe" steps log a text, so a test sees which chains started.
class LevelSceneFixture : public InstallerFixture {
  protected:
    using Level = ScriptableLevelVared3A;
    using LevelCarrier = DataCarrier<std::shared_ptr<Level>>;
    using LevelEndCarrier = DataCarrier<std::shared_ptr<LevelEndDataVared3A>>;
    // Group id ("loops", "ftas", "fieldCreation", "win", "lose", ...) to its steps.
    using Groups = std::map<std::string, std::vector<nlohmann::json>>;

    static constexpr const char* kWinProbe = "Probe | win chain";
    static constexpr const char* kLoseProbe = "Probe | lose chain";

    // The levels are played on seeded piles: the same pile on every run and every machine,
    // so a level the solver wins is won each time.
    static constexpr std::int32_t kTestSeed = 2;

    explicit LevelSceneFixture(std::int32_t seed = kTestSeed) {
        world->Scenes().RegisterScene(SceneNames::Game, &LevelCommonSceneBuilder::Build);
        world->Scenes().RegisterScene(SceneNames::LevelCommon, &LevelCommonSceneBuilder::Build);
        project = BuildProjectContext(world->App().Loop(), world->Runtime(), {.seed = seed});
    }

    static nlohmann::json Step(const std::string& type,
                               nlohmann::json fields = nlohmann::json::object()) {
        return {{"name", type}, {"components", {{{"type", type}, {"fields", fields}}}}};
    }
    static nlohmann::json Probe(const std::string& text) {
        return Step("TickLog", {{"log", text}});
    }

    // The shipped level file, or a document given here.
    void UseShippedLevel(int number) {
        auto text = engine::Resources::LoadText("Level_" + std::to_string(number) + ".json");
        ASSERT_TRUE(text.has_value());
        UseLevel("Level_" + std::to_string(number), *text);
    }
    void UseLevel(const std::string& key, const std::string& document) {
        level = Level::FromDocument(key, document);
        Project().ResolveId<LevelCarrier>(DataCarrierIds::ScriptableLevelId)->SetData(level);
    }

    // Win and lose probes are added unless the groups name those lists.
    void UseTemplate(Groups groups) {
        if (!groups.count("win")) groups["win"] = {Probe(kWinProbe)};
        if (!groups.count("lose")) groups["lose"] = {Probe(kLoseProbe)};
        auto document = engine::Resources::LoadJson(
            std::string(LevelCommonSceneBuilder::kDefaultLoopTemplateKey) + ".json");
        ASSERT_TRUE(document.has_value());
        for (auto& group : (*document)["root"]["children"]) {
            auto it = groups.find(group["id"].get<std::string>());
            if (it != groups.end()) group["children"] = it->second;
        }
        const std::string key = "test/GameLoop_" + std::to_string(++templates_);
        loopTemplate = dynamic_cast<engine::ObjectTemplate*>(
            engine::AssetLibrary::Instance().LoadFromJson(key, *document));
        ASSERT_NE(loopTemplate, nullptr);
        loaded_ = world->Scenes().SceneLoaded().Subscribe([this](engine::Scene, auto) {
            Find<GameLooperManager>()->gameLoopPrefabs.Set(
                GameLoopType::Default, engine::Ref<const engine::ObjectTemplate>(loopTemplate));
        });
    }

    // The level scene under either of its names.
    void Load(const char* scene = SceneNames::LevelCommon) {
        world->Scenes().LoadScene(scene);
        world->RunFrame();
    }
    // Items spawn a frame each at the least: wait for the state, never for a frame count.
    void LoadUntilPlay(const char* scene = SceneNames::LevelCommon) {
        Load(scene);
        ASSERT_TRUE(world->RunUntil([&] { return State() == GameState::Play; }, 3000))
            << "state " << static_cast<int>(State());
    }

    // Taps the first goal kind's items one at a time, as a finger would, until the level is
    // won or the goals run out: for boards laid out in a grid (a tutorial's), where no item
    // covers another and a hint popup may stay open.
    void TapGoalItemsUntilWin() {
        world->RunSeconds(2.0);  // let the pile come to rest
        auto holder = Scene().Resolve<ItemHolder>();
        test::BoardTapDriver tap(*Find<CameraHolder>()->GetGameplayCamera());
        for (int attempt = 0; attempt < 60 && State() != GameState::Win; ++attempt) {
            const auto& kinds = holder->GoalItems();
            if (kinds.empty() || kinds.front().second.empty()) break;
            const auto& items = kinds.front().second;
            auto* item = dynamic_cast<ItemBase*>(items[attempt % items.size()]);
            ASSERT_NE(item, nullptr);
            const size_t before = holder->AllItems().size();
            tap.TapObject(*item->gameObject());
            world->RunUntil([&] { return !engine::Input::PointerScriptRunning(); }, 30);
            world->RunUntil([&] { return holder->AllItems().size() < before; }, 10);
        }
    }

    // Plays the level to its win as a finger would, through the tester's autoplayer, which
    // taps only what is in reach: on a pile, tapping goal items in a fixed order let a buried
    // one's tap take the item above it, and on a loaded machine (where the pile lands
    // differently) the bar then filled up.
    void PlayUntilWin() {
        world->RunSeconds(2.0);  // let the pile come to rest
        auto* solver = MakeTick<LevelSolver>();
        const int frames = static_cast<int>((level->LevelEndTime() + 5) * 60);
        const bool won = world->RunUntil([&] { return State() == GameState::Win; }, frames);
        EXPECT_TRUE(won) << solver->DescribeBoard();
        engine::Object::Destroy(solver->gameObject());
    }

    // Taps the first goal kind's items in turn until one leaves the board (one that stays is
    // covered).
    void TapOneGoalItem() {
        world->RunSeconds(2.0);
        auto holder = Scene().Resolve<ItemHolder>();
        test::BoardTapDriver tap(*Find<CameraHolder>()->GetGameplayCamera());
        const auto& items = holder->GoalItems().front().second;
        const size_t before = holder->AllItems().size();
        for (std::size_t i = 0; i < items.size() && holder->AllItems().size() == before; ++i) {
            tap.TapObject(*dynamic_cast<ItemBase*>(items[i])->gameObject());
            world->RunUntil([&] { return !engine::Input::PointerScriptRunning(); }, 30);
            world->RunUntil([&] { return holder->AllItems().size() < before; }, 10);
        }
    }

    // Selects at most two items of each kind, so nothing merges, until the bar is full. The
    // lose chain is under test, not the finger: a covered item would make a tap miss. It stops
    // at the loss, since the state stays in play (Play, or Resume after a play-on) under the
    // play-on bars.
    void FillTheHolderBar() {
        auto holder = Scene().Resolve<ItemHolder>();
        std::map<std::int32_t, int> inBar;
        std::set<engine::GameObject*> chosen;
        auto inPlay = [this] { return State() == GameState::Play || State() == GameState::Resume; };
        for (int attempt = 0;
             attempt < 300 && inPlay() && !Record()->IsOutOfSpace && !Record()->IsLevelTimeEnded;
             ++attempt) {
            ItemBase* next = nullptr;
            for (auto* entry : holder->AllItems()) {
                auto* item = dynamic_cast<ItemBase*>(entry);
                if (item && !chosen.count(item->gameObject()) && inBar[item->ID] < 2) {
                    next = item;
                    break;
                }
            }
            if (!next) break;
            chosen.insert(next->gameObject());
            ++inBar[next->ID];
            next->OnSelect();
            world->RunFrames(2);
        }
    }

    std::shared_ptr<PopupManager> Popups() { return Scene().Resolve<PopupManager>(); }
    bool TopIs(const std::string& name) {
        Popup* top = Popups()->ActivePopup();
        return top != nullptr && top == Popups()->GetPopupWithGiveName(name);
    }
    // Opens the popup over the scene; its window once the pop-in is over, or null (and a
    // failure) when it does not come to the top.
    engine::GameObject* OpenWindow(const std::string& popup, double popIn = 1.5) {
        Popups()->OpenPopup(popup, true);
        const bool opened = world->RunUntil([&] { return TopIs(popup); }, 300);
        EXPECT_TRUE(opened) << popup;
        if (!opened) return nullptr;
        world->RunSeconds(popIn);
        return Popups()->ActivePopupObjectInScene();
    }
    // Waits for the popup, then taps the element at `path` below its panel as a finger would.
    void TapOn(const std::string& popup, const std::string& path, int maxFrames = 300) {
        ASSERT_TRUE(world->RunUntil([&] { return TopIs(popup); }, maxFrames)) << popup;
        world->RunSeconds(0.5);  // the pop-in
        auto* object = Popups()->ActivePopupObjectInScene();
        ASSERT_NE(object, nullptr);
        auto* found = object->transform()->Find("Popup_Container/Panel/" + path);
        ASSERT_NE(found, nullptr) << popup << " has no " << path;
        ASSERT_TRUE(engine::UiTestDriver::Tap(PathOf(found))) << popup << " " << path;
        world->RunFrames(2);
    }
    static std::string PathOf(engine::Transform* transform) {
        std::string path = transform->gameObject()->name();
        for (auto* up = transform->parent(); up; up = up->parent())
            path = up->gameObject()->name() + "/" + path;
        return path;
    }

    // A tick of type T injected by the scene, run as its own routine.
    template <class T>
    T* MakeTick() {
        return Scene().InstantiateComponent<T>(*engine::GameObject::Create("TestTick"));
    }
    template <class T>
    void Run(T& tick) {
        tick.StartCoroutine(tick.Tick());
    }

    di::Container& Project() { return *project->GetContainer(); }
    di::Container& Scene() {
        return *world->Runtime().FindFirstObjectOfType<PevSceneContext>()->GetContainer();
    }
    template <class T>
    T* Find() {
        return world->Runtime().FindFirstObjectOfType<T>();
    }
    GameState State() {
        auto* manager = Find<GameStateManager>();
        return manager ? manager->GetGameState() : GameState::Blank;
    }
    // The saved player's units of `name`; 0 when it has none.
    std::int64_t Owned(const char* name) {
        auto item = Project().Resolve<PlayerData>()->ConsumableData().Item(name);
        return item ? item->Amount() : 0;
    }
    // `amount` units of `name` in the saved and the shown copy, one list operation on each,
    // as a grant makes it.
    void OwnInBothCopies(const char* name, std::int64_t amount) {
        for (const auto& data :
             {Project().Resolve<PlayerData>(), Project().ResolveId<PlayerData>("UIPlayerData")}) {
            ConsumableData change;
            change.ConsumableItems.push_back(std::make_shared<ConsumableItem>(name, amount));
            if (data->ConsumableData().Item(name)) {
                data->ConsumableData().Set(change);
            } else {
                data->ConsumableData().Add(change);
            }
        }
    }
    LevelEndDataVared3A* Record() {
        return Project().ResolveId<LevelEndCarrier>(DataCarrierIds::LevelEndDataId)->Data.get();
    }
    int Logged(const std::string& message) const {
        int n = 0;
        for (const auto& line : log.Messages()) n += line == message;
        return n;
    }

    PevProjectContext* project = nullptr;
    std::shared_ptr<Level> level;
    engine::ObjectTemplate* loopTemplate = nullptr;

  private:
    Subscription loaded_;
    static inline int templates_ = 0;
};

}  // namespace pev::test
