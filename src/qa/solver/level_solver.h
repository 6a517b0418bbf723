#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "gameplay/board/camera_holder.h"
#include "gameplay/board/input_manager.h"
#include "gameplay/board/item_holder.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "ui/popup/popup_manager.h"

namespace pev {

class ItemBase;

// A tester's autoplayer: plays the level through the scripted pointer only, as a finger
// would. It taps one resting, reachable item at a time, at most one tap per kTapInterval of
// game time and only while the board takes input and no popup is open. Goal kinds come
// first, a kind finished to a triple before another is started; other kinds only when no
// goal item is in reach.
class LevelSolver : public engine::Behaviour {
  public:
    static constexpr float kTapInterval = 0.3f;
    static constexpr float kRestingSpeed = 0.3f;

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
                   std::shared_ptr<PopupManager> popupManager);

    bool BoardTakesInput() const;
    ItemBase* FirstReachable(const ItemHolder::Kinds& kinds, std::int32_t onlyKind) const;

    std::shared_ptr<ItemHolder> _itemHolder;
    engine::Ref<InputManager> _inputManager;
    std::shared_ptr<CameraHolder> _cameraHolder;
    std::shared_ptr<PopupManager> _popupManager;
    float _lastTapTime = -1000.0f;
    int _taps = 0;
    // Taps per kind, so a kind is finished to a multiple of three before the next.
    std::map<std::int32_t, int> _tapsPerKind;
    std::int32_t _currentKind = -1;
};

}  // namespace pev
