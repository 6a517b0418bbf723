/*
 * Runs the real looper on ticks scripted from JSON, so a test can read back in which order they
 * began and ended. A test describes its groups as lists of steps; these become an object template
 * with the loop builder on its root, which the fixture loads into the asset library, gives the
 * looper as its Default prefab and has built. While a loop runs, the ticks write to a program-wide
 * trace and may call back into the looper through a static pointer. Both outlive a single test, so
 * the fixture clears the trace when it is constructed and the pointer when it is destroyed.
 */
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameplay/loop/game_looper_manager.h"
#include "gameplay/loop/game_state_manager.h"
#include "gameplay/loop/tick_base.h"
#include "platform/di/container.h"
#include "platform/di/injectable_registry.h"
#include "platform/di/signal_bus.h"
#include "platform/di/signal_bus_installer.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "startup/signals/gameplay_signals.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev::looptest {

// Every step a scripted tick takes, as "<name>>" (first step) and "<name><" (end).
inline std::vector<std::string>& Trace() {
    // A static inside an inline function is one object for the whole program, so ticks and tests
    // in different source files share this list.
    static std::vector<std::string> lines;
    return lines;
}

// Sums the comparisons as 0 or 1. With "pass>", "pass<", "pass>" in the trace, the count for
// "pass>" is 2.
inline int TraceCount(const std::string& line) {
    int n = 0;
    for (const auto& l : Trace()) n += l == line;
    return n;
}

// A tick scripted by its editor fields: waits `frames` frames; `onStart` acts in its first
// step ("loopOnce", "win", "lose", "stopLose", "throwTick"), `onSecond` in its second
// ("throw"), `onInit` in InitTick ("throw").
class ScriptTick : public TickBase {
  public:
    // With 0 the routine never yields and writes both its trace lines in the first step; with 2
    // the end line comes in the third step.
    int frames = 0;
    bool waits = true;
    std::string onStart;
    std::string onSecond;
    std::string onInit;
    int initCalls = 0;
    // Keeps "loopOnce" to one StartMainGameLoop call per instance; without it each new pass would
    // start another.
    int startedNewPasses = 0;

    // Returned by reference so that the fixture can assign it. It is static because ticks are made
    // from a document, which carries only the registered fields. It is null outside a fixture's
    // lifetime, so the looper actions need a live fixture.
    static GameLooperManager*& Looper() {
        static GameLooperManager* looper = nullptr;
        return looper;
    }

    bool willWait() const override { return waits; }
    void InitTick() override {
        ++initCalls;
        if (onInit == "throw") throw std::runtime_error("init broke");
    }
    // An ordinary function, not a coroutine: "throwTick" throws out of this call before a routine
    // exists, while the "throw" of `onSecond` comes out of resuming the routine.
    engine::Routine Tick() override {
        if (onStart == "throwTick") throw std::runtime_error("no routine");
        return Run();
    }
    std::string DebugInfo() override { return "debug " + name(); }

  private:
    engine::Routine Run() {
        Trace().push_back(name() + ">");
        if (onStart == "loopOnce" && startedNewPasses++ == 0) Looper()->StartMainGameLoop();
        if (onStart == "win") Looper()->StartWinActions();
        if (onStart == "lose") Looper()->StartLoseActions();
        if (onStart == "stopLose") Looper()->StopLoseActions();
        for (int i = 0; i < frames; ++i) {
            co_yield nullptr;
            // Tested after the yield, so the throw needs `frames` of at least 1, and the end line
            // is then never written.
            if (i == 0 && onSecond == "throw") throw std::runtime_error("second step broke");
        }
        Trace().push_back(name() + "<");
    }
};

inline void RegisterScriptTick() {
    // These strings are the keys a document must use under "fields"; the two counters are not
    // registered and so keep their initial values on load.
    di::RegisterComponent<ScriptTick>("ScriptTick")
        .Field("frames", &ScriptTick::frames)
        .Field("waits", &ScriptTick::waits)
        .Field("onStart", &ScriptTick::onStart)
        .Field("onSecond", &ScriptTick::onSecond)
        .Field("onInit", &ScriptTick::onInit);
}

// One child of a group: its name and its tick component (null: no tick on it).
struct Step {
    std::string name;
    // Without "fields", so the member defaults hold: zero frames, and willWait is true.
    nlohmann::json component = nlohmann::json::object({{"type", "ScriptTick"}});
};

// For example, Tick("a", {{"frames", 2}}) gives a step named "a" whose component has type
// "ScriptTick" and the one field frames = 2.
inline Step Tick(std::string name, nlohmann::json fields = nlohmann::json::object()) {
    return {std::move(name), {{"type", "ScriptTick"}, {"fields", std::move(fields)}}};
}

using Groups = std::map<std::string, std::vector<Step>>;

// Pairs each parent field of the builder with the id of the group it points to. LoopDocument makes
// both the references and the children from this one table, so they stay in step.
inline const std::vector<std::pair<std::string, std::string>>& GroupFields() {
    static const std::vector<std::pair<std::string, std::string>> fields = {
        {"internalLoopsParent", "loop"},
        {"internalFTAsParent", "fta"},
        {"internalFieldCreationActionsParent", "field"},
        {"internalWinActionsParent", "win"},
        {"internalLoseActionsParent", "lose"},
        {"internalPlayOnToGameActionsParent", "playOn"},
        {"internalNoPossibleMovesActionsParent", "noMoves"},
    };
    return fields;
}

// A loop template document: the seven groups by id ("loop", "fta", "field", "win", "lose",
// "playOn", "noMoves"); `unset` leaves one parent field out.
inline nlohmann::json LoopDocument(const std::string& name, const Groups& groups,
                                   const std::string& unset = "") {
    nlohmann::json fields = nlohmann::json::object();
    nlohmann::json children = nlohmann::json::array();
    for (const auto& [field, id] : GroupFields()) {
        // `unset` is compared with the field name, such as "internalWinActionsParent", not with
        // the id. The group itself is still added below with its steps; just the reference to it
        // is left out.
        if (field != unset) fields[field] = {{"ref", id}};
        nlohmann::json kids = nlohmann::json::array();
        // A group missing from the map becomes a child without steps, so its reference still has a
        // target. A map key that is not one of the seven ids is skipped without an error.
        if (auto it = groups.find(id); it != groups.end()) {
            for (const auto& step : it->second) {
                nlohmann::json child = {{"name", step.name}};
                child["components"] = nlohmann::json::array();
                if (!step.component.is_null()) child["components"].push_back(step.component);
                kids.push_back(child);
            }
        }
        children.push_back({{"name", id}, {"id", id}, {"children", kids}});
    }
    // The extra braces around the builder make "components" an array of one object; with one pair
    // fewer it would be the object itself.
    return {{"type", "ObjectTemplate"},
            {"root",
             {{"name", name},
              {"components", {{{"type", "GameLoopBuilder"}, {"fields", fields}}}},
              {"children", children}}}};
}

// A level scene's looper and game state on the manual clock, the template cloned through
// a container.
class LoopFixture {
  public:
    // The order matters: signals are declared before the container is built and the bus resolved,
    // the state manager exists before the looper that refers to it, and the frame runs last, when
    // both components have been constructed with what they need.
    LoopFixture() {
        RegisterScriptTick();
        Trace().clear();
        di::SignalBusInstaller::Install(*container);
        di::DeclareSignal<SignalPauseGameplay>(*container);
        di::DeclareSignal<SignalContinueGameplay>(*container).OptionalSubscriber();
        container->Build();
        auto* go = engine::GameObject::Create("Gameplay");
        go->transform()->SetPosition({3, 4, 5});
        state = go->AddComponent<GameStateManager>();
        state->Construct(container->Resolve<di::SignalBus>(), nullptr);
        looper = go->AddComponent<GameLooperManager>();
        looper->Construct(container, engine::Ref<GameStateManager>(state));
        ScriptTick::Looper() = looper;
        world.RunFrame();  // Start: the state is Start and the looper listens to it
    }
    // The members are still alive during this body, so the templates are unloaded before the world
    // goes.
    ~LoopFixture() {
        ScriptTick::Looper() = nullptr;
        for (const auto& key : keys_) engine::AssetLibrary::Instance().Unload(key);
    }

    // Loads the document as the Default template and builds the lists.
    void Use(const Groups& groups, const std::string& unset = "") {
        // The size is read before the key is added, so successive calls use LoopTemplate_0,
        // LoopTemplate_1 and so on, and a second call does not collide with the first.
        const std::string key = "tests/LoopTemplate_" + std::to_string(keys_.size());
        keys_.push_back(key);
        auto* tpl =
            dynamic_cast<engine::ObjectTemplate*>(engine::AssetLibrary::Instance().LoadFromJson(
                key, LoopDocument("TestLoop", groups, unset)));
        looper->gameLoopPrefabs.Set(GameLoopType::Default,
                                    engine::Ref<const engine::ObjectTemplate>(tpl));
        looper->SetGameLoop(GameLoopType::Default);
        looper->BuildGameLoop();
    }

    // Declared first, so the world exists before the log capture and the container, and outlives
    // both on destruction.
    test::EngineWorld world;
    test::LogCapture log;
    std::shared_ptr<di::Container> container = di::Container::Create();
    GameStateManager* state = nullptr;
    GameLooperManager* looper = nullptr;

  private:
    std::vector<std::string> keys_;
};

}  // namespace pev::looptest
