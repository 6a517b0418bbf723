/*
 * Ties a constant vibration to two moments of an item's flight, with the subscription held in
 * trigger_.
 */
#include "economy/inout/haptics/in_out_ui_haptics.h"

namespace pev {

void InOutStartUIHaptic::Awake() {
    if (_consumableItemInOut)
        trigger_ = _consumableItemInOut->OnInOutMoveStart().Subscribe([this] { StartConstant(); });
}

void InOutFinishUIHaptic::Start() {
    if (_consumableItemInOut)
        trigger_ = _consumableItemInOut->OnInOutMoveFinish().Subscribe([this] { StartConstant(); });
}

}  // namespace pev
