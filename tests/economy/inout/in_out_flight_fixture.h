/*
 * Builds a small map scene in code and steps it by hand, so that flights can be checked at exact
 * times. The constructor places the coin, life and level button targets at x = 10 and ties the
 * coin counter to the display copy; MakeItem then builds an item that shares the fixture's
 * animation values and audio recorder. A test calls Begin() to set time zero, Run() to start a
 * routine and RunTo() to advance frames. Times from Now() and routineEnd count from the latest
 * Begin().
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/inout/items/consumable_item_in_out.h"
#include "economy/inout/targets/in_out_map_target_reference_holder.h"
#include "economy/inout/targets/in_out_targets.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_item.h"
#include "foundation/routines/coroutine_runner.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "ui/audio/audio_controller.h"
#include "ui/audio/recording_audio_controller.h"

namespace pev::test {

// Flight items built in code on the manual clock (60 frames a second), with the map's
// three counters and the level button far to the right, and a display copy of 500 coins.
class InOutFlightTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;
    // Two and a half frames, about 0.042 s, because an event is seen on a frame boundary and so up
    // to a frame or two after its exact time.
    static constexpr double kTolerance = 2.5 * kFrame;

    InOutFlightTest() {
        ui->ConsumableData().ConsumableItems.push_back(
            std::make_shared<ConsumableItem>("VirtualCurrency", 500));
        runner = engine::GameObject::Create("Runner")->AddComponent<CoroutineRunner>();
        auto* coins = engine::GameObject::Create("Coins");
        coins->transform()->SetPosition({10, 0, 0});
        coinTarget = coins->AddComponent<CurrencyInOutTarget>();
        coinText = engine::GameObject::Create("CoinText", coins->transform())
                       ->AddComponent<engine::Text>();
        // Differs from the 500 in the display copy, so a test can tell whether the counter was
        // rewritten.
        coinText->SetText("7");
        coinTarget->coinCountText = coinText;
        coinTarget->_kestroUIPlayerData = ui;
        auto* lives = engine::GameObject::Create("Lives");
        lives->transform()->SetPosition({10, 0, 0});
        lifeTarget = lives->AddComponent<EnergyInOutTarget>();
        auto* button = engine::GameObject::Create("LevelButton");
        button->transform()->SetPosition({10, 0, 0});
        levelButton = button->AddComponent<BossterInOutTarget>();
        holder =
            engine::GameObject::Create("Holder")->AddComponent<InOutMapTargetReferenceHolder>();
        holder->currencyInOutTarget = coinTarget;
        holder->energyInOutTarget = lifeTarget;
        values = std::make_unique<InOutAnimationValues>();
    }

    // An item of `Kind`, disabled, with a picture, an amount text and a landing particle.
    template <class Kind>
    Kind* MakeItem(std::int64_t amount = 1) {
        auto* object = engine::GameObject::Create(std::string("Item"));
        // Switched off before the component is added, so nothing that runs on activation meets
        // fields that are still unset.
        object->SetActive(false);
        auto* item = object->AddComponent<Kind>();
        auto* picture = engine::GameObject::Create("Texture", object->transform());
        picture->AddComponent<engine::Image>();
        item->inoutTexture = picture;
        item->inoutText =
            engine::GameObject::Create("Text", object->transform())->AddComponent<engine::Text>();
        auto* burst = engine::GameObject::Create("Particle", object->transform());
        auto* system = burst->AddComponent<engine::ParticleSystem>();
        // Keeps the burst from starting by itself when the item is switched on; it should play at
        // the landing.
        system->main().playOnAwake = false;
        system->main().duration = 0.5f;
        item->particle = system;
        item->amount = amount;
        // A raw pointer to the one shared set: changing its fields later also affects items
        // already made, and replacing the object would leave them dangling.
        item->animationValues = values.get();
        item->_audioController = audio;
        return item;
    }
    // Runs a flight's routine on the runner and notes when it ends.
    void Run(engine::Routine routine) { runner->TryStartCoroutine(Wrap(std::move(routine))); }
    // Holds the inner routine in its own frame until that ends, then stamps the time. If the inner
    // routine never finishes, routineEnd keeps its old value.
    engine::Routine Wrap(engine::Routine routine) {
        co_yield std::move(routine);
        routineEnd = Now();
    }
    double Now() const { return engine::Time::timeAsDouble() - start; }
    void Begin() { start = engine::Time::timeAsDouble(); }
    // Steps frame by frame until `seconds` after Begin(), calling `each` after every frame.
    void RunTo(double seconds, const std::function<void()>& each = {}) {
        // The margin absorbs rounding in the summed frame times. For 0.5 s, 30 frames are enough;
        // a clock reading 0.4999999999 would otherwise cost a 31st.
        while (Now() < seconds - 1e-9) {
            world.RunFrame();
            if (each) each();
        }
    }

    // Declared first, so it exists before the constructor body creates objects and is destroyed
    // after the other members.
    EngineWorld world;
    LogCapture log;
    std::shared_ptr<PlayerData> ui = std::make_shared<PlayerData>();
    std::shared_ptr<RecordingAudioController> audio = std::make_shared<RecordingAudioController>();
    std::unique_ptr<InOutAnimationValues> values;
    CoroutineRunner* runner = nullptr;
    CurrencyInOutTarget* coinTarget = nullptr;
    engine::Text* coinText = nullptr;
    EnergyInOutTarget* lifeTarget = nullptr;
    BossterInOutTarget* levelButton = nullptr;
    InOutMapTargetReferenceHolder* holder = nullptr;
    double start = 0;
    // Negative until a routine run through Wrap has ended.
    double routineEnd = -1;
};

}  // namespace pev::test
