#pragma once

#include <memory>

#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "sequence/engine/sub_sequence_manager.h"
#include "sequence/flyer/features_with_flyer_sequence_element.h"
#include "startup/scenes/scene_loader.h"

namespace pev {

// One step of the map lists that plays the features whose map button flies in: the battle
// pass, then the win-streak element that fits the kind of map entry, 100 ms apart, then a
// pause of 600 ms. The children come bound under their names; one controller per map scene,
// so it hears exactly one scene-loaded event, which completes its list.
class FeaturesWithFlyerSequenceController : public SubSequenceManager, public di::IDisposable {
  public:
    static constexpr const char* kName = "MapFlayer";  // spelled so
    static constexpr int kAppendDelayMs = 100;
    static constexpr int kPauseMs = 600;

    using Child = std::shared_ptr<FeaturesWithFlyerSequenceElement>;

    PEV_INJECT(FeaturesWithFlyerSequenceController,
               di::WithId<"BattlePass", Child> battlePassSequenceControllerNew,
               di::WithId<"WinStreakMapSequence", Child> winStreakMapSequenceControllerNew,
               di::WithId<"WinStreakSessionSequence", Child> winStreakSessionSequenceControllerNew,
               std::shared_ptr<SceneLoader> sceneLoader);

    // True when any child has an action; the run itself starts every child regardless.
    bool HasAction() override;
    tasks::FrameTask<> StartTaskAsync(tasks::CancellationToken token) override;
    void Dispose() override;

    const SequenceElementList& SequenceElements() const { return _sequenceElements; }

  private:
    void OnSceneLoaded(const SceneLoader::SceneLoadEventArgs& args);

    SequenceElementList _sequenceElements;
    std::shared_ptr<FeaturesWithFlyerSequenceElement> winStreakMapSequenceElement;
    std::shared_ptr<FeaturesWithFlyerSequenceElement> winStreakSessionSequenceElement;
    std::shared_ptr<SceneLoader> _sceneLoader;
    Subscription sceneLoadedSubscription_;
};

}  // namespace pev
