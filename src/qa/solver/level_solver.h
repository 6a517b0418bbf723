#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/board/camera_holder.h"
#include "gameplay/board/input_manager.h"
#include "gameplay/board/item_holder.h"
#include "gameplay/board/platform_controller.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/ref.h"
#include "tutorial/controllers/i_get_current_tutorial.h"
#include "ui/popup/popup_manager.h"

namespace pev {

class ItemBase;

// A tester's autoplayer: plays the level through the scripted pointer only, as a finger
// would. It taps one resting, reachable item at a time, at most one tap per kTapInterval of
// game time and only while the board takes input and no popup is open.
//
// The bar has few slots, so a tap that cannot be paired up soon is what loses a level. In
// this order it takes: the next item of a kind the bar already holds when the rest of that
// triple is in reach; a new triple that is wholly in reach (goal kinds first); otherwise it
// digs: one item, preferring a kind already in the bar, goal kinds, and items that cover
// the items the bar and the goals wait for, while keeping slots free for a triple. A dig
// is judged on a settled pile. A tap that does not finish a triple never takes the last
// free slot. An event item that covers one it needs is lifted before any dig, since it
// takes no slot. A tap that selected nothing (the item lay under a UI element or moved) is not
// repeated on that item for kRefusedTime.
//
// A level tutorial that teaches on the board (level 1's) is played through: it leaves only
// the items it lights clickable and blocks the board between its steps, and its hint popup
// stays open while it waits for them, so the solver taps past that popup whatever a finger
// there would reach. A tutorial that waits for another input (a booster press, a button)
// holds the board for the solver: it taps nothing and says which one (TutorialHoldingInput).
class LevelSolver : public engine::Behaviour {
  public:
    static constexpr float kTapInterval = 0.3f;
    static constexpr float kRestingSpeed = 0.3f;
    static constexpr float kRefusedTime = 2.0f;
    // How long a dig waits for the pile to come to rest after the last tap.
    static constexpr float kSettleTime = 1.5f;

    // Why an item can or cannot be tapped now.
    enum class Reach { Reachable, NotClickable, Moving, UnderUi, Covered, Missed };

    int Taps() const { return _taps; }
    // While held, the last goal item on the board is left alone, so playing on never wins
    // the level (a script that waits for something else in the level plays on this way).
    void SetHoldWin(bool hold) { _holdWin = hold; }

    // The item the solver would tap now, or null (nothing in reach, or no safe tap).
    ItemBase* ChooseItem() const;
    // A resting item in reach of a kind the holder bar holds fewer than two of, or null:
    // tapped, it takes a slot and merges nothing.
    ItemBase* ItemToFillTheBar() const;
    // Holder-bar slots neither taken nor promised to an item on its way.
    int FreeBarSlots() const { return FreeSlots(BarCounts()); }
    // The board takes a tap now: in play and not blocked by a tutorial step.
    bool BoardInputEnabled() const;
    // A running level tutorial that waits for an input other than taps on board items.
    struct TutorialHold {
        std::string tutorial;
        std::string awaits;  // "a booster button press", ...
    };
    std::optional<TutorialHold> TutorialHoldingInput() const;
    // The name of the level tutorial running now, "" when none runs.
    std::string RunningTutorial() const;
    // The input manager's cast from the item's screen point hits the item itself.
    bool IsReachable(const ItemBase& item) const { return ReachOf(item) == Reach::Reachable; }
    // When covered, `blocker` is the item the cast hits instead.
    Reach ReachOf(const ItemBase& item, ItemBase** blocker = nullptr) const;
    // The topmost UI element at a screen point with its parents, "" when there is none.
    static std::string UiElementAt(engine::Vector2 point);
    // One line per kind on the board and in the bar, for a tester's failure message.
    std::string DescribeBoard() const;

  protected:
    void Update() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<ItemHolder> itemHolder, engine::Ref<InputManager> inputManager,
                   std::shared_ptr<CameraHolder> cameraHolder,
                   std::shared_ptr<PopupManager> popupManager,
                   engine::Ref<PlatformController> platformController,
                   di::Optional<IGetCurrentTutorial> tutorials);

    // A chosen tap; `dig` when it does not finish a triple now.
    struct Choice {
        ItemBase* item = nullptr;
        bool dig = false;
    };
    Choice Choose() const;
    bool BoardTakesInput() const;
    bool PileSettled() const;
    // Items in the bar, landed or on their way, by kind.
    std::map<std::int32_t, int> BarCounts() const;
    int FreeSlots(const std::map<std::int32_t, int>& bar) const;
    bool Refused(const ItemBase& item) const;
    void NoteUnselectedTap();

    std::shared_ptr<ItemHolder> _itemHolder;
    engine::Ref<InputManager> _inputManager;
    std::shared_ptr<CameraHolder> _cameraHolder;
    std::shared_ptr<PopupManager> _popupManager;
    engine::Ref<PlatformController> _platformController;
    std::shared_ptr<IGetCurrentTutorial> _tutorials;
    float _lastTapTime = -1000.0f;
    int _taps = 0;
    bool _holdWin = false;
    engine::Ref<ItemBase> _lastTapped;
    // Items whose tap selected nothing, with the time until which they are left alone.
    std::vector<std::pair<engine::Ref<ItemBase>, float>> _refused;
};

}  // namespace pev
