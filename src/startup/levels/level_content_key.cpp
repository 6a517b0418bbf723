/*
 * Builds a level's content key; level 12 gives "Level_12".
 */
#include "startup/levels/level_content_key.h"

#include "platform/base/composite_format.h"

namespace pev {

std::string LevelContentKey::For(int levelNumber) {
    return Format(kFormat, levelNumber);
}

}  // namespace pev
