/*
 * Fakes of the services that a level's ticks call, and two helpers that make a tick and run it. A
 * test sets public fields to choose what a fake answers and reads others to see what the tick
 * asked of it. The usual path is MakeTick, then the tick's Construct with the fakes, then RunTick,
 * whose coroutine runs up to its first wait before RunTick returns. Work that must stay open is
 * ended by the test itself, through Finish or CompleteNext.
 */
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/routines/wait_for.h"
#include "gameplay/board/i_item_spawner.h"
#include "gameplay/board/i_tutorial_controller.h"
#include "gameplay/level/i_can_spawn_power_ups.h"
#include "gameplay/loop/tick_base.h"
#include "gameplay/powerups/i_menu_play_booster_controller.h"
#include "gameplay/powerups/i_rocket_controller.h"
#include "platform/base/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "ticks/start/i_hard_level_pre_play_ads_variant.h"
#include "ticks/start/i_rewarded_ad_pre_play.h"

namespace pev::tickstest {

struct Definition : ITutorialDefinition {
    explicit Definition(std::string n) : name(std::move(n)) {}
    const std::string& TutorialName() const override { return name; }
    std::string name;
};

// A level's tutorials as the ticks see them: which kinds are due, and what a start does.
class FakeTutorialController : public ITutorialController {
  public:
    const ITutorialDefinition* dueHard = nullptr;
    const ITutorialDefinition* dueSoft = nullptr;
    // "throw": the start fails; "none": nothing starts; "finishAtOnce": the tutorial ends
    // inside the start; "" starts and runs until Finish().
    std::string onShow;
    bool throwOnQuery = false;
    int shows = 0;

    // A kind other than MultiStepsHard gets dueSoft; null means that nothing of that kind is due.
    const ITutorialDefinition* WillShowTutorial(TutorialKind kind) override {
        if (throwOnQuery) throw std::runtime_error("tutorial list broke");
        return kind == TutorialKind::MultiStepsHard ? dueHard : dueSoft;
    }
    bool IsCurrentTutorialHard() override { return dueHard != nullptr; }
    bool TryShowCurrentLevelTutorial() override {
        if (onShow == "throw") throw std::runtime_error("tutorial start broke");
        if (onShow == "none") return false;
        // Counts starts that succeed: a throw or a refusal leaves before this line.
        ++shows;
        // The event fires before the caller gets its true back, so a listener added after this
        // call misses it.
        if (onShow == "finishAtOnce") finished.Invoke();
        return true;
    }
    EventSink<> OnTutorialFinished() override { return finished.AsSink(); }
    void Finish() { finished.Invoke(); }

    Event<> finished;
};

class FakeMenuPlay : public IMenuPlayBoosterController {
  public:
    int frames = 0;
    int creates = 0;
    int resets = 0;
    engine::Routine CreateMenuPlayUI() override {
        ++creates;
        // One yield for each frame the intro lasts; with 0 the routine ends without waiting.
        for (int i = 0; i < frames; ++i) co_yield nullptr;
    }
    void ResetData() override { ++resets; }
};

// Records the frame of each volley; the volleys end at once.
class FakeRockets : public IRocketController {
  public:
    struct Call {
        int count;
        int gap;
        int frame;
    };
    std::vector<Call> calls;
    tasks::FrameTask<> CreateRockets(int createCount, engine::Vector3,
                                     int spawnWaitMilliSeconds) override {
        calls.push_back({createCount, spawnWaitMilliSeconds, engine::Time::frameCount()});
        tasks::FrameTaskCompletionSource<> done;
        // The result is set before the task is handed out, so a caller that awaits it finds it
        // already complete.
        done.TrySetResult();
        return done.Task();
    }
};

// Each spawn ends when the test completes it.
class FakeSpawner : public IItemSpawner {
  public:
    std::vector<ItemBase*> started;
    std::vector<tasks::FrameTaskCompletionSource<>> pending;
    tasks::FrameTask<> SpawnItem(ItemBase* item) override {
        started.push_back(item);
        pending.emplace_back();
        return pending.back().Task();
    }
    // Goes from the oldest spawn on. A source that already has its result refuses another, so each
    // call ends the next open one, and a call with none open changes nothing.
    void CompleteNext() {
        for (auto& p : pending) {
            if (p.TrySetResult()) return;
        }
    }
};

struct FakeRewarded : IRewardedAdPrePlay {
    bool canSpawn = false;
    std::int32_t openingLevel = 3;
    bool CanSpawnRocket() const override { return canSpawn; }
    std::int32_t OpeningLevel() const override { return openingLevel; }
};

struct FakeHardVariant : IHardLevelPrePlayAdsVariant {
    std::string name = "Bar_PrePlayADS";
    std::string SetLevelString() override { return name; }
};

struct FakeCanSpawn : ICanSpawnPowerUps {
    mutable int spawningFrames = 0;  // answers true this many times
    bool CanSpawnPowerUps(std::int32_t) const override { return true; }
    // Each question uses up one answer, so the field counts questions, not frames: 2 gives true,
    // true, then false. The method is const, which is why the field has to be mutable.
    bool IsSpawningPowerUps() const override { return spawningFrames-- > 0; }
    void SetIsSpawningPowerUps(bool) override {}
    bool WillSpawn(MPPowerUpSource) const override { return false; }
};

// A tick of type T on an object of its own.
template <class T>
T* MakeTick(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<T>();
}

inline engine::Coroutine RunTick(TickBase* tick) {
    return tick->StartCoroutine(tick->Tick());
}

}  // namespace pev::tickstest
