/*
 * Picks one of three editor-set references by level state and returns it as a plain pointer, or
 * switches all three objects off.
 */
#include "levelend/hard_levels/hard_level_editions.h"

namespace pev {
namespace {

// The default covers only an unknown state, not an edition left unset: state 1 with no hard
// reference gives null. ChooseHardEdition returns a reference to one of its arguments, and the
// return by value copies the pointer before the locals end.
template <class T>
T* Choose(int levelState, const engine::Ref<T>& normal, const engine::Ref<T>& hard,
          const engine::Ref<T>& super, T* defaultValue) {
    T* const n = normal.Get();
    T* const h = hard.Get();
    T* const s = super.Get();
    return ChooseHardEdition(levelState, n, h, s, defaultValue);
}

void Deactivate(const engine::Ref<engine::GameObject>& object) {
    if (object) object->SetActive(false);
}

}  // namespace

// With all three off, a caller can switch one on without knowing which was showing.
void HardGO::CloseGO() {
    Deactivate(normal);
    Deactivate(hard);
    Deactivate(super);
}

engine::Sprite* HardImage::GetCurrentHardImage(int levelState, engine::Sprite* defaultValue) const {
    return Choose(levelState, normal, hard, super, defaultValue);
}

engine::Material* HardMaterial::GetCurrentHardColor(int levelState,
                                                    engine::Material* defaultValue) const {
    return Choose(levelState, normal, hard, super, defaultValue);
}

}  // namespace pev
