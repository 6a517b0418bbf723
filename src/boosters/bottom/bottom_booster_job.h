#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/di/injection.h"

namespace pev {

class AudioController;
class BottomBoosterView;
class GameplayHapticController;
class GamePlayHapticDataHolder;

// A booster's effect on the board. Every path of DoJob calls onJobDone, so that no
// controller stays running.
class BottomBoosterJob {
  public:
    static constexpr const char* kSoundBank = "GamePlaySounds";

    virtual ~BottomBoosterJob() = default;
    virtual std::string BottomBoosterAnimationSound() const = 0;
    virtual std::string BottomBoosterHapticName() const = 0;
    virtual void DoJob(std::function<void()> onJobDone) = 0;

    void PlayJobSound() const;
    // One caller type for all four boosters: one booster pattern runs at a time.
    void PlayJobHaptic() const;

  protected:
    BottomBoosterView* _bottomBoosterView = nullptr;

  private:
    friend struct pev::di::InjectAccess;
    void Construct(di::Optional<AudioController> audioController,
                   di::Optional<GameplayHapticController> gameplayHapticController,
                   di::Optional<GamePlayHapticDataHolder> gamePlayHapticDataHolder);

    std::shared_ptr<AudioController> _audioController;
    std::shared_ptr<GameplayHapticController> GameplayHapticController_;
    std::shared_ptr<GamePlayHapticDataHolder> GamePlayHapticDataHolder_;
};

}  // namespace pev
