/*
 * Picks the tutorial due on the current level, runs it and reports its end. The level number
 * selects one list, whose entries are tried in order against the shown-tutorials names, and the
 * first unshown one is started as a coroutine. `_currentTutorial` stays set during the run and
 * blocks a second start; the tutorial's finished event clears it and is passed on to the
 * controller's own listeners. Construct must come first, since without a level provider no
 * tutorial is found. The controller reads the shown names but does not add to them.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/extensions/string_extensions.h"
#include "foundation/models/tutorial_data_model.h"
#include "gameplay/board/i_tutorial_controller.h"
#include "gameplay/level/i_level_data_provider_vared3a.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/debug.h"
#include "platform/engine/ref.h"
#include "tutorial/definitions/tutorial_multi_steps.h"
#include "tutorial/definitions/tutorial_references.h"
#include "tutorial/level_tutorials.h"

namespace pev {

// The level's tutorial controller over the tutorial references T: which tutorial of the current
// level is due, and running it.
template <class T>
class TutorialControllerAbstract : public engine::Behaviour, public ITutorialController {
  public:
    static constexpr const char* kFinishedLog =
        "Tutorial Controller | Current Tutorial Finished: {0}";

    // Scene data: whether tutorials run at all, and each level's list.
    bool tutorialsEnabled = true;
    std::vector<engine::Ref<LevelTutorials>> levelTutorials;

    void Construct(di::Optional<ILevelDataProviderVared3A> levelDataProvider,
                   di::Optional<TutorialDataModel> tutorialDataModel, di::Optional<T> references) {
        _levelDataProvider = std::move(levelDataProvider);
        _tutorialDataModel = std::move(tutorialDataModel);
        // T must be default constructible: without injected references the steps are handed a
        // default-built set rather than null.
        _references = references ? std::move(references).Get() : std::make_shared<T>();
    }

    // The first unshown tutorial of kind K in the current level's list.
    template <class K>
    bool WillShowTutorial(K*& tutorial) {
        tutorial = nullptr;
        const LevelTutorials* list = CurrentLevelList();
        if (list == nullptr) return false;
        for (const auto& entry : list->tutorials) {
            // The cast is the kind filter, and an empty entry casts to null and is skipped. With K
            // as TutorialAbstract, every filled entry passes.
            auto* candidate = dynamic_cast<K*>(entry.Get());
            if (candidate != nullptr && !IsShown(candidate->tutorialName)) {
                tutorial = candidate;
                return true;
            }
        }
        return false;
    }

    const ITutorialDefinition* WillShowTutorial(TutorialKind kind) override {
        TutorialAbstract* found = nullptr;
        // Any kind other than MultiStepsHard is looked up as soft.
        if (kind == TutorialKind::MultiStepsHard) {
            TutorialMultiStepsHard* hard = nullptr;
            if (WillShowTutorial(hard)) found = hard;
        } else {
            TutorialMultiStepsSoft* soft = nullptr;
            if (WillShowTutorial(soft)) found = soft;
        }
        return found;
    }

    bool TryGetTutorialLevel(const ITutorialDefinition* tutorial, std::int32_t& level) override {
        if (tutorial == nullptr) {
            level = kNoTutorialLevel;
            return false;
        }
        // Searches all the lists, whatever the current level or `tutorialsEnabled`, and compares
        // identity, not names. A tutorial listed for level 4 and then for level 9 reports 4.
        for (const auto& list : levelTutorials) {
            if (!list) continue;
            for (const auto& entry : list->tutorials) {
                if (entry.Get() == tutorial) {
                    level = list->levelNumber;
                    return true;
                }
            }
        }
        level = kUnlistedTutorialLevel;
        return false;
    }

    // Starts the first due tutorial of any kind; false when none is due or one still runs.
    bool TryShowCurrentLevelTutorial() override {
        if (_currentTutorial) return false;
        TutorialAbstract* tutorial = nullptr;
        if (!WillShowTutorial(tutorial)) return false;
        // The run's routines need an active controller.
        if (!isActiveAndEnabled()) return false;
        // State changes only after the refusals above, so a false result leaves no tutorial marked
        // as running.
        _currentTutorial = engine::Ref<TutorialAbstract>(tutorial);
        _startedSubscription = tutorial->OnTutorialStarted().Subscribe([tutorial] {
            engine::Debug::Log("Tutorial Controller | Started: " + tutorial->tutorialName);
        });
        _finishedSubscription = tutorial->OnTutorialFinished().Subscribe(
            [this, tutorial] { CurrentTutorialFinished(*tutorial); });
        // Started last, with both subscriptions in place, so that events raised as soon as the
        // routine runs are not missed.
        StartCoroutine(tutorial->ShowTutorial(_references));
        return true;
    }

    TutorialAbstract* CurrentTutorial() const { return _currentTutorial.Get(); }
    EventSink<> OnTutorialFinished() override { return onTutorialFinished_.AsSink(); }

  private:
    const LevelTutorials* CurrentLevelList() const {
        if (!tutorialsEnabled || !_levelDataProvider) return nullptr;
        const std::int32_t level = _levelDataProvider->LevelNumber();
        // The first list with the level's number wins: a second list for level 7 would not be read
        // here.
        for (const auto& list : levelTutorials) {
            if (list && list->levelNumber == level) return list.Get();
        }
        return nullptr;
    }

    bool IsShown(const std::string& name) const {
        // Without a data model nothing counts as shown, so listed tutorials stay due.
        return _tutorialDataModel && _tutorialDataModel->HasShownGivenTutorial(name);
    }

    void CurrentTutorialFinished(TutorialAbstract& tutorial) {
        engine::Debug::Log(StringExtensions::Format(kFinishedLog, tutorial.tutorialName));
        // Cleared before the event goes out, so a listener may call TryShowCurrentLevelTutorial at
        // once and is not turned away by the check for a running tutorial.
        _currentTutorial = {};
        _startedSubscription.Reset();
        _finishedSubscription.Reset();
        onTutorialFinished_.Invoke();
    }

    std::shared_ptr<ILevelDataProviderVared3A> _levelDataProvider;
    std::shared_ptr<TutorialDataModel> _tutorialDataModel;
    std::shared_ptr<T> _references;
    engine::Ref<TutorialAbstract> _currentTutorial;
    Subscription _startedSubscription;
    Subscription _finishedSubscription;
    Event<> onTutorialFinished_;
};

// The level scene's tutorial controller.
class TutorialControllerBase : public TutorialControllerAbstract<TutorialReferences> {
  public:
    static constexpr const char* kTypeName = "TutorialControllerBase";

    using Interfaces = di::TypeList<ITutorialController>;

    // A multi-step hard tutorial of the current level is still to be shown.
    bool IsCurrentTutorialHard() override {
        TutorialMultiStepsHard* tutorial = nullptr;
        // Looks past soft entries: with an unshown soft tutorial first and an unshown hard one
        // second this is true, although TryShowCurrentLevelTutorial would pick the soft one.
        return WillShowTutorial(tutorial);
    }
};

}  // namespace pev
