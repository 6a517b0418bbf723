/*
 * Keeps the names of the active and the previous scene in one process-wide record.
 * SubscribeToSceneManager ties OnActiveSceneChanged to the runtime's event, each change shifts the
 * recorded active name into the previous one, and the IsActiveScene tests read the record without
 * asking the engine. Until a change or a setter fills it, both names are empty.
 */
#include "startup/scenes/scene_listener.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/base/event.h"
#include "platform/engine/debug.h"
#include "platform/engine/runtime.h"
#include "platform/engine/scene_manager.h"
#include "startup/scenes/scene_names.h"

namespace pev {
namespace {

struct Record {
    std::string previousSceneName;
    std::string activeSceneName;
    Subscription activeSceneChanged;
};

Record& TheRecord() {
    static Record record;
    return record;
}

// An empty text counts as blank too. The unsigned char keeps isspace defined for bytes above 127.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

const std::string& SceneListener::PreviousSceneName() {
    return TheRecord().previousSceneName;
}
void SceneListener::SetPreviousSceneName(std::string value) {
    TheRecord().previousSceneName = std::move(value);
}
const std::string& SceneListener::ActiveSceneName() {
    return TheRecord().activeSceneName;
}
void SceneListener::SetActiveSceneName(std::string value) {
    TheRecord().activeSceneName = std::move(value);
}

void SceneListener::SubscribeToSceneManager() {
    auto* runtime = engine::Runtime::Current();
    if (runtime == nullptr) {
        engine::Debug::LogError("SceneListener | No engine runtime to follow the active scene of");
        return;
    }
    // The record holds the subscription, so it outlives this call.
    TheRecord().activeSceneChanged = runtime->Scenes().ActiveSceneChanged().Subscribe(
        [](engine::Scene previous, engine::Scene active) {
            OnActiveSceneChanged(previous, active);
        });
}

void SceneListener::OnActiveSceneChanged(const engine::Scene& previous,
                                         const engine::Scene& active) {
    auto& record = TheRecord();
    // The previous name is taken before the active one is overwritten: with Main recorded and Map
    // activated, the record ends as Main, then Map. Only a blank record asks the runtime.
    if (!IsBlank(record.activeSceneName)) {
        record.previousSceneName = record.activeSceneName;
    } else {
        auto* runtime = engine::Runtime::Current();
        record.previousSceneName =
            runtime ? runtime->Scenes().GetActiveScene().name() : std::string();
    }
    record.activeSceneName = active.name();
}

bool SceneListener::IsActiveSceneGame() {
    return SceneNames::IsLevelScene(TheRecord().activeSceneName);
}
bool SceneListener::IsActiveSceneMap() {
    return TheRecord().activeSceneName == SceneNames::Map;
}

}  // namespace pev
