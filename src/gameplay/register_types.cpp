#include "gameplay/register_types.h"

#include "gameplay/level/scriptable_level_vared3a.h"

namespace pev {

void RegisterGameplayTypes() {
    ScriptableLevelVared3A::RegisterAssetType();
}

}  // namespace pev
