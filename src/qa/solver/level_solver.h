#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "gameplay/board/camera_holder.h"
#include "gameplay/board/input_manager.h"
#include "gameplay/board/item_holder.h"
#include "gameplay/board/platform_controller.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "ui/popup/popup_manager.h"

namespace pev {

class ItemBase;

// A tester's autoplayer: plays the level through the scripted pointer only, as a finger
// would. It taps one resting, reachable item at a time, at most one tap per kTapInterval of
// game time and only while the board takes input and no popup is open. What the holder bar
// holds decides the next kind: a kind already in the bar is finished to its triple first
// (the fullest first); then goal kinds, the one with most items in reach first; other kinds
// only when no goal item is in reach. A tap that selected nothing (the item lay under a UI
// element or moved) is not repeated on that item for kRefusedTime.
class LevelSolver : public engine::Behaviour {
  public:
    static constexpr float kTapInterval = 0.3f;
    static constexpr float kRestingSpeed = 0.3f;
    static constexpr float kRefusedTime = 2.0f;

    int Taps() const { return _taps; }

    // The item the solver would tap now, or null (nothing in reach).
    ItemBase* ChooseItem() const;
    // The input manager's cast from the item's screen point hits the item itself.
    bool IsReachable(const ItemBase& item) const;

  protected:
    void Update() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<ItemHolder> itemHolder, engine::Ref<InputManager> inputManager,
                   std::shared_ptr<CameraHolder> cameraHolder,
                   std::shared_ptr<PopupManager> popupManager,
                   engine::Ref<PlatformController> platformController);

    bool BoardTakesInput() const;
    // Items in the bar, landed or on their way, by kind.
    std::map<std::int32_t, int> BarCounts() const;
    // The reachable items of each kind, in the registry's order.
    void CollectReachable(const ItemHolder::Kinds& kinds,
                          std::map<std::int32_t, std::vector<ItemBase*>>& out) const;
    bool Refused(const ItemBase& item) const;
    void NoteUnselectedTap();

    std::shared_ptr<ItemHolder> _itemHolder;
    engine::Ref<InputManager> _inputManager;
    std::shared_ptr<CameraHolder> _cameraHolder;
    std::shared_ptr<PopupManager> _popupManager;
    engine::Ref<PlatformController> _platformController;
    float _lastTapTime = -1000.0f;
    int _taps = 0;
    engine::Ref<ItemBase> _lastTapped;
    // Items whose tap selected nothing, with the time until which they are left alone.
    std::vector<std::pair<engine::Ref<ItemBase>, float>> _refused;
};

}  // namespace pev
