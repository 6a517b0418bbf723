#pragma once

#include "foundation/collections/serialized_dictionary.h"
#include "gameplay/loop/game_loop_type.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"

namespace pev {

// The loop template of each game mode, as the editor stores it.
class GameLooperInitializersDictionary
    : public SerializedDictionary<GameLoopType, engine::Ref<const engine::ObjectTemplate>> {};

}  // namespace pev
