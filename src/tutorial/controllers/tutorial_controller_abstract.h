#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/models/core_data_model.h"
#include "foundation/models/tutorial_data_model.h"
#include "gameplay/board/i_tutorial_controller.h"
#include "platform/base/composite_format.h"
#include "platform/base/event.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/debug.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "tutorial/controllers/i_get_current_tutorial.h"
#include "tutorial/definitions/tutorial_abstract.h"
#include "tutorial/definitions/tutorial_multi_steps.h"

namespace pev {

// A scene's tutorial controller over the references bundle T handed to tutorials: which
// tutorial of the current level is due (in list order, of the kind asked for, not yet in the
// shown list), starting it on this component, and telling listeners of its start and end.
// One run at a time; a run stopped with the component leaves its tutorial due.
template <class T>
class TutorialControllerAbstract : public engine::Behaviour,
                                   public ITutorialController,
                                   public IGetCurrentTutorial {
  public:
    static constexpr const char* kStartedLog =
        "Tutorial Controller | Current Tutorial Started: {0}";
    static constexpr const char* kFinishedLog =
        "Tutorial Controller | Current Tutorial Finished: {0}";
    static constexpr const char* kStillRunningLog =
        "Tutorial Controller | {0} is still running; no other tutorial is started.";
    static constexpr const char* kInactiveLog =
        "Tutorial Controller | The controller is inactive; {0} is not started.";
    static constexpr const char* kStartFailedLog =
        "Tutorial Controller | {0} could not be started: {1}";

    // Authored: while set, no tutorial is due.
    bool disableTutorials = false;

    // The first due tutorial of kind K (TutorialAbstract for any kind); changes nothing else.
    template <class K>
    bool WillShowTutorial(TutorialAbstract*& tutorialToShow) {
        tutorialToShow = nullptr;
        if (disableTutorials) return false;
        std::vector<engine::Ref<TutorialAbstract>> tutorials;
        if (!GetCurrentLevelTutorials(tutorials)) return false;
        for (const auto& entry : tutorials) {
            TutorialAbstract* candidate = entry.Get();
            if (candidate == nullptr || dynamic_cast<K*>(candidate) == nullptr) continue;
            if (HasShownGivenTutorial(candidate->tutorialName)) continue;
            tutorialToShow = candidate;
            return true;
        }
        return false;
    }

    const ITutorialDefinition* WillShowTutorial(TutorialKind kind) override {
        TutorialAbstract* found = nullptr;
        if (kind == TutorialKind::MultiStepsHard) {
            WillShowTutorial<TutorialMultiStepsHard>(found);
        } else {
            WillShowTutorial<TutorialMultiStepsSoft>(found);
        }
        return found;
    }

    // A hard tutorial is due now (not whether one runs).
    bool IsCurrentTutorialHard() override {
        TutorialAbstract* ignored = nullptr;
        return WillShowTutorial<TutorialMultiStepsHard>(ignored);
    }

    // Starts the first due tutorial of any kind on this component. Refused (false, with a
    // warning) while a run goes on, and false when the component is inactive. The started
    // event, and for a tutorial whose steps never pause the finished one too, are raised
    // inside this call: subscribe first.
    bool TryShowCurrentLevelTutorial() override {
        ForgetStoppedRun();
        if (_tutorialToShow) {
            engine::Debug::LogWarning(Format(kStillRunningLog, _tutorialToShow->tutorialName));
            return false;
        }
        TutorialAbstract* tutorial = nullptr;
        if (!WillShowTutorial<TutorialAbstract>(tutorial)) return false;
        // The engine refuses routines on an inactive component.
        if (!isActiveAndEnabled()) {
            engine::Debug::LogWarning(Format(kInactiveLog, tutorial->tutorialName));
            return false;
        }
        _tutorialToShow = engine::Ref<TutorialAbstract>(tutorial);
        _startedSubscription =
            tutorial->OnTutorialStarted().Subscribe([this] { CurrentStarted(); });
        _finishedSubscription =
            tutorial->OnTutorialFinished().Subscribe([this] { CurrentFinished(); });
        const std::uint64_t run = ++_runs;
        try {
            engine::Coroutine handle =
                StartCoroutine(tutorial->ShowTutorial(GetTutorialReferences()));
            // A run that finished inside the start has already forgotten its routine.
            if (_runs == run && _tutorialToShow)
                _currentLevelTutorialEnumerator = std::move(handle);
        } catch (const std::exception& e) {
            engine::Debug::LogError(Format(kStartFailedLog, tutorial->tutorialName, e.what()));
            ClearRun();
            return false;
        }
        return true;
    }

    bool HasShownGivenTutorial(const std::string& tutorialName) const {
        return _tutorialDataModel && _tutorialDataModel->HasShownGivenTutorial(tutorialName);
    }
    void DisableTutorials(bool disable) { disableTutorials = disable; }

    // The tutorial of the current run; null before a run, after it, and once a run was
    // stopped with the component.
    TutorialAbstract* GetCurrentTutorial() override {
        ForgetStoppedRun();
        return _tutorialToShow.Get();
    }

    EventSink<> OnTutorialStarted() { return onTutorialStarted_.AsSink(); }
    EventSink<> OnTutorialFinished() override { return onTutorialFinished_.AsSink(); }

    // The current level's list (true), or false when the scene has none.
    virtual bool GetCurrentLevelTutorials(
        std::vector<engine::Ref<TutorialAbstract>>& tutorials) = 0;
    virtual std::shared_ptr<T> GetTutorialReferences() = 0;

    void Construct(std::shared_ptr<::pev::CoreDataModel> coreDataModel,
                   std::shared_ptr<TutorialDataModel> tutorialDataModel) {
        CoreDataModel = std::move(coreDataModel);
        _tutorialDataModel = std::move(tutorialDataModel);
    }

  protected:
    int CurrentLevel() const { return CoreDataModel ? CoreDataModel->CurrentLevel() : 0; }

    std::shared_ptr<::pev::CoreDataModel> CoreDataModel;
    std::shared_ptr<TutorialDataModel> _tutorialDataModel;

  private:
    void CurrentStarted() {
        TutorialAbstract* tutorial = _tutorialToShow.Get();
        engine::Debug::Log(Format(kStartedLog, tutorial ? tutorial->tutorialName : std::string()));
        _startedSubscription.Reset();
        onTutorialStarted_.Invoke();
    }

    void CurrentFinished() {
        TutorialAbstract* tutorial = _tutorialToShow.Get();
        engine::Debug::Log(Format(kFinishedLog, tutorial ? tutorial->tutorialName : std::string()));
        ClearRun();
        onTutorialFinished_.Invoke();
    }

    // A routine stopped before its end (component deactivated or destroyed) raises nothing.
    void ForgetStoppedRun() {
        if (_tutorialToShow && _currentLevelTutorialEnumerator &&
            _currentLevelTutorialEnumerator.IsDone()) {
            ClearRun();
        }
    }

    void ClearRun() {
        _startedSubscription.Reset();
        _finishedSubscription.Reset();
        _currentLevelTutorialEnumerator = {};
        _tutorialToShow = {};
        ++_runs;
    }

    engine::Ref<TutorialAbstract> _tutorialToShow;
    engine::Coroutine _currentLevelTutorialEnumerator;
    Subscription _startedSubscription;
    Subscription _finishedSubscription;
    std::uint64_t _runs = 0;
    Event<> onTutorialStarted_;
    Event<> onTutorialFinished_;
};

}  // namespace pev
