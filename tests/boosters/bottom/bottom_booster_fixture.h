/*
 * Builds a small level scene in which the four bottom boosters can be used and watched. The
 * constructor declares the signals, fills the saved and the displayed consumables, binds the UI
 * anchors, loads JSON templates, runs the installer and then resolves the controllers from the
 * container. Tests call Select() on a controller, advance time, and read the result from the saved
 * amounts, the signal counters and the objects under the anchors. The setup order matters: data
 * and views have to be in place before the controllers are resolved.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "boosters/bottom/bottom_booster_model.h"
#include "boosters/bottom/bottom_booster_mono_installers.h"
#include "boosters/bottom/bottom_booster_views.h"
#include "boosters/bottom/gp_booster_decrement_middle_man.h"
#include "boosters/freeze_controller.h"
#include "boosters/magnet_controller.h"
#include "boosters/mix_controller.h"
#include "boosters/undo_controller.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "gameplay/board/holder_bar_fixture.h"
#include "gameplay/board/i_tutorial_controller.h"
#include "gameplay/board/item_interfaces.h"
#include "gameplay/board/ui_holder.h"
#include "platform/engine/rect_transform.h"
#include "startup/signals/gameplay_signals.h"
#include "support/log_capture.h"

namespace pev::bottomtest {

// A board item that only records what the boosters do to it.
class FakeItem : public IGameplayItem {
  public:
    FakeItem(std::int32_t id, engine::Vector3 at = {}) : id_(id), at_(at) {}
    std::int32_t GetID() const override { return id_; }
    // Records the target but leaves at_ alone, so GetPosition() keeps answering the starting
    // point. The callback is stored, not run: the item lands when the test calls arrival itself. A
    // second Move replaces the stored callback.
    void Move(engine::Vector3 position, std::function<void()> onMoveDone) override {
        movedTo.push_back(position);
        arrival = std::move(onMoveDone);
    }
    void Turn(engine::Transform*) override { ++turns; }
    // Keeps the bare pointer so that a test can compare it with the material it expects; the item
    // does not own it.
    void SetPhysicMaterial(physics::PhysicMaterial* m) override { material = m; }
    void Hit() override {}
    void PrepareToHit() override {}
    engine::Vector3 GetPosition() const override { return at_; }

    std::vector<engine::Vector3> movedTo;
    std::function<void()> arrival;
    int turns = 0;
    physics::PhysicMaterial* material = nullptr;

  private:
    std::int32_t id_;
    engine::Vector3 at_;
};

// The level scene's boosters over the holder bar fixture: the saved consumables, the middle
// man, the UI anchors (timer parent, timer icon, overlay layer), both views with test
// templates, and counters of the booster signals.
class BottomBoosterFixture : public boardtest::HolderBarFixture {
  public:
    // `tutorials` is bound before the model is made, which reads it once.
    explicit BottomBoosterFixture(std::vector<std::pair<std::string, std::int64_t>> owned = {},
                                  std::shared_ptr<ITutorialController> tutorials = nullptr) {
        // A function-local static is initialised once per process, so the probe type is registered
        // a single time however many fixtures are built. The name has to match the component type
        // in the Bomb template below.
        static bool registered = [] {
            di::RegisterComponent<BombProbe>("BombProbe");
            return true;
        }();
        (void)registered;
        auto& c = *loop.container;
        di::DeclareSignal<PevSignalBoosterSelected>(c).OptionalSubscriber();
        di::DeclareSignal<PevSignalBoosterUsageAborted>(c).OptionalSubscriber();
        di::DeclareSignal<PevSignalBoosterUsageCompleted>(c).OptionalSubscriber();
        di::DeclareSignal<PevSignalGPBoosterTryDecrement>(c);
        di::DeclareSignal<IPevSignalBottomBoosterEvents::FreezeStart>(c).OptionalSubscriber();
        // Entries are added just as listed. An amount of 0 still makes an entry, while a name left
        // out has none, and Saved() tells the two apart as 0 and -1.
        for (const auto& [name, amount] : owned) {
            playerData->ConsumableData().ConsumableItems.push_back(
                std::make_shared<ConsumableItem>(name, amount));
        }
        // The display copy gets 5 units of GPBooster3 whatever the test owns, which makes a mix-up
        // of the two copies visible: with 2 saved, one use must leave 1 saved and 5 shown.
        uiPlayerData->ConsumableData().ConsumableItems.push_back(
            std::make_shared<ConsumableItem>("GPBooster3", 5));
        subs += bus->Subscribe<PevSignalBoosterSelected>(
            [this](const PevSignalBoosterSelected& s) { selectedTypes.push_back(s.boosterType); });
        subs += bus->Subscribe<PevSignalBoosterUsageAborted>([this] { ++aborted; });
        subs += bus->Subscribe<PevSignalBoosterUsageCompleted>([this] { ++completed; });
        subs += bus->Subscribe<IPevSignalBottomBoosterEvents::FreezeStart>(
            [this](const IPevSignalBottomBoosterEvents::FreezeStart& s) {
                freezeStarts.push_back(s.FreezeTime);
            });

        // The icon and the timer hang under the same parent that Widget() searches, so that search
        // has to tell children apart by component.
        timerParent = Rect("TimeGroup", nullptr);
        timerIcon = Rect("TimerIcon", timerParent);
        auto* timer = Rect("LevelTimer", timerParent);
        windows = Rect("Windows", nullptr);
        c.BindInstance(std::make_shared<UIHolder>(
            nullptr, engine::Ref<engine::RectTransform>(timer), nullptr, nullptr, nullptr,
            engine::Ref<engine::RectTransform>(windows), nullptr,
            engine::Ref<engine::RectTransform>(timerIcon)));
        c.BindInstance(playerData);
        // Both copies have the same type; the id keeps the display copy from being taken for the
        // saved one bound just above.
        c.Bind<PlayerData>().WithId("UIPlayerData").FromInstance(uiPlayerData);
        c.BindInstance(core);
        // Stays unbound when null, which lets tests cover the boosters in a level without a
        // tutorial controller.
        if (tutorials) c.BindInstance(tutorials);
        // The middle man does the actual spending in answer to the decrement signal. Once it is
        // disposed a use takes no unit and is aborted, so it must be alive before a test presses
        // anything.
        c.BindInterfacesAndSelfTo<GPBoosterDecrementMiddleMan>().AsSingle().NonLazy();

        // The templates carry just what the tests look for: the probe counts live bombs, and
        // FreezeBombTimer is how Widget() recognises the widget.
        LoadAsset("tests/bottom/Bomb",
                  {{"type", "ObjectTemplate"},
                   {"root", {{"name", "Bomb"}, {"components", {{{"type", "BombProbe"}}}}}}});
        LoadAsset("tests/bottom/Overlay",
                  {{"type", "ObjectTemplate"},
                   {"root", {{"name", "Overlay"}, {"components", {{{"type", "RectTransform"}}}}}}});
        LoadAsset(
            "tests/bottom/Widget",
            {{"type", "ObjectTemplate"},
             {"root",
              {{"name", "Widget"},
               {"components", {{{"type", "RectTransform"}}, {{"type", "FreezeBombTimer"}}}}}}});
        auto* views = engine::GameObject::Create("Views");
        freezeView = views->AddComponent<FreezeView>();
        // Template() looks its key up in the asset library, so the LoadAsset calls above must come
        // first. The fields are set before the view is injected further down.
        freezeView->freezeBombPrefab = Template("tests/bottom/Bomb");
        freezeView->freezeScreenEffectPrefab = Template("tests/bottom/Overlay");
        freezeView->freezeBombTimerPrefab = Template("tests/bottom/Widget");
        mixView = views->AddComponent<MixView>();
        // This refers to the fixture's own material, so the fixture has to outlive the view's use
        // of it.
        mixView->noFriction = engine::Ref<physics::PhysicMaterial>(&noFriction);
        auto* installer = views->AddComponent<BottomBoosterMonoInstallers>();
        installer->_freezeView = engine::Ref<FreezeView>(freezeView);
        installer->_mixView = engine::Ref<MixView>(mixView);
        installer->InstallBindings(c);
        c.Inject(*freezeView);
        // Pending bindings are flushed before the first Resolve, after the installer has added its
        // own.
        c.FlushBindings();
        undo = c.Resolve<UndoController>();
        magnet = c.Resolve<MagnetController>();
        freeze = c.Resolve<FreezeController>();
        mix = c.Resolve<MixController>();
        model = c.Resolve<BottomBoosterModel>();
        middle = c.Resolve<GPBoosterDecrementMiddleMan>();
    }
    // The middle man stops listening before the templates go. The asset library is shared by the
    // whole process and the next fixture loads the same keys, so they are unloaded here.
    ~BottomBoosterFixture() {
        middle->Dispose();
        for (const auto& key : assetKeys_) engine::AssetLibrary::Instance().Unload(key);
    }

    // A bomb that counts the live ones.
    class BombProbe : public engine::Behaviour {
      public:
        // The count is shared by every test in the process: a bomb left alive by one test would
        // still be counted in the next.
        static int& Live() {
            static int n = 0;
            return n;
        }

      protected:
        void Awake() override { ++Live(); }
        void OnDestroy() override { --Live(); }
    };

    // Gives -1 when there is no entry, so a test can tell "never owned" from "used up", which is
    // 0.
    std::int64_t Saved(const std::string& name) const {
        auto item = playerData->ConsumableData().Item(name);
        return item ? item->Amount() : -1;
    }
    std::int64_t Shown(const std::string& name) const {
        auto item = uiPlayerData->ConsumableData().Item(name);
        return item ? item->Amount() : -1;
    }
    // The live freeze widget under the timer's parent, or null.
    FreezeBombTimer* Widget() const {
        for (std::size_t i = 0; i < timerParent->childCount(); ++i) {
            auto* go = timerParent->GetChild(i)->gameObject();
            // An object whose destruction has been requested may still hang under its parent; it
            // no longer counts as live.
            if (go->IsDestroyRequested()) continue;
            if (auto* w = go->GetComponent<FreezeBombTimer>()) return w;
        }
        return nullptr;
    }
    int Overlays() const {
        int n = 0;
        for (std::size_t i = 0; i < windows->childCount(); ++i) {
            // The comparison adds 1 for a live child and 0 for one about to be destroyed, so two
            // children with one on its way out give 1.
            n += !windows->GetChild(i)->gameObject()->IsDestroyRequested();
        }
        return n;
    }
    // Reads the icon's own flag, so a hidden parent does not change the answer.
    bool IconShown() const { return timerIcon->gameObject()->activeSelf(); }

    std::shared_ptr<PlayerData> playerData = std::make_shared<PlayerData>();
    std::shared_ptr<PlayerData> uiPlayerData = std::make_shared<PlayerData>();
    // Shared with the model through the container, so a test can change the current level after
    // construction and the model sees it.
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    physics::PhysicMaterial noFriction;
    engine::RectTransform* timerParent = nullptr;
    engine::RectTransform* timerIcon = nullptr;
    engine::RectTransform* windows = nullptr;
    FreezeView* freezeView = nullptr;
    MixView* mixView = nullptr;
    std::shared_ptr<UndoController> undo;
    std::shared_ptr<MagnetController> magnet;
    std::shared_ptr<FreezeController> freeze;
    std::shared_ptr<MixController> mix;
    std::shared_ptr<BottomBoosterModel> model;
    std::shared_ptr<GPBoosterDecrementMiddleMan> middle;
    // Booster types in the order they were announced, as the numbers of GPBoosterType.
    std::vector<std::int32_t> selectedTypes;
    std::vector<float> freezeStarts;
    int aborted = 0;
    int completed = 0;
    // As a member it exists before the constructor body runs, so messages written during the setup
    // above are within its reach.
    test::LogCapture logs;

  private:
    engine::RectTransform* Rect(const char* name, engine::RectTransform* parent) {
        auto* go = engine::GameObject::CreateUI(name);
        if (parent) go->transform()->SetParent(parent, false);
        // The cast gives null if the created object has a plain transform instead of a
        // RectTransform.
        return dynamic_cast<engine::RectTransform*>(go->transform());
    }
    void LoadAsset(const std::string& key, const nlohmann::json& doc) {
        // Remembers the key for the destructor; a template loaded without this helper would stay
        // in the shared library after the test.
        assetKeys_.push_back(key);
        engine::AssetLibrary::Instance().LoadFromJson(key, doc);
    }
    static engine::Ref<const engine::ObjectTemplate> Template(const char* key) {
        return engine::Ref<const engine::ObjectTemplate>(
            engine::AssetLibrary::Instance().LoadTemplate(key));
    }
    std::vector<std::string> assetKeys_;
};

}  // namespace pev::bottomtest
