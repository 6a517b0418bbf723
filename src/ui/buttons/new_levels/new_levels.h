#pragma once

#include <memory>
#include <string>

#include "foundation/behaviours/slow_behaviour.h"
#include "foundation/routines/coroutine_runner.h"
#include "platform/base/time_span.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/ui/text.h"
#include "startup/levels/level_unlock_manager.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

// Opens the level-play popup of the current level (the level-end subsystem implements it).
class ILevelPlayOpener {
  public:
    virtual ~ILevelPlayOpener() = default;
    virtual void TryOpenLevelPlay() = 0;
};

struct NewLevelsPopups {
    static constexpr const char* kNewLevels = "Popup_NewLevels";
    static constexpr const char* kComingSoon = "Popup_NewLevelsComingSoon";
    static constexpr const char* kComingSoonStatic = "Popup_NewLevelsComingSoonStatic";
    static constexpr const char* kNoConnection = "Popup_NoConnection";
};

// The countdown of the coming-soon popup: once a second it swaps to the new-levels popup when
// levels can open, or asks for a connection when the clock is not validated.
class NewLevelsTimer : public SlowBehaviour {
  public:
    static constexpr const char* kDayKey = "Day";
    static constexpr const char* kHoursFormat = "{0:hh\\:mm\\:ss}";

    // The text for a remaining time: hours, minutes and seconds up to one day, else the days.
    static std::string CountdownText(TimeSpan remaining);

  protected:
    void OnEnable() override;
    void SlowUpdate() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<LevelUnlockManager> levelUnlockManager,
                   std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<LevelUnlockConfigInitializer> initializer);
    void Check();

    std::shared_ptr<LevelUnlockManager> _levelUnlockManager;
    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<LevelUnlockConfigInitializer> _initializer;
    engine::Ref<engine::Text> _countdownText;
};

// The new-levels popup's play button: applies the schedule, closes the popup and opens the
// level-play popup once it has closed.
class NewLevelsReadyButton : public AbstractButtonListener {
  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<LevelUnlockManager> levelUnlockManager,
                   std::shared_ptr<LevelUnlockConfigInitializer> initializer,
                   std::shared_ptr<PopupManager> popupManager,
                   di::Optional<ILevelPlayOpener> levelPlayOpener,
                   std::shared_ptr<CoroutineRunner> coroutineRunner);
    engine::Routine CloseThenOpenLevelPlay();

    std::shared_ptr<LevelUnlockManager> _levelUnlockManager;
    std::shared_ptr<LevelUnlockConfigInitializer> _initializer;
    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<ILevelPlayOpener> _levelPlayOpener;
    std::shared_ptr<CoroutineRunner> _coroutineRunner;
};

}  // namespace pev
